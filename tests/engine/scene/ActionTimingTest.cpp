// When actions complete, in which order their callbacks run, and how a sequence hands
// the rest of a frame to its next step.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

// Runs actions on nodes of a live scene and checks when they move the node, when they finish and
// in which order their callbacks fire. Time passes only through the driver's advance: called with
// a count alone it steps frames of 1/60 s, and a second argument sets the frame length, so a test
// can make one frame span several steps. Callbacks append to a shared log, which the tests compare
// with the expected order. addNode puts each node in the scene first, since actions stand still on
// a node outside it. The log is declared before the driver and so outlives it, because callbacks
// held by actions write to it.
class ActionTimingTest : public ::testing::Test {
 protected:
  // The name matters to the test that looks the node up after its removal. The returned pointer is
  // not retained, so it depends on the scene keeping the node.
  Node* addNode(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    driver.getScene()->addChild(node);
    return node;
  }

  std::vector<std::string> log;
  TestDriver driver;
};

// 0.5 s is 30 default frames. After 29 of them the node is at 100 * 29 / 30 = 96.67 and nothing is
// logged; the 30th lands the move exactly, runs the callback in that same frame and leaves no
// action behind.
TEST_F(ActionTimingTest, IntervalCompletesInTheFrameItsDurationIsReached) {
  Node* node = addNode("n");
  node->runAction(Sequence::create(MoveTo::create(0.5f, {100, 0}), CallFunc::create([&] { log.push_back("done"); })));

  driver.advance(29);
  EXPECT_TRUE(log.empty());
  EXPECT_NEAR(node->getPositionX(), 100.0f * 29 / 30, 0.01f);
  driver.advance(1);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
  EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, TheSchedulersTimeScaleSpeedsActionsUp) {
  Node* node = addNode("n");
  // The scale multiplies the frame time actions receive: 10 frames are 1/6 s, times 3 is 0.5 s,
  // half of the move to 90. The same move unscaled would need 60 frames instead of 20.
  Director::getInstance()->getScheduler().setTimeScale(3.0f);
  node->runAction(MoveTo::create(1.0f, {90, 0}));
  driver.advance(10);
  EXPECT_NEAR(node->getPositionX(), 45.0f, 0.01f);
  driver.advance(10);
  EXPECT_FLOAT_EQ(node->getPositionX(), 90.0f);
}

TEST_F(ActionTimingTest, SequenceStartsItsNextStepWithTheFramesRemainingTime) {
  Node* node = addNode("n");
  // 0.25 s then a move of 1 s: a frame of 0.5 s ends the delay and moves a quarter.
  node->runAction(Sequence::create(DelayTime::create(0.25f), MoveBy::create(1.0f, {100, 0})));
  // The delay uses 0.25 s of the frame and the other 0.25 s goes to the move, giving 100 * 0.25 =
  // 25. A sequence that dropped the remainder would leave the node at 0.
  driver.advance(1, 0.5f);
  EXPECT_NEAR(node->getPositionX(), 25.0f, 0.001f);
}

// The node named second is added to the scene later but gets its action earlier, so scene order
// and run order disagree and run order must win. Likewise first-b is due at 0.05 s, before first-a
// at 0.1 s, yet logs after it: callbacks are not sorted by due time within a frame.
TEST_F(ActionTimingTest, CallbacksCompletingInOneFrameRunInRunOrder) {
  Node* first = addNode("first");
  Node* second = addNode("second");
  second->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("second"); })));
  first->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { log.push_back("first-a"); })));
  first->runAction(Sequence::create(DelayTime::create(0.05f), CallFunc::create([&] { log.push_back("first-b"); })));
  // One long frame finishes all three: nodes in the order their first action arrived,
  // each node's actions in run order.
  driver.advance(1, 0.2f);
  EXPECT_EQ(log, (std::vector<std::string>{"second", "first-a", "first-b"}));
}

TEST_F(ActionTimingTest, InstantsInsideASequenceRunInTheFrameTheyAreReached) {
  Node* node = addNode("n");
  node->runAction(Sequence::create(CallFunc::create([&] { log.push_back("a"); }), DelayTime::create(0.1f),
                                   CallFunc::create([&] { log.push_back("b"); }),
                                   CallFunc::create([&] { log.push_back("c"); }), DelayTime::create(0.1f),
                                   CallFunc::create([&] { log.push_back("d"); })));
  // The leading callback takes no time, so it runs in the first frame while the delay is at 0.05
  // of 0.1 s. The next frame ends the delay and runs both b and c, because consecutive instants do
  // not cost a frame each.
  driver.advance(1, 0.05f);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  driver.advance(1, 0.05f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  driver.advance(1, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(ActionTimingTest, ActionRunFromACallbackStartsInTheNextFrame) {
  Node* node = addNode("n");
  node->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                                     node->runAction(MoveBy::create(0.1f, {10, 0}));
                                   })));
  // The frame is exactly as long as the delay, so the new move has no time to use and the node
  // stays at 0. The next 0.05 s is half of the move's 0.1 s, hence 5.
  driver.advance(1, 0.1f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
  driver.advance(1, 0.05f);
  EXPECT_NEAR(node->getPositionX(), 5.0f, 0.001f);
}

