#include "battle_view/preview/CardPreviewSession.h"

#include "battle/cards/SkillCard.h"
#include "battle/rules/BattleLogic.h"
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
    if (!mActive) return;
    BattleLogic::MoveLock lock(mLogic);
    mLogic.loadSnapShot(kSnapshotName);
    mLogic.setSimulationEnabled(false);
    mLogic.setPreviewEnabled(false);
    mActive = false;
    mSimulated = false;
}
