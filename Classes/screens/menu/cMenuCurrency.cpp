/*
 * Builds a bar of four currency slots and keeps their numbers in step with the player model.
 * initBar lays out a background, label and icon per slot and fills in the numbers at once. Later,
 * updateUI either writes the targets directly or starts tick, which moves each label one step and
 * reschedules itself until nothing moves. The count lives in the labels: the text is the shown
 * number and the tag the step. One slot index ties the arrays, targetOf and CurrencyShowOrder
 * together, so their orders must agree.
 */
#include "screens/menu/cMenuCurrency.h"

#include <cstdlib>

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "model/cGamePlayer.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/MenuRules.h"

using menu_assets::path;

namespace {

constexpr const char* kFolder = "image/General_UI";
constexpr const char* kIcons[4] = {"gem.png", "gold.png", "Group_150.png", "skill_token.png"};
constexpr const char* kRefreshKey = "currency-refresh";

// Kept inside a function so the opener exists from its first use, even when it is installed before
// a bar is created. It is shared by all bars and starts empty, which onClickBtnBuyDiamond tests
// for.
cMenuCurrency::GemShopOpener& gemShopOpener() {
  static cMenuCurrency::GemShopOpener opener;
  return opener;
}

engine::ActionInterval* blink() {
  return engine::RepeatForever::create(
      engine::Sequence::create(engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)));
}

}  // namespace

void cMenuCurrency::setGemShopOpener(GemShopOpener opener) { gemShopOpener() = std::move(opener); }

cMenuCurrency* cMenuCurrency::create() {
  auto* bar = new cMenuCurrency();
  if (!bar->initBar()) {
    delete bar;
    return nullptr;
  }
  return engine::autoreleased(bar);
}

bool cMenuCurrency::initBar() {
  if (!engine::Node::init()) return false;
  // Loaded only to measure a slot, since the layout needs its size before the first background
  // exists; it is never added to the bar.
  engine::Sprite* probe = engine::Sprite::create(path(kFolder, "top_bg.png"));
  if (!probe) {
    engine::log("cMenuCurrency: image/General_UI/top_bg.png is missing");
    return false;
  }
  const engine::Size slot = probe->getContentSize();
  mSlotHeight = slot.height;
  // Slots run from right to left. With an image 200 wide the pitch is 210 and mRight 840, so the
  // right edges of gem, gold, dust and token lie at 840, 630, 420 and 210.
  const float pitch = slot.width + 10;
  mRight = 4 * pitch;
  for (std::size_t i = 0; i < 4; ++i) {
    engine::Sprite* background = engine::Sprite::create(path(kFolder, "top_bg.png"));
    if (!background) return false;
    background->setAnchorPoint(engine::Vec2(1, 1));
    background->setPosition(engine::Vec2(mRight - pitch * static_cast<float>(i), mSlotHeight));
    background->setCascadeOpacityEnabled(true);
    addChild(background, 4 - static_cast<int>(i));
    mBackgrounds[i] = background;

    engine::Label* label = menu_assets::label("", 28, slot);
    cLabel::setOutline(label, 2, engine::Color3B::BLACK, 255);
    label->setTag(0);
    label->setPosition(engine::Vec2(slot.width * 0.58f, slot.height / 2));
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    background->addChild(label);
    mLabels[i] = label;

    const engine::Vec2 iconAt(slot.width * 0.15f, slot.height * (i == 0 ? 0.55f : 0.5f));
    // Stored in the bar's own coordinates: the top right corner minus the slot size gives the
    // bottom left, then the icon's offset is added. For dust this is the resting place, whatever
    // the slide is doing.
    mIconPositions[i] = background->getPosition() - engine::Vec2(slot.width, slot.height) +
                        engine::Vec2(slot.width * 0.15f, slot.height / 2);
    if (engine::Sprite* icon = engine::Sprite::create(path(kFolder, kIcons[i]))) {
      icon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      icon->setPosition(iconAt);
      background->addChild(icon);
    }
    if (i == 0) {
      mPlus = cButton::create(slot.width + 50, 100, true);
      mPlus->setSprite(path(kFolder, "plus.png"), path(kFolder, "plus_on.png"), path(kFolder, "plus.png"));
      mPlus->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
      mPlus->setPosition(engine::Vec2(slot.width, slot.height / 2));
      // The plus sign at the slot's right end, inside the wide touch area.
      const float plusWidth = mPlus->getCurrentImage() ? mPlus->getCurrentImage()->getContentSize().width : 0.0f;
      mPlus->setStringPosition(engine::Vec2((slot.width + 50) / 2 - plusWidth / 2 - 30, 50 - slot.height / 2 + 6));
      mPlus->addEvent(kButtonTouchUpInside, this, event_handler(cMenuCurrency::onClickBtnBuyDiamond), true);
      background->addChild(mPlus, 1);
    }
    // Dust and skill token start transparent but stay laid out and counted like the rest. Opacity
    // cascades, so showDust fades label and icon in with the background.
    if (i >= 2) background->setOpacity(0);
    if (i == 1) {
      // Sits at the dust slot's resting place, two pitches from the right, although it is made
      // while the gold slot is built. A missing image leaves the pointer null, which showDust and
      // hideDust check for.
      mDustHighlight = engine::Sprite::create(path(kFolder, "top_bg_on.png"));
      if (mDustHighlight) {
        mDustHighlight->setAnchorPoint(engine::Vec2(1, 1));
        mDustHighlight->setPosition(engine::Vec2(mRight - pitch * 2, mSlotHeight));
        mDustHighlight->setVisible(false);
        addChild(mDustHighlight, 5);
        mDustHighlight->runAction(blink());
      }
    }
  }
  float plusWidth = 0;
  if (engine::Sprite* plus = engine::Sprite::create(path(kFolder, "plus.png")))
    plusWidth = plus->getContentSize().width;
  setContentSize(engine::Size(mRight + plusWidth, mSlotHeight));
  // Needs all four labels, so it cannot move above the loop.
  updateUI(false);
  return true;
}

