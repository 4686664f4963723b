// The node tree: draw order, colour and opacity cascades, transforms and conversions,
// enter/exit and clean-up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/NullRenderer.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

// Builds small node trees under a TestDriver's scene and checks child order, displayed colours,
// converted points, lifecycle logs and the null renderer's record of a frame. Changes to a tree
// show in the getters at once, while drawing and scheduled updates need driver.advance. A node
// that is taken out and used again is retained first, because removal drops the parent's
// reference.
std::vector<std::string> childNames(const Node* parent) {
  std::vector<std::string> names;
  for (const Node* child : parent->getChildren()) names.push_back(child->getName());
  return names;
}

Node* named(const std::string& name) {
  Node* node = Node::create();
  node->setName(name);
  return node;
}

// A node that shows up in the null renderer's record when drawn.
LayerColor* drawn(const std::string& name) {
  LayerColor* layer = LayerColor::create(Color4B::WHITE, 10, 10);
  layer->setName(name);
  return layer;
}

TEST(NodeOrderTest, EqualZOrdersKeepArrivalOrderAndReorderMovesToTheTopOfItsGroup) {
  TestDriver driver;
  Node* parent = driver.getScene();
  parent->addChild(drawn("a"), 1);
  parent->addChild(drawn("b"), 0);
  parent->addChild(drawn("c"), 1);
  parent->addChild(drawn("d"), -1);
  // d has z -1 and b has 0; a and c share 1 and stay in the order they were added.
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "b", "a", "c"}));

  // Same z again: "a" now arrived last among the ones.
  parent->reorderChild(parent->getChildByName("a"), 1);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "b", "c", "a"}));
  // setLocalZOrder with the current value changes nothing.
  parent->getChildByName("c")->setLocalZOrder(1);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"d", "b", "c", "a"}));
  parent->getChildByName("d")->setLocalZOrder(5);
  EXPECT_EQ(childNames(parent), (std::vector<std::string>{"b", "c", "a", "d"}));

  driver.advance(1);
  EXPECT_EQ(driver.getNullRenderer().getDrawnNodeNames(), (std::vector<std::string>{"b", "c", "a", "d"}));
}

TEST(NodeOrderTest, ChildrenBelowZeroDrawBeforeTheirParentAndInvisibleSubtreesNotAtAll) {
  TestDriver driver;
  LayerColor* parent = drawn("parent");
  parent->addChild(drawn("above"), 0);
  parent->addChild(drawn("below"), -1);
  LayerColor* hidden = drawn("hidden");
  hidden->addChild(drawn("hidden-child"));
  // hidden-child is still visible by its own flag; it is skipped because drawing does not go into
  // an invisible parent.
  hidden->setVisible(false);
  parent->addChild(hidden, 2);
  driver.getScene()->addChild(parent);
  driver.advance(1);
  EXPECT_EQ(driver.getNullRenderer().getDrawnNodeNames(), (std::vector<std::string>{"below", "parent", "above"}));
}

TEST(NodeCascadeTest, OpacityAndColourPassDownOnlyThroughCascadingParents) {
  TestDriver driver;
  Node* root = named("root");
  Node* middle = named("middle");
  Node* leaf = named("leaf");
  root->addChild(middle);
  middle->addChild(leaf);
  driver.getScene()->addChild(root);

  root->setOpacity(128);
  EXPECT_EQ(middle->getDisplayedOpacity(), 255);  // no cascade yet

  root->setCascadeOpacityEnabled(true);
  EXPECT_EQ(middle->getDisplayedOpacity(), 128);
  EXPECT_EQ(leaf->getDisplayedOpacity(), 255);  // middle does not cascade

  middle->setCascadeOpacityEnabled(true);
  middle->setOpacity(128);
  // Displayed opacity is the node's own times the parent's displayed one over 255: 128 * 128 / 255
  // gives 64 in whole numbers. The leaf then gets 255 * 64 / 255 = 64.
  EXPECT_EQ(middle->getDisplayedOpacity(), 64);
  EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
  EXPECT_EQ(leaf->getOpacity(), 255);  // its own value is untouched

  // A child added later picks up the cascade at once.
  Node* late = named("late");
  middle->addChild(late);
  EXPECT_EQ(late->getDisplayedOpacity(), 64);

  // Moved out of the cascade, it shows its own opacity again.
  late->retain();
  late->removeFromParent();
  EXPECT_EQ(late->getDisplayedOpacity(), 255);
  driver.getScene()->addChild(late);
  late->release();

  // Switching the cascade off updates the subtree at once: middle returns to its own 128, and
  // leaf, still under middle's cascade, follows it.
  root->setCascadeOpacityEnabled(false);
  EXPECT_EQ(middle->getDisplayedOpacity(), 128);
  EXPECT_EQ(leaf->getDisplayedOpacity(), 128);

  // Colour has a switch of its own. middle takes root's colour multiplied by its own white, but it
  // cascades opacity and not colour, so leaf stays white.
  root->setCascadeColorEnabled(true);
  root->setColor(Color3B(255, 128, 0));
  EXPECT_EQ(middle->getDisplayedColor(), Color3B(255, 128, 0));
  EXPECT_EQ(leaf->getDisplayedColor(), Color3B::WHITE);
}

