// What each kind of action and easing does to a node at known times.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/actions/Tween.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

// Checks the values that actions and easing curves produce, in two parts. A table of EaseCase rows
// feeds one parameterised test, which samples each curve at its ends, at a quarter and at half.
// The other tests share one fixture, whose single node is created on first use, and run an action
// on it, advance by chosen frame lengths and compare the node's properties with values worked out
// by hand. Wiggle, an interval defined here, covers the calls a custom action receives when it
// finishes and when it is stopped early.
struct EaseCase {
  const char* name;
  std::function<float(float)> curve;
  float atQuarter;
  float atHalf;
};

class EaseCurveTest : public ::testing::TestWithParam<EaseCase> {};

// The ends are compared far more tightly than the middle, because an eased action must start and
// land exactly. A plain 2^(10(t-1)) gives about 0.00098 at t = 0, which the 1e-3 tolerance would
// let through but the check against zero does not.
TEST_P(EaseCurveTest, StartsAtZeroEndsAtOneAndPassesItsMidpoints) {
  const EaseCase& c = GetParam();
  EXPECT_FLOAT_EQ(c.curve(0.0f), 0.0f) << c.name;
  EXPECT_FLOAT_EQ(c.curve(1.0f), 1.0f) << c.name;
  EXPECT_NEAR(c.curve(0.25f), c.atQuarter, 1e-3f) << c.name;
  EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-3f) << c.name;
}

// The expected values come from the curves' formulas: in_rate_2 at a quarter is 0.25^2 = 0.0625,
// exponential_out is 1 - 2^-2.5 = 0.82322. The back and elastic rows leave the 0..1 range on
// purpose of the curve's shape, so results must not be clamped. Lambdas fix the extra rate or
// period argument. GoogleTest builds test names from the name field, so it must be unique and use
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Curves, EaseCurveTest,
    ::testing::Values(EaseCase{"in_rate_2", [](float t) { return tween::easeIn(t, 2); }, 0.0625f, 0.25f},
                      EaseCase{"out_rate_2", [](float t) { return tween::easeOut(t, 2); }, 0.5f, 0.70711f},
                      EaseCase{"in_out_rate_2", [](float t) { return tween::easeInOut(t, 2); }, 0.125f, 0.5f},
                      EaseCase{"exponential_in", tween::exponentialIn, 0.00552f, 0.03125f},
                      EaseCase{"exponential_out", tween::exponentialOut, 0.82322f, 0.96875f},
                      EaseCase{"exponential_in_out", tween::exponentialInOut, 0.015625f, 0.5f},
                      EaseCase{"sine_in", tween::sineIn, 0.07612f, 0.29289f},
                      EaseCase{"sine_out", tween::sineOut, 0.38268f, 0.70711f},
                      EaseCase{"back_in", tween::backIn, -0.06413f, -0.08770f},
                      EaseCase{"back_out", tween::backOut, 0.81741f, 1.08770f},
                      EaseCase{"bounce_out", tween::bounceOut, 0.47266f, 0.76563f},
                      EaseCase{"bounce_in", tween::bounceIn, 0.02734f, 0.23438f},
                      EaseCase{"elastic_out", [](float t) { return tween::elasticOut(t, 0.3f); }, 0.91161f, 1.01563f}),
    [](const ::testing::TestParamInfo<EaseCase>& info) { return std::string(info.param.name); });

class ActionValueTest : public ::testing::Test {
 protected:
  // Creates the node and adds it to the scene on the first call, then keeps returning the same
  // one. Tests can therefore set starting values before running an action, and the pointer stays
  // usable while the scene holds the node.
  Node* node() {
    if (!_node) {
      _node = Node::create();
      driver.getScene()->addChild(_node);
    }
    return _node;
  }
  TestDriver driver;
  Node* _node = nullptr;
};

