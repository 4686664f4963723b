// Dragging a held hand card upward previews the battle after it: the rules compute it on
// a snapshot, the stage shows each unit's predicted HP, and the lift puts the battle back.
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/preview/CardPreviewGate.h"
#include "battle_view/preview/CardPreviewSession.h"
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/HeroWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/input/Touch.h"
#include "model/CardDef.h"
#include <algorithm>

void cBattleScene::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    cSceneBase::onTouchMoved(touch, event);
    if (!mLogic || mReleased || mTouchBlocked || !mTouchedCard || mPreviewing || !mDetailShown) return;
    if (touch->getLocation().y - touch->getStartLocation().y <= tunable("PREVIEW_DRAG_DIST")) return;
    if (!canDoCardPreview(mTouchedCard->getCard())) return;
    hideCardDetail();
    mDetailThisTouch = true;
    beginCardPreview(mTouchedCard);
}

bool cBattleScene::canDoCardPreview(SkillCard* card) {
    PreviewConditions conditions;
    if (mTutorial) {
        std::vector<SkillCard*> targets;
        mTutorial->script().getPreviewTargets(targets);
        conditions.tutorialRefusesCard = !targets.empty() && std::find(targets.begin(), targets.end(), card) == targets.end();
    }
    conditions.previewAllowed = mViewState == BattleSceneState::UseCardReady || mViewState == BattleSceneState::EndTurnReady;
    conditions.turnEnded = mViewState == BattleSceneState::TurnEnded;
    conditions.stepsWaiting = BattleRecorder::Singleton().available() || !rulesSettled(*mLogic);
    conditions.cardInHand = card->getLocation() == CardLocation::Hand;
    conditions.gameEnded = mLogic->isGameOver() || mQuitting;
    conditions.ownCard = card->getOwner() && card->getOwner()->getOwner() == mOwnPlayer;
    conditions.ownTurn = mLogic->getActivePlayer() == mOwnPlayer;
    conditions.cardsFlying = !mFlyingCards.empty();
    conditions.heroesAnimating = !mActingWidgets.empty();
    conditions.projectilesFlying = !mProjectiles.empty();
    const std::string refusal = previewRefusal(conditions);
    if (!refusal.empty()) engine::log("%s", refusal.c_str());
    return refusal.empty();
}

void cBattleScene::beginCardPreview(SkillCardWidget* widget) {
    SkillCard* card = widget->getCard();
    // Read before the session begins: predict leaves the battle as it was.
    const std::vector<PreviewUnit> units = CardPreviewSession::predict(*mLogic, card);
    mPreview = std::make_unique<CardPreviewSession>(*mLogic);
    mPreview->begin(card);
    mPreviewing = true;
    mEndTurnPressedBeforePreview = mEndTurnPressed;
    mEndTurnPressed = true;  // taps wait for the preview to end
    widget->removeChildByName("tutorial-arrow");
    engine::log("%s PREVEIW %s", mOwnPlayer->toString().c_str(), card->getCardDef() ? card->getCardDef()->getName().c_str() : "");
    engine::Node* layer = tryGetNode("preview-layer");
    if (layer) {
        layer->removeAllChildren();
        for (const PreviewUnit& unit : units) {
            HeroWidget* shown = findHeroWidget(unit.unit);
            if (!shown) continue;
            auto* hp = engine::Label::createWithSystemFont(unit.simulated ? std::to_string(unit.hpAfter) : "?", "", 30);
            hp->setName("preview-hp");
            hp->setTextColor(unit.hpAfter < unit.hpBefore ? engine::Color4B(255, 70, 60, 255) : engine::Color4B(120, 255, 120, 255));
            hp->setPosition(layer->convertToNodeSpace(shown->convertToWorldSpace({0, 160})));
            layer->addChild(hp);
        }
    }
    for (const char* name : {"preview-ui-layer", "preview-layer", "bgDarkenForPreview"}) setNodeVisible(name, true);
    if (mTutorial) mTutorial->dialog().onPreviewBegin();
}

void cBattleScene::endCardPreview() {
    if (!mPreviewing) return;
    mPreview.reset();  // puts the battle back
    mPreviewing = false;
    mEndTurnPressed = mEndTurnPressedBeforePreview;
    if (engine::Node* layer = tryGetNode("preview-layer")) layer->removeAllChildren();
    for (const char* name : {"preview-ui-layer", "preview-layer", "bgDarkenForPreview"}) setNodeVisible(name, false);
    if (mTutorial) {
        mTutorial->dialog().onPreviewEnd();
        mTutorial->onDetailOrPreviewClosed(static_cast<int>(DialogCloseCondition::Preview));
    }
}