// The action is accepted before the node has a parent, but its clock does not run: the 10 frames
// off stage would otherwise have added 10 units. Only the 30 frames before the pause and the 30
// after the resume count, which make up the full second and 60 units.
TEST_F(ActionTimingTest, ActionsWaitWhileTheNodeIsOffStageOrPaused) {
  Node* node = Node::create();
  node->runAction(MoveBy::create(1.0f, {60, 0}));
  driver.advance(10);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);  // not in the scene yet
  driver.getScene()->addChild(node);
  driver.advance(30);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
  node->pause();
  driver.advance(30);
  EXPECT_NEAR(node->getPositionX(), 30.0f, 0.01f);
  node->resume();
  driver.advance(30);
  EXPECT_FLOAT_EQ(node->getPositionX(), 60.0f);
}

TEST_F(ActionTimingTest, RemoveSelfInsideASequenceRemovesTheNodeAndStopsTheRest) {
  Node* node = addNode("n");
  node->runAction(Sequence::create(DelayTime::create(0.1f), RemoveSelf::create(),
                                   CallFunc::create([&] { log.push_back("after"); })));
  // Ten frames are about 0.167 s, enough to pass the delay and reach the step after the removal.
  // The check looks up the name instead of using the pointer, as the test holds no reference that
  // would keep the removed node alive.
  driver.advance(10);
  EXPECT_EQ(driver.getScene()->getChildByName("n"), nullptr);
  EXPECT_TRUE(log.empty());
}

TEST_F(ActionTimingTest, RepeatRunsEachRoundAndEndsOnTheLast) {
  Node* node = addNode("n");
  int rounds = 0;
  node->runAction(
      Repeat::create(Sequence::create(MoveBy::create(0.1f, {10, 0}), CallFunc::create([&] { ++rounds; })), 3));
  driver.advance(1, 0.25f);  // two rounds done, the third half way
  EXPECT_EQ(rounds, 2);
  EXPECT_NEAR(node->getPositionX(), 25.0f, 0.001f);
  // The total is now 0.5 s against the 0.3 s that three rounds take. The spare 0.2 s starts no
  // fourth round, so the count stays at 3 and the position at 30.
  driver.advance(1, 0.25f);
  EXPECT_EQ(rounds, 3);
  EXPECT_FLOAT_EQ(node->getPositionX(), 30.0f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, RepeatForeverCarriesLeftoverTimeIntoTheNextRound) {
  Node* node = addNode("n");
  node->runAction(RepeatForever::create(RotateBy::create(1.0f, 360.0f)));
  // One full turn and a quarter of the next add up to 450 degrees; the rotation is not wrapped to
  // 90.
  driver.advance(1, 1.25f);
  EXPECT_NEAR(node->getRotation(), 450.0f, 0.01f);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, SpawnEndsWithItsLongestAction) {
  Node* node = addNode("n");
  node->runAction(Sequence::create(Spawn::create(MoveBy::create(0.2f, {10, 0}), FadeOut::create(0.4f)),
                                   CallFunc::create([&] { log.push_back("done"); })));
  // At 0.3 s the move, 0.2 s long, is over but the fade needs 0.4 s, so the sequence must not go
  // on to its callback yet.
  driver.advance(1, 0.3f);
  EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
  EXPECT_TRUE(log.empty());
  driver.advance(1, 0.1f);
  EXPECT_EQ(node->getOpacity(), 0);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
}

TEST_F(ActionTimingTest, StoppingByTagLeavesOtherActionsRunning) {
  Node* node = addNode("n");
  Action* move = node->runAction(MoveBy::create(1.0f, {100, 0}));
  move->setTag(7);
  node->runAction(RotateBy::create(1.0f, 90.0f));
  EXPECT_EQ(node->getActionByTag(7), move);
  // From here on the move pointer is not used, since stopping the action may have dropped the last
  // reference to it.
  node->stopActionByTag(7);
  EXPECT_EQ(node->getActionByTag(7), nullptr);
  driver.advance(60);
  EXPECT_FLOAT_EQ(node->getPositionX(), 0.0f);
  EXPECT_FLOAT_EQ(node->getRotation(), 90.0f);
}

// The move was run first, so in the 30th frame it advances to 50 before the callback stops it; the
// opposite order would leave it one frame, about 1.67 units, short. The sequence is stopped from
// inside its own callback and must not go on to its last step.
TEST_F(ActionTimingTest, StopAllActionsFromACallbackEndsEverythingOfThatNode) {
  Node* node = addNode("n");
  node->runAction(MoveBy::create(1.0f, {100, 0}));
  node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { node->stopAllActions(); }),
                                   CallFunc::create([&] { log.push_back("never"); })));
  driver.advance(60);
  EXPECT_NEAR(node->getPositionX(), 50.0f, 0.01f);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, CleanupOnRemovalStopsActionsButRemovalWithoutCleanupKeepsThem) {
  Node* kept = addNode("kept");
  Node* cleaned = addNode("cleaned");
  // Removal takes away the parent's reference, so the test holds its own until the node is back in
  // the scene and has been checked. The release at the end balances it.
  kept->retain();
  kept->runAction(MoveBy::create(1.0f, {60, 0}));
  cleaned->runAction(MoveBy::create(1.0f, {60, 0}));
  kept->removeFromParentAndCleanup(false);
  cleaned->removeFromParentAndCleanup(true);
  EXPECT_EQ(kept->getNumberOfRunningActions(), 1u);
  driver.getScene()->addChild(kept);
  driver.advance(60);
  EXPECT_FLOAT_EQ(kept->getPositionX(), 60.0f);
  kept->release();
}

}  // namespace
}  // namespace engine
