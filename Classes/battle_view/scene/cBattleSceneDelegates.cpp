// The rules' notifications and the public operations that other parts of the screen carry out.
#include "battle_view/scene/cBattleScene.h"

#include "battle_view/scene/BattleChat.h"
#include "battle_view/scene/BattleEndRouting.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/scene/BattleStagePlayback.h"
#include "battle_view/scene/BattleTurnFlow.h"
#include "battle_view/scene/BattleTutorialWiring.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"

// Passes the rules' notifications and the screen's public operations on to the helper objects that
// carry them out, and keeps no state here. Card events go to mHand, turn, connection and app-state
// events to mTurnFlow, chat to mChat, leaving and game over to mEndRouting, and unit lookups to
// mStage. The helpers are used without a null check, so they must exist before the rules send
// their first notification and must outlive the last one. The getters at the end read the helpers'
// own members, so a result is as current as the helper itself.
SkillCardWidget* cBattleScene::findCardWidget(const SkillCard* card) const { return mHand->findCardWidget(card); }

void cBattleScene::onDrawCard(BattlePlayer* player, SkillCard* card) { mHand->onDrawCard(player, card); }

void cBattleScene::onPreSelectCard(BattlePlayer* active, SkillCard* card) { mHand->onPreSelectCard(active, card); }

void cBattleScene::onSelectCard(BattlePlayer* active, SkillCard* card) { mHand->onSelectCard(active, card); }

void cBattleScene::onUnselectCard(BattlePlayer* active, SkillCard* card) { mHand->onUnselectCard(active, card); }

void cBattleScene::onUseCardReady(BattlePlayer* active) { mHand->onUseCardReady(active); }

void cBattleScene::onUseCard(BattlePlayer* active, SkillCard* card) { mHand->onUseCard(active, card); }

void cBattleScene::onUseNoCardPenelty(BattlePlayer* active, SkillCard* card) {
  mHand->onUseNoCardPenelty(active, card);
}

// The end-turn and confirm-card buttons reach this through a queued move, not directly from the
// press.
void cBattleScene::confirmEndTurn() { mTurnFlow->confirmEndTurn(); }

void cBattleScene::onChat(BattlePlayer* player, int lineId) { mChat->onChat(player, lineId); }

void cBattleScene::onLeave(BattlePlayer* player) { mEndRouting->onLeave(player); }

void cBattleScene::onGameOver(BattlePlayer* winner) { mEndRouting->onGameOver(winner); }

void cBattleScene::onDisconnceted(BattlePlayer* player) { mTurnFlow->onDisconnceted(player); }

void cBattleScene::onReconnceted(BattlePlayer* player) { mTurnFlow->onReconnceted(player); }

// The engine's event argument is dropped, since the turn flow takes no parameter here.
void cBattleScene::onAppEnterBackground(engine::Ref*) { mTurnFlow->onAppEnterBackground(); }

void cBattleScene::onAppEnterForeground(engine::Ref*) { mTurnFlow->onAppEnterForeground(); }

void cBattleScene::onStartGame() { mTurnFlow->onStartGame(); }

void cBattleScene::onPreTurnBegin() { mTurnFlow->onPreTurnBegin(); }

void cBattleScene::onTurnBegin(BattlePlayer* active) { mTurnFlow->onTurnBegin(active); }

void cBattleScene::onConfirmEndTurn(BattlePlayer* active) { mTurnFlow->onConfirmEndTurn(active); }

void cBattleScene::onTurnEnd(BattlePlayer* active) { mTurnFlow->onTurnEnd(active); }

HeroWidget* cBattleScene::findHeroWidget(const BattleHero* unit) const { return mStage->findHeroWidget(unit); }

int cBattleScene::correctViewModelConsistency() { return mStage->correctViewModelConsistency(); }

bool cBattleScene::isGameOverShown() const { return mEndRouting->mGameOverShown; }
// Hands out the stage's own list by reference, without a copy: a loop over it must not run while
// widgets are added or removed.
const std::vector<engine::RefPtr<HeroWidget>>& cBattleScene::getStageWidgets() const { return mStage->mStageWidgets; }
const std::vector<SkillCardWidget*>& cBattleScene::getHandRow() const { return mHand->mHandRow; }
bool cBattleScene::isEndTurnPressed() const { return mTurnFlow->mEndTurnPressed; }
const BattleTurnTimers& cBattleScene::getTimers() const { return mTurnFlow->mTimers; }
// The pointer stays owned by the wiring and is null when the battle has no tutorial, so test it
// before use.
BattleTutorialDirector* cBattleScene::getTutorial() const { return mTutorialWiring->mTutorial.get(); }
