/*
 * Runs the start-up sequence as a chain of events: a handler marks its log line as done, prints
 * the next one and starts the next request, whose success event calls the next handler. The order
 * is connect, patch files, sign up or log in, player data, unfinished purchases, event hero,
 * realtime connection, then the hub. Two flags, mPatching and mReconnectDue, hand work to the
 * per-frame handler. The offline and tutorial starts load local definitions instead and skip most
 * of the chain.
 */
#include "debug/cTestStartGame.h"

#include "battle_view/animation/AnimationDef.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "framework/app/cApplication.h"
#include "framework/services/cGameServices.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/cGamePlayer.h"

namespace {

constexpr const char* kTestName = "Test Account";
GameLogic* logic() { return GameLogic::Singleton(); }
// Resolves a relative name through the engine's file lookup, so search paths decide which copy is
// loaded.
std::string path(const char* file) { return engine::FileUtils::getInstance()->fullPathForFilename(file); }
void toHub() { cApplication::sharedApplication()->switchLayerTo(1); }

}  // namespace

void cTestStartGame::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  setUp("Main Menu", false, 0);
  createTestBtn("Connect", &cTestStartGame::onClickBtnConnectToParse);
  createTestBtn("Debug: No Server", &cTestStartGame::onClickBtnDebug);
  createTestBtn("Tutorial", &cTestStartGame::onClickBtnTutorial);
  using namespace GameLogicEvent;
  // Listeners are in place before a button can start the chain. Only the realtime connection has a
  // failure handler here; for the other steps, the yellow line stays last until the success event
  // arrives.
  logic()->addEvent(ConnectParseSuccess, this, event_handler(cTestStartGame::onConnected), true);
  logic()->addEvent(PatchResourceFileSuccess, this, event_handler(cTestStartGame::onPatched), true);
  logic()->addEvent(SignUpSuccess, this, event_handler(cTestStartGame::onSignedUp), true);
  logic()->addEvent(LoginSuccess, this, event_handler(cTestStartGame::onLoggedIn), true);
  logic()->addEvent(RequestPlayerDataSuccess, this, event_handler(cTestStartGame::onPlayerData), true);
  logic()->addEvent(ProceedIncompletedIAPItemSuccess, this, event_handler(cTestStartGame::onReceiptsDone), true);
  logic()->addEvent(RequestDrawEventHeroSuccess, this, event_handler(cTestStartGame::onEventHero), true);
  logic()->addEvent(kGameEventPhotonConnected, this, event_handler(cTestStartGame::onConnectPhotonSuccess), true);
  logic()->addEvent(kGameEventPhotonConnectFail, this, event_handler(cTestStartGame::onConnectPhotonFail), true);
  cApplication::sharedApplication()->addEvent(kAppEventFrame, this, event_handler(cTestStartGame::onFrame), true);
}

void cTestStartGame::onFrame(engine::Ref*) {
  if (mReconnectDue) {
    // Cleared before the call: a connect that fails at once sets the flag again from
    // onConnectPhotonFail, and clearing it afterwards would lose that retry.
    mReconnectDue = false;
    cGameServices::shared()->connectToPhoton();
  }
  if (mPatching) {
    // Rewrites the last log line, so nothing else may be logged while mPatching is set. The cast
    // cuts off the fraction: progress 0.579 shows as 57%.
    editLastLog(engine::stringFormat("Patching files...%d%%",
                                     static_cast<int>(logic()->getResourceFilesPatchingProgress() * 100)),
                kYellow);
  }
}

void cTestStartGame::onClickBtnConnectToParse(cButton*) {
  // The second argument means hidden. Indexes follow the creation order in onInit: 0 is Connect
  // and 1 is the offline start.
  setTestBtn(0, true);
  setTestBtn(1, true);
  printLog("Connecting to parse server...", kYellow);
  logic()->connectToParse();
}

void cTestStartGame::onConnected(engine::Ref*) {
  editLastLog("Connecting to parse server...Success!", kGreen);
  // The tutorial loaded its definitions and player locally, so it goes to the hub without patching
  // or logging in.
  if (logic()->tutorialMode) {
    toHub();
    return;
  }
  printLog("Patching files...", kYellow);
  // Set after the line above is printed, because onFrame overwrites whichever line is last.
  mPatching = true;
  logic()->patchResourceFiles();
}

