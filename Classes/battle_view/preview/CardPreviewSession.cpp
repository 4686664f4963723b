/*
 * Runs a card on the live rules and takes it back: begin saves a snapshot, turns on preview and
 * simulation and selects the card, and end loads the snapshot. predict wraps one such pair around
 * reading HP, and the destructor ends a session left open.
 */
#include "battle_view/preview/CardPreviewSession.h"

#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "model/CardDef.h"

bool rulesSettled(const BattleLogic& logic) { return logic.getTasks().empty() && logic.getResolveQueue().empty(); }

bool CardPreviewSession::begin(SkillCard* card) {
  if (mActive || !card || !rulesSettled(mLogic)) return false;
  BattleLogic::MoveLock lock(mLogic);
  mLogic.saveSnapShot(kSnapshotName);
  mLogic.setPreviewEnabled(true);
  mLogic.setSimulationEnabled(true);
  mActive = true;
  mSimulated = card->getCardDef() && card->getCardDef()->getCanPreview();
  if (mSimulated) mLogic.selectCard(card);
  return mSimulated;
}

void CardPreviewSession::end() {
  // Makes a second call harmless; predict relies on it, as the destructor calls end again.
  if (!mActive) return;
  BattleLogic::MoveLock lock(mLogic);
  mLogic.loadSnapShot(kSnapshotName);
  mLogic.setSimulationEnabled(false);
  mLogic.setPreviewEnabled(false);
  mActive = false;
  mSimulated = false;
}

std::vector<PreviewUnit> CardPreviewSession::predict(BattleLogic& logic, SkillCard* card) {
  std::vector<PreviewUnit> units;
  // HP is read before begin changes it; units the card itself brings are not in this list.
  for (BattlePlayer* player : logic.getPlayers())
    for (BattleHero* unit : player->getHeroArray()) units.push_back({unit, unit->getHP(), unit->getHP(), false});
  CardPreviewSession session(logic);
  if (!rulesSettled(logic)) return {};
  const bool simulated = session.begin(card);
  const int turn = logic.getCurrentTurn();
  std::vector<PreviewUnit> shown;
  for (PreviewUnit& entry : units) {
    entry.hpAfter = entry.unit->getHP();
    entry.simulated = simulated;
    // A hero already down before the card is kept by its death turn alone.
    const bool diedNow = entry.unit->isUnitType(UnitType::Hero) && entry.unit->getDeathTurn() == turn;
    if (!entry.unit->isDead() || entry.hpBefore > 0 || diedNow) shown.push_back(entry);
  }
  session.end();
  return shown;
}