TEST(NodeCascadeTest, OpacityModifiesTheDrawColourOnlyWhenAskedTo) {
  TestDriver driver;
  LayerColor* layer = drawn("layer");
  layer->setColor(Color3B(200, 100, 50));
  layer->setOpacity(128);
  EXPECT_EQ(layer->getDrawColor(), Color4B(200, 100, 50, 128));
  // Each colour channel is scaled by opacity over 255: 200 * 128 / 255 gives 100, 100 gives 50 and
  // 50 gives 25. Alpha stays 128, and the blend function has to be the premultiplied one, or
  // opacity would be applied to the colour twice.
  layer->setOpacityModifyRGB(true);
  EXPECT_EQ(layer->getDrawColor(), Color4B(100, 50, 25, 128));
  driver.getScene()->addChild(layer);
  driver.advance(1);
  const RecordedDraw& draw = driver.getNullRenderer().getDraws().at(0);
  EXPECT_EQ(draw.color, Color4B(100, 50, 25, 128));
  EXPECT_EQ(draw.blend, BlendFunc::ALPHA_PREMULTIPLIED);
}

// One row of the table below; position and size are fixed in the test, so a row holds just what
// varies.
struct TransformCase {
  const char* name;
  Vec2 anchor;
  bool ignoreAnchor;
  // Rotation is in degrees, clockwise when positive.
  float scaleX, scaleY, rotation;
  Vec2 local;     // a point in the node's space
  Vec2 expected;  // where it lands in the parent (node at (100, 50), size 40 x 20)
};

class NodeTransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(NodeTransformTest, MapsNodePointsIntoTheParentAndBack) {
  const TransformCase& c = GetParam();
  TestDriver driver;
  Node* node = Node::create();
  node->setContentSize({40, 20});
  node->setPosition(100, 50);
  node->setAnchorPoint(c.anchor);
  node->ignoreAnchorPointForPosition(c.ignoreAnchor);
  node->setScale(c.scaleX, c.scaleY);
  node->setRotation(c.rotation);
  driver.getScene()->addChild(node);

  // The expected point is in the parent's space, and it can be compared with a world point because
  // the scene adds no transform.
  Vec2 world = node->convertToWorldSpace(c.local);
  EXPECT_NEAR(world.x, c.expected.x, 1e-3f) << c.name;
  EXPECT_NEAR(world.y, c.expected.y, 1e-3f) << c.name;
  Vec2 back = node->convertToNodeSpace(world);
  EXPECT_NEAR(back.x, c.local.x, 1e-3f) << c.name;
  EXPECT_NEAR(back.y, c.local.y, 1e-3f) << c.name;
}

// Offsets are taken from the anchor, which sits at (100, 50). The centre anchor is (20, 10) in the
// node, so the corner (0, 0) lands at (80, 40). Point (40, 20) lies (20, 10) beyond it: doubled
// this gives (140, 70), mirrored (80, 60), and turned by 180 degrees (80, 40). A clockwise quarter
// turn sends (10, 0) to (0, -10), hence (100, 40).
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransformTest,
    ::testing::Values(TransformCase{"bottom-left anchor", {0, 0}, false, 1, 1, 0, {0, 0}, {100, 50}},
                      TransformCase{"centre anchor", {0.5f, 0.5f}, false, 1, 1, 0, {0, 0}, {80, 40}},
                      TransformCase{"ignored anchor", {0.5f, 0.5f}, true, 1, 1, 0, {0, 0}, {100, 50}},
                      TransformCase{"scale about the anchor", {0.5f, 0.5f}, false, 2, 2, 0, {40, 20}, {140, 70}},
                      TransformCase{"mirror", {0.5f, 0.5f}, false, -1, 1, 0, {40, 20}, {80, 60}},
                      TransformCase{"clockwise rotation", {0, 0}, false, 1, 1, 90, {10, 0}, {100, 40}},
                      TransformCase{"rotation about the centre", {0.5f, 0.5f}, false, 1, 1, 180, {40, 20}, {80, 40}}),
    [](const ::testing::TestParamInfo<TransformCase>& info) {
      std::string name = info.param.name;
      // GoogleTest rejects spaces and hyphens in these names, so "bottom-left anchor" becomes
      // "bottom_left_anchor".
      for (char& ch : name) {
        if (ch == ' ' || ch == '-') ch = '_';
      }
      return name;
    });

