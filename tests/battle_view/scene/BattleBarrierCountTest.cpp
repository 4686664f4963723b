// Barriers in a whole battle played by taps: a blow a barrier takes shows the nothing it dealt
// and one charge fewer on the unit's barrier icon, and at every turn's end each unit's icon
// shows the charges the rules hold (none: no icon).
#include <algorithm>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle/units/StatusEffect.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/widgets/DamageTextWidget.h"
#include "engine/render/Label.h"

namespace {

constexpr int kBarrier = static_cast<int>(StatusEffectType::Barrier);

// The charges the rules hold on the unit: each barrier it was given keeps its own.
int ruleCharges(const BattleHero* unit) {
  int charges = 0;
  for (const StatusEffectInstance* status : unit->getStatusEffects())
    if (status->getType() == StatusEffectType::Barrier && status->getParamCount() > 0)
      charges += status->getParamInt(0);
  return charges;
}

class BattleBarrierCount : public battleview_test::BattleScreenTest {
 protected:
  struct Absorbed {
    int chargesBefore, chargesAfter;  // on the widget
    int hpBefore, hpAfter;            // shown
    std::vector<std::string> texts;   // the numbers the blow put up
  };

  static std::vector<DamageTextWidget*> damageTexts(engine::Node* layer) {
    std::vector<DamageTextWidget*> texts;
    for (engine::Node* child : layer->getChildren())
      if (auto* text = dynamic_cast<DamageTextWidget*>(child)) texts.push_back(text);
    return texts;
  }

  void listen() {
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    auto shown = hooks.onUnitImpact;
    hooks.onUnitImpact = [this, shown](BattleImpact* impact) {
      HeroWidget* target = BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, impact->getTarget());
      if (!impact->barrier || !target) return shown(impact);
      engine::Node* layer = driver->findByName("damage-text-layer");
      const std::vector<DamageTextWidget*> before = damageTexts(layer);
      Absorbed seen{target->getStatusEffectPower(kBarrier), 0, target->getShownHP(), 0, {}};
      shown(impact);
      seen.chargesAfter = target->getStatusEffectPower(kBarrier);
      seen.hpAfter = target->getShownHP();
      for (DamageTextWidget* text : damageTexts(layer))
        if (std::find(before.begin(), before.end(), text) == before.end())
          seen.texts.push_back(text->getTextLabel()->getString());
      absorbed.push_back(seen);
    };
    // Every step of the turn has been shown by then, and the next turn has not re-read the
    // units' statuses yet.
    BattleSceneOptions::shared().onTurnEndChecked = [this](int, std::size_t) {
      cBattleScene* screen = scene();
      if (!screen) return;
      for (const auto& widget : screen->getStageWidgets()) {
        if (!widget->getUnit() || widget->getVisualState() == HeroVisualState::Down) continue;
        const int rules = ruleCharges(widget->getUnit());
        if (rules > 0) ++turnEndsWithBarrier;
        if (widget->getStatusEffectPower(kBarrier) != rules)
          mismatches.push_back(widget->getUnit()->toString() + " shows " +
                               std::to_string(widget->getStatusEffectPower(kBarrier)) + ", holds " +
                               std::to_string(rules));
        // The icon and its count read the same.
        engine::Node* icon = widget->findStatusIcon(kBarrier);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->isVisible(), rules > 0) << widget->getUnit()->toString();
        auto* quantity = dynamic_cast<engine::Label*>(icon->getChildByName("qty"));
        ASSERT_NE(quantity, nullptr);
        if (rules > 0) {
          EXPECT_EQ(quantity->getString(), std::to_string(rules)) << widget->getUnit()->toString();
        }
      }
    };
  }

  std::vector<Absorbed> absorbed;
  std::vector<std::string> mismatches;
  int turnEndsWithBarrier = 0;
};

TEST_F(BattleBarrierCount, ABlowABarrierTakesShowsNothingDealtAndOneChargeFewer) {
  cBattleScene* screen = open(BattleSceneArgs::create(true, "stages/barriers.xml", "", BattleMode::Custom, false, 0));
  ASSERT_TRUE(screen && screen->isInitialized());
  listen();
  battleview_test::ScriptedPerson person;
  bool lastChargeTaken = false;
  for (int frame = 0; frame < 60 * 60 * 20 && !screen->isGameOverShown() && !(lastChargeTaken && absorbed.size() >= 4);
       ++frame) {
    frames(1);
    person.act(*driver, screen);
    for (const Absorbed& a : absorbed) lastChargeTaken |= a.chargesAfter == 0;
  }
  ASSERT_GE(absorbed.size(), 2u) << "the computer's blows were to meet barriers";
  EXPECT_TRUE(lastChargeTaken) << "a barrier was to lose its last charge";
  EXPECT_GT(turnEndsWithBarrier, 0);
  for (const Absorbed& a : absorbed) {
    EXPECT_EQ(a.chargesAfter, a.chargesBefore - 1);
    EXPECT_EQ(a.hpAfter, a.hpBefore) << "the barrier took the whole blow";
    EXPECT_EQ(a.texts, std::vector<std::string>{"0"});
  }
  EXPECT_TRUE(mismatches.empty()) << ::testing::PrintToString(mismatches);
}

}  // namespace
