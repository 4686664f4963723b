/*
 * Shows a grey screen with a title and a button that leads back to the test main menu, and turns
 * away an account that is not admitted.
 */
#include "debug/cTestBattle.h"

#include "debug/DebugScreens.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/app/cApplication.h"
#include "framework/widgets/cButton.h"

void cTestBattle::onInit(engine::Ref* argument) {
  cBaseLayer::onInit(argument);
  // A refused account is sent to the loading screen, and the return keeps the title and button
  // from being built on a screen that is being left.
  if (!debug_screens::admitted(kScreenId)) {
    cApplication::sharedApplication()->switchLayerTo(kLoadingScreenId);
    return;
  }
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // Order -1 draws the grey layer beneath the title and the button, which are added at the default
  // order 0.
  addChild(engine::LayerColor::create(engine::Color4B(128, 128, 128, 255), win.width, win.height), -1);
  engine::Label* title = engine::Label::createWithSystemFont("Battle", "Arial", 48);
  title->enableOutline(engine::Color4B(0, 0, 0, 180), 3);
  title->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE_LEFT);
  title->setPosition(engine::Vec2(110, win.height - 50));
  addChild(title);
  cButton* back = cButton::create(105, 91, true);
  back->setSprite("image/BtnNoText.png", "image/BtnNoText.png");
  back->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  back->setLabel("Back", "Arial", 28, engine::Color3B::WHITE, 2, engine::Color3B::BLACK, 255, engine::Vec2::ZERO,
                 engine::TextHAlignment::Center, engine::TextVAlignment::Center, false, 0);
  back->setScale(0.8f);
  back->setPosition(engine::Vec2(55, win.height - 50));
  back->addEvent(kButtonTouchUpInside, this, event_handler(cTestBattle::onClickBack), true, true);
  addChild(back);
}

void cTestBattle::onClickBack(engine::Ref*) {
  cApplication::sharedApplication()->switchLayerTo(debug_screens::kTestMainMenuId);
}
