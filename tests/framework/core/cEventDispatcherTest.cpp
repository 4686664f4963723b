/*
 * Checks how listeners are registered with a dispatcher, called, and removed, including while a
 * dispatch is running. Screens append their names to one vector owned by the fixture, so a single
 * comparison shows who was called, how often and in what order. A screen can also carry an action
 * that runs inside its handler, which lets a test change registrations or destroy objects in the
 * middle of a dispatch. Either side may be destroyed first, and its registrations must go with it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "framework/core/cEventDispatcher.h"

namespace {

// Joins reference counting with dispatching, so resetting the last RefPtr destroys the dispatcher,
// and handlers can receive it as their sender.
class Button : public engine::Ref, public cEventDispatcher {};

class Screen : public engine::Ref, public cEventListener {
 public:
  Screen(std::string name, std::vector<std::string>* calls) : mName(std::move(name)), mCalls(calls) {}

  void onEvent(engine::Ref* sender) {
    // The call is recorded before the action runs, because the action may destroy objects or
    // change registrations. No member is touched after it.
    mCalls->push_back(mName);
    lastSender = sender;
    if (action) action();
  }
  void onOther(engine::Ref*) { mCalls->push_back(mName + ".other"); }

  std::function<void()> action;
  engine::Ref* lastSender = nullptr;

 private:
  std::string mName;
  // Not owned: it points at the fixture's vector, which must outlive the screen.
  std::vector<std::string>* mCalls;
};

class EventDispatcherTest : public ::testing::Test {
 public:
  engine::RefPtr<Screen> screen(const char* name) { return engine::makeRef<Screen>(name, &calls); }
  void add(int id, Screen* listener, bool oneShot = false) {
    button->addEvent(id, listener, event_handler(Screen::onEvent), true, oneShot);
  }

  std::vector<std::string> calls;
  engine::RefPtr<Button> button = engine::makeRef<Button>();
};

TEST_F(EventDispatcherTest, HandlersRunInRegistrationOrderOnceEachWithTheSender) {
  auto a = screen("A");
  auto b = screen("B");
  add(4, a.get());
  add(4, b.get());
  add(4, a.get());  // duplicate: ignored
  // The same listener with another handler is a separate registration, not a duplicate.
  button->addEvent(4, a.get(), event_handler(Screen::onOther), true);
  add(5, b.get());
  button->dispatchEvent(4);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "A.other"}));
  EXPECT_EQ(a->lastSender, button.get());
  button->dispatchEvent(99);  // nobody registered
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(EventDispatcherTest, DuplicateKeepsTheFlagsOfTheFirstRegistration) {
  auto a = screen("A");
  add(1, a.get());
  // If this replaced the first registration, the second dispatch would no longer reach A.
  button->addOneTimeEvent(1, a.get(), event_handler(Screen::onEvent));  // already there
  button->dispatchEvent(1);
  button->dispatchEvent(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "A"}));
}

TEST_F(EventDispatcherTest, OneShotIsCalledByTheFirstDispatchOnly) {
  auto a = screen("A");
  auto b = screen("B");
  button->addOneTimeEvent(2, a.get(), event_handler(Screen::onEvent));
  add(2, b.get());
  button->dispatchEvent(2);
  button->dispatchEvent(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B", "B"}));
  // A's registration is gone after its single call; B's remains.
  EXPECT_EQ(button->getEventCount(), 1u);
}

TEST_F(EventDispatcherTest, ChangesDuringADispatchNeitherSkipNorRepeatAnyone) {
  struct Case {
    const char* name;
    // Runs inside the first listener's handler. It gets the screens by reference so that a row can
    // destroy or add one during the dispatch.
    std::function<void(EventDispatcherTest&, std::vector<engine::RefPtr<Screen>>&)> firstDoes;
    std::vector<std::string> firstDispatch;
    std::vector<std::string> secondDispatch;
  };
  const Case cases[] = {
      {"removes its own registration",
       [](auto& t, auto& s) { t.button->removeEvent(7, s[0].get(), event_handler(Screen::onEvent)); },
       {"A", "B", "C"},
       {"B", "C"}},
      {"removes the next listener",
       [](auto& t, auto& s) { t.button->removeAllEventsWithEventListener(s[1].get()); },
       {"A", "C"},
       {"A", "C"}},
      {"destroys the next listener", [](auto&, auto& s) { s[1].reset(); }, {"A", "C"}, {"A", "C"}},
      {"registers a new listener for the same id",
       [](auto& t, auto& s) {
         // Adds D once only. It registers behind C while the dispatch is running and is still
         // called in that same dispatch.
         if (s.size() == 3) {
           s.push_back(t.screen("D"));
           t.add(7, s[3].get());
         }
       },
       {"A", "B", "C", "D"},
       {"A", "B", "C", "D"}},
      {"removes every registration of the id",
       [](auto& t, auto&) { t.button->removeAllEventListenersWithEvent(7); },
       {"A"},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EventDispatcherTest& t = *this;
    t.calls.clear();
    // A new dispatcher for each row, so no registration carries over from the row before.
    t.button = engine::makeRef<Button>();
    std::vector<engine::RefPtr<Screen>> screens = {t.screen("A"), t.screen("B"), t.screen("C")};
    for (auto& s : screens) t.add(7, s.get());
    // Captures by reference; the row and the screens both outlive the two dispatches.
    screens[0]->action = [&] { c.firstDoes(t, screens); };
    t.button->dispatchEvent(7);
    EXPECT_EQ(t.calls, c.firstDispatch);
    t.calls.clear();
    // The second dispatch must show only what the first one left registered, so the action is not
    // repeated.
    if (screens[0]) screens[0]->action = nullptr;
    t.button->dispatchEvent(7);
    EXPECT_EQ(t.calls, c.secondDispatch);
  }
}

TEST_F(EventDispatcherTest, DestroyingEitherSideTakesItsRegistrationsAway) {
  auto a = screen("A");
  auto b = screen("B");
  add(1, a.get());
  add(1, b.get());
  button->addEvent(2, b.get(), event_handler(Screen::onEvent), false);  // even without autoRemove
  // Registrations do not keep a listener alive: this drops the last reference, and B's entries
  // under both ids disappear.
  b.reset();
  button->dispatchEvent(1);
  button->dispatchEvent(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
  EXPECT_EQ(button->getEventCount(), 1u);

  // The dispatcher goes first; the listener's later destruction must not touch it.
  button.reset();
  a.reset();
  // Getting here without a crash is the result being tested.
  SUCCEED();
}

TEST_F(EventDispatcherTest, AHandlerMayDestroyTheDispatcher) {
  auto a = screen("A");
  auto b = screen("B");
  add(3, a.get());
  add(3, b.get());
  // The button goes away while its own dispatch is running; the dispatch must then stop, so B is
  // not called.
  a->action = [&] { button.reset(); };
  button->dispatchEvent(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"A"}));
}

TEST_F(EventDispatcherTest, RemovalsTakeExactlyWhatTheyName) {
  auto a = screen("A");
  auto b = screen("B");
  add(1, a.get());
  add(2, a.get());
  add(1, b.get());
  button->removeEvent(1, a.get(), event_handler(Screen::onOther));  // not registered
  button->removeEvent(3, a.get(), event_handler(Screen::onEvent));  // not registered
  EXPECT_EQ(button->getEventCount(), 3u);
  // Removes A's entries under both ids and leaves B's, so three registrations become one.
  button->removeAllEventsWithEventListener(a.get());
  EXPECT_EQ(button->getEventCount(), 1u);
  button->dispatchEvent(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"B"}));
  button->removeAllEvents();
  EXPECT_EQ(button->getEventCount(), 0u);
}

}  // namespace
