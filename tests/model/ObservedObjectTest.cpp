/*
 * Tests the observer list of a notifying object and how changes reach the observers. Registrations
 * are keyed by observer and handler function, and removal keeps the remaining entries in order.
 * BeginUpdate/EndUpdate and TBxSilentScope hold notifications back. Handlers may add or remove
 * registrations while a notification runs. Each test builds its own Subject, attaches Recorder
 * handlers bound with BindObserverEvent, calls Changed and then inspects the recorded senders or
 * the list returned by Observers().
 */
#include "model/BxObservedObject.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace vzdia {
namespace {

// An empty subclass is enough, because every behaviour under test comes from TBxObservedObject.
class Subject : public TBxObservedObject {};

// Records the senders it was called with; two handler functions to tell registrations apart.
struct Recorder {
  std::vector<TBxObservedObject*> first;
  std::vector<TBxObservedObject*> second;
  void OnFirst(TBxObservedObject* sender) { first.push_back(sender); }
  void OnSecond(TBxObservedObject* sender) { second.push_back(sender); }
  // Both builders bind this instance, so registering a.First() and then other.First() shows
  // whether registration compares the bound instance or only the function.
  TBxObserverEvent First() { return BindObserverEvent<&Recorder::OnFirst>(this); }
  TBxObserverEvent Second() { return BindObserverEvent<&Recorder::OnSecond>(this); }
};

TEST(ObserverList, SameObserverAndFunctionRegistersOnceAnotherFunctionTwice) {
  Subject subject;
  Recorder a;
  Recorder other;
  subject.AddObserver(&a, a.First());
  // The bound instance is not compared: the same function bound elsewhere is the same handler.
  subject.AddObserver(&a, other.First());
  // The second AddObserver with observer &a and OnFirst was ignored rather than appended.
  EXPECT_EQ(subject.Observers().Count(), 1);
  // Same observer with a different function counts as a separate entry.
  subject.AddObserver(&a, a.Second());
  EXPECT_EQ(subject.Observers().Count(), 2);

  // Only the first registration, bound to a, is in the list, so a's OnFirst runs once with the
  // subject as sender and other is never called.
  subject.Changed();
  EXPECT_EQ(a.first, std::vector<TBxObservedObject*>{&subject});
  EXPECT_EQ(a.second, std::vector<TBxObservedObject*>{&subject});
  EXPECT_TRUE(other.first.empty());
}

TEST(ObserverList, IndexOfWithoutHandlerMatchesAnyHandlerOfTheObserver) {
  Subject subject;
  Recorder a;
  Recorder b;
  subject.AddObserver(&b, b.First());
  subject.AddObserver(&a, a.Second());
  const auto& list = subject.Observers();
  // Given only the observer, IndexOf finds a's entry at index 1, behind b's, whatever function it
  // was bound with.
  EXPECT_EQ(list.IndexOf(&a), 1);
  EXPECT_EQ(list.IndexOf(&a, a.Second()), 1);
  // When a function is given, both observer and function must match, and a never registered
  // OnFirst.
  EXPECT_EQ(list.IndexOf(&a, a.First()), -1);
  // A pointer that was never registered as an observer gives -1.
  EXPECT_EQ(list.IndexOf(&subject), -1);
}

TEST(ObserverList, RemoveObserversKeepsOthersInOrder) {
  Subject subject;
  Recorder a;
  Recorder b;
  Recorder c;
  subject.AddObserver(&a, a.First());
  subject.AddObserver(&b, b.First());
  subject.AddObserver(&a, a.Second());
  subject.AddObserver(&c, c.First());
  // RemoveObservers drops both of a's entries, at indexes 0 and 2, and leaves b before c.
  subject.RemoveObservers(&a);
  const auto& list = subject.Observers();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Items(0).Observer, &b);
  EXPECT_EQ(list.Items(1).Observer, &c);

  subject.RemoveObserver(&c, c.Second());  // not registered with that function
  EXPECT_EQ(list.Count(), 2);
  // Only the exact observer-and-function pair removes an entry.
  subject.RemoveObserver(&c, c.First());
  EXPECT_EQ(list.Count(), 1);
}

