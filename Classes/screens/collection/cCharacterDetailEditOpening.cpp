// The deck editor's opening and leaving: the frame and its textured backdrop narrowing from
// the whole panel to the space right of the left column, the hero's icon, experience bar,
// level badge and name plate coming in, and all of it going back before the screen leaves.
#include <algorithm>
#include <string>

#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "framework/widgets/cButton.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cProgressBar.h"
#include "model/HeroDef.h"
#include "model/ModelTexts.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "screens/collection/cCharacterDetailEdit.h"
#include "screens/menu/MenuAssets.h"

using menu_assets::path;

namespace {

constexpr const char* kFolder = "image/CharacterDetail";
constexpr float kBackdropInset = 16;
constexpr int kFrameZ = 0, kBadgeZ = 3;
// Where the badges stand: the icon, bar, level and life in the left column under the tabs, the
// name plate at the top of the narrowed frame.
const engine::Vec2 kIconAt(115, 185);
const engine::Vec2 kExpBarAt(42, 64);
const engine::Vec2 kLevelAt(36, 77);
const engine::Vec2 kLifeAt(115, 30);
constexpr float kSlideFrom = 320;  // how far left of its place a badge starts
constexpr float kBadgeDelay = 0.3f, kIconTime = 0.8f, kBarSlideTime = 0.5f;
constexpr float kBarFillTime = 1.0f, kBarFillAfter = 0.3f;
constexpr float kNameGrowTime = 1.2f, kNameShrinkTime = 1.0f;
constexpr float kIconBackAfter = 0.2f, kFadeTime = 0.5f;
constexpr int kOpeningTag = 707;

std::string image(const char* file) { return path(kFolder, file); }

float widthOf(engine::Node* node) { return std::max(1.0f, node->getContentSize().width); }
float heightOf(engine::Node* node) { return std::max(1.0f, node->getContentSize().height); }

// The frame's (and the backdrop's) scale for a shown width, the height staying the panel's.
engine::Vec2 frameScale(engine::Node* node, float width, float inset) {
  return engine::Vec2((width - 2 * inset) / widthOf(node),
                      (cCharacterDetailEdit::kPanelHeight - 2 * inset) / heightOf(node));
}

void scaleFrameTo(engine::Node* node, float width, float inset) {
  node->stopActionByTag(kOpeningTag);
  const engine::Vec2 to = frameScale(node, width, inset);
  engine::Action* scale = node->runAction(
      engine::EaseExponentialInOut::create(engine::ScaleTo::create(cCharacterDetailEdit::kFrameTime, to.x, to.y)));
  scale->setTag(kOpeningTag);
}

void run(engine::Node* node, engine::Action* action) {
  node->stopActionByTag(kOpeningTag);
  action->setTag(kOpeningTag);
  node->runAction(action);
}

std::string heroIconFile(int heroId) {
  const std::string own = path("image/Hero/Pic/Icon", std::to_string(heroId) + ".png");
  return engine::FileUtils::getInstance()->isFileExist(own) ? own : path("image/Hero/Pic/Icon", "1001.png");
}

}  // namespace