TEST_F(ActionValueTest, AnEasedMoveFollowsItsCurveAndLandsExactly) {
  node()->runAction(EaseExponentialOut::create(MoveTo::create(1.0f, {100, 0})));
  driver.advance(1, 0.25f);
  EXPECT_NEAR(node()->getPositionX(), 82.322f, 0.01f);
  driver.advance(3, 0.25f);
  EXPECT_FLOAT_EQ(node()->getPositionX(), 100.0f);
}

// From 350 to 10 the short way is 20 degrees forward, not 340 back, so half way is 360 and the end
// is 370. The angle is left unwrapped, so code comparing it with the requested 10 must allow for
// whole turns.
TEST_F(ActionValueTest, RotateToTurnsTheShortWayAndSkewToToo) {
  node()->setRotation(350.0f);
  node()->setSkewX(350.0f);
  node()->runAction(RotateTo::create(1.0f, 10.0f));
  node()->runAction(SkewTo::create(1.0f, 10.0f, 0.0f));
  driver.advance(1, 0.5f);
  EXPECT_NEAR(node()->getRotation(), 360.0f, 1e-3f);
  EXPECT_NEAR(node()->getSkewX(), 360.0f, 1e-3f);
  driver.advance(1, 0.5f);
  EXPECT_NEAR(node()->getRotation(), 370.0f, 1e-3f);
}