TEST(NodeTransformTest, WorldConversionFollowsEveryAncestorAndBoundingBoxIsInTheParent) {
  TestDriver driver;
  Node* outer = Node::create();
  outer->setPosition(200, 100);
  outer->setScale(2.0f);
  Node* inner = Node::create();
  inner->setContentSize({30, 10});
  inner->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  inner->setPosition(10, 10);
  inner->setRotation(90);
  outer->addChild(inner);
  driver.getScene()->addChild(outer);

  // The AR conversions measure from the anchor, so the inner rotation plays no part: 200 + 2 * 10
  // = 220 and 100 + 2 * 10 = 120.
  Vec2 anchorInWorld = inner->convertToWorldSpaceAR(Vec2::ZERO);
  EXPECT_NEAR(anchorInWorld.x, 220.0f, 1e-3f);
  EXPECT_NEAR(anchorInWorld.y, 120.0f, 1e-3f);
  EXPECT_NEAR(inner->convertToNodeSpaceAR({220, 120}).x, 0.0f, 1e-3f);

  // Turned a quarter: 10 wide and 30 high around (10, 10) in the parent.
  Rect box = inner->getBoundingBox();
  // The centre (10, 10) less half of 10 and half of 30 gives (5, -5). The outer scale of 2 does
  // not enter, as the box is measured in the direct parent.
  EXPECT_NEAR(box.origin.x, 5.0f, 1e-3f);
  EXPECT_NEAR(box.origin.y, -5.0f, 1e-3f);
  EXPECT_NEAR(box.size.width, 10.0f, 1e-3f);
  EXPECT_NEAR(box.size.height, 30.0f, 1e-3f);
}

// Logs its enter, exit and update calls into a vector it does not own, which must outlive the
// node.
class LifecycleNode : public Node {
 public:
  static LifecycleNode* create(std::vector<std::string>* log, const std::string& name) {
    auto* node = new LifecycleNode();
    node->_log = log;
    node->setName(name);
    node->autorelease();
    return node;
  }
  void onEnter() override {
    // The base call takes the children in first, so a child's line comes before its parent's.
    // onExit logs before its base call, which puts the parent first.
    Node::onEnter();
    _log->push_back("enter " + getName());
  }
  void onExit() override {
    _log->push_back("exit " + getName());
    Node::onExit();
  }
  void update(float) override { _log->push_back("update " + getName()); }

 private:
  std::vector<std::string>* _log = nullptr;
};

TEST(NodeLifecycleTest, EnterAndExitReachTheWholeSubtreeAndCleanupStopsSchedules) {
  std::vector<std::string> log;  // outlives the driver, whose reset makes the nodes exit
  TestDriver driver;
  LifecycleNode* parent = LifecycleNode::create(&log, "parent");
  parent->addChild(LifecycleNode::create(&log, "child"));
  // Scheduled while off stage, and on the parent alone: updates begin once it is in the scene, and
  // the child logs none.
  parent->scheduleUpdate();
  parent->retain();  // outlives the frame's release pool while off stage
  driver.advance(1);
  EXPECT_TRUE(log.empty());  // not in the scene: neither entered nor updated

  driver.getScene()->addChild(parent);
  EXPECT_EQ(log, (std::vector<std::string>{"enter child", "enter parent"}));
  log.clear();
  driver.advance(1);
  EXPECT_EQ(log, std::vector<std::string>{"update parent"});

  log.clear();
  parent->removeFromParentAndCleanup(true);
  EXPECT_EQ(log, (std::vector<std::string>{"exit parent", "exit child"}));
  driver.getScene()->addChild(parent);
  log.clear();
  driver.advance(1);
  EXPECT_TRUE(log.empty());  // clean-up unscheduled the update
  parent->release();
}

