/*
 * Plays one chosen skill of a unit as a short timed action without any animation: the step is
 * begun, its impacts are delivered after a brief delay, and the action is finished, in that order.
 * Other steps go to HeroWidget unchanged. The two concrete widgets differ only in the skill id and
 * the closing log text they hand to the shared base.
 */
#include "battle_view/widgets/InstantSkillHeroWidgets.h"

#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "engine/core/Log.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"

InstantSkillHeroWidget::InstantSkillHeroWidget(BattleHero* unit, const HeroWidgetSettings& settings, int skillId,
                                               const char* endLog)
    : HeroWidget(unit, settings), mSkillId(skillId), mEndLog(endLog) {}

void InstantSkillHeroWidget::playBattleStep(BattleStep* step) {
  SkillCard* card = step ? step->getCard() : nullptr;
  // A null step or a step without a card takes this way too, so the base class decides what
  // becomes of it.
  if (!card || card->getCardId() != mSkillId) {
    HeroWidget::playBattleStep(step);
    return;
  }
  beginSkillAction(step);
  const std::string name = getUnit() ? getUnit()->toString() : std::string("?");
  engine::log("%s ACTION-BEGIN", name.c_str());
  auto* action =
      engine::Sequence::create(engine::DelayTime::create(kImpactDelay), engine::CallFunc::create([this, step, name] {
                                 // Impacts come before finishSkillAction, so the action is still
                                 // open while they land. The name was copied into the callback, so
                                 // the end line does not ask the unit again.
                                 deliverImpacts(step);
                                 engine::log("%s%s", name.c_str(), mEndLog);
                                 finishSkillAction(step);
                               }));
  action->setTag(kSkillActionTag);
  runAction(action);
}

HeroWidget_Corpse::HeroWidget_Corpse(BattleHero* unit, const HeroWidgetSettings& settings)
    : InstantSkillHeroWidget(unit, settings, kSkillId, " Revive Action End.") {}

HeroWidget_Corpse* HeroWidget_Corpse::create(BattleHero* unit, const HeroWidgetSettings& settings) {
  return static_cast<HeroWidget_Corpse*>(setUp(new HeroWidget_Corpse(unit, settings)));
}

HeroWidget_SkyDisciple::HeroWidget_SkyDisciple(BattleHero* unit, const HeroWidgetSettings& settings)
    : InstantSkillHeroWidget(unit, settings, kSkillId, " ACTION-END") {}

HeroWidget_SkyDisciple* HeroWidget_SkyDisciple::create(BattleHero* unit, const HeroWidgetSettings& settings) {
  return static_cast<HeroWidget_SkyDisciple*>(setUp(new HeroWidget_SkyDisciple(unit, settings)));
}
