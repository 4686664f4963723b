// Units joining and leaving the field: summons, transforms, revives, deaths, the
// automatic casts of summoned units and the revive check at the end of a turn.

#include <algorithm>

#include "battle/cards/PassiveSkill.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLog.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/SmallCopy.h"
#include "battle/units/StatusEffect.h"
#include "model/HeroDefInventory.h"

namespace {
// Definition summoned in place of a fallen unit whose revive is pending. If the inventory has no
// such entry, summonUnit returns nullptr and the unit goes down without a corpse.
constexpr int kCorpseDefinitionId = 9999;

// Kinds for which summonUnit clears an older unit of the same type and row. Heroes and corpses are
// left out, so several of them can share a row.
bool isSummonKind(UnitType type) { return type != UnitType::Hero && type != UnitType::Corpse; }
}  // namespace

// Puts a new unit on the field for args.owner, or for the active player if none is given. The
// automatic cards run before the return, so the field may have changed again when the caller gets
// the unit. An unknown definition or a missing owner gives nullptr and changes nothing.
BattleHero* BattleLogic::summonUnit(const SummonUnitArgs& args) {
  const HeroDef* definition = HeroDefInventory::Singleton()->find(args.unitId);
  BattlePlayer* owner = args.owner ? args.owner : mActivePlayer;
  if (!definition || !owner) {
    BLOG("[Battle] Error: cannot summon unit %d.", args.unitId);
    return nullptr;
  }
  // Row 0 asks for the definition's own row, and whatever then lies outside 1 to 3 becomes 2. So 0
  // with a definition at row 3 gives 3, while 5 gives 2.
  int row = args.row == 0 ? definition->getHeroPosition() : args.row;
  if (row < 1 || row > 3) row = 2;
  if (isSummonKind(definition->getUnitType())) {
    // The loop runs over a copy because taking a unit down may change the side's array.
    for (BattleHero* old : SmallCopy<BattleHero*>(owner->getHeroArray())) {
      if (old->isDead() || old->getUnitType() != definition->getUnitType()) continue;
      if (old->getHeroDef()->getHeroPosition() != row) continue;
      BLOG("SUMMON kill old unit: %s", old->toString().c_str());
      old->killBySystem();
      old->onUnitDown(false);
    }
  }
  std::vector<int> copies;
  if (definition->getUnitType() == UnitType::Hero) copies.assign(kHeroCardSlotCount, 1);
  BattleHero* unit = BattleHero::create(definition, owner->popNextHeroId(), copies);
  // Must be set before checkSummonAutoCards below, which compares it with the current turn to
  // decide whether the unit may act yet.
  unit->setBirthTurn(mCurrentTurn);
  unit->setSimulationOnly(getSimulationEnabled());
  if (args.localStandingIndex >= 0) unit->setLocalStandingIndex(args.localStandingIndex);
  unit->setStandingGroup(row);
  owner->addHero(unit);
  if (!getSimulationEnabled()) notify([&](BattleEventListener* l) { l->onSummonUnit(owner, unit); });
  checkSummonAutoCards(static_cast<int>(UseCardMoment::OnSummon), unit);
  return unit;
}

// Replaces a unit by a new one built without card copies. Unlike summonUnit it clears no row and
// casts no automatic cards.
BattleHero* BattleLogic::transformUnit(BattleHero* unit, int definitionId) {
  const HeroDef* definition = HeroDefInventory::Singleton()->find(definitionId);
  // The unit's own side gets the new form (a counter card may transform during the
  // other side's turn).
  BattlePlayer* owner = unit ? unit->getOwner() : nullptr;
  // Tested before anything is killed, so a failed lookup leaves the original unit standing.
  if (!definition || !owner) return nullptr;
  BattleHero* newUnit = BattleHero::create(definition, owner->popNextHeroId(), {});
  newUnit->setBirthTurn(mCurrentTurn);
  newUnit->setSimulationOnly(getSimulationEnabled());
  BLOG("Transform remove original unit: %s", unit->toString().c_str());
  unit->killBySystem();
  unit->onUnitDown(false);
  owner->addHero(newUnit);
  if (!getSimulationEnabled())
    notify([&](BattleEventListener* l) { l->onTransformUnit(mActivePlayer, unit, newUnit); });
  return newUnit;
}

// Trades a corpse for the unit it stands for, at full hit points. A corpse that holds no unit is
// still removed, but the result is nullptr.
BattleHero* BattleLogic::reviveUnit(BattleHero* corpse) {
  BattleHero* dead = corpse ? corpse->getUserData() : nullptr;
  if (!corpse) return nullptr;
  corpse->killBySystem();
  corpse->onUnitDown(false);
  if (!dead) return nullptr;
  // Lifts the mark that onUnitDown put on hand cards. All of the unit's cards are cleared,
  // wherever they are now.
  for (SkillCard* card : dead->getSkillCards()) card->setRevivePending(false);
  dead->revive(dead->getMaxHP());
  return dead;
}