void cCharacterDetailEdit::buildFrame() {
  // Both stand at the panel's right edge, so narrowing uncovers the left column.
  mFrame = menu_assets::sprite(path("image/CharacterScreen", "BG_Frame_ref.png"));
  mFrame->setAnchorPoint(engine::Vec2(1, 0.5f));
  mFrame->setPosition(engine::Vec2(kPanelWidth, kPanelHeight / 2));
  const engine::Vec2 full = frameScale(mFrame, kPanelWidth, 0);
  mFrame->setScale(full.x, full.y);
  mPanel->addChild(mFrame, kFrameZ);

  // The texture, clipped by a stencil of the same picture; the clipping node scales whole.
  const std::string texture = path("image/General_UI", "BG_TEXTURE_2.png");
  engine::Sprite* stencil = menu_assets::sprite(texture);
  stencil->setAnchorPoint(engine::Vec2::ZERO);
  engine::Sprite* fill = menu_assets::sprite(texture);
  fill->setAnchorPoint(engine::Vec2::ZERO);
  engine::ClippingNode* clip = engine::ClippingNode::create(stencil);
  clip->setContentSize(stencil->getContentSize());
  clip->addChild(fill);
  clip->setAnchorPoint(engine::Vec2(1, 0.5f));
  clip->setPosition(engine::Vec2(kPanelWidth - kBackdropInset, kPanelHeight / 2));
  const engine::Vec2 inner = frameScale(clip, kPanelWidth, kBackdropInset);
  clip->setScale(inner.x, inner.y);
  mPanel->addChild(clip, kFrameZ);
  mFrameBackdrop = clip;
}

