// Card resolution: the resolve queue, one card's action groups, targets, repetitions and
// counters, the reactions after a hit and after a resolution, and the ad hoc tasks.

#include <algorithm>
#include <memory>

#include "battle/cards/PassiveSkill.h"
#include "battle/cards/SkillCard.h"
#include "battle/cards/Targeting.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/rules/SmallCopy.h"
#include "battle/units/StatusEffect.h"

namespace {
// Counter cards answering counter cards: a chain of hits that deal nothing (shields,
// barriers) would otherwise recurse until the stack runs out.
constexpr int kMaxCounterDepth = 4;
// Extra loops and repeats one action group may ask for; a rule that keeps asking (a dead
// target that stays in a previous-targets list) stops here.
constexpr int kMaxExtraRuns = 16;

// True damage is left out on purpose of the test: the blow runUnSummon deals is of that type, so
// postDirectImpact would grant nothing for it.
bool isHitDamage(DamageType type) {
  return type == DamageType::Physical || type == DamageType::Magical || type == DamageType::Poison;
}
// A targeting request whose vectors keep their room from card to card (simulations resolve
// thousands of cards a turn). Resolutions nest, through counter cards, so each depth holds
// its own.
class PooledRequest {
 public:
  // A spare request still holds the last card's data, so it goes through init with a null action
  // and card before use; a newly made one skips that.
  PooledRequest() {
    std::vector<std::unique_ptr<ResolveArgs>>& spare = spareRequests();
    if (spare.empty()) {
      mRequest = std::make_unique<ResolveArgs>();
    } else {
      mRequest = std::move(spare.back());
      spare.pop_back();
      mRequest->init(nullptr, -1, -1, -1);
    }
  }
  // Runs on each way out of resolveCard, early stops included, so the pool ends up holding as many
  // requests as the deepest nesting this thread has reached.
  ~PooledRequest() { spareRequests().push_back(std::move(mRequest)); }
  // With copying deleted there is no implicit move either, so mRequest is still set when the
  // destructor hands it back.
  PooledRequest(const PooledRequest&) = delete;
  PooledRequest& operator=(const PooledRequest&) = delete;
  ResolveArgs& get() { return *mRequest; }

 private:
  static std::vector<std::unique_ptr<ResolveArgs>>& spareRequests() {
    // One list per thread, so simulations running on different threads share no requests and need
    // no lock here.
    thread_local std::vector<std::unique_ptr<ResolveArgs>> spare;
    return spare;
  }
  std::unique_ptr<ResolveArgs> mRequest;
};
}  // namespace

void BattleLogic::resolveQueueInSimulation() {
  // A card queued while another resolves (a summoned unit's cast) waits for it, as in
  // real play, instead of resolving in the middle of the other card's actions.
  if (mDrainingQueue) return;
  // A nested call returns at once and leaves its card in the queue; the outermost loop tests the
  // queue again after each card and picks it up.
  mDrainingQueue = true;
  while (!mResolveQueue.empty() && !isGameOver()) checkResolveTask();
  mDrainingQueue = false;
}

// Returns false only if the queue was empty on entry. Live play resolves one card per call, while
// a simulation carries on until the queue is empty or the game is over.
bool BattleLogic::checkResolveTask() {
  if (mResolveQueue.empty()) return false;
  do {
    SkillCard* card = mResolveQueue.front();
    // Taken off before it resolves, so a card that insertNextResolveCard puts in front meanwhile
    // is the next one to run.
    mResolveQueue.pop_front();
    runAdhocTasks(card, true);
    card->setLocation(CardLocation::Used);
    // mNextResolveNum is the first number free after this card. If a card resolves as 5 and
    // nothing else takes a number, the next card is 6. If its owner is poisoned, the poison step
    // takes 6, postResolve returns true and the next card is 7.
    mNextResolveNum = mResolveSeqNum + 1;
    resolveCard(mResolveSeqNum, card, !getSimulationEnabled());
    mResolveSeqNum = mNextResolveNum;
    if (postResolve(card->getOwner(), card)) {
      mResolveSeqNum = mNextResolveNum;
      ++mNextResolveNum;
    }
    checkGameOver();
    if (!isGameOver()) runAdhocTasks(card, false);
    if (!getSimulationEnabled()) return true;
  } while (!mResolveQueue.empty() && !isGameOver());
  return true;
}