void BattleLogic::onUnitDown(BattleHero* unit) {
  BattlePlayer* owner = unit->getOwner();
  // A corpse takes the fallen unit's place and row only while the battle goes on. The unit's hand
  // cards are marked as waiting for the revive.
  if (unit->getRevivePending() && !isGameOver() && owner) {
    for (SkillCard* card : owner->getHandCards())
      if (card->getOwner() == unit) card->setRevivePending(true);
    SummonUnitArgs args;
    args.unitId = kCorpseDefinitionId;
    args.localStandingIndex = unit->getLocalStandingIndex();
    args.row = unit->getStandingGroup();
    args.owner = owner;
    // This link is what reviveUnit and getCorpseForUnit read to get from the corpse back to the
    // unit.
    if (BattleHero* corpse = summonUnit(args)) corpse->setUserData(unit);
  }
  // Corpses don't count. A hero that falls, is revived and falls again adds 2, and the removal of
  // its corpse in between adds nothing.
  if (!unit->isUnitType(UnitType::Corpse)) ++mTotalUnitDown;
  for (BattlePlayer* player : mPlayers)
    for (BattleHero* other : SmallCopy<BattleHero*>(player->getHeroArray()))
      if (!other->isDead() && other->isUnitType(UnitType::Totem))
        for (const auto& skill : other->getPassiveSkills()) skill->onUnitDown(unit);
  if (owner && wantsLog())
    log(owner->toString() + " UNIT DOWN=" + unit->toString() + "   /// " +
        std::to_string(owner->countHeroAlive(UnitType::Hero)) + " Vardin(s) remains");
  notify([unit](BattleEventListener* l) { l->onUnitDown(unit); });
}

// With a unit given, only that one is tried, whatever its kind. Otherwise the active player's
// summoned units take their turn.
void BattleLogic::checkSummonAutoCards(int moment, BattleHero* only) {
  if (only) {
    useSummonAutoCards(moment, only);
  } else if (mActivePlayer) {
    // The side's summoned units as they stand now (the cards may summon or remove some).
    for (BattleHero* unit : SmallCopy<BattleHero*>(mActivePlayer->getHeroArray()))
      if (BattlePlayer::isSummoned(*unit)) useSummonAutoCards(moment, unit);
  }
}

void BattleLogic::useSummonAutoCards(int moment, BattleHero* unit) {
  if (unit->isDead()) return;
  // A unit born in turn 4 stays idle during turn 4 unless its definition lets it act on appearing.
  // From turn 5 this test no longer holds it back.
  if (unit->getBirthTurn() == mCurrentTurn && !unit->getHeroDef()->getActUponAppear()) {
    BLOG("[Battle] %s Auto-Action skipped birth-turn = current turn!", unit->toString().c_str());
    return;
  }
  if (unit->hasStatus(StatusEffectType::Stuned)) {
    BLOG("[Battle] %s Auto-Action skipped due to STUN!", unit->toString().c_str());
    return;
  }
  const bool silenced = unit->hasStatus(StatusEffectType::Silenced);
  // Silence blocks magical and spell cards one by one, whereas a stun above stops the whole unit.
  // The copy keeps the loop valid if a used card changes the deck.
  for (SkillCard* card : SmallCopy<SkillCard*>(unit->getAvailableCardArray())) {
    const SkillType skill = card->getCardDef()->getSkillType();
    if (silenced && (skill == SkillType::Magical || skill == SkillType::Spell)) {
      BLOG("[Battle]%s from Summoned Unit skipped due to silence!", card->toString().c_str());
      continue;
    }
    // The OnSummon moment lets every card through whatever its show time. At other moments the
    // card's show time must match.
    if (static_cast<int>(card->getCardDef()->getShowTime()) == moment ||
        moment == static_cast<int>(UseCardMoment::OnSummon)) {
      card->setLocation(CardLocation::AutoCast);
      useCard(card);
    }
  }
}

// Uses the cards of each standing corpse on both sides. The result counts the corpses handled,
// including one without cards, and not the units that came back.
int BattleLogic::checkRevive() {
  int count = 0;
  for (BattlePlayer* player : mPlayers) {
    for (BattleHero* unit : SmallCopy<BattleHero*>(player->getHeroArray())) {
      // Tested inside the loop because a card used for an earlier corpse may have taken down a
      // later one in the copy.
      if (unit->isDead() || !unit->isUnitType(UnitType::Corpse)) continue;
      for (SkillCard* card : SmallCopy<SkillCard*>(unit->getAvailableCardArray())) {
        card->setLocation(CardLocation::AutoCast);
        useCard(card);
      }
      ++count;
    }
  }
  return count;
}

// Dead corpses are passed over, so one left from an earlier fall of the same unit is not returned.
BattleHero* BattleLogic::getCorpseForUnit(const BattleHero* unit) const {
  for (BattlePlayer* player : mPlayers)
    for (BattleHero* other : player->getHeroArray())
      if (!other->isDead() && other->isUnitType(UnitType::Corpse) && other->getUserData() == unit) return other;
  return nullptr;
}

// Side 0 is the local player, 1 the opponent and 2 both. Without a local player only 2 selects
// anything. The result counts the units added by this call, so with clearFirst false it can be
// smaller than out.size().
int BattleLogic::selectUnits(std::vector<BattleHero*>& out, int side, UnitType type, bool includeDead,
                             bool clearFirst) const {
  if (clearFirst) out.clear();
  std::vector<BattlePlayer*> sides;
  if (mLocalPlayer) {
    if (side == 0 || side == 2) sides.push_back(mLocalPlayer);
    if (side == 1 || side == 2) sides.push_back(getAlternatePlayer(mLocalPlayer));
  } else if (side == 2) {
    sides = mPlayers;
  }
  int count = 0;
  for (BattlePlayer* player : sides) {
    if (!player) continue;
    for (BattleHero* unit : player->getHeroArray()) {
      if (!unit->isUnitType(type) || (unit->isDead() && !includeDead)) continue;
      out.push_back(unit);
      ++count;
    }
  }
  return count;
}

void BattleLogic::notifyUnitTakeDamage(BattleUnit* unit, int dealt, int beforeReductions) {
  notify([=](BattleEventListener* l) { l->onUnitTakeDamage(unit, dealt, beforeReductions); });
}
