/*
 * Builds a card as two sibling sides, front and back, of which one is shown, and keeps its
 * numbers, status icons and grey tint in step with the battle card. The nodes are made once in
 * build(); refresh() only updates them, so it needs the labels and icons to exist. Each effect has
 * its own node: greying tints mContent, dimming colours the whole widget, floating moves mFront
 * and mBack, and the fly, draw and removal motions move the widget. That is why they can overlap
 * without undoing one another.
 */
#include "battle_view/widgets/SkillCardWidget.h"

#include <algorithm>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle/units/StatusEffect.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/widgets/ActionHelper.h"
#include "battle_view/widgets/BattleLabels.h"
#include "battle_view/widgets/CardFace.h"
#include "engine/core/Format.h"
#include "engine/render/Label.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "framework/core/cLocalization.h"
#include "framework/widgets/cActions.h"
#include "model/AssetPaths.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"

namespace {

// Card 101803 has nothing to work on before a card of the battle was used.
constexpr int kNeedsUsedCardId = 101803;
constexpr int kStatusOverlayAnimation = 2001;
// Used both for greying the content and for dimming the card: 128 of 255 is about half brightness.
constexpr std::uint8_t kGrey = 128;
// The stone and cost sit on the frame's top edge, the damage panel on its bottom edge,
// the name over the middle of the art: none covers another.
constexpr float kStoneY = 62;
constexpr float kDamageY = -63;
constexpr float kNameY = -10;
constexpr float kNameScale = 0.8f;

// A missing card, owner or hero definition counts as Unknown and gets brown, like the classes not
// listed here. The result is also part of the frame's file name, so a new colour needs a picture
// of that name.
const char* frameColour(const SkillCard* card) {
  const BattleHero* owner = card ? card->getOwner() : nullptr;
  const HeroDef* def = owner ? owner->getHeroDef() : nullptr;
  switch (def ? def->getClassType() : HeroClassType::Unknown) {
    case HeroClassType::Rare:
      return "blue";
    case HeroClassType::Dust:
      return "red";
    default:
      return "brown";
  }
}

// The names compared here must match those frameColour returns; one added there without a case
// here gets the brown block.
engine::Color4B frameBlock(const char* colour) {
  if (std::string(colour) == "blue") return {50, 80, 160, 255};
  if (std::string(colour) == "red") return {160, 50, 50, 255};
  return {130, 90, 50, 255};
}

// A lookup that gives nothing, or gives the key back, counts as untranslated, and the name in the
// card definition is used.
std::string cardName(const SkillCard* card) {
  if (!card) return {};
  const std::string key = engine::stringFormat("HERO_SKILL_NAME_%d", card->getCardId());
  const std::string text = cLocalization::sharedLocalization()->getText("cardSkillName", key);
  return text.empty() || text == key ? card->getCardDef()->getName() : text;
}

// Null sends buildStatusIcons on to its plain block; type 27 ends there when it has no looping
// animation.
const char* statusIconFile(int type) {
  switch (type) {
    case 1:
      return "Battle/status_icons/stun.png";
    case 2:
      return "Battle/status_icons/silence.png";
    case 5:
      return "Battle/status_icons/weaken.png";
    default:
      return nullptr;
  }
}

// Keeps the proportions by taking the smaller ratio: a 220 x 140 node fitted into 110 x 140 gets
// min(0.5, 1) = 0.5. Sizes below 1 count as 1, so an empty node causes no division by zero. Any
// scale set before is replaced.
void fitInto(engine::Node* node, float width, float height) {
  const engine::Size size = node->getContentSize();
  node->setScale(std::min(width / std::max(1.0f, size.width), height / std::max(1.0f, size.height)));
}

// Fades and tints reach a child only if its parent passes them on, so each container between the
// card and its pictures needs both flags.
void cascade(engine::Node* node) {
  node->setCascadeOpacityEnabled(true);
  node->setCascadeColorEnabled(true);
}

}  // namespace

SkillCardWidget* SkillCardWidget::create(SkillCard* card, bool opponent, bool generalCardBack) {
  auto* widget = new SkillCardWidget(card, opponent, generalCardBack);
  widget->init();
  widget->build();
  widget->autorelease();
  return widget;
}