// Returns the last step that runSkill produced, or null when the card was skipped or stopped. It
// calls itself for counter cards, so everything kept per card must be local.
BattleStep* BattleLogic::resolveCard(int resolveNum, SkillCard* card, bool live) {
  BLOG("[Battle][%6.2f] Resolving Card with Resolve-Num(%02d): %s", mElapsed, resolveNum, card->toString().c_str());
  BattleHero* owner = card->getOwner();
  auto stopEarly = [card]() -> BattleStep* {
    if (card->getLocation() != CardLocation::AutoCast) card->setLocation(0);
    return nullptr;
  };
  // A missing owner counts as down, while a dead one may go on during its last-breath counter. The
  // test is repeated before each run, because counters in the previous run can kill the owner.
  auto ownerDown = [owner] { return !owner || (owner->isDead() && !owner->getLastBreathCountering()); };
  if (ownerDown()) {
    BLOG("  Skipped! Card-owner %s is down! ", owner ? owner->toString().c_str() : "-");
    return stopEarly();
  }
  if (card->isDisabled()) {
    BLOG("  Skipped! %s is disabled! ", card->toString().c_str());
    return stopEarly();
  }
  card->preResolveCard();
  PooledRequest pooled;
  ResolveArgs& request = pooled.get();
  // Filled only by groups with getUniqueTarget, but applied to the actions of all later groups
  // too, since it belongs to the card.
  std::vector<BattleHero*> uniqueExcluded;
  BattleStep* lastStep = nullptr;
  // Counts on across groups: if the first group loops twice it uses 0 and 1, and the second group
  // starts at 2.
  int loopIndex = 0;
  for (CardActionGroup* group : card->getCardDef()->getActionGroups()) {
    int loops = group->getLoop();
    int extraLoops = 0;
    for (int loop = 0; loop < loops; ++loop, ++loopIndex) {
      for (CardAction* action : group->getActions()) {
        int runs = 1;
        int extraRepeats = 0;
        for (int run = 0; run < runs; ++run) {
          if (ownerDown()) {
            BLOG("  Resolve card stopped! Card owner %s is down! ", owner->toString().c_str());
            return stopEarly();
          }
          // An interrupted owner may finish only the card named by one of its Counter statuses,
          // with parameter 0 equal to 1 and parameter 2 equal to this card's id.
          if (owner->hasStatus(StatusEffectType::Interrupted)) {
            bool mayGoOn = false;
            for (StatusEffectInstance* status : owner->getStatusEffects())
              if (status->getType() == StatusEffectType::Counter && status->getParamInt(0) == 1 &&
                  status->getParamInt(2) == card->getCardId())
                mayGoOn = true;
            if (!mayGoOn) {
              BLOG("  Resolve card stopped! %s is being interrupted!", owner->toString().c_str());
              return stopEarly();
            }
          }
          // Unique-target exclusions last for the card; other ignores (several
          // target passes) stay within one action.
          request.init(action, card, true);
          request.ignored = uniqueExcluded;
          TargetingLogic::resolve(request);
          BattlePlayer* opponent = getAlternatePlayer(mActivePlayer);
          // An empty selection alone does not skip the action; runSkill is still called with no
          // targets as long as the opponent has a living unit.
          if (request.selected.empty() && (!opponent || !opponent->hasAliveHeroOrVardin())) continue;
          RunSkillResult result = card->runSkill(resolveNum, loopIndex, action, request.selected, live);
          if (result.step) lastStep = result.step;
          // The bound covers the whole group: one defined with 2 loops can reach 18. extraRepeats
          // starts again at 0 for each action in each loop.
          if (result.extraLoop && extraLoops < kMaxExtraRuns) {
            ++loops;
            ++extraLoops;
          }
          if (result.extraRepeat && extraRepeats < kMaxExtraRuns) {
            ++runs;
            ++extraRepeats;
          }
          if (group->getUniqueTarget())
            for (BattleHero* unit : request.selected)
              if (std::find(uniqueExcluded.begin(), uniqueExcluded.end(), unit) == uniqueExcluded.end())
                uniqueExcluded.push_back(unit);
          // Counter cards take precedence: the direct damage of counter statuses is dealt only
          // when the run brought up no counter card.
          if (result.counterCards.empty()) {
            for (StatusEffectInstance* counter : result.counterStatuses) {
              if (counter->getParamInt(1) != 0) continue;
              const auto type = static_cast<DamageType>(counter->getParamInt(3));
              // The damage is dealt even when there is no step to show it in; the impact below
              // only records it.
              const ImpactResult hit = owner->takeDamage(counter->getParamInt(2), type);
              if (result.step) {
                BattleImpact* impact =
                    result.step->addDirectImpact(action, nullptr, owner, static_cast<int>(type), hit.dealt);
                impact->counterDamage = true;
              }
            }
          } else {
            for (SkillCard* counterCard : result.counterCards) {
              // The number is taken before the depth test, so a counter card skipped for depth
              // still uses one up.
              const int num = popNextResolveNum();
              BLOG("[Battle] Resolve Counter card %s with SEQ(%d)", counterCard->toString().c_str(), num);
              // The first card runs at depth 0, so four counters can nest inside it and a fifth is
              // skipped.
              if (mCounterDepth >= kMaxCounterDepth) {
                BLOG("[Battle] Counter chain too deep; %s skipped.", counterCard->toString().c_str());
                continue;
              }
              ++mCounterDepth;
              BattleStep* counterStep = resolveCard(num, counterCard, live);
              --mCounterDepth;
              if (counterStep) {
                counterStep->setManualTrigger(true);
                // The counter's step hangs on the last impact of the step that provoked it. A
                // counter that stopped early returned null and leaves nothing to attach.
                if (result.step && !result.step->getImpacts().empty())
                  result.step->getImpacts().back()->getCounterSteps().push_back(counterStep);
              }
            }
          }
          if (isGameOver()) break;
        }
      }
    }
  }
  // Reached only by cards that ran to their end. A counter card is listed before the card that
  // provoked it, since its call finishes first.
  mResolvedCards.push_back(card);
  if (card->getLocation() != CardLocation::AutoCast) card->setLocation(0);
  return lastStep;
}

