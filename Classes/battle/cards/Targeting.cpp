/*
 * Resolves a targeting request in three stages. preprocess turns rules and regions that stand for
 * a row into a concrete row, prepareCandidates gathers and sorts the living units there, and pick
 * appends the units the rule wants to the selected list. resolve repeats the stages for actions
 * that ask for several passes, using the ignored list to keep a unit from being chosen twice. The
 * finished selection is stored in BattleLogic, where a later request with the PreviousTargets rule
 * reads it back, so the order in which requests are resolved matters.
 */
#include "battle/cards/Targeting.h"

#include <algorithm>

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/SmallSort.h"
#include "battle/units/BattleUnit.h"
#include "model/CardAction.h"

// Loads the request from the action's target entry. Without an entry, team becomes -1 and resolve
// ends with no targets; without a card there is no owner.
void ResolveArgs::init(const CardAction* action, SkillCard* card, bool resetIgnored) {
  mAction = action;
  mCard = card;
  mOwner = card ? card->getOwner() : nullptr;
  const CardActionTarget* entry = action ? action->getTarget() : nullptr;
  rule = entry ? static_cast<int>(entry->getRule()) : static_cast<int>(TargetingRule::None);
  team = entry ? static_cast<int>(entry->getTeam()) : -1;
  region = entry ? static_cast<int>(entry->getRegion()) : -1;
  candidates.clear();
  selected.clear();
  // Passing false keeps the units ignored so far, so several actions of one card can avoid hitting
  // the same unit again.
  if (resetIgnored) ignored.clear();
}

// Variant for requests without a card action. Since mAction is null, resolve makes a single pass,
// and the ignored list starts empty.
void ResolveArgs::init(BattleHero* owner, int newRule, int newTeam, int newRegion) {
  mAction = nullptr;
  mCard = nullptr;
  mOwner = owner;
  rule = newRule;
  team = newTeam;
  region = newRegion;
  candidates.clear();
  selected.clear();
  ignored.clear();
}

bool ResolveArgs::isIgnoreTarget(const BattleHero* unit) const {
  return std::find(ignored.begin(), ignored.end(), unit) != ignored.end();
}

// Compares members and not order: {B, A} against a selection of {A, B} counts as unchanged.
bool ResolveArgs::isSelectionDiff(const std::vector<BattleHero*>& list) const {
  if (list.size() != selected.size()) return true;
  for (BattleHero* unit : list)
    if (std::find(selected.begin(), selected.end(), unit) == selected.end()) return true;
  return false;
}

void ResolveArgs::copySelectedToIgnoreList() {
  for (BattleHero* unit : selected)
    if (!isIgnoreTarget(unit)) ignored.push_back(unit);
}

// Appends from back to front, so A, B, C arrive as C, B, A. isIgnoreTarget merely tests
// membership, so neither this order nor a repeated entry changes its answer.
void ResolveArgs::moveSelectedToIgnoreList() {
  for (auto it = selected.rbegin(); it != selected.rend(); ++it) ignored.push_back(*it);
  selected.clear();
}

void ResolveArgs::sortCandidates() {
  const BattleLogic& logic = BattleLogic::Singleton();
  // Ties between the two sides go to the side that started the battle, which both
  // devices of an online match agree on; within a side, the unit index decides.
  stableSortSmall(candidates.begin(), candidates.end(), [&](const BattleHero* a, const BattleHero* b) {
    // Smaller location values come first. pick depends on this: it takes the front of the list as
    // the nearest unit and the back as the farthest.
    if (a->getStandingLocationValue() != b->getStandingLocationValue())
      return a->getStandingLocationValue() < b->getStandingLocationValue();
    const int sa = logic.sideRank(a->getOwner());
    const int sb = logic.sideRank(b->getOwner());
    if (sa != sb) return sa < sb;
    return a->getIndex() < b->getIndex();
  });
}

std::vector<BattleHero*>& TargetingLogic::rememberedTargets() { return BattleLogic::Singleton().rememberedTargets(); }

