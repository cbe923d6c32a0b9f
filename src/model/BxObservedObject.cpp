/*
 * Keeps the registration lists and the on/off notification switch of observable model objects. Add
 * refuses a second entry with the same observer and handler function. Notify walks the entries
 * present when it starts. The scopes save the enabled flag and restore it around a block.
 * TBxSilentScope swallows an error from its final notification only while another exception is
 * already unwinding.
 */
#include "model/BxObservedObject.h"

#include <exception>

namespace vzdia {

void TBxObserverList::Add(const void* observer, TBxObserverEvent handler) {
  for (const auto& entry : entries_) {
    // Only the function pointer is compared; a second binding of the same method to another
    // instance counts as a duplicate.
    if (entry->Observer == observer && entry->Handler.Invoke == handler.Invoke) return;
  }
  entries_.push_back(std::make_unique<TBxObserverEntry>(TBxObserverEntry{observer, handler}));
}

int TBxObserverList::IndexOf(const void* observer, TBxObserverEvent handler) const {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto& entry = *entries_[i];
    if (entry.Observer != observer) continue;
    if (!handler.IsSet() || entry.Handler.Invoke == handler.Invoke) return static_cast<int>(i);
  }
  return -1;
}

void TBxObserverList::Notify(TBxObservedObject* sender) const {
  // Entries added by a handler are not called in this pass. The bound check keeps a handler
  // that removes registrations from running past the end of the list.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    // The handler is copied before the call, so a handler that erases its own entry does not pull
    // the binding out from under the running call.
    const TBxObserverEvent handler = entries_[i]->Handler;
    if (handler.IsSet()) handler(sender);
  }
}

void TBxObserverList::RemoveAll(const void* observer) {
  // The search restarts from the front after each erase because erasing shifts the indices.
  for (int index = IndexOf(observer); index >= 0; index = IndexOf(observer)) {
    entries_.erase(entries_.begin() + index);
  }
}

void TBxObserverList::Remove(const void* observer, TBxObserverEvent handler) {
  const int index = IndexOf(observer, handler);
  if (index >= 0) entries_.erase(entries_.begin() + index);
}

void TBxObservedObject::BeginUpdate() {
  notificationsEnabled_ = false;
}

void TBxObservedObject::EndUpdate() {
  // The flag is set to true whatever its state before BeginUpdate, so nested updates are not
  // counted.
  notificationsEnabled_ = true;
  Changed();
}

void TBxObservedObject::Changed() {
  if (notificationsEnabled_) observers_.NotifyAll();
}

void TBxObservedObject::AddObserver(const void* observer, TBxObserverEvent handler) {
  observers_.Add(observer, handler);
}

void TBxObservedObject::RemoveObservers(const void* observer) {
  observers_.RemoveAll(observer);
}

void TBxObservedObject::RemoveObserver(const void* observer, TBxObserverEvent handler) {
  observers_.Remove(observer, handler);
}

TBxSilentScope::TBxSilentScope(TBxObservedObject& object, TEnd end)
    : object_(object),
      wasEnabled_(object.NotificationsEnabled()),
      end_(end),
      exceptions_(std::uncaught_exceptions()) {
  object_.SetNotificationsEnabled(false);
}

TBxSilentScope::~TBxSilentScope() noexcept(false) {
  object_.SetNotificationsEnabled(wasEnabled_);
  if (end_ != NotifyAtEnd) return;
  // On a normal exit an exception thrown by an observer passes out of the destructor, which is
  // declared noexcept(false) for this.
  if (std::uncaught_exceptions() == exceptions_) {
    object_.Changed();
    return;
  }
  // Leaving by an exception: that exception is the one the caller must see.
  try {
    object_.Changed();
  } catch (...) {
  }
}

void TBxObservedObject::ForwardChildChange(TBxObservedObject* sender) {
  // The child's pointer is passed on rather than this, so top-level observers learn which object
  // changed.
  if (notificationsEnabled_) observers_.Notify(sender);
}

}  // namespace vzdia