// Deals the owner's poison, then lets living totems of both sides react. Returns true only if
// poison took a resolve number, which tells checkResolveTask to move past it.
bool BattleLogic::postResolve(BattleHero* hero, SkillCard* card) {
  BattlePlayer* opponent = getAlternatePlayer(mActivePlayer);
  if (!hero || hero->isDead() || !opponent || !opponent->hasAliveHeroOrVardin()) return false;
  bool poisoned = false;
  if (StatusEffectInstance* poison = hero->findStatusEffect(StatusEffectType::Poisoned)) {
    const ImpactResult hit = hero->takeDamage(poison->getParamInt(0), DamageType::Poison);
    if (!getSimulationEnabled()) {
      BattleStep* step = BattleStep::create(0);
      step->setResolveSeq(mResolveSeqNum);
      BattleImpact* impact =
          step->addDirectImpact(nullptr, hero, hero, static_cast<int>(DamageType::Poison), hit.dealt);
      impact->barrier = hit.barrierAbsorbed;
      BattleRecorder::Singleton().add(step);
    }
    // Advanced in simulations too, where no step is recorded, so the numbering does not depend on
    // the mode.
    ++mNextResolveNum;
    poisoned = true;
  }
  auto isTotem = [](const BattleHero* unit) { return unit->getUnitType() == UnitType::Totem; };
  for (BattlePlayer* player : mPlayers) {
    const std::vector<BattleHero*>& units = player->getHeroArray();
    if (std::none_of(units.begin(), units.end(), isTotem)) continue;  // most sides have none
    // Walks a copy because a skill may change the side's units. Life is tested at each unit's
    // turn, so a totem killed by an earlier skill does not react.
    for (BattleHero* unit : SmallCopy<BattleHero*>(units))
      if (!unit->isDead() && isTotem(unit))
        for (const auto& skill : unit->getPassiveSkills()) skill->onPostResolveCard(hero, card);
  }
  return poisoned;
}