namespace {

// Counts sides from whose turn it is, while prepareCandidates counts them from the card owner's
// side. Other team values give null, which makes preprocess fail and resolve return 0.
BattlePlayer* targetPlayer(const ResolveArgs& request) {
  BattleLogic& logic = BattleLogic::Singleton();
  if (request.team == 0) return logic.getActivePlayer();
  if (request.team == 1) return logic.getInactivePlayer();
  BLOG("Not supported");
  return nullptr;
}

// The result is used as an index, so it has to lie between 0 and range - 1, and range must be
// above 0. Simulations go through peekInt and live play through getInt.
int randomBelow(int range) {
  BattleLogic& logic = BattleLogic::Singleton();
  return logic.getSimulationEnabled() ? logic.randomPool().peekInt(0, range, 0)
                                      : logic.randomPool().getInt(0, range, 0);
}

// Rows 1..3 of the player that hold at least one alive unit.
bool preprocess(ResolveArgs& request) {
  using Rule = TargetingRule;
  // Takes the first occupied row above r, or else the last occupied one. With rows 1 and 3
  // occupied and r = 1, row 1 is noted, row 2 skipped and row 3 chosen; with just row 1 occupied
  // and r = 2, row 1 remains. The row replaces the region in the request, so later passes stay in
  // it instead of drawing again.
  if (request.region == static_cast<int>(StageRegion::RandomRow)) {
    BattlePlayer* player = targetPlayer(request);
    if (!player) return false;
    const int r = randomBelow(3);
    int chosen = -1;
    for (int row = 1; row <= 3; ++row) {
      if (!player->getRegion(row)->hasAliveHero()) continue;
      chosen = row;
      if (row > r) break;
    }
    request.region = chosen;
  }
  // Becomes rule 0 on the caster's own row. Region 0, used when there is no owner or hero
  // definition, means the whole side.
  if (request.rule == static_cast<int>(Rule::CasterRow)) {
    request.rule = 0;
    const BattleHero* owner = request.getCardOwner();
    request.region = owner && owner->getHeroDef() ? owner->getHeroDef()->getHeroPosition() : 0;
  }
  const int rule = request.rule;
  // Rules 11 and 12 compare the rows' total life, 17 and 18 their number of living units; 11 and
  // 17 want the smallest, 12 and 18 the largest. The comparison is strict, so a tie stays with the
  // lower row: rule 12 on totals 10, 25, 25 picks row 2. The rule then becomes 0, to take everyone
  // in that row.
  if (rule == 11 || rule == 12 || rule == 17 || rule == 18) {
    BattlePlayer* player = targetPlayer(request);
    if (!player) return false;
    int bestRow = 1;
    int bestValue = 0;
    for (int row = 1; row <= 3; ++row) {
      BattleStageRegion* region = player->getRegion(row);
      const int value = (rule == 11 || rule == 12) ? region->getTotalLife() : region->getAliveHeroCount();
      const bool better = row == 1 || ((rule == 11 || rule == 17) ? value < bestValue : value > bestValue);
      if (better) {
        bestRow = row;
        bestValue = value;
      }
    }
    request.region = bestRow;
    request.rule = 0;
  }
  return true;
}

int prepareCandidates(ResolveArgs& request) {
  BattleLogic& logic = BattleLogic::Singleton();
  request.candidates.clear();
  // At most both sides; the rows and unit lists are read in place (this runs for every
  // action of every simulated card).
  BattlePlayer* sides[2] = {nullptr, nullptr};
  std::size_t sideCount = 0;
  BattleHero* owner = request.getCardOwner();
  BattlePlayer* ownerSide = owner ? owner->getOwner() : nullptr;
  // Team 0 is the owner's side, 1 the opposing side and 2 both. With team 0 and no owner the list
  // stays empty.
  if (request.team == 0) {
    if (ownerSide) sides[sideCount++] = ownerSide;
  } else if (request.team == 1) {
    if (BattlePlayer* other = logic.getAlternatePlayer(ownerSide)) sides[sideCount++] = other;
  } else if (request.team == 2) {
    for (BattlePlayer* side : logic.getPlayers())
      if (sideCount < 2) sides[sideCount++] = side;
  }
  if (sideCount > 1 && request.region >= 1 && request.region <= 3)
    BLOG("Specifying group with more than 1 players is not supported.");
  for (std::size_t s = 0; s < sideCount; ++s) {
    BattlePlayer* side = sides[s];
    const std::vector<BattleHero*>* pool = nullptr;
    BattleStageRegion* row = nullptr;
    // Regions 1 and 3 mean the front-most and back-most occupied rows, so they still find units
    // when the outer row is empty. Region 2 is exactly the middle row.
    if (request.region == 1)
      row = side->getRegion_FrontMostOccupied();
    else if (request.region == 3)
      row = side->getRegion_BackMostOccupied();
    else if (request.region == 2)
      row = side->getRegion(2);
    if (request.region >= 1 && request.region <= 3) {
      if (row) pool = &row->getUnits();
    } else {
      pool = &side->getHeroArray();
    }
    if (!pool) continue;
    for (BattleHero* unit : *pool)
      if (!unit->isDead() && !unit->isUnitType(UnitType::Corpse) && !request.isIgnoreTarget(unit))
        request.candidates.push_back(unit);
  }
  // Sorting must come before pick, whose first, last, random and tie-breaking choices all depend
  // on the order.
  request.sortCandidates();
  return static_cast<int>(request.candidates.size());
}

// Needs at least one candidate, as front, back and the random index are invalid on an empty list;
// resolve checks this first. Choices are appended, so those of earlier passes are kept.
void pick(ResolveArgs& request) {
  auto& c = request.candidates;
  auto& out = request.selected;
  BattleHero* owner = request.getCardOwner();
  switch (request.rule) {
    case 0:
      out.insert(out.end(), c.begin(), c.end());
      break;
    case 1:
      out.push_back(c[randomBelow(static_cast<int>(c.size()))]);
      break;
    case 2:
      out.push_back(*std::min_element(c.begin(), c.end(), [](auto* a, auto* b) { return a->getHP() < b->getHP(); }));
      break;
    case 3: {
      BattleHero* best = c.front();
      // The strict comparison keeps the first of equals: HP 4, 9, 9 selects the second unit.
      for (BattleHero* unit : c)
        if (unit->getHP() > best->getHP()) best = unit;
      out.push_back(best);
      break;
    }
    case 4:
      out.push_back(c.front());
      break;
    case 5:
      out.push_back(c.back());
      break;
    case 7:
      for (BattleHero* unit : c)
        if (unit->isUnitType(UnitType::Creature) || unit->isUnitType(UnitType::Trap) ||
            unit->isUnitType(UnitType::Totem))
          out.push_back(unit);
      break;
    case 8:
      // The owner is taken directly and not from the candidates, so the dead and ignored checks
      // are repeated here. The last damage source in rule 15 is handled the same way.
      if (owner && !owner->isDead() && !request.isIgnoreTarget(owner)) {
        BLOG("  Target: Self(%s)", owner->toString().c_str());
        out.push_back(owner);
      }
      break;
    case 10:
      for (BattleHero* unit : c)
        if (unit->isUnitType(UnitType::Creature)) out.push_back(unit);
      break;
    case 13: {
      BattleHero* best = c.front();
      for (BattleHero* unit : c)
        if (unit->getHpMissing() > best->getHpMissing()) best = unit;
      out.push_back(best);
      break;
    }
    case 15: {
      BattleHero* source = owner ? owner->getLastImpactSource() : nullptr;
      if (source && !source->isDead() && !request.isIgnoreTarget(source)) {
        BLOG("  Target: Last damage Source(%s)", source->toString().c_str());
        out.push_back(source);
      }
      break;
    }
    default:
      break;  // 6 spread, 14 none
  }
}

}  // namespace

