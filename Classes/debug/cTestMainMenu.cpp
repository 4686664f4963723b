/*
 * Builds the hub's buttons, which either open a screen by its number or run a handler that passes
 * the action to the game logic or the application. The longest path is the account switch: sign in
 * if needed, look the account up by token, show its name, then store its username and go to the
 * loading screen. That path runs through events, and listeners are registered before the call that
 * may fire them. Where two outcomes are possible, the handler that runs removes the listener of
 * the other.
 */
#include "debug/cTestMainMenu.h"

#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"
#include "game/analytics/AnalyticsUtils.h"
#include "model/GameConfig.h"
#include "model/cOtherPlayer.h"

namespace {

constexpr int kMainMenuId = 15;
constexpr int kLoadingId = 18;
constexpr const char* kTesterName = "Quellmoor Tester";
// The store application the rating button opens: the debug build's own listing.
constexpr const char* kStoreAppId = "quellmoor.debug";

std::string debugText(const std::string& key) { return cLocalization::sharedLocalization()->getText("forDebug", key); }
cApplication* app() { return cApplication::sharedApplication(); }
GameLogic* logic() { return GameLogic::Singleton(); }

}  // namespace

void cTestMainMenu::onInit(engine::Ref* argument) {
  cTestUIBase::onInit(argument);
  if (!admit()) return;
  // This runs once admission has passed, so a refused visit does not call quit on the game logic.
  logic()->quit();
  setUp(debugText("DEBUG_MAIN_MENU"), false, kScreenId);
  // createTestBtn has two forms: a screen number with an argument for that screen, as here, or a
  // member handler, as for the stamina button below.
  createTestBtn(debugText("DEBUG_MAIN_MENU"), kMainMenuId, engine::Integer::create(0));
  createTestBtn(debugText("DEBUG_TEST_BATTLE_MENU"), 4, nullptr);
  createTestBtn(debugText("DEBUG_TEST_HERO_MANAGEMENT"), 5, nullptr);
  createTestBtn(debugText("DEBUG_TEST_FRIEND_MANAGEMENT"), 6, nullptr);
  createTestBtn(debugText("DEBUG_TEST_DRAW_MENU"), 7, nullptr);
  createTestBtn(debugText("DEBUG_TEST_DUST_SHOP"), 8, nullptr);
  createTestBtn(debugText("DEBUG_TEST_IN_APP_PURCHASE"), 9, nullptr);
  // The gem price is read from the config while the button is built and put into the localized
  // text; a later change of the price shows when the screen is opened again.
  createTestBtn(formatText(debugText("DEBUG_TEST_REFILL_ALL_STAMINA"),
                           {std::to_string(GameConfig::Singleton()->getPlayerGemsForRefillAllStamina())}),
                &cTestMainMenu::onClickRefillStamina);
  createTestBtn(debugText("DEBUG_TEST_EDIT_PLAYER_DISPLAY_NAME"), &cTestMainMenu::onClickEditName);
  createTestBtn(debugText("DEBUG_TEST_LOCATIZATION"), 11, nullptr);
  createTestBtn("Rating", &cTestMainMenu::onClickRating);
  createTestBtn("Share Video", &cTestMainMenu::onClickShareVideo);
  createTestBtn("Test Reload Game", kLoadingId, nullptr);
  createTestBtn("Back To Game Center Account", &cTestMainMenu::onClickGameCenterAccount);
  createTestBtn("Chat", 12, nullptr);
}

void cTestMainMenu::onClickRefillStamina(cButton*) { logic()->refillAllStamina(); }
void cTestMainMenu::onClickEditName(cButton*) { logic()->editPlayerDisplayName(kTesterName); }
void cTestMainMenu::onClickRating(cButton*) { app()->extAppStore(kStoreAppId, true); }
void cTestMainMenu::onClickShareVideo(cButton*) { logic()->redeemShareVideoReward(); }

// Sends one event without parameters and one with a single key and value, so both forms of
// logCustomEvent are exercised.
void cTestMainMenu::onClickAnalyticsTest(cButton*) {
  AnalyticsUtils::logCustomEvent("TestEvent1");
  engine::Dictionary parameters;
  parameters.setString("DEF", "ABC");
  AnalyticsUtils::logCustomEvent("TestEvent2", parameters);
}

void cTestMainMenu::onClickWebPageTest(cButton*) { app()->popupWebPage(engine::Size(400, 280), "about:blank"); }

