// Touch and keyboard dispatch: who hears a touch first, claiming and swallowing,
// removal while dispatching, and keys with stopped propagation.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/PlatformInput.h"
#include "engine/scene/input/TextInput.h"
#include "engine/scene/input/Touch.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

// Feeds simulated touches, mouse moves and keys to the Director and checks which listeners hear
// them and in what order. Tests hang nodes under the driver's scene and register listeners on them
// with scene-graph priority; the callbacks write to the log or to local records, which are
// compared as whole sequences. The order of adding nodes matters, since a later sibling with the
// same z lies on top and is asked first. The log is declared before the driver so that it is
// destroyed after it.
class InputTest : public ::testing::Test {
 protected:
  EventDispatcher& dispatcher() { return Director::getInstance()->getEventDispatcher(); }

  // A node with a one-by-one listener that logs "<name> <phase>" and claims when told.
  EventListenerTouchOneByOne* listen(Node* node, bool claims, bool swallows) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallows);
    const std::string name = node->getName();
    // The callbacks copy the name instead of keeping the node, so logging does not depend on the
    // node being alive. They check no position, so where a test touches does not matter here.
    listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
      log.push_back(name + " began");
      return claims;
    };
    listener->onTouchMoved = [this, name](Touch*, Event*) { log.push_back(name + " moved"); };
    listener->onTouchEnded = [this, name](Touch*, Event*) { log.push_back(name + " ended"); };
    listener->onTouchCancelled = [this, name](Touch*, Event*) { log.push_back(name + " cancelled"); };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
  }

  Node* add(Node* parent, const std::string& name, int z = 0) {
    Node* node = Node::create();
    node->setName(name);
    parent->addChild(node, z);
    return node;
  }

  std::vector<std::string> log;
  TestDriver driver;
};

TEST_F(InputTest, TopMostNodeHearsFirstAndASwallowingClaimEndsTheTouchThere) {
  Node* scene = driver.getScene();
  Node* back = add(scene, "back");
  Node* front = add(scene, "front");
  Node* low = add(scene, "low", -1);
  Node* child = add(back, "back-child");  // drawn after back, before front
  // Draw order is low, back, back-child, front, and touches walk it backwards. front declines,
  // back-child claims and swallows, so back and low hear nothing although both would claim.
  listen(back, true, false);
  listen(front, false, false);
  listen(low, true, false);
  listen(child, true, true);

  driver.touchBegan({10, 10});
  driver.touchMoved({12, 10});
  driver.touchEnded({12, 10});
  EXPECT_EQ(log, (std::vector<std::string>{"front began", "back-child began", "back-child moved", "back-child ended"}));
}

TEST_F(InputTest, NonSwallowingClaimsShareTheTouchAndOnlyClaimersHearTheRest) {
  Node* scene = driver.getScene();
  Node* a = add(scene, "a");
  Node* b = add(scene, "b");
  Node* c = add(scene, "c");
  listen(a, true, false);
  listen(b, false, false);
  listen(c, true, false);
  // All three share z 0, so c, added last, is asked first. b declines without blocking a, and the
  // end goes to c and a in the same order.
  driver.tap({5, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"c began", "b began", "a began", "c ended", "a ended"}));
}

TEST_F(InputTest, SwallowFlagChangedOnALiveListenerAppliesToTheNextEvent) {
  Node* scene = driver.getScene();
  Node* under = add(scene, "under");
  Node* over = add(scene, "over");
  listen(under, true, false);
  EventListenerTouchOneByOne* top = listen(over, true, false);

  driver.touchBegan({1, 1});
  // Both nodes claimed while the flag was off. It is read at each event and not stored with the
  // claim, so from the move on "over" keeps the touch from "under", which is not even told of the
  // end.
  top->setSwallowTouches(true);
  driver.touchMoved({2, 1});
  driver.touchEnded({2, 1});
  EXPECT_EQ(log, (std::vector<std::string>{"over began", "under began", "over moved", "over ended"}));
}

TEST_F(InputTest, ListenersSleepOffStageAndWhilePausedAndGoWithTheirNodes) {
  Node* scene = driver.getScene();
  Node* parent = add(scene, "parent");
  Node* child = add(parent, "child");
  listen(parent, true, false);
  listen(child, true, false);

  // Pausing is not recursive: the parent's listener sleeps while the child's still hears the tap.
  parent->pause();
  driver.tap({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"child began", "child ended"}));
  parent->resume();

  log.clear();
  // The extra reference keeps the parent alive while no scene holds it. Passing false for clean-up
  // leaves the listeners registered but asleep.
  parent->retain();
  parent->removeFromParentAndCleanup(false);
  driver.tap({0, 0});
  EXPECT_TRUE(log.empty());
  scene->addChild(parent);
  driver.tap({0, 0});
  EXPECT_EQ(log.size(), 4u);

  // Passing true extends the removal to the subtree, which is why the check looks at the child.
  dispatcher().removeEventListenersForTarget(parent, true);
  EXPECT_FALSE(dispatcher().hasListenersForTarget(child));
  parent->release();
}

