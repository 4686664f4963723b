/*
 * Builds a layered background and keeps four of its sprites turning with endless rotate actions.
 * Creation places the layers around one centre, restores the last stored angles and then lets the
 * state choose speeds, delays, fade or dimming. On exit the current angles go back into one static
 * array shared by all backgrounds. The sprite order in that array must be the same where it is
 * read and where it is written.
 */
#include "screens/menu/cMainBG.h"

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "screens/menu/MenuAssets.h"

namespace {

constexpr const char* kFolder = "image/MainMenu";

engine::Sprite* image(const char* file, const engine::Vec2& anchor, const engine::Vec2& at) {
  engine::Sprite* sprite = menu_assets::sprite(menu_assets::path(kFolder, file));
  sprite->setAnchorPoint(anchor);
  sprite->setPosition(at);
  return sprite;
}

// Degrees per second for ever, positive clockwise.
engine::Action* turning(float degreesPerSecond) {
  return engine::RepeatForever::create(engine::RotateBy::create(1.0f, degreesPerSecond));
}

// A turn that never ends cannot sit inside a sequence: the delay starts it instead.
engine::Action* turningAfter(engine::Node* part, float delay, float degreesPerSecond) {
  // The raw pointer is good here because the action runs on the part itself and so cannot outlive
  // it; running it on another node would need a kept reference.
  return engine::Sequence::create(engine::DelayTime::create(delay), engine::CallFunc::create([part, degreesPerSecond] {
                                    part->runAction(turning(degreesPerSecond));
                                  }));
}

}  // namespace

std::array<float, 4>& cMainBG::storedAngles() {
  // The array starts as four zeros and lives until the program ends, so the first background
  // starts unturned.
  static std::array<float, 4> angles{};
  return angles;
}

cMainBG* cMainBG::create(MainBGState state) {
  auto* background = new cMainBG();
  if (!background->init(state)) {
    delete background;
    return nullptr;
  }
  return engine::autoreleased(background);
}

bool cMainBG::init(MainBGState state) {
  if (!engine::Node::init()) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // cMainMenu sets its two big buttons around the same 55 % height, so both must be changed
  // together.
  const engine::Vec2 centre(window.width / 2, window.height * 0.55f);
  mContainer = engine::Node::create();
  addChild(mContainer);
  mContainer->addChild(image("BG.png", engine::Vec2(0.5f, 0.5f), engine::Vec2(window.width / 2, window.height / 2)));
  mContainer->addChild(image("bg_characterring_bg.png", engine::Vec2(0.5f, 0.5f), centre));
  mPortraitRing = image("bg_characterring_temp.png", engine::Vec2(0.5f, 0.5f), centre);
  mOuterRing = image("BG_ring.png", engine::Vec2(0.5f, 0.5f), centre);
  // The anchors make both halves turn about the ring's centre: the upper hangs on its bottom edge,
  // the lower on 99 % of its height, which lets it reach one percent past the centre line.
  mUpperDoor = image("upperpartdoor.png", engine::Vec2(0.5f, 0.0f), centre);
  mLowerDoor = image("lowerpartdoor.png", engine::Vec2(0.5f, 0.99f), centre);
  const std::array<engine::Sprite*, 4> turners{mPortraitRing, mOuterRing, mUpperDoor, mLowerDoor};
  for (std::size_t i = 0; i < turners.size(); ++i) {
    mContainer->addChild(turners[i]);
    // Must come before initBG: RotateBy turns relative to the current angle and so carries on from
    // here.
    turners[i]->setRotation(storedAngles()[i]);
  }
  initBG(state);
  return true;
}

void cMainBG::initBG(MainBGState state) {
  switch (state) {
    case 0:
      mPortraitRing->setOpacity(0);
      // The fade and the turn are separate actions and run side by side, so the ring is already
      // turning while it is invisible. It is fully shown after 1.5 + 2 = 3.5 seconds.
      mPortraitRing->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::FadeIn::create(2.0f)));
      mPortraitRing->runAction(turning(-1.0f));
      for (engine::Sprite* part : {mOuterRing, mUpperDoor, mLowerDoor}) part->runAction(turningAfter(part, 1.5f, 1.0f));
      break;
    case 1:
      mPortraitRing->runAction(turning(-1.0f));
      for (engine::Sprite* part : {mOuterRing, mUpperDoor, mLowerDoor}) part->runAction(turning(1.0f));
      break;
    case 2: {
      const engine::Color3B dim(100, 100, 100);
      mContainer->setColor(dim);
      for (engine::Node* container : mContainer->getChildren()) container->setColor(dim);
      // Half the usual speed: a full turn takes 720 seconds instead of 360.
      mPortraitRing->runAction(turning(-0.5f));
      for (engine::Sprite* part : {mOuterRing, mUpperDoor, mLowerDoor}) part->runAction(turning(0.5f));
      break;
    }
    default:
      break;
  }
}

void cMainBG::onExit() {
  // Same order as the turners array in init; a swapped pair would give one sprite the angle of
  // another.
  storedAngles() = {mPortraitRing->getRotation(), mOuterRing->getRotation(), mUpperDoor->getRotation(),
                    mLowerDoor->getRotation()};
  engine::Node::onExit();
}
