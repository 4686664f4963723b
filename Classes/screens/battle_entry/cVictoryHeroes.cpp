// The result screen's heroes: each in its slot with its idle animation and experience bar.
// A level gained brings the level-up note, the new skill card's piece and a gem that flies
// to the currency bar, and half a second into the bars' run the victory animation with its
// sound.
#include <algorithm>
#include <cmath>

#include "battle_view/animation/AnimationDef.h"
#include "battle_view/preview/PreviewHeroWidget.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/battle_entry/cVictory.h"
#include "screens/menu/cMenuCurrency.h"

namespace battle_entry {

namespace {
constexpr float kHeroBarSecondsPerBar = 1.0f;
constexpr int kVictoryPose = 24;

// Loops the hero animation `id` at `stand`'s origin (where the layout puts the figure's feet,
// over the slot's placeholder picture and under its bar and level-up pieces), named `name`;
// null when the animation, its sheet or a frame is missing.
engine::Sprite* loopHeroAnimation(engine::Node* stand, int id, const std::string& name) {
  const AnimationDef* def = AnimationDefInventory::Singleton()->find(id);
  if (!stand || !def) return nullptr;
  engine::Sprite* sprite = PreviewHeroWidget::createSpriteFromAnimDef(*def, false);
  engine::Animation* animation =
      sprite ? cVictory::getAni(def->pattern, def->firstFrame, def->lastFrame, static_cast<float>(def->fps)) : nullptr;
  if (!animation) return nullptr;
  sprite->setName(name);
  stand->addChild(sprite);
  sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
  return sprite;
}
}  // namespace

void cVictory::buildHeroes() {
  mHeroes.clear();
  // The battle screen reads the animations; a result opened without a battle reads them here.
  auto* animations = AnimationDefInventory::Singleton();
  if (animations->empty() && engine::FileUtils::getInstance()->isFileExist("data/Animation.xml"))
    animations->fromXml("data/Animation.xml", false);
  const std::vector<ResultHero> team =
      mRewards.teamType ? mGame->resultTeam(mRewards.teamType) : std::vector<ResultHero>{};
  for (std::size_t k = 0; k < team.size() && k < 5; ++k) {
    const ResultHero& hero = team[k];
    const std::string slot = "hero-slot-" + std::to_string(k);
    setNodeVisible(slot, true);
    setNodeVisible(slot + "-picture", false);
    // The hero stands in its idle animation; content without one shows its picture.
    if (!loopHeroAnimation(tryGetNode(slot + "-stand"), hero.heroId * 100, slot + "-idle"))
      showPortraits(tryGetNode(slot + "-portrait"), slot + "-portrait", {hero.heroId}, 1);
    setLabelText(slot + "-level", std::to_string(hero.lastLevel));
    setBarFraction(tryGetNode(slot + "-bar"), hero.startFraction);
    mHeroes.push_back({slot, hero, false});
    if (hero.level > hero.lastLevel) showLevelGain(slot, hero);
  }
}

// A level gained: at the bars' start the note, its arrow and (for a card the level unlocked)
// the new skill card's piece fade in, and a gem flies from the bar to the currency bar, which
// counts up when it lands; half a second later the hero celebrates.
void cVictory::showLevelGain(const std::string& slot, const ResultHero& hero) {
  const bool newCard = std::any_of(mCards.begin(), mCards.end(), [&hero](const WonCard& card) {
    return card.ownerHeroId == hero.heroId && hero.lastLevel < card.unlockLevel && card.unlockLevel <= hero.level;
  });
  std::vector<std::string> pieces{slot + "-levelup", slot + "-levelup-arrow"};
  if (newCard) pieces.insert(pieces.end(), {slot + "-card", slot + "-card-text"});
  for (const std::string& name : pieces) {
    engine::Node* piece = tryGetNode(name);
    if (!piece) continue;
    piece->setVisible(true);
    piece->setOpacity(0);
    piece->runAction(engine::Sequence::create(engine::DelayTime::create(kBarsStart), engine::FadeIn::create(kFade)));
  }
  runAction(engine::Sequence::create(engine::DelayTime::create(kBarsStart + kFade),
                                     engine::CallFunc::create([this, slot, hero] { celebrate(slot, hero); })));
  engine::Node* gem = tryGetNode(slot + "-gem");
  if (!gem || !mCurrency) return;
  mGemFlights = true;
  gem->setVisible(true);
  gem->setOpacity(0);
  gem->runAction(engine::Sequence::create(
      engine::DelayTime::create(kBarsStart), engine::FadeIn::create(kFade), engine::CallFunc::create([this, gem] {
        // Where the bar's gem icon stands now (the slot has risen into its place by then).
        const engine::Vec2 icon =
            mCurrency->convertToWorldSpace(mCurrency->getCurrencyIconsPos(CurrencyShowOrder::Gem));
        gem->runAction(engine::Sequence::create(
            engine::MoveTo::create(kFade, gem->getParent()->convertToNodeSpace(icon)),
            engine::CallFunc::create([this] { mCurrency->updateUI(true); }), engine::FadeOut::create(kFade)));
      })));
}

// The level reached shows, and the hero's victory animation takes over from its idle one.
void cVictory::celebrate(const std::string& slot, const ResultHero& hero) {
  setLabelText(slot + "-level", std::to_string(hero.level));
  engine::Node* node = tryGetNode(slot + "-stand");
  if (loopHeroAnimation(node, hero.heroId * 100 + kVictoryPose, slot + "-victory")) {
    if (engine::Node* idle = node->getChildByName(slot + "-idle")) {
      idle->stopAllActions();
      idle->setVisible(false);
    }
  }
  playSound("Victory_lvlup.mp3");
}

void cVictory::tickHeroBars() {
  if (mTime < kBarsStart) return;
  for (HeroBar& bar : mHeroes) {
    if (bar.finished) continue;
    const ResultHero& hero = bar.hero;
    const float target = hero.endFraction + static_cast<float>(hero.level - hero.lastLevel);
    float progress = hero.startFraction + (mTime - kBarsStart) / kHeroBarSecondsPerBar;
    const bool finished = progress >= target;
    if (finished) progress = target;
    // Each whole level passed fills the bar once more; one that ends exactly on a
    // boundary finishes empty, with its run complete.
    float shown = progress - std::floor(progress);
    if (finished && hero.level == hero.lastLevel) shown = progress;
    setBarFraction(tryGetNode(bar.slot + "-bar"), shown);
    bar.finished = finished;
  }
}

}  // namespace battle_entry