TEST_F(InputTest, AListenerRemovedWhileATouchIsDispatchedHearsNothingMore) {
  Node* scene = driver.getScene();
  Node* a = add(scene, "a");
  Node* b = add(scene, "b");
  EventListenerTouchOneByOne* lower = listen(a, true, false);
  auto* upper = EventListenerTouchOneByOne::create();
  upper->onTouchBegan = [&](Touch*, Event*) {
    log.push_back("b began");
    dispatcher().removeEventListener(lower);
    // Registered now, heard from the next touch on.
    listen(add(scene, "late"), true, false);
    return true;
  };
  dispatcher().addEventListenerWithSceneGraphPriority(upper, b);
  driver.tap({0, 0});
  // a's listener was removed before its turn came, and the new one missed this touch. b has no
  // ended callback, so the end of the tap leaves no entry.
  EXPECT_EQ(log, std::vector<std::string>{"b began"});
  log.clear();
  // late was added after b at the same z, so it is asked first. b's callback then adds a second
  // late node, which stays silent for this touch.
  driver.touchBegan({0, 0});
  EXPECT_EQ(log, (std::vector<std::string>{"late began", "b began"}));
}

TEST_F(InputTest, ATouchThatEndedWhileItsClaimerSleptIsForgottenByIt) {
  Node* node = add(driver.getScene(), "n");
  int claims = 0;
  auto* listener = EventListenerTouchOneByOne::create();
  // Claims the first touch and declines later ones, as the counter goes to 1 and then 2.
  listener->onTouchBegan = [&](Touch*, Event*) { return ++claims == 1; };
  listener->onTouchMoved = [&](Touch*, Event*) { log.push_back("moved"); };
  dispatcher().addEventListenerWithSceneGraphPriority(listener, node);

  driver.touchBegan({0, 0});
  node->retain();
  node->removeFromParentAndCleanup(false);  // asleep when the touch ends
  driver.touchEnded({0, 0});
  driver.getScene()->addChild(node);
  node->release();
  EXPECT_TRUE(listener->getClaimedTouches().empty());
  driver.touchBegan({0, 0});  // not claimed this time
  // Both touches use the driver's default id, so a claim left over from the first could let this
  // move through.
  driver.touchMoved({20, 0});
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, TouchCarriesPreviousLocationDeltaAndStart) {
  Node* node = add(driver.getScene(), "n");
  std::vector<Vec2> previous, deltas;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [](Touch*, Event*) { return true; };
  listener->onTouchMoved = [&](Touch* t, Event*) {
    previous.push_back(t->getPreviousLocation());
    deltas.push_back(t->getDelta());
  };
  listener->onTouchEnded = [&](Touch* t, Event*) {
    // The end records a previous location too, so previous gets three entries and deltas two. The
    // second move, from (15, 10) to (15, 30), gives (0, 20), and the end at (16, 31) reports (15,
    // 30).
    previous.push_back(t->getPreviousLocation());
    EXPECT_EQ(t->getStartLocation(), Vec2(10, 10));
  };
  dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
  driver.touchBegan({10, 10});
  driver.touchMoved({15, 10});
  driver.touchMoved({15, 30});
  driver.touchEnded({16, 31});
  EXPECT_EQ(previous, (std::vector<Vec2>{{10, 10}, {15, 10}, {15, 30}}));
  EXPECT_EQ(deltas, (std::vector<Vec2>{{5, 0}, {0, 20}}));
}

TEST_F(InputTest, AllAtOnceListenersGetWhatOneByOneListenersDidNotSwallow) {
  Node* scene = driver.getScene();
  Node* swallower = add(scene, "swallower");
  std::vector<int> seen;
  auto* all = EventListenerTouchAllAtOnce::create();
  all->onTouchesBegan = [&](const std::vector<Touch*>& touches, Event*) {
    for (Touch* t : touches) seen.push_back(t->getID());
  };
  dispatcher().addEventListenerWithSceneGraphPriority(all, scene);
  auto* one = EventListenerTouchOneByOne::create();
  // Swallowing takes effect through a claim: touch 1 is claimed and kept from the other listener,
  // touch 2 is declined and passes although the flag is set.
  one->setSwallowTouches(true);
  one->onTouchBegan = [](Touch* t, Event*) { return t->getID() == 1; };
  dispatcher().addEventListenerWithSceneGraphPriority(one, swallower);
  driver.touchBegan({0, 0}, 1);
  driver.touchBegan({0, 0}, 2);
  EXPECT_EQ(seen, std::vector<int>{2});
}

