// A whole small flow through the real dispatch and frame loop: a popup over a screen
// swallows touches, its button closes it through a chain of actions and callbacks, and
// the screen hears touches again once the popup is gone.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/Touch.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"

namespace engine {
namespace {

// Claims touches that begin inside the node's content; `swallow` keeps them from
// everything below.
void listenInside(Node* node, bool swallow, std::vector<std::string>& log, std::function<void()> onRelease = nullptr) {
  auto* listener = EventListenerTouchOneByOne::create();
  listener->setSwallowTouches(swallow);
  listener->onTouchBegan = [node, &log](Touch* touch, Event*) {
    Vec2 local = node->convertTouchToNodeSpace(touch);
    const Size& size = node->getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    log.push_back(node->getName() + " down");
    return true;
  };
  listener->onTouchEnded = [node, &log, onRelease](Touch*, Event*) {
    log.push_back(node->getName() + " up");
    if (onRelease) onRelease();
  };
  Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
}

TEST(SceneFlowTest, APopupSwallowsTouchesUntilItsCloseChainHasRun) {
  std::vector<std::string> log;
  TestDriver driver;
  LayerColor* screen = LayerColor::create(Color4B(20, 20, 20, 255));
  screen->setName("screen");
  driver.getScene()->addChild(screen);
  listenInside(screen, false, log);

  LayerColor* popup = LayerColor::create(Color4B(0, 0, 0, 180));
  popup->setName("popup");
  popup->setCascadeOpacityEnabled(true);
  driver.getScene()->addChild(popup, 130);
  listenInside(popup, true, log);

  LayerColor* close = LayerColor::create(Color4B::WHITE, 80, 40);
  close->setName("close");
  close->setPosition(600, 300);
  popup->addChild(close);
  listenInside(close, true, log, [&] {
    close->runAction(Sequence::create(EaseOut::create(ScaleTo::create(0.1f, 0.9f), 1.0f), CallFunc::create([&] {
                                        log.push_back("closing");
                                        popup->runAction(Sequence::create(FadeOut::create(0.2f), RemoveSelf::create()));
                                      })));
  });

  driver.tap({100, 100});  // on the veil: swallowed there
  driver.tap({620, 310});  // on the button
  EXPECT_EQ(log, (std::vector<std::string>{"popup down", "popup up", "close down", "close up"}));

  driver.advanceTime(0.1f);
  EXPECT_EQ(log.back(), "closing");
  driver.advanceTime(0.1f);
  EXPECT_EQ(close->getDisplayedOpacity(), 90);  // half way from 180: the fade cascades to the button
  driver.advanceTime(0.1f);
  EXPECT_EQ(driver.getScene()->getChildByName("popup"), nullptr);

  log.clear();
  driver.tap({620, 310});
  EXPECT_EQ(log, (std::vector<std::string>{"screen down", "screen up"}));
}

}  // namespace
}  // namespace engine