TEST(NodeLifecycleTest, LookupsAndRemovalByTagAndName) {
  TestDriver driver;
  Node* parent = driver.getScene();
  parent->addChild(named("x"), 0, 7);
  parent->addChild(named("y"), 0, 7);
  // Tags need not be unique. Lookup and removal both take the first match in child order, so one
  // removal leaves y.
  EXPECT_EQ(parent->getChildByTag(7)->getName(), "x");
  parent->removeChildByTag(7);
  EXPECT_EQ(parent->getChildByTag(7)->getName(), "y");
  parent->removeChildByName("y");
  EXPECT_EQ(parent->getChildByTag(7), nullptr);
  EXPECT_EQ(parent->getChildrenCount(), 0u);

  // A child that already has a parent is refused, not moved.
  Node* child = named("child");
  parent->addChild(child);
  Node* other = named("other");
  parent->addChild(other);
  other->addChild(child);
  EXPECT_EQ(child->getParent(), parent);
}

TEST(DirectorTest, FixedWidthDesignTakesItsHeightFromTheWindow) {
  TestDriver driver(TestDriver::Options{{1920, 1080}});
  Director* director = Director::getInstance();
  director->setDesignResolutionSize(1334, 750, ResolutionPolicy::FIXED_WIDTH);
  EXPECT_FLOAT_EQ(director->getWinSize().width, 1334.0f);
  EXPECT_FLOAT_EQ(director->getWinSize().height, 751.0f);  // 1080 * 1334 / 1920, rounded up
  director->setFrameSize(1024, 768);
  // The new window size is applied under the policy already set: 768 * 1334 / 1024 = 1000.5,
  // rounded up to 1001.
  EXPECT_FLOAT_EQ(director->getVisibleSize().height, 1001.0f);
  EXPECT_EQ(director->getVisibleOrigin(), Vec2::ZERO);

  // Cropping keeps the design size and shows the middle of it.
  director->setFrameSize(1334, 1000);
  director->setDesignResolutionSize(1334, 750, ResolutionPolicy::NO_BORDER);
  EXPECT_EQ(director->getWinSize(), Size(1334, 750));
  // The scale is the larger of 1334 / 1334 and 1000 / 750, which is 4 / 3. The window then shows
  // 1334 / (4 / 3) = 1000.5 points across, and the cropped 333.5, split evenly, puts the origin at
  // 166.75.
  EXPECT_NEAR(director->getVisibleSize().width, 1000.5f, 0.01f);
  EXPECT_NEAR(director->getVisibleOrigin().x, 166.75f, 0.01f);
}

TEST(DirectorTest, StoppedLoopRunsNoFramesAndPurgeRunsEveryHook) {
  TestDriver driver;
  Director* director = Director::getInstance();
  Node* node = Node::create();
  int updates = 0;
  node->schedule([&](float) { ++updates; }, "count");
  driver.getScene()->addChild(node);
  director->stopAnimation();
  driver.advance(5);
  EXPECT_EQ(updates, 0);
  director->startAnimation();
  driver.advance(5);
  // Exactly five: the frames asked for while the loop was stopped are not made up afterwards.
  EXPECT_EQ(updates, 5);

  int purges = 0;
  int id = director->addCachePurgeHook([&] { ++purges; });
  director->purgeCachedData();
  // The id returned on adding is what removes the hook, so the second purge leaves the count at 1.
  director->removeCachePurgeHook(id);
  director->purgeCachedData();
  EXPECT_EQ(purges, 1);
}

TEST(DirectorTest, EndingTheApplicationTakesTheSceneDownAndRunsTheEndHook) {
  std::vector<std::string> log;
  TestDriver driver;
  Director* director = Director::getInstance();
  Node* node = Node::create();
  node->scheduleUpdate();
  driver.getScene()->addChild(node);
  director->setEndHook([&] { log.push_back("end"); });
  director->end();
  director->end();  // once only
  // The hook refers to the local log, so it is taken off before the log goes out of scope.
  director->setEndHook(nullptr);
  EXPECT_EQ(log, std::vector<std::string>{"end"});
  EXPECT_TRUE(director->isEnded());
  EXPECT_EQ(director->getRunningScene(), nullptr);
  EXPECT_FALSE(director->isAnimationRunning());
}

}  // namespace
}  // namespace engine