TEST_F(InputTest, MouseIsOneTouchWhileTheButtonIsDownInWindowPixels) {
  Director::getInstance()->setFrameSize(667, 375);  // half scale: a pixel is two points
  Node* node = add(driver.getScene(), "n");
  std::vector<Vec2> locations;
  auto* listener = EventListenerTouchOneByOne::create();
  listener->onTouchBegan = [&](Touch* t, Event*) {
    locations.push_back(t->getLocation());
    return true;
  };
  listener->onTouchMoved = [&](Touch* t, Event*) { locations.push_back(t->getLocation()); };
  listener->onTouchEnded = [&](Touch* t, Event*) { locations.push_back(t->getLocation()); };
  dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
  PlatformInput& input = Director::getInstance()->getPlatformInput();
  input.mouseMove(5, 5);  // no button: nothing
  // Window y runs down from the top and scene y up from the bottom: (100, 375) becomes (200, 0),
  // and (110, 365) becomes (220, (375 - 365) * 2) = (220, 20).
  input.mouseDown(100, 375);
  input.mouseMove(110, 365);
  input.mouseUp(110, 365);
  input.mouseMove(120, 300);
  EXPECT_EQ(locations, (std::vector<Vec2>{{200, 0}, {220, 20}, {220, 20}}));
}

TEST_F(InputTest, KeysGoTopMostFirstUntilOneStopsPropagation) {
  Node* scene = driver.getScene();
  Node* screen = add(scene, "screen");
  Node* popup = add(scene, "popup", 10);
  auto keyListener = [&](Node* node, bool stops) {
    auto* listener = EventListenerKeyboard::create();
    const std::string name = node->getName();
    listener->onKeyPressed = [this, name, stops](KeyCode code, Event* event) {
      log.push_back(name + " " + std::to_string(toInt(code)));
      if (stops) event->stopPropagation();
    };
    dispatcher().addEventListenerWithSceneGraphPriority(listener, node);
  };
  keyListener(screen, false);
  keyListener(popup, true);
  driver.pressKey(KeyCode::KEY_BACK);
  EXPECT_EQ(log, std::vector<std::string>{"popup 6"});
  popup->removeFromParent();
  // With the popup gone its listener no longer blocks the screen. Escape and back are both
  // expected as code 6, so a listener cannot tell them apart by code.
  driver.pressKey(KeyCode::KEY_ESCAPE);
  EXPECT_EQ(log, (std::vector<std::string>{"popup 6", "screen 6"}));
}

class RecordingReceiver : public TextInputReceiver {
 public:
  void insertText(const std::string& text) override { events.push_back("insert " + text); }
  void deleteBackward() override { events.push_back("delete"); }
  void submitText() override { events.push_back("submit"); }
  void didDetachTextInput() override { events.push_back("detached"); }
  std::vector<std::string> events;
};

TEST_F(InputTest, TypedTextAndEditingKeysGoToTheOpenReceiverInsteadOfKeyListeners) {
  int keys = 0;
  auto* listener = EventListenerKeyboard::create();
  listener->onKeyPressed = [&](KeyCode, Event*) { ++keys; };
  dispatcher().addEventListenerWithSceneGraphPriority(listener, driver.getScene());
  std::vector<bool> keyboard;
  TextInput& input = Director::getInstance()->getTextInput();
  input.setKeyboardHook([&](bool open) { keyboard.push_back(open); });

  RecordingReceiver receiver;
  driver.typeText("lost");  // nobody has the keyboard
  input.attach(&receiver);
  driver.typeText("héllo");
  driver.pressKey(KeyCode::KEY_BACKSPACE);
  driver.pressKey(KeyCode::KEY_RETURN);
  // A letter key is not an editing key, so it reaches the key listener even while a receiver is
  // attached; the text itself comes through typeText.
  driver.pressKey(KeyCode::KEY_A);
  // Submitting did not close the input: "detached" comes from this call, which also reports false
  // to the hook.
  input.detach(&receiver);
  driver.pressKey(KeyCode::KEY_BACKSPACE);
  // The hook refers to the local vector, so it is cleared before that goes out of scope.
  input.setKeyboardHook(nullptr);

  EXPECT_EQ(receiver.events, (std::vector<std::string>{"insert héllo", "delete", "submit", "detached"}));
  EXPECT_EQ(keys, 2);  // the letter and the last backspace
  EXPECT_EQ(keyboard, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
