/*
 * Routes friend battle actions to the online match when one exists, and otherwise to the GameLogic
 * singleton or a failure event. The choice is made afresh on every call, so no match pointer is
 * kept here. Once a room is ready, startBattle reads its starter flag and background, builds the
 * loading layer and hands everything to the application's layer switch.
 */
#include "screens/collection/FriendMatch.h"

#include "battle_view/loading/cBattleLoadingScreen.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "framework/app/cApplication.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/cOnlineGame.h"
#include "model/HeroDef.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace friend_match {

namespace {

GameLogic* logic() { return GameLogic::Singleton(); }
// Null means there is no online game; callers test for it to pick their fallback.
cOnlineMatch* online() { return cOnlineGame::shared() ? &cOnlineGame::shared()->match() : nullptr; }

std::vector<int> heroIds(const std::vector<cHero*>& team) {
  std::vector<int> ids;
  for (const cHero* hero : team)
    if (hero && hero->getHeroDef()) ids.push_back(hero->getHeroDef()->getId());
  return ids;
}

}  // namespace

std::vector<int> currentLeagueTeam() {
  cGamePlayer* me = cGamePlayer::singleton();
  return heroIds(me->getHeroTeam(me->getCurrPvpTeamType()));
}

void invite(int friendId) {
  // The friend's id goes out as a one-element list, whereas join passes the bare id.
  if (cOnlineMatch* match = online())
    match->pvpInviteFriendBattle({friendId});
  else
    logic()->dispatchEvent(GameLogicEvent::PVPFriendBattleFail);
}

void join(int friendId) {
  if (cOnlineMatch* match = online())
    match->pvpJoinFriendBattle(friendId);
  else
    logic()->dispatchEvent(GameLogicEvent::PVPFriendBattleFail);
}

void quit() {
  if (cOnlineMatch* match = online())
    match->quit();
  else
    logic()->quit();
}

bool isStarter() { return online() ? online()->getPVPIsStarter() : logic()->getPVPIsStarter(); }
int backgroundIndex() { return online() ? online()->getPVPBackgroundIndex() : logic()->getPVPBackgroundIndex(); }

// The sources the game installed at start-up name both sides and store the opponent's name.
cLoadingLayer* loadingLayer() {
  return cBattleLoadingScreen::create(static_cast<int>(cGamePlayer::singleton()->getCurrPvpTeamType()),
                                      kOpponentTeamType);
}

// The starter and background are read at the moment of the call, so the room must have settled
// them beforehand.
void startBattle() {
  auto* args = BattleSceneArgs::create(isStarter(), "", "", BattleMode::Friend, false, backgroundIndex());
  args->tutorialIndex = -1;
  cApplication::sharedApplication()->switchLayerTo(kBattleScreenId, args, loadingLayer());
}

}  // namespace friend_match
