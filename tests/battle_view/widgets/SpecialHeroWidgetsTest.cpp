// The unit widgets the factory picks by unit, with the shipped content, on the manual
// clock: which units get a class of their own, the instant skills of the corpse and the
// Sky Disciple (their impacts land on the next frame, the action ends with them, and their
// other skills still play their animation), and when a hero shows "no cards left".
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>

#include "FrameworkTestSupport.h"
#include "HeroWidgetStage.h"
#include "battle/cards/SkillCard.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/rules/BattleGlobal.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/widgets/HeroWidgetFactory.h"
#include "battle_view/widgets/HeroWidget_Berserker.h"
#include "battle_view/widgets/InstantSkillHeroWidgets.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"

namespace {

class SpecialHeroWidgets : public testsupport::HeroWidgetStageTest {
 protected:
  void SetUp() override {
    HeroWidgetStageTest::SetUp();
    if (HasFatalFailure()) return;
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    hooks.onUnitImpact = [this](BattleImpact* impact) { landed.push_back(impact); };
    hooks.onUnitSkillActionEnd = [this](HeroWidget*, BattleStep* step) { ended.push_back(step); };
  }
  void TearDown() override {
    BattleViewHooks::Singleton().clear();
    stage->removeAllChildren();
    BattleStep::ReleaseAllocations();
    BattleGlobal::Singleton().setNoCardStatusEnabled(true);
    HeroWidgetStageTest::TearDown();
  }
  BattleHero* unitOf(int id) {
    const HeroDef* def = HeroDefInventory::Singleton()->find(id);
    EXPECT_NE(def, nullptr) << id;
    units.emplace_back(BattleHero::create(def, 1, std::vector<int>(8, 1)));
    return units.back().get();
  }
  HeroWidget* widgetOf(int id) {
    HeroWidget* widget = HeroWidgetFactory::create(unitOf(id), HeroWidgetSettings{});
    widget->setPosition({400, 300});
    widget->setStandingPos({400, 300});
    stage->addChild(widget);
    return widget;
  }
  // A step of one skill of `caster` with one heal on it.
  BattleStep* stepOf(HeroWidget* caster, int skillId) {
    cards.push_back(std::make_unique<SkillCard>(CardDefInventory::Singleton()->find(skillId)));
    BattleStep* step = BattleStep::create(cards.back().get());
    step->addDirectImpact(nullptr, caster->getUnit(), caster->getUnit(), 3, 5);
    return step;
  }

  std::vector<std::unique_ptr<BattleHero>> units;
  std::vector<std::unique_ptr<SkillCard>> cards;
  std::vector<BattleImpact*> landed;
  std::vector<BattleStep*> ended;
};

TEST_F(SpecialHeroWidgets, TheFactoryGivesTheBerserkerTheCorpseAndTheSkyDiscipleTheirOwnWidgets) {
  EXPECT_EQ(typeid(*widgetOf(1008)), typeid(HeroWidget_Berserker));
  EXPECT_EQ(typeid(*widgetOf(9999)), typeid(HeroWidget_Corpse));
  EXPECT_EQ(typeid(*widgetOf(1016)), typeid(HeroWidget_SkyDisciple));
  for (int id : {1001, 1004, 1011}) EXPECT_EQ(typeid(*widgetOf(id)), typeid(HeroWidget)) << id;
}

TEST_F(SpecialHeroWidgets, InstantSkillsLandOnTheNextFrameAndOtherSkillsStillPlayTheirAnimation) {
  for (const auto& [unit, skill] : {std::pair{9999, 999901}, std::pair{1016, 101604}}) {
    landed.clear();
    ended.clear();
    HeroWidget* widget = widgetOf(unit);
    testsupport::LogCapture logs;
    BattleStep* step = stepOf(widget, skill);
    widget->playBattleStep(step);
    EXPECT_TRUE(widget->isAnimating()) << unit;
    EXPECT_EQ(widget->getVisualState(), HeroVisualState::SkillAction);
    EXPECT_TRUE(landed.empty()) << "not within the call";
    frames(1);
    ASSERT_EQ(landed.size(), 1u) << unit;
    EXPECT_EQ(landed[0], step->getImpacts()[0]);
    EXPECT_EQ(ended, std::vector<BattleStep*>{step});
    EXPECT_FALSE(widget->isAnimating());
    EXPECT_EQ(widget->getVisualState(), HeroVisualState::Idle);
    const std::string name = widget->getUnit()->toString();
    const std::string last = unit == 9999 ? name + " Revive Action End." : name + " ACTION-END";
    EXPECT_NE(std::find(logs.lines.begin(), logs.lines.end(), name + " ACTION-BEGIN"), logs.lines.end());
    EXPECT_NE(std::find(logs.lines.begin(), logs.lines.end(), last), logs.lines.end());
  }
  // The Sky Disciple's other skills follow their animation's frame events.
  landed.clear();
  ended.clear();
  HeroWidget* disciple = widgetOf(1016);
  BattleStep* strike = stepOf(disciple, 101601);
  disciple->playBattleStep(strike);
  frames(1);
  EXPECT_TRUE(landed.empty());
  for (int frame = 0; frame < 240 && ended.empty(); ++frame) frames(1);
  EXPECT_EQ(landed.size(), 1u);
  EXPECT_EQ(ended, std::vector<BattleStep*>{strike});
}

TEST_F(SpecialHeroWidgets, OnlyAHeroWithNoCardInDeckOrHandShowsNoCardsLeftAndOnlyWhereTheBattleAllowsIt) {
  constexpr int kNoCards = static_cast<int>(StatusEffectType::NoCardsLeft);
  auto useUp = [](HeroWidget* widget, int left) {
    int n = 0;
    for (SkillCard* card : widget->getUnit()->getHeroCardArray())
      card->setLocation(n++ < left ? CardLocation::Hand : CardLocation::Used);
  };
  auto shows = [](HeroWidget* widget) {
    engine::Node* icon = widget->findStatusIcon(kNoCards);
    return icon && icon->isVisible();
  };
  const struct {
    int unit;
    int cardsLeft;
    bool allowed;
    bool shown;
  } cases[] = {
      {1001, 0, true, true},    // a hero out of cards
      {1001, 1, true, false},   // one card still in hand
      {1001, 0, false, false},  // a tutorial battle
      {9999, 0, true, false},   // a corpse is no hero
  };
  for (const auto& c : cases) {
    BattleGlobal::Singleton().setNoCardStatusEnabled(c.allowed);
    HeroWidget* widget = widgetOf(c.unit);
    useUp(widget, c.cardsLeft);
    widget->onTurnBegin();
    EXPECT_EQ(widget->getStatuses().count(kNoCards) > 0, c.shown) << c.unit << " " << c.cardsLeft << " " << c.allowed;
    EXPECT_EQ(shows(widget), c.shown) << c.unit << " " << c.cardsLeft << " " << c.allowed;
  }
  // A card that comes back (returned to the deck) takes the icon away at the next turn.
  BattleGlobal::Singleton().setNoCardStatusEnabled(true);
  HeroWidget* widget = widgetOf(1001);
  useUp(widget, 0);
  widget->onTurnBegin();
  ASSERT_TRUE(shows(widget));
  widget->getUnit()->getHeroCardArray().front()->setLocation(CardLocation::Deck);
  widget->onTurnBegin();
  EXPECT_FALSE(shows(widget));
  EXPECT_EQ(widget->getStatuses().count(kNoCards), 0u);
}

}  // namespace
