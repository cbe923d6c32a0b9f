#pragma once

// Change notification of the project model.
//
// Every observable object owns a list of registrations (observer, handler). A handler is a
// function bound to an instance; its identity is the plain function pointer of the binding, so
// two registrations of the same member function compare equal whatever instance they are bound
// to. BindObserverEvent<&TClass::Method>(instance) makes such a binding: each member function
// gets its own trampoline, whose address serves as the function's identity. A binding with a
// null function stands for "any handler" in lookups.
//
// Notifications are synchronous and single-threaded; the sender of a notification is the
// object that changed, passed up the ownership tree unchanged.

#include <memory>
#include <utility>
#include <vector>

namespace vzdia {

class TBxObservedObject;

struct TBxObserverEvent {
  using Function = void (*)(void* instance, TBxObservedObject* sender);

  void* Instance = nullptr;
  Function Invoke = nullptr;

  bool IsSet() const { return Invoke != nullptr; }
  void operator()(TBxObservedObject* sender) const { Invoke(Instance, sender); }
};

template <auto Method, class T>
TBxObserverEvent BindObserverEvent(T* instance) {
  return {instance,
          [](void* self, TBxObservedObject* sender) { (static_cast<T*>(self)->*Method)(sender); }};
}

// One registration. Observer is only compared for identity, never called.
struct TBxObserverEntry {
  const void* Observer = nullptr;
  TBxObserverEvent Handler;
};

class TBxObserverList {
 public:
  explicit TBxObserverList(TBxObservedObject* subject) : subject_(subject) {}

  // Appends an entry unless one with the same observer and handler function exists.
  void Add(const void* observer, TBxObserverEvent handler);
  // First entry of the observer whose handler function equals the given one; a handler
  // without function matches any handler of the observer. -1 when there is none.
  int IndexOf(const void* observer, TBxObserverEvent handler = {}) const;
  // Calls the entries present when the call starts, in registration order.
  void Notify(TBxObservedObject* sender) const;
  void NotifyAll() const { Notify(subject_); }
  void RemoveAll(const void* observer);
  void Remove(const void* observer, TBxObserverEvent handler);

  int Count() const { return static_cast<int>(entries_.size()); }
  const TBxObserverEntry& Items(int index) const { return *entries_.at(index); }
  TBxObservedObject* Subject() const { return subject_; }

 private:
  TBxObservedObject* subject_;
  std::vector<std::unique_ptr<TBxObserverEntry>> entries_;
};

class TBxObservedObject {
 public:
  TBxObservedObject() : observers_(this) {}
  TBxObservedObject(const TBxObservedObject&) = delete;
  TBxObservedObject& operator=(const TBxObservedObject&) = delete;
  virtual ~TBxObservedObject() = default;

  // Disables notifications (a flag, not a counter).
  virtual void BeginUpdate();
  // Enables notifications and sends exactly one, whether or not anything changed.
  virtual void EndUpdate();
  // Notifies the observers with this object as sender, unless notifications are disabled;
  // a suppressed notification is not remembered.
  virtual void Changed();
  virtual void AddObserver(const void* observer, TBxObserverEvent handler);
  virtual void RemoveObservers(const void* observer);
  virtual void RemoveObserver(const void* observer, TBxObserverEvent handler);

  bool NotificationsEnabled() const { return notificationsEnabled_; }
  const TBxObserverList& Observers() const { return observers_; }

 protected:
  friend class TBxSilentScope;
  void SetNotificationsEnabled(bool enabled) { notificationsEnabled_ = enabled; }
  // The setter rule of the model: store and notify only when the value differs.
  template <class T, class V>
  bool SetProperty(T& field, V&& value) {
    if (field == value) return false;
    field = std::forward<V>(value);
    Changed();
    return true;
  }
  // Passes a child's notification on to this object's observers, sender unchanged, when
  // notifications are enabled. Owners register it with the children they create.
  void ForwardChildChange(TBxObservedObject* sender);
  TBxObserverList& ObserverList() { return observers_; }

 private:
  bool notificationsEnabled_ = true;
  TBxObserverList observers_;
};

// Scope form of BeginUpdate/EndUpdate; EndUpdate also runs when the scope is left by an
// exception.
class TBxUpdateScope {
 public:
  explicit TBxUpdateScope(TBxObservedObject& object) : object_(object) { object_.BeginUpdate(); }
  TBxUpdateScope(const TBxUpdateScope&) = delete;
  TBxUpdateScope& operator=(const TBxUpdateScope&) = delete;
  ~TBxUpdateScope() { object_.EndUpdate(); }

 private:
  TBxObservedObject& object_;
};

// Notifications off for the length of a scope, for changes an object makes inside itself
// (adjusting its children, copying values). When the scope ends, also by an exception, the
// previous state comes back; with NotifyAtEnd one notification follows, which the previous
// state may suppress. Unlike TBxUpdateScope it never enables notifications an outer update
// has disabled.
class TBxSilentScope {
 public:
  enum TEnd { SilentAtEnd, NotifyAtEnd };
  explicit TBxSilentScope(TBxObservedObject& object, TEnd end = SilentAtEnd);
  TBxSilentScope(const TBxSilentScope&) = delete;
  TBxSilentScope& operator=(const TBxSilentScope&) = delete;
  ~TBxSilentScope() noexcept(false);

 private:
  TBxObservedObject& object_;
  bool wasEnabled_;
  TEnd end_;
  int exceptions_;
};

}  // namespace vzdia