TEST(ObservedObject, UpdateIsAFlagAndEndUpdateNotifiesOnce) {
  Subject subject;
  Recorder r;
  subject.AddObserver(&r, r.First());
  subject.BeginUpdate();
  subject.BeginUpdate();
  subject.Changed();  // suppressed and not remembered
  EXPECT_TRUE(r.first.empty());
  // A single EndUpdate after two BeginUpdate calls re-enables notifications and sends exactly one
  // notification, although the Changed inside was dropped.
  subject.EndUpdate();
  EXPECT_TRUE(subject.NotificationsEnabled());
  EXPECT_EQ(r.first.size(), 1u);

  subject.BeginUpdate();
  subject.Changed();
  // Calling BeginUpdate again while already suspended sends nothing, so the Changed just before it
  // stays unsent.
  subject.BeginUpdate();
  EXPECT_EQ(r.first.size(), 1u);
}

TEST(ObservedObject, SilentScopeRestoresThePreviousStateAlsoOnAnException) {
  Subject subject;
  Recorder r;
  subject.AddObserver(&r, r.First());
  {
    // The default scope only silences: leaving it restores the enabled state without notifying for
    // the Changed made inside.
    TBxSilentScope silence(subject);
    subject.Changed();
    EXPECT_FALSE(subject.NotificationsEnabled());
  }
  EXPECT_TRUE(subject.NotificationsEnabled());
  EXPECT_TRUE(r.first.empty());

  try {
    // With NotifyAtEnd the scope's destructor runs during unwinding, so notifications are
    // re-enabled and one is sent even though the block threw.
    TBxSilentScope update(subject, TBxSilentScope::NotifyAtEnd);
    throw std::runtime_error("failed inside");
  } catch (const std::runtime_error&) {
  }
  EXPECT_TRUE(subject.NotificationsEnabled());
  EXPECT_EQ(r.first.size(), 1u);  // the observers still learn of the change

  // Inside an outer update the scope neither enables nor notifies.
  subject.BeginUpdate();
  { TBxSilentScope update(subject, TBxSilentScope::NotifyAtEnd); }
  // The scope restores the state it found on entry, which here is disabled.
  EXPECT_FALSE(subject.NotificationsEnabled());
  EXPECT_EQ(r.first.size(), 1u);
}

// A handler that registers another observer during the notification.
struct Registrar {
  Subject* subject = nullptr;
  Recorder* late = nullptr;
  int calls = 0;
  // The handler adds late on every call. In the second pass the pair is already present, so the
  // duplicate rule keeps late registered once.
  void OnChange(TBxObservedObject*) {
    ++calls;
    subject->AddObserver(late, late->First());
  }
};

TEST(ObservedObject, EntryAddedDuringNotificationWaitsForTheNextPass) {
  Subject subject;
  Recorder late;
  Registrar registrar{&subject, &late};
  subject.AddObserver(&registrar, BindObserverEvent<&Registrar::OnChange>(&registrar));
  // A pass calls only the entries that existed when it started, so late, appended by the handler,
  // is not called yet.
  subject.Changed();
  EXPECT_EQ(registrar.calls, 1);
  EXPECT_TRUE(late.first.empty());
  // Now late is in the list from the start of the pass and receives the change.
  subject.Changed();
  EXPECT_EQ(late.first.size(), 1u);
}

// Removing every registration from inside a handler must not run past the list.
struct SelfRemover {
  Subject* subject = nullptr;
  int calls = 0;
  void OnChange(TBxObservedObject*) {
    ++calls;
    // This removes this observer's entries while the subject is still walking its list.
    subject->RemoveObservers(this);
  }
};

TEST(ObservedObject, HandlerRemovingRegistrationsDoesNotCrash) {
  Subject subject;
  SelfRemover remover{&subject};
  Recorder r;
  subject.AddObserver(&remover, BindObserverEvent<&SelfRemover::OnChange>(&remover));
  subject.AddObserver(&r, r.First());
  // The remover runs once and leaves r as the only entry. Whether r was called in this pass is not
  // checked.
  subject.Changed();
  EXPECT_EQ(remover.calls, 1);
  EXPECT_EQ(subject.Observers().Count(), 1);
}

}  // namespace
}  // namespace vzdia