int TargetingLogic::resolve(ResolveArgs& request) {
  const CardAction* action = request.getAction();
  const int passes = action ? std::max(1, action->getTargetLoop()) : 1;
  // Comes before the check for negative values because this rule needs no team.
  if (request.rule == static_cast<int>(TargetingRule::PreviousTargets)) {
    request.selected = rememberedTargets();
    return static_cast<int>(request.selected.size());
  }
  if (request.rule < 0 || request.team < 0) return 0;
  for (int pass = 0; pass < passes; ++pass) {
    if (!preprocess(request)) return 0;
    if (prepareCandidates(request) == 0) return 0;
    pick(request);
    // Makes the next pass choose someone else: with A, B, C, a random rule and two passes, picking
    // B first leaves A and C for the second draw.
    if (passes > 1) request.copySelectedToIgnoreList();
  }
  // Reached after the last pass only; a request that ends early leaves the previously remembered
  // units in place.
  rememberedTargets() = request.selected;
  return static_cast<int>(request.selected.size());
}

const char* TargetingRule_ToString(int rule) {
  static const char* const kNames[] = {"Any",    "Random", "LeastLife",  "MostLife", "Nearest",
                                       "Farest", "Spread", "SummonType", "Self"};
  // The names cover rules 0 to 8 in numeric order, so the table and this bound must change
  // together. Rule 14, for example, gives "Undefined".
  return rule >= 0 && rule <= 8 ? kNames[rule] : "Undefined";
}
