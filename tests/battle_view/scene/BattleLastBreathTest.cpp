// A unit that strikes back with its last breath, in a whole battle played by taps: hit to 0 it
// stays up while its answer plays, the answer lands, and only then does it fall and leave.
// The Bone Thralls the person raises are given a last-breath Counter that answers with their
// own claw (the shipped Thrall's answers the blow at once, with no strike of its own).
#include <map>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle/units/StatusEffect.h"
#include "battle_view/scene/BattleViewHooks.h"

namespace {

constexpr int kBoneThrall = 9007;
constexpr int kThrallClaw = 900701;
constexpr int kRaiseBoneThrall = 102103;

class BattleLastBreath : public battleview_test::BattleScreenTest {
 protected:
  struct Watch {
    engine::RefPtr<HeroWidget> widget;
    double zeroAt = -1;         // first shown at 0 HP
    double downAt = -1;         // first in its down pose
    double goneAt = -1;         // off the stage list
    double answerAt = -1;       // its claw landed while it showed 0 HP
    bool downAtAnswer = false;  // it was already down then
  };

  // The person's standing Thralls answer a killing blow with their claw.
  static void armThralls(BattlePlayer* own) {
    for (BattleHero* unit : own->getHeroArray()) {
      if (unit->isDead() || unit->getDefId() != kBoneThrall) continue;
      StatusEffectInstance* counter = unit->findStatusEffect(StatusEffectType::Counter);
      if (!counter || counter->getParamInt(1) == 1) continue;
      unit->removeStatusEffect(counter);
      unit->takeStatusEffect(StatusEffectType::Counter, -1, {"1", "1", std::to_string(kThrallClaw)}, 0);
    }
  }

  void listen() {
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    auto shown = hooks.onUnitImpact;
    hooks.onUnitImpact = [this, shown](BattleImpact* impact) {
      BattleStep* step = impact->getStep();
      if (step && step->getCard() && step->getCard()->getCardId() == kThrallClaw)
        if (auto it = watches.find(step->getCard()->getOwner());
            it != watches.end() && it->second.answerAt < 0 && it->second.widget->getShownHP() == 0) {
          it->second.answerAt = driver->getClock().now();
          it->second.downAtAnswer = it->second.widget->getVisualState() == HeroVisualState::Down;
        }
      shown(impact);
    };
  }

  void watch(cBattleScene* screen) {
    const double now = driver->getClock().now();
    std::map<BattleHero*, HeroWidget*> onStage;
    for (const auto& widget : screen->getStageWidgets()) {
      BattleHero* unit = widget->getUnit();
      if (!unit || unit->getDefId() != kBoneThrall) continue;
      onStage[unit] = widget.get();
      Watch& w = watches[unit];
      if (!w.widget) w.widget = widget;
      if (w.zeroAt < 0 && widget->getShownHP() == 0) w.zeroAt = now;
      if (w.downAt < 0 && widget->getVisualState() == HeroVisualState::Down) w.downAt = now;
    }
    for (auto& [unit, w] : watches)
      if (w.goneAt < 0 && !onStage.count(unit)) w.goneAt = now;
  }

  std::map<BattleHero*, Watch> watches;
};

TEST_F(BattleLastBreath, AUnitStrikingBackWithItsLastBreathFallsOnlyOnceItsStrikeHasLanded) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/last_breath.xml", "", BattleMode::Custom, false, 0));
  ASSERT_TRUE(screen && screen->isInitialized());
  listen();
  BattlePlayer* own = screen->getOwnPlayer();
  battleview_test::ScriptedPerson person;
  // One Thrall at a time: a new one would replace the older instead of letting it be struck.
  person.holds = [own](const SkillCard* card) {
    if (card->getCardId() != kRaiseBoneThrall) return false;
    for (BattleHero* unit : own->getHeroArray())
      if (!unit->isDead() && unit->getDefId() == kBoneThrall) return true;
    return false;
  };
  const auto answered = [this]() -> const Watch* {
    for (const auto& [unit, w] : watches)
      if (w.answerAt >= 0 && w.goneAt >= 0) return &w;
    return nullptr;
  };
  BattleLogic& logic = BattleLogic::Singleton();
  for (int frame = 0; frame < 60 * 60 * 20 && !answered() && !screen->isGameOverShown(); ++frame) {
    frames(1);
    // The rules' units are changed only while the person's side is calm.
    if (logic.getActivePlayer() == own && screen->getViewState() == BattleSceneState::UseCardReady &&
        screen->getIsIdle())
      armThralls(own);
    watch(screen);
    person.act(*driver, screen);
  }
  const Watch* thrall = answered();
  ASSERT_NE(thrall, nullptr) << "no Thrall struck down was seen to strike back before it left";
  EXPECT_GE(thrall->answerAt, thrall->zeroAt);
  EXPECT_FALSE(thrall->downAtAnswer) << "it fell before its last strike landed";
  EXPECT_GE(thrall->downAt, thrall->answerAt) << "it falls once the strike has landed";
  EXPECT_GT(thrall->goneAt, thrall->downAt);
}

}  // namespace