SkillCardWidget::~SkillCardWidget() = default;

void SkillCardWidget::build() {
  setName("skill-card");
  cascade(this);
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  mFront = engine::Node::create();
  cascade(mFront);
  // Puts the origin of the front at the card's centre: positions inside it run from -70 to 70 in
  // height, which is why the stone at 62 sits near the top edge.
  mFront->setPosition({kWidth / 2, kHeight / 2});
  addChild(mFront);
  mContent = engine::Node::create();
  cascade(mContent);
  mFront->addChild(mContent);
  // The icons hang beside mContent, not in it, so the grey tint of a blocked card does not darken
  // the icon that explains it.
  mStatusIcons = engine::Node::create();
  mStatusIcons->setName("card-status-icons");
  // Over the art's upper half: the name below stays readable.
  mStatusIcons->setPosition({0, 26});
  mFront->addChild(mStatusIcons, 5);

  const char* colour = frameColour(mCard);
  const int id = mCard ? mCard->getCardId() : 0;
  engine::Node* art = makeBattleSprite(engine::stringFormat("Cards/SkillCard/%d.jpg", id));
  // Noted before the default picture is tried, since a card showing the default art still needs
  // its name written on it.
  const bool ownArt = art != nullptr;
  if (!art) art = makeBattleSprite("Cards/SkillCard/default.jpg");
  // The art shows through the card's rounded window only.
  engine::Node* stencil = makeSpriteOrBlock("Battle/skill_card_image_mask.png", {255, 255, 255, 255}, {100, 118});
  stencil->setScale(1.05f);
  mClipper = engine::ClippingNode::create(stencil);
  mClipper->setName("card-art-clipper");
  mClipper->setAlphaThreshold(0.25f);
  cascade(mClipper);
  mClipper->setContentSize(stencil->getContentSize());
  mContent->addChild(mClipper);
  if (art) {
    art->setPositionY(-8);
    fitInto(art, kWidth, kHeight);
    mClipper->addChild(art);
  }
  engine::Node* frame = makeSpriteOrBlock(engine::stringFormat("General_UI/CardFrames/small_card_frame_%s.png", colour),
                                          frameBlock(colour), {kWidth, kHeight});
  fitInto(frame, kWidth, kHeight);
  // With art the frame lies over it; with no art at all it goes behind the rest of the content.
  mContent->addChild(frame, art ? 1 : -1);

  // A card without art of its own carries its name, wrapped inside the art at blanks only.
  if (!ownArt) {
    mName = makeBattleLabel(BattleFonts::kNames24, "", 16);
    mName->setName("card-name");
    fitWrappedLabel(mName, cardName(mCard), kNameWidth, kNameHeight, kNameScale);
    mName->setPosition({0, kNameY});
    mContent->addChild(mName, 3);
  }
  mStone = makeSpriteOrBlock("Battle/mana_stone.png", {40, 90, 200, 255}, {34, 34});
  mStone->setPosition({0, kStoneY});
  mContent->addChild(mStone, 2);
  mCost = makeBattleLabel(BattleFonts::kNumbers, "", 26);
  mCost->setName("card-cost");
  mCost->setPosition({0, kStoneY});
  mContent->addChild(mCost, 3);
  mDamagePanel = engine::Node::create();
  cascade(mDamagePanel);
  mDamagePanel->setPosition({0, kDamageY});
  mDamagePanel->addChild(makeSpriteOrBlock("Battle/card_frame3.png", {20, 20, 20, 200}, {34, 26}), 1);
  mDamage = makeBattleLabel(BattleFonts::kNumbers, "", 22);
  mDamage->setName("card-damage");
  mDamage->setScale(0.75f);
  mDamagePanel->addChild(mDamage, 2);
  mContent->addChild(mDamagePanel, 3);
  buildStatusIcons();
  buildBack();
  // Must follow the building steps: refresh writes to the labels and icons, and setVisibleSide
  // needs both sides. A new card starts face down.
  refresh();
  setVisibleSide(false);
}