void cTestStartGame::onPatched(engine::Ref*) {
  // Cleared first, so onFrame cannot replace the final text with a percentage.
  mPatching = false;
  editLastLog("Patching files...100%!", kGreen);
  if (logic()->needSignUp()) {
    printLog(engine::stringFormat("Signing up with name \"%s\"...", kTestName), kYellow);
    logic()->signUp(kTestName, "");
  } else {
    printLog(engine::stringFormat("Logging in with name \"%s\"...", kTestName), kYellow);
    logic()->login();
  }
}

void cTestStartGame::onSignedUp(engine::Ref*) {
  editLastLog(engine::stringFormat("Signing up with name \"%s\"...Success!", kTestName), kGreen);
  requestPlayerData();
}

void cTestStartGame::onLoggedIn(engine::Ref*) {
  editLastLog(engine::stringFormat("Logging in with name \"%s\"...Success!", kTestName), kGreen);
  requestPlayerData();
}

// Both the sign-up and the login path join here.
void cTestStartGame::requestPlayerData() {
  printLog("Requesting player data...", kYellow);
  logic()->requestPlayerData();
}

void cTestStartGame::onPlayerData(engine::Ref*) {
  editLastLog("Requesting player data...Success!", kGreen);
  printLog("Processing the incompleted IAP Items...", kYellow);
  logic()->proceedIncompletedIAPItem();
}

void cTestStartGame::onReceiptsDone(engine::Ref*) {
  editLastLog("Processing the incompleted IAP Items...Success!", kGreen);
  printLog("Request draw event hero...", kYellow);
  logic()->requestDrawEventHero();
}

void cTestStartGame::onEventHero(engine::Ref*) {
  editLastLog("Request draw event hero...Success!", kGreen);
  printLog("Connecting to photon server...", kYellow);
  cGameServices::shared()->connectToPhoton();
}

void cTestStartGame::onConnectPhotonSuccess(engine::Ref*) {
  editLastLog("Connecting to photon server...Success!", kGreen);
  toHub();
}

void cTestStartGame::onConnectPhotonFail(engine::Ref*) {
  // Counts failures, not connects: two failures followed by a success leave 2.
  ++mRealtimeAttempts;
  editLastLog("Connecting to photon server...Fail!", kRed);
  // A new line, so the red failure stays visible above it. The next result then rewrites this
  // line.
  printLog("Reconnecting to photon server...", kYellow);
  // On the next frame: a connect that fails at once would otherwise recurse without end.
  mReconnectDue = true;
}

void cTestStartGame::startWithoutServer(int gems, int gold, int tokens, int dust) {
  // The definitions must be loaded before the card loop below, which walks the inventory filled
  // here.
  CardDefInventory::Singleton()->fromXml(path("data/Card.xml"));
  HeroDefInventory::Singleton()->fromXml(path("data/Hero.xml"));
  AnimationDefInventory::Singleton()->fromXml(path("data/Animation.xml"), true);
  GameConfig::Singleton()->fromXml(path("data/GameConfig.xml"));
  cGamePlayer* player = cGamePlayer::singleton();
  // Comes before the grants, which add to the player's state.
  player->init();
  for (CardDef* card : CardDefInventory::Singleton()->getVector())
    if (!card->isSystemCard()) player->getPlayerCardInventory()->updatePlayerCardToQuantity(card, 10);
  player->addGem(gems);
  player->addGold(gold);
  player->addToken(tokens);
  player->addDust(dust);
}

void cTestStartGame::onClickBtnDebug(cButton*) {
  startWithoutServer(999, 999, 999, 999);
  logic()->offlineMode = true;
  toHub();
}

void cTestStartGame::onClickBtnTutorial(cButton*) {
  startWithoutServer(0, 0, 45, 0);
  logic()->offlineMode = false;
  // Set before connecting, because onConnected reads it to choose between the hub and the patching
  // step.
  logic()->tutorialMode = true;
  logic()->connectToParse();
}
