/*
 * Heals units when a unit falls or a card resolves, and makes these skills by id. Both totems heal
 * through takeDamage with a healing type, then pass what was held back to recordTotemHeal(), which
 * writes the step for the view. The factory gives each unit its own skill and keeps one ownerless
 * skill per known id behind a mutex.
 */
#include "battle/cards/PassiveSkill.h"

#include "battle/cards/SkillCard.h"
#include "battle/cards/Targeting.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"

namespace {
constexpr int kTotemHeal = 3;
constexpr int kTotemHealAnimation = 400002;
constexpr int kMysticTotemSummonCard = 102303;
}  // namespace

void PassiveSkill::recordTotemHeal(BattleHero* healed, int damageType, int held) {
  BattleLogic& logic = BattleLogic::Singleton();
  // Leaves before any number is popped, so a simulated heal uses up no resolve sequence or step
  // here.
  if (logic.getSimulationEnabled()) return;
  const int seq = logic.popNextResolveNum();
  logic.setResolveSeqNum(seq);
  const int stepNum = logic.popResolveStep();
  BattleRecorder& recorder = BattleRecorder::Singleton();
  BattleStep* step = recorder.find(seq, stepNum);
  if (!step) {
    step = BattleStep::create(stepNum);
    step->setResolveSeq(seq);
    recorder.add(step);
  }
  // The impact has no action and no source. It shows what got through: with 1 held back, 3 - 1 =
  // 2.
  BattleImpact* impact = step->addDirectImpact(nullptr, nullptr, healed, damageType, kTotemHeal - held);
  impact->attached.animationId = kTotemHealAnimation;
  impact->attached.above = true;
  impact->attached.loop = false;
  impact->attached.units = {healed};
}

void PassiveSkill_CoffinTotem::onUnitDown(BattleUnit* /*fallen*/) {
  ResolveArgs request;
  request.init(getOwner(), static_cast<int>(TargetingRule::Any), static_cast<int>(TargetingTeam::Own),
               static_cast<int>(StageRegion::Front));
  // The request must not disturb the previous-targets memory of a card resolving now.
  std::vector<BattleHero*> remembered = TargetingLogic::rememberedTargets();
  TargetingLogic::resolve(request);
  TargetingLogic::rememberedTargets() = remembered;
  // With no unit selected nothing is healed or recorded.
  for (BattleHero* unit : request.selected) {
    const ImpactResult result = unit->takeDamage(kTotemHeal, DamageType::LifeUp);
    recordTotemHeal(unit, static_cast<int>(DamageType::LifeUp), result.prevented);
  }
}

void PassiveSkill_MysticTotem::onPostResolveCard(BattleHero* hero, SkillCard* card) {
  BattleHero* owner = getOwner();
  if (!hero || !card || !owner || hero->getOwner() != owner->getOwner()) return;
  if (card->getCardDef()->isSystemCard()) return;
  // The summoning card does not heal in the turn the totem was born: for a totem born in turn 4,
  // card 102303 heals nothing in turn 4 but does in turn 5.
  if (card->getCardId() == kMysticTotemSummonCard && BattleLogic::Singleton().getCurrentTurn() == owner->getBirthTurn())
    return;
  const ImpactResult result = hero->takeDamage(kTotemHeal, DamageType::Heal);
  recordTotemHeal(hero, static_cast<int>(DamageType::Heal), result.prevented);
}

PassiveSkillFactory& PassiveSkillFactory::Singleton() {
  static PassiveSkillFactory factory;
  return factory;
}

std::unique_ptr<PassiveSkill> PassiveSkillFactory::make(int passiveSkillId, BattleHero* owner) {
  switch (passiveSkillId) {
    case 901801:
      return std::make_unique<PassiveSkill_CoffinTotem>("CoffinTotem", owner);
    case 902001:
      return std::make_unique<PassiveSkill_MysticTotem>("MysticTotem", owner);
    default:
      return nullptr;
  }
}

std::unique_ptr<PassiveSkill> PassiveSkillFactory::create(int passiveSkillId, BattleHero* owner) {
  std::unique_ptr<PassiveSkill> skill = make(passiveSkillId, owner);
  if (!skill) return nullptr;
  PassiveSkillFactory& factory = Singleton();
  std::lock_guard lock(factory.mMutex);
  // Only the first create() of an id fills the store, and unknown ids have returned above. The
  // stored skill is a second object, so it outlives the unit's.
  if (!factory.mStore.count(passiveSkillId)) factory.mStore[passiveSkillId] = make(passiveSkillId, nullptr);
  return skill;
}

// The lock covers the lookup alone. Entries are not replaced, so the pointer holds until clear().
const PassiveSkill* PassiveSkillFactory::find(int passiveSkillId) const {
  std::lock_guard lock(mMutex);
  auto it = mStore.find(passiveSkillId);
  return it == mStore.end() ? nullptr : it->second.get();
}

int PassiveSkillFactory::getCount() const {
  std::lock_guard lock(mMutex);
  return static_cast<int>(mStore.size());
}

void PassiveSkillFactory::clear() {
  std::lock_guard lock(mMutex);
  mStore.clear();
}