// ---- the account switch: look the games-service account up by the service's signed
// token, show whose it is, and replace the stored account only on a second tap.

void cTestMainMenu::onClickGameCenterAccount(cButton*) {
  // An id that is already there means the sign-in can be skipped. Otherwise the lookup has to wait
  // for one of two events, newly signed in or already signed in, and both lead to the same
  // handler.
  if (!app()->getGameCenterId().empty()) {
    lookUpGameCenterAccount();
    return;
  }
  app()->addEvent(kAppEventGameCenterSignedIn, this, event_handler(cTestMainMenu::onGameCenterSignedIn), true, true);
  app()->addEvent(kAppEventGameCenterAlreadySignedIn, this, event_handler(cTestMainMenu::onGameCenterSignedIn), true,
                  true);
  app()->loginToGameCenter();
}

void cTestMainMenu::onGameCenterSignedIn(engine::Ref*) {
  // One of the two events brought us here, and the other listener would still be waiting. Removing
  // both keeps a later sign-in event from starting a second lookup.
  app()->removeEvent(kAppEventGameCenterSignedIn, this, event_handler(cTestMainMenu::onGameCenterSignedIn));
  app()->removeEvent(kAppEventGameCenterAlreadySignedIn, this, event_handler(cTestMainMenu::onGameCenterSignedIn));
  lookUpGameCenterAccount();
}

void cTestMainMenu::lookUpGameCenterAccount() {
  // The token is read again here because this method is also reached from the sign-in event. If it
  // is still empty, the lookup stops with a log line and no request is sent.
  const std::string token = app()->getGameCenterId();
  if (token.empty()) {
    printLog("Not signed in to the games service.", kRed);
    return;
  }
  printLog("Looking up the games-service account...", kYellow);
  // Both answers are listened for before the request goes out, so even an immediate answer finds
  // its handler.
  logic()->addEvent(GameLogicEvent::RequestPlayerInfoWithGameCenterIdSuccess, this,
                    event_handler(cTestMainMenu::onGameCenterAccountFound), true, true);
  logic()->addEvent(GameLogicEvent::RequestPlayerInfoWithGameCenterIdNotFound, this,
                    event_handler(cTestMainMenu::onGameCenterAccountMissing), true, true);
  logic()->requestPlayerInfoWithGameCenterId(token);
}

// Drops the success listener, which would otherwise survive this lookup, and turns the "Looking
// up" line into the result. The stored account is untouched.
void cTestMainMenu::onGameCenterAccountMissing(engine::Ref*) {
  logic()->removeEvent(GameLogicEvent::RequestPlayerInfoWithGameCenterIdSuccess, this,
                       event_handler(cTestMainMenu::onGameCenterAccountFound));
  editLastLog("No account is linked to this games-service account.", kRed);
}

void cTestMainMenu::onGameCenterAccountFound(engine::Ref*) {
  logic()->removeEvent(GameLogicEvent::RequestPlayerInfoWithGameCenterIdNotFound, this,
                       event_handler(cTestMainMenu::onGameCenterAccountMissing));
  const cOtherPlayer* other = logic()->getOtherPlayerWithGameCenterId();
  // A missing player record gives an empty name, so the message then shows empty quotes instead of
  // reading through null.
  const std::string name = other ? other->getDisplayName() : std::string();
  editLastLog(
      "Found \"" + name + "\". Tap \"Confirm Account Switch\" to play as it; this account is lost unless linked.",
      kYellow);
  // A repeated lookup rewrites the message but must not add a second confirm button; the flag
  // lasts as long as this screen object.
  if (!mConfirmShown) createTestBtn("Confirm Account Switch", &cTestMainMenu::onClickConfirmSwitch);
  mConfirmShown = true;
}

void cTestMainMenu::onClickConfirmSwitch(cButton*) {
  // The username is fetched at the moment of the tap, so after several lookups the one the game
  // logic holds now is used. An empty one leaves the stored account as it is.
  const std::string username = logic()->getUsernameWithGameCenterId();
  if (username.empty()) return;
  engine::UserDefault::getInstance()->setStringForKey(GameLogic::kUsernameSetting, username);
  // The setting is flushed before the loading screen opens, so the new username is already written
  // out when the game loads again.
  engine::UserDefault::getInstance()->flush();
  app()->switchLayerTo(kLoadingId);
}
