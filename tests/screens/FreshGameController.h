#pragma once
// Shared by the screens' tests: the game controller and the player model live as long as the
// process, while every test makes an application of its own. Each test starts them as a fresh
// process has them, whatever the test before it left: the controller hears the new
// application's frames (it signed up with the first one only) and no screen of an earlier test, its backend client
// reads this test's settings (it read the first test's only), its modes and tutorial progress are back at their start,
// the player model is empty, the content definitions are loaded, and the store's products and the server's parameters
// are gone, and the frame loop polls the network and sends the backend client's retries again
// (the test driver's reset of the loop dropped both updates, which the first test scheduled).
// Call it once the test's backend settings are stored.

#include "engine/core/FrameLoop.h"
#include "engine/network/HttpClient.h"
#include "framework/app/cApplication.h"
#include "game/GameLogic.h"
#include "game/GameLogicActions.h"
#include "game/backend/cBackend.h"
#include "game/config/NewGameConfig.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

namespace screens_test {

inline void freshGameController() {
  cBackend* backend = cBackend::sharedBackend();
  backend->init();
  engine::FrameLoop* loop = engine::FrameLoop::getInstance();
  engine::HttpClient::getInstance().serviceFrom(*loop);
  loop->getScheduler().scheduleUpdate([backend](float) { backend->updateRequests(); }, backend, 0, false);
  GameLogic* logic = GameLogic::Singleton();
  // Screens of the test before may still listen for its events (a loading screen cut off by
  // the end of its test would walk this test's start-up chain a second time).
  logic->removeAllEvents();
  // An action whose reply an earlier test never saw would refuse this test's request of it.
  for (const GameLogicAction& action : game_logic_actions::all())
    if (!action.name.empty()) logic->endAction(action.name);
  cApplication::sharedApplication()->addEvent(kAppEventFrame, logic, event_handler(GameLogic::update), true);
  logic->offlineMode = false;
  logic->tutorialMode = false;
  logic->friendBattleWin = true;
  logic->dailyChallengePopupShown = false;
  logic->setTutorialStep(0);
  logic->setTutorialTriggerStepAll(0);
  logic->resetData();
  // The player's reset keeps who is signed in (the next login fills it): a fresh process has
  // no one, and no games-service account linked.
  cGamePlayer* player = cGamePlayer::singleton();
  player->setUsername("");
  player->setLoginSession("");
  player->setPlayerId(0);
  player->setGameCenterId("");
  // Nor the day's challenges, and the challenge popup has not opened by itself yet.
  player->setPlayerChallenges({});
  player->setPlayerChallengeExpiryDateTime(cDateTime());
  logic->setDailyChallengePopupAutoShown(false);
  // The players an earlier test met stay known (the controller keeps them for the process):
  // none is a friend, queried, in a room or inviting any more.
  for (cOtherPlayer* other : logic->getKnownPlayers()) {
    other->setStatus(0);
    other->setHasInvitation(false);
    other->setGameRoomName("");
    other->setRelationship(cOtherPlayer::Relationship::None);
  }
  // Its store products point into the application of the test that asked for them: the
  // definitions' reload drops them with the rest.
  logic->loadDefinitionFiles();
  NewGameConfig::Singleton()->setParams(nullptr);
}

}  // namespace screens_test
