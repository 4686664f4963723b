#include "framework/app/cSplashScreen.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/EventListener.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/app/cApplication.h"

cSplashScreen* cSplashScreen::createRetained() { return new cSplashScreen(); }

void cSplashScreen::onInit(engine::Ref*) {
  // Not a failure target and no controller events: the game is not started yet.
  auto* director = engine::Director::getInstance();
  const engine::Size window = director->getWinSize();
  auto* holder = engine::Node::create();
  addChild(holder);
  holder->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), window.width, window.height));

  if (auto* logo = engine::Sprite::create(engine::stringFormat("%s/%s", "image/Logo", "Fernwick.jpg"))) {
    logo->setName("logo");
    logo->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    logo->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    const float height = logo->getContentSize().height;
    if (height > 0) logo->setScale(window.height / height);
    holder->addChild(logo);
  } else {
    engine::log("Splash: the logo image/Logo/Fernwick.jpg is missing");
  }
  playMusic("main_theme.mp3", true);

  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyPressed = [](engine::KeyCode code, engine::Event*) {
    if (code == engine::KeyCode::KEY_ESCAPE) cApplication::sharedApplication()->endApplication();
  };
  director->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

void cSplashScreen::update(float dt) {
  cSceneBase::update(dt);
  mElapsed += dt;
  if (!mSwitched && mElapsed > kShowTime) goToLoading();
}

bool cSplashScreen::onTouchBegan(engine::Touch* touch, engine::Event* event) {
  cSceneBase::onTouchBegan(touch, event);
  if (!mSwitched) goToLoading();
  return true;
}

void cSplashScreen::goToLoading() {
  mSwitched = true;
  engine::log("Splash done: on to the loading screen (18)");
  switchLayer(kLoadingScreenId);
}