// The three actions run together because each writes a different property. Half way the opacity is
// 200 - 50 = 150, and green and blue are 64 + 191 / 2 = 159.5, cut down to 159.
TEST_F(ActionValueTest, FadesTintsAndScalesInterpolateFromTheStartingValue) {
  node()->setOpacity(200);
  node()->setColor(Color3B(255, 64, 64));
  node()->runAction(FadeTo::create(1.0f, 100));
  node()->runAction(TintTo::create(1.0f, 255, 255, 255));
  node()->runAction(ScaleTo::create(1.0f, 0.0f, 0.5f));
  driver.advance(1, 0.5f);
  EXPECT_EQ(node()->getOpacity(), 150);
  EXPECT_EQ(node()->getColor(), Color3B(255, 159, 159));
  EXPECT_FLOAT_EQ(node()->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(node()->getScaleY(), 0.75f);
  driver.advance(1, 0.5f);
  EXPECT_EQ(node()->getOpacity(), 100);
  EXPECT_EQ(node()->getColor(), Color3B::WHITE);
}

TEST_F(ActionValueTest, AJumpRisesToItsHeightHalfWayAndLandsOnTheTarget) {
  node()->setPosition(10, 10);
  // The arguments are the target, the height and the number of jumps. With one jump the peak falls
  // at half time: y is 10 + 20 = 30 while x has covered half of its 100.
  node()->runAction(JumpTo::create(1.0f, {110, 10}, 20.0f, 1));
  driver.advance(1, 0.5f);
  EXPECT_NEAR(node()->getPositionX(), 60.0f, 1e-3f);
  EXPECT_NEAR(node()->getPositionY(), 30.0f, 1e-3f);
  driver.advance(1, 0.5f);
  EXPECT_EQ(node()->getPosition(), Vec2(110, 10));
}

TEST_F(ActionValueTest, ABezierEndsOnItsEndPoint) {
  // The end point comes first in the config, followed by the two control points. At half time the
  // cubic weights are 1/8, 3/8, 3/8, 1/8, so x = 100 * 3/8 + 100 / 8 = 50 and y = 2 * 100 * 3/8 =
  // 75.
  node()->runAction(BezierTo::create(1.0f, BezierConfig{{100, 0}, {0, 100}, {100, 100}}));
  driver.advance(1, 0.5f);
  EXPECT_NEAR(node()->getPositionX(), 50.0f, 1e-3f);
  EXPECT_NEAR(node()->getPositionY(), 75.0f, 1e-3f);
  driver.advance(1, 0.5f);
  EXPECT_EQ(node()->getPosition(), Vec2(100, 0));
}

// Each move has to add its own share to wherever the node stands. If each wrote its start plus its
// own offset, the later one would wipe out the other and only one axis would move.
TEST_F(ActionValueTest, MovesStackWithWhateverElseMovesTheNode) {
  node()->runAction(MoveBy::create(1.0f, {100, 0}));
  node()->runAction(MoveBy::create(1.0f, {0, 50}));
  driver.advance(2, 0.5f);
  EXPECT_EQ(node()->getPosition(), Vec2(100, 50));
}

TEST_F(ActionValueTest, ClonesRunAfreshAndReversesUndo) {
  auto* move = MoveBy::create(1.0f, {40, 20});
  // Two frames of 1 s play the move and its reverse, which cancel out; the clone then has to run
  // its full course from the start. MoveTo knows only its target, so it offers no reverse and
  // returns null.
  node()->runAction(Sequence::create(move, move->reverse(), move->clone()));
  driver.advance(2, 1.0f);
  EXPECT_TRUE(node()->getPosition().fuzzyEquals(Vec2::ZERO, 1e-4f));
  driver.advance(1, 1.0f);
  EXPECT_TRUE(node()->getPosition().fuzzyEquals(Vec2(40, 20), 1e-4f));
  EXPECT_EQ(MoveTo::create(1.0f, {1, 1})->reverse(), nullptr);
}

TEST_F(ActionValueTest, VisibilityAndPlacementInstants) {
  node()->runAction(Sequence::create(Hide::create(), Place::create({5, 6})));
  // Instants take no time, so one frame runs the whole sequence.
  driver.advance(1);
  EXPECT_FALSE(node()->isVisible());
  EXPECT_EQ(node()->getPosition(), Vec2(5, 6));
  Node* seen = nullptr;
  node()->runAction(Sequence::create(Show::create(), CallFuncN::create([&](Node* target) { seen = target; })));
  driver.advance(1);
  EXPECT_TRUE(node()->isVisible());
  EXPECT_EQ(seen, node());
}

// A custom action the way the game writes them: the bases do the timing.
class Wiggle : public ActionInterval {
 public:
  // Follows the create pattern of the other actions: the new object is autoreleased, so a caller
  // that wants to keep it without running it must retain it.
  static Wiggle* create(float duration) {
    auto* action = new Wiggle();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
  }
  // Only the duration is carried over. The start position belongs to a run and is taken again in
  // startWithTarget.
  Wiggle* clone() const override { return create(_duration); }
  // The motion ends where it began, so played backwards it is the same action.
  Wiggle* reverse() const override { return clone(); }
  // The start position is read here and not at creation, as earlier steps of a sequence may have
  // moved the node by then. The base is called first; this class never sets _target itself, yet
  // update and stop write through it.
  void startWithTarget(Node* target) override {
    ActionInterval::startWithTarget(target);
    _start = target->getPosition();
  }
  void update(float t) override { _target->setPosition(_start + Vec2(t < 1.0f ? 3.0f : 0.0f, 0)); }
  // The position is written before the base's stop, so the write does not depend on _target
  // outliving that call.
  void stop() override {
    _target->setPosition(_start);  // put back however it ends
    ActionInterval::stop();
  }

 private:
  Vec2 _start;
};

TEST_F(ActionValueTest, ACustomIntervalGetsStopWhenItEndsAndWhenItIsStoppedEarly) {
  node()->setPosition(10, 0);
  Action* wiggle = node()->runAction(Wiggle::create(0.5f));
  driver.advance(1, 0.25f);
  EXPECT_FLOAT_EQ(node()->getPositionX(), 13.0f);
  node()->stopAction(wiggle);
  EXPECT_FLOAT_EQ(node()->getPositionX(), 10.0f);

  node()->runAction(Sequence::create(Wiggle::create(0.5f), MoveBy::create(0.5f, {10, 0})));
  // The wiggle takes 0.5 s and the move gets the remaining 0.25 s, half of its 10 units: 10 + 5 =
  // 15. The wiggle's stop has to come before the move's first step, as it writes the old position
  // back.
  driver.advance(1, 0.75f);
  EXPECT_FLOAT_EQ(node()->getPositionX(), 15.0f);
}

}  // namespace
}  // namespace engine