void cCharacterDetailEdit::buildHeroBadges() {
  // The hero's icon on its plate: shown, not tapped.
  mHeroIcon = cButton::create(134, 141, true);
  mHeroIcon->setSprite(image("charactericon_bg.png"), image("charactericon_bg.png"));
  mHeroIcon->addChild(menu_assets::sprite(heroIconFile(mHeroId)), 1);
  mHeroIcon->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  mHeroIconAt = kIconAt;
  mHeroIcon->setPosition(kIconAt - engine::Vec2(kSlideFrom, 0));
  mPanel->addChild(mHeroIcon, kBadgeZ);

  mExpBar =
      cProgressBar::create(image("expbar_back.png").c_str(), image("expbar_on.png"), engine::Vec2(4, 4), "", 0, 0);
  mExpBar->setPosition(kExpBarAt - engine::Vec2(kSlideFrom, 0));
  mPanel->addChild(mExpBar, kBadgeZ);

  engine::Sprite* badge = menu_assets::sprite(image("expnumber_bg.png"));
  badge->setCascadeOpacityEnabled(true);
  badge->setPosition(kLevelAt - engine::Vec2(kSlideFrom, 0));
  mLevel = cLabel::create(std::to_string(mHero->getCurrentLevel()), "Bree Serif", 24, engine::Size::ZERO,
                          engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  cLabel::setOutline(mLevel, 2, engine::Color3B(43, 43, 43), 255);
  mLevel->setPosition(engine::Vec2(widthOf(badge) / 2, heightOf(badge) / 2));
  badge->addChild(mLevel);
  mPanel->addChild(badge, kBadgeZ + 1);
  mExpBadge = badge;

  // The hero's life under the bar, fading in with the opening.
  engine::Sprite* life = menu_assets::sprite(image("life.png"));
  life->setCascadeOpacityEnabled(true);
  life->setPosition(kLifeAt);
  life->setOpacity(0);
  engine::Label* lives =
      cLabel::create(std::to_string(mHero->getHeroDef()->getLife()), "Bree Serif", 22, engine::Size::ZERO,
                     engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  cLabel::setOutline(lives, 2, engine::Color3B(43, 43, 43), 255);
  lives->setPosition(engine::Vec2(widthOf(life) / 2, heightOf(life) / 2));
  life->addChild(lives);
  mPanel->addChild(life, kBadgeZ);
  mLife = life;

  // The plate and the name show where the plate's stencil reaches; the stencil grows from
  // the plate's left end.
  mNameStencil = menu_assets::sprite(image("Name.png"));
  mNameStencil->setAnchorPoint(engine::Vec2(0, 0.5f));
  mNameStencil->setPosition(engine::Vec2(0, heightOf(mNameStencil) / 2));
  mNameStencil->setScale(0, 1);
  engine::ClippingNode* plate = engine::ClippingNode::create(mNameStencil);
  plate->setContentSize(mNameStencil->getContentSize());
  plate->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  plate->setPosition(engine::Vec2(kPanelWidth - kFrameWidth / 2, kPanelHeight - 30));
  engine::Sprite* back = menu_assets::sprite(image("Name.png"));
  back->setAnchorPoint(engine::Vec2::ZERO);
  plate->addChild(back);
  mName = cLabel::create(getHeroName(mHeroId), "Bree Serif", 28, engine::Size::ZERO, engine::TextHAlignment::Center,
                         engine::TextVAlignment::Center);
  cLabel::setOutline(mName, 2, engine::Color3B::BLACK, 255);
  mName->setPosition(engine::Vec2(widthOf(back) / 2, heightOf(back) / 2));
  plate->addChild(mName, 1);
  mPanel->addChild(plate, kBadgeZ);
  mNamePlate = plate;
}

float cCharacterDetailEdit::getNamePlateShownWidth() const {
  return mNameStencil ? mNameStencil->getContentSize().width * mNameStencil->getScaleX() : 0;
}

void cCharacterDetailEdit::onEnterAnimation() {
  if (!mFrame) return;  // the hero was not found: the screen is already leaving
  scaleFrameTo(mFrame, kFrameWidth, 0);
  scaleFrameTo(mFrameBackdrop, kFrameWidth, kBackdropInset);
  run(mHeroIcon, engine::EaseExponentialOut::create(engine::MoveTo::create(kIconTime, mHeroIconAt)));
  auto slideIn = [](engine::Node* node, const engine::Vec2& to, engine::FiniteTimeAction* then) {
    run(node, engine::Sequence::create(engine::DelayTime::create(kBadgeDelay),
                                       engine::EaseExponentialOut::create(engine::MoveTo::create(kBarSlideTime, to)),
                                       then ? then : engine::DelayTime::create(0)));
  };
  slideIn(mExpBadge, kLevelAt, nullptr);
  // Only a hero that can play shows its experience; the others' bars stay empty.
  const bool active = cGamePlayer::singleton()->getHeroActiveState(mHero) == HeroActiveState::Active;
  const float required = mHero->getCurrentRequireExp();
  engine::FiniteTimeAction* fill = nullptr;
  if (active && required > 0) {
    mExpBar->setProgressTime(kBarFillTime * 1000);
    const double share = std::clamp(mHero->getCurrentExp() / required, 0.0f, 1.0f);
    cProgressBar* bar = mExpBar;
    fill = engine::Sequence::create(engine::DelayTime::create(kBarFillAfter),
                                    engine::CallFunc::create([bar, share] { bar->setProgress(share, true); }));
  }
  slideIn(mExpBar, kExpBarAt, fill);
  run(mNameStencil,
      engine::Sequence::create(engine::DelayTime::create(kBadgeDelay), engine::ScaleTo::create(kNameGrowTime, 1, 1)));
  run(mLife, engine::FadeIn::create(kFadeTime));
}

void cCharacterDetailEdit::onRemoveAnimation(float delay) {
  if (mFrame) {
    scaleFrameTo(mFrame, kPanelWidth, 0);
    scaleFrameTo(mFrameBackdrop, kPanelWidth, kBackdropInset);
    // Emptying takes the fade's half second from wherever the bar stands.
    const double shown = mExpBar->getProgress();
    if (shown > 0) {
      mExpBar->setProgressTime(kFadeTime * 1000 / shown);
      mExpBar->setProgress(0, true);
    }
    run(mExpBar, engine::FadeOut::create(kFadeTime));
    run(mExpBadge, engine::FadeOut::create(kFadeTime));
    run(mHeroIcon, engine::Sequence::create(engine::DelayTime::create(kIconBackAfter),
                                            engine::EaseExponentialIn::create(engine::MoveTo::create(
                                                kIconTime, mHeroIconAt - engine::Vec2(kSlideFrom, 0)))));
    run(mNameStencil, engine::ScaleTo::create(kNameShrinkTime, 0, 1));
  }
  cSceneBase::onRemoveAnimation(delay + kRemoveTime);
}
