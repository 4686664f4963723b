// Callbacks that tear down what is running them: nodes removed, actions stopped or
// started, listeners removed and scenes replaced from inside a frame or a touch. These
// must neither touch freed memory (the suite also runs under the address sanitizer)
// nor leave work behind for nodes that are gone.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionManager.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/Touch.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

// Runs callbacks that change the tree, the actions or the scene while a frame or a touch is still
// being processed, then looks for anything left behind. One test does this with random operations,
// the other by replacing the scene on purpose. Both take the live object count before creating the
// driver and compare it after the driver's scope has closed, so an object leaked on the way shows
// up as a difference.
TEST(ReentrancyTest, RandomCallbacksRemovingStoppingAndStartingThingsLeaveNoStrayWork) {
  std::size_t liveBefore = Ref::getLiveCount();
  {
    TestDriver driver;
    // The fixed seed replays the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(1234);
    std::vector<Node*> nodes;  // not owned: callbacks look nodes up by tag instead
    for (int i = 0; i < 60; ++i) {
      Node* node = LayerColor::create(Color4B::WHITE, 5, 5);
      node->setTag(i);
      // Tags 0 to 9 sit directly under the scene and get five children each: node 37 goes under
      // node 7.
      Node* parent = i < 10 ? static_cast<Node*>(driver.getScene()) : driver.getScene()->getChildByTag(i % 10);
      parent->addChild(node, static_cast<int>(random() % 3));
    }
    // Looks the node up afresh, since an earlier callback may have freed it; null means it has
    // left the scene.
    auto find = [&](int tag) -> Node* {
      std::vector<Node*> found = driver.findAll([tag](Node* n) { return n->getTag() == tag; });
      return found.empty() ? nullptr : found.front();
    };
    auto randomCallback = [&](int self) {
      return CallFunc::create([&, self] {
        // The pick can be the callback's own node or its parent, so a callback may remove the node
        // whose sequence is running it.
        int other = static_cast<int>(random() % 60);
        Node* node = find(other);
        if (!node) return;
        switch (random() % 5) {
          case 0:
            node->removeFromParentAndCleanup(true);
            break;
          case 1:
            node->stopAllActions();
            break;
          case 2:
            node->runAction(MoveBy::create(0.05f, {1, 1}));
            break;
          case 3:
            node->removeAllChildren();
            break;
          default:
            if (Node* me = find(self)) me->runAction(RemoveSelf::create());
        }
      });
    };
    for (int frame = 0; frame < 200; ++frame) {
      int tag = static_cast<int>(random() % 60);
      if (Node* node = find(tag)) {
        // The first callback may remove the node or stop its actions, and then the move and the
        // second callback must not follow. Delays range from 0 to 0.04 seconds.
        node->runAction(Sequence::create(DelayTime::create(0.01f * static_cast<float>(random() % 5)),
                                         randomCallback(tag), MoveBy::create(0.02f, {1, 0}), randomCallback(tag)));
      }
      driver.advance(1);
    }
    // Everything still running belongs to a node in the scene.
    ActionManager& actions = Director::getInstance()->getActionManager();
    std::size_t inScene = 0;
    // A manager total above this sum would mean an action is still held for a node outside the
    // scene.
    for (Node* node : driver.findAll([](Node*) { return true; })) inScene += node->getNumberOfRunningActions();
    EXPECT_EQ(actions.getNumberOfRunningActions(), inScene);
  }
  EXPECT_EQ(Ref::getLiveCount(), liveBefore);
}

TEST(ReentrancyTest, ReplacingTheSceneFromAnActionOrATouchIsSafe) {
  std::size_t liveBefore = Ref::getLiveCount();
  {
    TestDriver driver;
    Director* director = Director::getInstance();
    Node* node = Node::create();
    node->setContentSize(Size(100, 100));
    driver.getScene()->addChild(node);
    int replaced = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](Touch*, Event*) {
      ++replaced;
      director->replaceScene(Scene::create());  // the listener's node goes with the old scene
      // The touch is claimed although the listener's node has just left with its scene; the end of
      // the tap must still not arrive.
      return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { ADD_FAILURE() << "the listener went with its scene"; };
    director->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    driver.tap({10, 10});
    EXPECT_EQ(replaced, 1);

    Node* runner = Node::create();
    driver.getScene()->addChild(runner);
    runner->runAction(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] {
                           ++replaced;
                           director->replaceScene(Scene::create());
                         }),
                         CallFunc::create([] { ADD_FAILURE() << "ran after its node's scene was replaced"; })));
    // This is twice the delay, so the last step would have time to run if the sequence outlived
    // its node.
    driver.advanceTime(0.2f);
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(director->getActionManager().getNumberOfRunningActions(), 0u);
  }
  EXPECT_EQ(Ref::getLiveCount(), liveBefore);
}

}  // namespace
}  // namespace engine