void SkillCardWidget::buildStatusIcons() {
  auto* inventory = AnimationDefInventory::Singleton();
  for (int type : kStatusIconTypes) {
    engine::Node* icon = nullptr;
    const AnimationDef* looping = inventory->find(getStatusEffectIconAnimeId(type));
    if (AnimationItem* item = looping ? AnimationItem::create(looping, false) : nullptr) {
      icon = engine::Node::create();
      icon->setCascadeOpacityEnabled(true);
      icon->addChild(item->getNode());
      item->play(true);
      // The scene tree holds the item's node, not the item, so the card keeps the item itself for
      // as long as it lives.
      mIconAnimations.emplace_back(item);
      if (AnimationItem* sparkle = AnimationItem::create(inventory->find(kStatusOverlayAnimation), false)) {
        sparkle->getNode()->setScale(2.0f);
        sparkle->getNode()->setPositionX(2.0f);
        icon->addChild(sparkle->getNode());
        sparkle->play(true);
        mIconAnimations.emplace_back(sparkle);
      }
    } else if (const char* file = statusIconFile(type)) {
      icon = makeSpriteOrBlock(file, {230, 200, 60, 255}, {36, 36});
    } else {
      icon = makeSpriteOrBlock("", {200, 90, 60, 255}, {36, 36});
    }
    icon->setName(engine::stringFormat("card-status-%d", type));
    icon->setTag(type);
    icon->setVisible(false);
    // An animated icon does not pass a colour on to its parts, so they keep their own when the
    // card is dimmed.
    icon->setCascadeColorEnabled(false);
    mStatusIcons->addChild(icon);
    // updateStatusVisual uses entries 1, 2, 5 and 27 without a check. Taking one of them out of
    // kStatusIconTypes would leave a null pointer there.
    mIcons[type] = icon;
  }
}

void SkillCardWidget::buildBack() {
  mBack = engine::Node::create();
  mBack->setName("card-back");
  cascade(mBack);
  mBack->setPosition({kWidth / 2, kHeight / 2});
  addChild(mBack);
  if (!mGeneralCardBack) {
    const BattleHero* owner = mCard ? mCard->getOwner() : nullptr;
    const int heroId = owner && owner->getHeroDef() ? owner->getHeroDef()->getId() : 0;
    // Without an owner or hero definition the id is 0. If neither that picture nor the default
    // loads, mBackFace stays null and the back shows its frame alone.
    mBackFace = makeBattleSprite(engine::stringFormat("Cards/HeroCard/%d.png", heroId));
    if (!mBackFace) mBackFace = makeBattleSprite("Cards/HeroCard/default.png");
    if (mBackFace) {
      mBackFace->setName("card-back-face");
      mBackFace->setAnchorPoint({0.5f, 0.0f});
      mBackFace->setPosition({2, -30});
      mBack->addChild(mBackFace, 2);
    }
  }
  engine::Node* frame = makeSpriteOrBlock(mGeneralCardBack ? "Battle/card_frame_back.png" : "Battle/card_back.png",
                                          {45, 35, 70, 255}, {kWidth, kHeight});
  frame->setName("card-back-frame");
  fitInto(frame, kWidth, kHeight);
  mBack->addChild(frame, 1);
}

// The resolve step reaches only the status icons and the greying; cost and damage are read without
// it. Without a card nothing changes.
void SkillCardWidget::refresh(int resolveStep) {
  if (!mCard) return;
  CardDef* def = mCard->getCardDef();
  const CardFace face = computeCardFace(def->getManaCost(), mCard->getManaCost(), def->getDamagePresent(),
                                        def->isDamageEnemyCard(), mCard->getBaseDamage(), mCard->getBoostDamage(-1));
  mCost->setString(face.costText);
  mCost->setColor(face.costColor);
  mDamage->setString(face.damageText);
  mDamage->setColor(face.damageColor);
  mDamagePanel->setVisible(face.damageVisible && !mHistoryView);
  updateStatusVisual(resolveStep);
}

