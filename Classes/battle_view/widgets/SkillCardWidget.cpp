#include "battle_view/widgets/SkillCardWidget.h"

#include "battle/cards/SkillCard.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/widgets/BattleLabels.h"
#include "battle_view/widgets/CardFace.h"
#include "engine/core/Format.h"
#include "engine/render/Label.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/core/cLocalization.h"
#include "model/CardDef.h"
#include "model/HeroDef.h"

namespace {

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

engine::Color4B frameBlock(const char* colour) {
  if (std::string(colour) == "blue") return {50, 80, 160, 255};
  if (std::string(colour) == "red") return {160, 50, 50, 255};
  return {130, 90, 50, 255};
}

std::string cardName(const SkillCard* card) {
  if (!card) return {};
  const std::string key = engine::stringFormat("HERO_SKILL_NAME_%d", card->getCardId());
  const std::string text = cLocalization::sharedLocalization()->getText("cardSkillName", key);
  return text.empty() || text == key ? card->getCardDef()->getName() : text;
}

}  // namespace

SkillCardWidget* SkillCardWidget::create(SkillCard* card, bool opponent) {
  auto* widget = new SkillCardWidget(card, opponent);
  widget->init();
  widget->build();
  widget->autorelease();
  return widget;
}

void SkillCardWidget::build() {
  setName("skill-card");
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  setContentSize({kWidth, kHeight});
  setAnchorPoint({0.5f, 0.5f});
  mFront = engine::Node::create();
  mFront->setCascadeOpacityEnabled(true);
  mFront->setCascadeColorEnabled(true);
  mFront->setPosition({kWidth / 2, kHeight / 2});
  addChild(mFront);
  const char* colour = frameColour(mCard);
  const int id = mCard ? mCard->getCardId() : 0;
  engine::Node* art = makeBattleSprite(engine::stringFormat("Cards/SkillCard/%d.jpg", id));
  if (!art) art = makeBattleSprite("Cards/SkillCard/default.jpg");
  if (art) {
    art->setScale(std::min(kWidth / std::max(1.0f, art->getContentSize().width),
                           kHeight / std::max(1.0f, art->getContentSize().height)));
    mFront->addChild(art);
  }
  engine::Node* frame = makeSpriteOrBlock(engine::stringFormat("General_UI/CardFrames/small_card_frame_%s.png", colour),
                                          frameBlock(colour), {kWidth, kHeight});
  frame->setScale(std::min(kWidth / std::max(1.0f, frame->getContentSize().width),
                           kHeight / std::max(1.0f, frame->getContentSize().height)));
  mFront->addChild(frame, art ? 1 : -1);
  mName = makeBattleLabel(BattleFonts::kNames24, cardName(mCard), 16);
  mName->setPosition({0, -40});
  mName->setScale(std::min(1.0f, 100.0f / std::max(1.0f, mName->getContentSize().width)));
  mFront->addChild(mName, 3);
  if (engine::Node* stone = makeSpriteOrBlock("Battle/mana_stone.png", {40, 90, 200, 255}, {34, 34})) {
    stone->setPosition({-kWidth / 2 + 18, kHeight / 2 - 18});
    mFront->addChild(stone, 2);
  }
  mCost = makeBattleLabel(BattleFonts::kNumbers, "", 26);
  mCost->setPosition({-kWidth / 2 + 18, kHeight / 2 - 18});
  mFront->addChild(mCost, 3);
  mDamagePanel = engine::Node::create();
  mDamagePanel->setCascadeOpacityEnabled(true);
  mDamagePanel->setPosition({kWidth / 2 - 20, -kHeight / 2 + 18});
  mDamagePanel->addChild(makeSpriteOrBlock("Battle/card_frame3.png", {20, 20, 20, 200}, {34, 26}));
  mDamage = makeBattleLabel(BattleFonts::kNumbers, "", 22);
  mDamagePanel->addChild(mDamage, 1);
  mFront->addChild(mDamagePanel, 3);
  mBack = makeSpriteOrBlock("Battle/card_back.png", {45, 35, 70, 255}, {kWidth, kHeight});
  mBack->setPosition({kWidth / 2, kHeight / 2});
  mBack->setScale(std::min(kWidth / std::max(1.0f, mBack->getContentSize().width),
                           kHeight / std::max(1.0f, mBack->getContentSize().height)));
  addChild(mBack);
  refresh();
  setVisibleSide(false);
}

void SkillCardWidget::refresh() {
  if (!mCard) return;
  CardDef* def = mCard->getCardDef();
  const CardFace face = computeCardFace(def->getManaCost(), mCard->getManaCost(), def->getDamagePresent(),
                                        def->isDamageEnemyCard(), mCard->getBaseDamage(), mCard->getBoostDamage(-1));
  mCost->setString(face.costText);
  mCost->setColor(face.costColor);
  mDamage->setString(face.damageText);
  mDamage->setColor(face.damageColor);
  mDamagePanel->setVisible(face.damageVisible && !mHistoryView);
}

const std::string& SkillCardWidget::getCostText() const { return mCost->getString(); }
const std::string& SkillCardWidget::getDamageText() const { return mDamage->getString(); }
bool SkillCardWidget::isDamageVisible() const { return mDamagePanel->isVisible(); }

void SkillCardWidget::setVisibleSide(bool front) {
  mFrontVisible = front;
  mFront->setVisible(front);
  mBack->setVisible(!front);
}

void SkillCardWidget::setDim(bool dim) { setColor(dim ? engine::Color3B(128, 128, 128) : engine::Color3B::WHITE); }

void SkillCardWidget::setHistoryView(bool on) {
  mHistoryView = on;
  mCost->setVisible(!on);
  refresh();
}

void SkillCardWidget::shakeManaWidget() {
  mCost->setColor(engine::Color3B::RED);
  mCost->runAction(engine::TintTo::create(0.3f, 255, 255, 255));
}

void SkillCardWidget::playDisabledAnimation() {
  runAction(engine::Sequence::create(engine::MoveBy::create(0.05f, {6, 0}), engine::MoveBy::create(0.1f, {-12, 0}),
                                     engine::MoveBy::create(0.05f, {6, 0})));
}

void SkillCardWidget::playFlyUpAnimation(std::function<void()> done) {
  runAction(engine::Sequence::create(engine::EaseBackOut::create(engine::MoveBy::create(0.25f, {0, 160})),
                                     engine::CallFunc::create([done] {
                                       if (done) done();
                                     })));
}

void SkillCardWidget::removeByUnitDown() {
  stopAllActions();
  runAction(engine::Sequence::create(
      engine::Spawn::create(engine::EaseBackIn::create(engine::MoveBy::create(0.5f, {0, -200})),
                            engine::FadeOut::create(1.0f)),
      engine::RemoveSelf::create()));
}

void SkillCardWidget::playAnimation_DrawCard(const engine::Vec2& offset, float duration) {
  const engine::Vec2 end = getPosition();
  setPosition(end + offset);
  setOpacity(0);
  runAction(engine::Sequence::create(
      engine::Show::create(),
      engine::Spawn::create(engine::MoveTo::create(duration, end), engine::FadeIn::create(duration))));
}

bool SkillCardWidget::hitTest(const engine::Vec2& world) const {
  if (!isVisible() || !getParent()) return false;
  const engine::Vec2 local = convertToNodeSpace(world);
  return local.x >= 0 && local.y >= 0 && local.x <= kWidth && local.y <= kHeight;
}