int cMenuCurrency::targetOf(std::size_t slot) const {
  const cGamePlayer* player = cGamePlayer::singleton();
  switch (slot) {
    case 0:
      return player->getGem();
    case 1:
      return player->getGold();
    case 2:
      return player->getDust();
    default:
      return player->getSkillToken();
  }
}

void cMenuCurrency::updateUI(bool animated) {
  if (!animated) {
    for (std::size_t i = 0; i < 4; ++i) mLabels[i]->setString(std::to_string(targetOf(i)));
    return;
  }
  // The first step shows at once; the following ones come kTick apart.
  tick();
}

void cMenuCurrency::tick() {
  mRefreshPending = false;
  bool again = false;
  for (std::size_t i = 0; i < 4; ++i) {
    engine::Label* label = mLabels[i];
    const int shown = std::atoi(label->getString().c_str());
    const menu_rules::CountTick next = menu_rules::countTick(shown, targetOf(i), label->getTag());
    label->setTag(next.step);
    label->setString(std::to_string(next.shown));
    again = again || next.moved;
  }
  // One refresh for the whole bar, however many slots still count.
  if (again && !mRefreshPending) {
    mRefreshPending = true;
    scheduleOnce([this](float) { tick(); }, kTick, kRefreshKey);
  }
}

// CurrencyType numbers do not match the slots (Gem is 2 there but slot 0 here), hence the switch.
// The value goes straight to the label without touching the model, so the next updateUI(false)
// overwrites it.
void cMenuCurrency::setCurrencyUI(CurrencyType type, int value) {
  std::size_t slot = 0;
  switch (type) {
    case CurrencyType::Gem:
      slot = 0;
      break;
    case CurrencyType::Gold:
      slot = 1;
      break;
    case CurrencyType::Dust:
      slot = 2;
      break;
    case CurrencyType::SkillToken:
      slot = 3;
      break;
  }
  mLabels[slot]->setString(std::to_string(value));
  mLabels[slot]->setTag(value);
}

void cMenuCurrency::showDust() {
  if (mDustShown || mShowing) return;
  mDustShown = true;
  mShowing = true;
  engine::Sprite* dust = mBackgrounds[2];
  const float x = mRight - 2 * (dust->getContentSize().width + 10);
  dust->stopAllActions();
  dust->setPosition(engine::Vec2(x, mSlotHeight + 2 * dust->getContentSize().height));
  dust->setOpacity(0);
  dust->runAction(engine::Spawn::create(
      engine::EaseExponentialInOut::create(engine::MoveTo::create(kDustSlide, engine::Vec2(x, mSlotHeight))),
      engine::FadeIn::create(kDustSlide)));
  if (mDustHighlight) {
    mDustHighlight->stopAllActions();
    mDustHighlight->runAction(engine::Sequence::create(engine::DelayTime::create(kDustSlide), engine::Show::create()));
  }
  // The timer runs on the bar, not on the dust sprite, so hideDust stopping the sprite's actions
  // cannot leave mShowing set.
  runAction(engine::Sequence::create(engine::DelayTime::create(kDustSlide),
                                     engine::CallFunc::create([this] { mShowing = false; })));
}

void cMenuCurrency::hideDust() {
  if (!mDustShown || mHiding) return;
  mDustShown = false;
  mHiding = true;
  engine::Sprite* dust = mBackgrounds[2];
  const float x = mRight - 2 * (dust->getContentSize().width + 10);
  dust->stopAllActions();
  // Puts the slot at rest and opaque first, because a slide-in cut off by stopAllActions may have
  // left it halfway.
  dust->setPosition(engine::Vec2(x, mSlotHeight));
  dust->setOpacity(255);
  dust->runAction(
      engine::Spawn::create(engine::EaseExponentialInOut::create(engine::MoveTo::create(
                                kDustSlide, engine::Vec2(x, mSlotHeight + 2 * dust->getContentSize().height))),
                            engine::FadeOut::create(kDustSlide)));
  if (mDustHighlight) {
    mDustHighlight->stopAllActions();
    mDustHighlight->setVisible(false);
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(kDustSlide),
                                     engine::CallFunc::create([this] { mHiding = false; })));
}

// A null sender skips the click sound, so code can call this without a tap.
void cMenuCurrency::onClickBtnBuyDiamond(engine::Ref* sender) {
  if (sender) menu_assets::playSound("ButtonGeneral.mp3");
  if (gemShopOpener()) {
    gemShopOpener()(*this);
  } else {
    engine::log("cMenuCurrency: no gem shop in this build");
  }
}