// Gathers the reasons to grey the card and applies them in one greyContent call at the end, so one
// reason cannot undo the tint of another. Without an owner the icons and the tint stay as they
// are.
void SkillCardWidget::updateStatusVisual(int resolveStep) {
  BattleHero* owner = mCard ? mCard->getOwner() : nullptr;
  if (!owner) return;
  const auto has = [&](StatusEffectType type) { return owner->findStatusEffect(type, resolveStep) != nullptr; };
  // A dead owner waiting to revive greys the card without showing an icon.
  bool grey = owner->isDead() && owner->getRevivePending();
  if (mCard->getCardId() == kNeedsUsedCardId && BattleLogic::Singleton().getUsedCardCount() < 1) grey = true;

  const bool stunned = has(StatusEffectType::Stuned);
  mIcons[1]->setVisible(stunned);
  grey = grey || stunned;

  const BattlePlayer* player = owner->getOwner();
  // Applies only to the local player's cards, once the hero has used a card this turn. The
  // selected card is exempt, so the one being played keeps its colours.
  const bool oneCard = player && player->isLocalPlayer() && has(StatusEffectType::SingleCardPerTurn) &&
                       owner->getCurrentTurnUsedCardCount() >= 1 && !BattleLogic::Singleton().isSelectedCard(mCard);
  mIcons[27]->setVisible(oneCard);
  grey = grey || oneCard;

  bool weak = false;
  // A weaken status with parameter 3 greys a card that costs 4 but not one that costs 3. The
  // card's current cost counts, not the one in its definition. A negative resolve step takes in
  // each status; otherwise those of later steps are left out.
  for (StatusEffectInstance* status : owner->getStatusEffects())
    if (status->getType() == StatusEffectType::Weaken && (resolveStep < 0 || status->getResolveStep() <= resolveStep) &&
        status->getParamInt(0) < mCard->getManaCost())
      weak = true;
  mIcons[5]->setVisible(weak);
  grey = grey || weak;

  // Unlike a stun, silence leaves cards that cannot be silenced alone: no icon and no grey.
  const bool silenced = has(StatusEffectType::Silenced) && mCard->getCardDef()->canBeSilenced();
  mIcons[2]->setVisible(silenced);
  greyContent(grey || silenced);
}

// Refreshes may come often, so a call that changes nothing returns early when the colour is
// reached or an action is still running. Otherwise each refresh would restart the 0.2 second fade.
void SkillCardWidget::greyContent(bool grey) {
  const std::uint8_t level = grey ? kGrey : 255;
  const engine::Color3B target(level, level, level);
  // A tint cut short (the card taken off its parent on its way) is started again.
  if (grey == mContentGreyed && (mContent->getColor() == target || mContent->getNumberOfRunningActions() > 0)) return;
  mContentGreyed = grey;
  // Ends a tint towards the other colour, which would otherwise run against the new one.
  mContent->stopAllActions();
  // Off the stage (a card drawn but not yet placed) there is no fade to watch, and a tint
  // queued there is dropped when the card is first moved.
  if (!mContent->isRunning()) {
    mContent->setColor(target);
    return;
  }
  mContent->runAction(engine::TintTo::create(0.2f, level, level, level));
}

// Null for a status type that has no icon on the card.
engine::Node* SkillCardWidget::findStatusIcon(int statusType) const {
  const auto found = mIcons.find(statusType);
  return found == mIcons.end() ? nullptr : found->second;
}

const std::string& SkillCardWidget::getCostText() const { return mCost->getString(); }
const std::string& SkillCardWidget::getDamageText() const { return mDamage->getString(); }
bool SkillCardWidget::isDamageVisible() const { return mDamagePanel->isVisible(); }

void SkillCardWidget::setVisibleSide(bool front) {
  mFrontVisible = front;
  mFront->setVisible(front);
  mBack->setVisible(!front);
}

// Sets the colour of the widget, not of mContent, so lifting the dim leaves a blocked card's
// greying in place.
void SkillCardWidget::setDim(bool dim) {
  setColor(dim ? engine::Color3B(kGrey, kGrey, kGrey) : engine::Color3B::WHITE);
}

void SkillCardWidget::setHistoryView(bool on) {
  mHistoryView = on;
  mCost->setVisible(!on);
  mStone->setVisible(!on);
  // The damage panel's visibility depends on mHistoryView, so the flag has to be set before this
  // call.
  refresh();
}

