/*
 * Connects the framework's service interface to the game's singletons, mostly by forwarding one
 * call to the controller, the backend client, a configuration or the player model. Installation
 * also points the model's hooks at the crash reporter, analytics and the platform, and sets up the
 * online side. The object keeps no state of its own, so an answer reflects the singletons at the
 * time of the call.
 */
#include "game/GameServices.h"

#include "engine/core/Log.h"
#include "framework/app/cApplication.h"
#include "framework/services/CrashlyticsUtils.h"
#include "game/GameLogic.h"
#include "game/analytics/AnalyticsUtils.h"
#include "game/backend/cBackend.h"
#include "game/config/NewGameConfig.h"
#include "game/pvp/BattlePlayerOnline.h"
#include "game/pvp/cOnlineGame.h"
#include "model/GameConfig.h"
#include "model/ModelHooks.h"
#include "model/cGamePlayer.h"

namespace {

// The model cannot reach the crash reporter, the analytics bridge or the platform, so it
// reports through hooks that the game points at them here.
void installModelHooks() {
  model_hooks::setCrashReportLog([](const std::string& line) {
    engine::log("%s", line.c_str());
    CrashlyticsUtils::sharedCrashlytics()->log("%s", line.c_str());
  });
  model_hooks::setHeroLevelUp([](int heroId) { AnalyticsUtils::logLevelUp(heroId); });
  model_hooks::setSkipBackup([](const std::string& path) {
    return cApplication::sharedApplication()->addSkipBackupAttributeToItemAtPath(path);
  });
}

}  // namespace

// The static local gives the registered pointer an address that outlives this call; an automatic
// object would leave it dangling.
void cGameLogicServices::install() {
  static cGameLogicServices services;
  cGameServices::install(&services);
  installModelHooks();
  registerOnlineBattlePlayers();
  cOnlineGame::install();
}

// The controller is itself the dispatcher, so listeners added here receive the PhotonConnectFail
// event sent below.
cEventDispatcher* cGameLogicServices::getGameLogicDispatcher() { return GameLogic::Singleton(); }

bool cGameLogicServices::offlineMode() const { return GameLogic::Singleton()->offlineMode; }

bool cGameLogicServices::tutorialMode() const { return GameLogic::Singleton()->tutorialMode; }

// Returns nothing about the outcome: without a realtime client the failure is reported as an event
// on the controller.
void cGameLogicServices::connectToPhoton() {
  if (cOnlineGame* online = cOnlineGame::shared()) {
    online->match().connectToPhoton();
    return;
  }
  // No realtime server configured: the attempt fails at once, so a screen waiting to
  // reconnect shows its popup instead of waiting for an answer that never comes.
  engine::log("[GameLogic]: No realtime client in this process; the connection fails.");
  GameLogic::Singleton()->dispatchEvent(GameLogicEvent::PhotonConnectFail);
}

cDateTime cGameLogicServices::getCurrentDateTime() const { return GameLogic::Singleton()->getCurrentDateTime(); }

bool cGameLogicServices::photonIsConnected() const {
  const cOnlineGame* online = cOnlineGame::shared();
  // The null check comes first, so a process without a realtime client simply counts as not
  // connected.
  return online && online->realtime().photonIsConnected();
}

void cGameLogicServices::parseRequestFailCallback(engine::Ref* target, std::function<void()> operation) {
  cBackend::sharedBackend()->parseRequestFailCallback(target, std::move(operation));
}

void cGameLogicServices::clearParseRequestFailCallback(engine::Ref* target) {
  cBackend::sharedBackend()->clearParseRequestFailCallback(target);
}

void cGameLogicServices::parseRetry() { cBackend::sharedBackend()->parseRetry(); }

int cGameLogicServices::getRatingPrizeDust() const { return GameConfig::Singleton()->getRatingPrizeDust(); }

// The discount dates and the free-form values come from NewGameConfig, while the rating prize
// comes from GameConfig; the two are separate objects.
cDateTime cGameLogicServices::getDrawCardsDiscountStartDate() const {
  return NewGameConfig::Singleton()->getDrawCardsDiscountStartDate();
}

cDateTime cGameLogicServices::getDrawCardsDiscountEndDate() const {
  return NewGameConfig::Singleton()->getDrawCardsDiscountEndDate();
}

// The fallback serves two cases: it is returned directly when there are no parameters at all, and
// it is handed to getInteger for the lookup otherwise. The result is narrowed to int.
int cGameLogicServices::getRemoteConfigInt(const std::string& key, int fallback) const {
  const engine::Dictionary* params = NewGameConfig::Singleton()->getParams();
  return params ? static_cast<int>(params->getInteger(key, fallback)) : fallback;
}

void cGameLogicServices::setDisplayName(const std::string& name) { cGamePlayer::singleton()->setDisplayName(name); }

// An exact, case-sensitive comparison: "navigator" would not qualify.
bool cGameLogicServices::isPrivilegedPlayer() const { return cGamePlayer::singleton()->getType() == "Navigator"; }