void BattleLogic::postDirectImpact(BattleHero* /*source*/, BattleHero* target, const CardDirectAction* /*action*/,
                                   DamageType type, const ImpactResult& result) {
  if (!target || !isHitDamage(type)) return;
  auto grant = [&](StatusEffectType status, int turns, const std::string& param) {
    target->takeStatusEffect(status, turns, {param}, popResolveStep());
    if (!getSimulationEnabled()) {
      BattleStep* step = BattleStep::create(0);
      step->setResolveSeq(mResolveSeqNum);
      step->addStatusImpact(nullptr, target, static_cast<int>(status), parseDecimal(param));
      BattleRecorder::Singleton().add(step);
    }
    // Each grant uses up a number, recorded or not.
    popNextResolveNum();
  };
  // A copy: granting a status may change the list being read.
  for (StatusEffectInstance* status : SmallCopy<StatusEffectInstance*>(target->getStatusEffects())) {
    switch (status->getType()) {
      case StatusEffectType::ArmorOnHit:
        grant(StatusEffectType::Armored, 1, status->getParam(0));
        break;
      case StatusEffectType::HasteOnHit:
        grant(StatusEffectType::Haste, 2, status->getParam(0));
        break;
      case StatusEffectType::BarrierOnHeavyHit:
        // The threshold must be exceeded: with parameter 1 at 100, a hit that dealt 100 grants
        // nothing and one that dealt 101 grants the barrier.
        if (result.dealt > status->getParamInt(1)) grant(StatusEffectType::Barrier, 999, status->getParam(0));
        break;
      default:
        break;
    }
  }
}

void BattleLogic::runAdhocTasks(SkillCard* card, bool before) {
  for (std::size_t i = 0; i < mAdhocTasks.size();) {
    // Copied, because the erase below would leave a reference dangling.
    const BattleAdhocTask task = mAdhocTasks[i];
    if ((before ? task.before : task.after) != card) {
      ++i;
      continue;
    }
    // Erased before it runs, so the task cannot be found again while it is being handled. The
    // index stays put, as the next task has moved into this slot.
    mAdhocTasks.erase(mAdhocTasks.begin() + static_cast<long>(i));
    if (task.kind == BattleAdhocTask::kUnSummon && task.target) runUnSummon(task.target);
  }
}

void BattleLogic::runUnSummon(BattleHero* target) {
  BLOG("[Battle] handle un-summon task! (target=%s )", target->toString().c_str());
  target->takeDamage(999, DamageType::True);
  removeDeadUnitsHandCards();
  if (!getSimulationEnabled()) {
    BattleStep* step = BattleStep::create(0);
    step->setResolveSeq(mResolveSeqNum);
    step->createImpact(nullptr)->setUnSummonTarget(target);
    BattleRecorder::Singleton().add(step);
    // Moves on so that what follows does not share the un-summon step's number: a task run before
    // a card at 7 takes 7, and the card resolves as 8.
    ++mResolveSeqNum;
  }
}

void BattleLogic::insertNextResolveCard(SkillCard* card) {
  mResolveQueue.push_front(card);
  card->updateAttributes();
  // The stats are evaluated here only if the card is alone in the queue, with no other due to
  // resolve between now and its turn.
  if (mResolveQueue.size() == 1) card->evaluateStat();
}