// Changes the text only: the colour stays, and the next refresh writes the card's own damage
// again.
void SkillCardWidget::setDamageValue(int damage) { mDamage->setString(engine::stringFormat("%d", damage)); }

void SkillCardWidget::shakeManaWidget() {
  // Without this, repeated calls would pile up shakes and tints on the same label.
  mCost->stopAllActions();
  mCost->setColor(engine::Color3B::RED);
  mCost->runAction(engine::Spawn::create(engine::TintTo::create(0.3f, 255, 255, 255),
                                         cShakeAnimate::createWithStrength(0.2f, 3, 3)));
}

void SkillCardWidget::playDisabledAnimation() {
  mFront->stopAllActions();
  // Stopping the front's actions also ended its bobbing, so the flag must follow.
  mFloating = false;
  mFront->runAction(cShakeAnimate::createWithStrength(0.2f, 3, 3));
}

void SkillCardWidget::setFloatAnimationEnabled(bool on) {
  mFloating = on;
  for (engine::Node* side : {mFront, mBack}) {
    side->stopAllActions();
    // Returns each side to the centre before bobbing starts, so that turning it on again in
    // mid-bob does not shift the card. Both sides are treated alike, and a flip while floating
    // shows the other side in place.
    side->setPosition({kWidth / 2, kHeight / 2});
    if (on) ActionHelper::Dance(side, {0, -8}, 1.5f);
  }
}

// The widget itself rises while its sides are left alone; the floating starts after the rise and
// before the caller's callback runs.
void SkillCardWidget::playFlyUpAnimation(std::function<void()> done, float risesBy) {
  runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::MoveBy::create(0.25f, {0, risesBy})),
                                     engine::CallFunc::create([this, done] {
                                       setFloatAnimationEnabled(true);
                                       if (done) done();
                                     })));
}

// The drop takes 0.5 seconds and the fade 1 second, side by side, so the card leaves its parent
// after 1 second. Removal comes last because it may free the widget.
void SkillCardWidget::removeByUnitDown() {
  stopAllActions();
  runAction(engine::Sequence::create(
      engine::Spawn::create(engine::EaseBackIn::create(engine::MoveBy::create(0.5f, {0, -200})),
                            engine::FadeOut::create(1.0f)),
      engine::RemoveSelf::create()));
}

// Floating is turned off first, so the sides rest in place while the widget slides and shakes. The
// fade and the shake start together after the slide, and removal waits for the longer of them.
void SkillCardWidget::removeByPenelty(const engine::Vec2& offset) {
  stopAllActions();
  setFloatAnimationEnabled(false);
  runAction(
      engine::Sequence::create(engine::EaseBackOut::create(engine::MoveBy::create(0.5f, offset)),
                               engine::Spawn::create(engine::FadeOut::create(1.0f), cShakeAnimate::create(1.2f, 3)),
                               engine::RemoveSelf::create()));
}

// The card must already stand at its final place, which is read as the end point. At {300, 80}
// with offset {0, 200} it starts from {300, 280} and moves back to {300, 80} while fading in. A
// call in mid-flight would take the point reached so far as the end.
void SkillCardWidget::playAnimation_DrawCard(const engine::Vec2& offset, float duration, std::function<void()> done) {
  const engine::Vec2 end = getPosition();
  setPosition(end + offset);
  setOpacity(0);
  runAction(engine::Sequence::create(
      engine::Show::create(),
      engine::Spawn::create(engine::MoveTo::create(duration, end), engine::FadeIn::create(duration)),
      engine::CallFunc::create([done] {
        if (done) done();
      })));
}

// The point is converted to the card's own space, so moving, scaling or turning the card needs no
// extra care here. Edges count as hits: (0, 0) and (110, 140) are both on the card. A hidden card
// or one without a parent is never hit.
bool SkillCardWidget::hitTest(const engine::Vec2& world) const {
  if (!isVisible() || !getParent()) return false;
  const engine::Vec2 local = convertToNodeSpace(world);
  return local.x >= 0 && local.y >= 0 && local.x <= kWidth && local.y <= kHeight;
}
