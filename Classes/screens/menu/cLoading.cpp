/*
 * Takes the game from start to the main menu through a chain of server requests, showing a
 * progress bar and status text. Each step registers a listener, sets mStep and sends a request;
 * the answer's handler starts the next step. Known players log in, while new ones go to the
 * tutorial, the account recovery dialogs or, with mSkipTutorial, a test sign-up. The chain ends in
 * finish once the realtime service answers or the retries run out. Meanwhile onFrame turns mStep
 * and the patching progress into text and bar movement.
 */
#include "screens/menu/cLoading.h"

#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/app/cApplication.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cSpecialDialogs.h"
#include "framework/services/CrashlyticsUtils.h"
#include "framework/services/cGameServices.h"
#include "framework/widgets/cProgressBar.h"
#include "game/GameLogic.h"
#include "game/pvp/cOnlineGame.h"
#include "model/ContentSearchPath.h"
#include "model/cGamePlayer.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/MenuRules.h"

using menu_assets::path;
using menu_assets::ui;
namespace Event = GameLogicEvent;

namespace {

constexpr int kMainMenu = 15;
constexpr int kTestMenu = 1;
constexpr int kPopupZ = 99;
constexpr const char* kRealtimeRetryKey = "realtime-retry";

GameLogic* logic() { return GameLogic::Singleton(); }
cApplication* app() { return cApplication::sharedApplication(); }
bool privileged() { return cGameServices::shared()->isPrivilegedPlayer(); }
void trace(const char* name) { CrashlyticsUtils::sharedCrashlytics()->log("cLoading::%s", name); }
engine::Vec2 windowCentre() {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  return engine::Vec2(window.width / 2, window.height / 2);
}

// Frames since the process started, and the step last laid out: shared by every loading screen.
int& frameCounter() {
  static int frames = 0;
  return frames;
}
// Starts at -1, a value mStep is never given here, so the first frame after process start lays the
// text out.
int& stepLaidOut() {
  static int step = -1;
  return step;
}

}  // namespace

cLoading::cLoading() : cSceneBase(kScreenId, false) {}

void cLoading::onInit(engine::Ref* argument) {
  // Comes before the frame listener, because onFrame uses the labels and the bar without null
  // tests.
  build();
  logic()->loadTutorialStep();
  app()->addEvent(kAppEventFrame, this, event_handler(cLoading::onFrame), true);
  cSceneBase::onInit(argument);
  // The account type is known only once player data came in this process, so a cold start
  // always starts the chain; a privileged account that comes back here gets the panel.
  if (!privileged()) {
    // With both flags off, a new player is not signed up as a test account and connectToParse does
    // not wipe the saved data.
    mSkipTutorial = false;
    mResetTutorialTrigger = false;
    connectToParse();
    return;
  }
  buildDebugPanel();
}

void cLoading::build() {
  // The layout file may be missing: the timings then keep their member values, and background and
  // logo are left out.
  if (loadScene("layout/Loading.xml")) {
    // At least 1, because onFrame divides by it.
    mDotFrames = std::max(1, getData_Int("dotFrames", mDotFrames));
    mRealtimeRetries = getData_Int("realtimeRetries", mRealtimeRetries);
    mRealtimeRetryPause = getData_Float("realtimeRetryPause", mRealtimeRetryPause);
    mRemoveExtraTime = getData_Float("removeExtraTime", mRemoveExtraTime);
  }
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  if (engine::Node* background = tryGetNode("background")) {
    background->setPosition(engine::Vec2(window.width * 0.4f, window.height * 0.5f));
    const float height = background->getContentSize().height;
    // Scales the picture to the window's height: 640 over a picture of 800 gives 0.8. A height of
    // 0 would divide by zero, so it is skipped.
    if (height > 0) background->setScale(window.height / height);
  }
  const engine::Vec2 barAt(window.width * 0.5f, window.height * 0.07f);
  if (engine::Node* logo = tryGetNode("logo")) logo->setPosition(barAt);

  mProgressBar = cProgressBar::create(path("image/Loading", "loadingbar_bg.png").c_str(),
                                      path("image/Loading", "loadingbar.png"), engine::Vec2(10, 6), nullptr, 0, 0);
  // A layer ignores its anchor when placed: its lower left corner goes where the centre would.
  mProgressBar->setPosition(barAt - engine::Vec2(mProgressBar->getContentSize().width / 2, 0));
  mProgressBar->setCascadeOpacityEnabled(true);
  addChild(mProgressBar, 1);

  mStatusLabel =
      menu_assets::label(ui("UI_START_GAME_CONNECTING"), 30, engine::Size::ZERO, engine::TextHAlignment::Left);
  mStatusLabel->setAnchorPoint(engine::Vec2(0, 1));
  addChild(mStatusLabel, 1);
  mDetailLabel = menu_assets::label("", 30, engine::Size::ZERO, engine::TextHAlignment::Left);
  mDetailLabel->setAnchorPoint(engine::Vec2(0, 1));
  addChild(mDetailLabel, 1);

  mSpinningCard = engine::Sprite::create(path("image/CharacterDetail", "card.png"));
  // An empty sprite replaces a missing picture, so neither the animation below nor layOut has to
  // test for null.
  if (!mSpinningCard) mSpinningCard = engine::Sprite::create();
  mSpinningCard->setScale(0.5f);
  // Scaling x from 0.5 to -0.5 and back goes through zero and mirrors the picture, so the card
  // seems to turn over. A full turn takes 1.6 seconds.
  mSpinningCard->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.8f, -0.5f, 0.5f)),
                               engine::EaseExponentialInOut::create(engine::ScaleTo::create(0.8f, 0.5f, 0.5f)))));
  addChild(mSpinningCard, 1);
  layOut(ui("UI_START_GAME_CONNECTING") + "...");
}

// Centres status and detail as one line, the gap of 10 counting only if there is a detail. In a
// window 1000 wide, a status of 200 and a detail of 90 start at 350 and 560. The card stands 8 to
// the left of the text.
void cLoading::layOut(const std::string& status) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  mStatusLabel->setString(status);
  const float statusWidth = mStatusLabel->getContentSize().width;
  const float detailWidth = mDetailLabel->getContentSize().width;
  const float y = window.height * 0.07f - 2;
  const float left = (window.width - statusWidth - (detailWidth > 0 ? detailWidth + 10 : 0)) / 2;
  mStatusLabel->setPosition(engine::Vec2(left, y));
  mDetailLabel->setPosition(engine::Vec2(left + statusWidth + 10, y));
  const float cardWidth = mSpinningCard->getContentSize().width * 0.5f;
  mSpinningCard->setPosition(engine::Vec2(left - cardWidth / 2 - 8, y - mStatusLabel->getContentSize().height / 2));
}

void cLoading::setProgress(float value) {
  mProgressTargets.push_back(value);
  mProgressBar->setProgress(value, true);
}

// ---- the chain

void cLoading::connectToParse() {
  trace("connectToParse");
  hideDebugButtons();
  // The wipe has to come before the connection, so that the chain below already sees a player
  // without saved data.
  if (mResetTutorialTrigger) {
    logic()->resetData();
    logic()->setTutorialTriggerStepAll(1);
    logic()->saveTutorialTriggerStep();
  }
  useDownloadedContent(true);
  logic()->addEvent(Event::ConnectParseSuccess, this, event_handler(cLoading::onConnectParseSuccess), true);
  mStep = 1;
  logic()->connectToParse();
}

void cLoading::onConnectParseSuccess(engine::Ref*) {
  trace("onConnectParseSuccess");
  setProgress(0.05f);
  logic()->addEvent(Event::RequestGameConfigSuccess, this, event_handler(cLoading::onRequestGameConfigSuccess), true);
  mStep = 2;
  logic()->requestGameConfig();
}

void cLoading::onRequestGameConfigSuccess(engine::Ref*) {
  trace("onRequestGameConfigSuccess");
  setProgress(0.10f);
  logic()->addEvent(Event::RequestCardDefDataSuccess, this, event_handler(cLoading::onRequestCardDefDataSuccess), true);
  mStep = 3;
  logic()->requestCardDefData();
}

void cLoading::onRequestCardDefDataSuccess(engine::Ref*) {
  trace("onRequestCardDefDataSuccess");
  setProgress(0.15f);
  // A new player does not wait for the patch: it is started without listeners, and the next
  // handler is called directly. A known player stays at step 4 until the patch events arrive.
  if (logic()->needSignUp()) {
    engine::log("New User");
    mStep = 4;
    logic()->patchResourceFiles();
    onPatchResourceFileSuccess(nullptr);
    return;
  }
  engine::log("Old User");
  logic()->addEvent(Event::QueryResourcesListSuccess, this, event_handler(cLoading::onCheckPatchResourceFileSuccess),
                    true);
  logic()->addEvent(Event::PatchResourceFileSuccess, this, event_handler(cLoading::onPatchResourceFileSuccess), true);
  mStep = 4;
  logic()->patchResourceFiles();
  mFollowPatchProgress = true;
}

void cLoading::onCheckPatchResourceFileSuccess(engine::Ref*) {
  trace("onCheckPatchResourceFileSuccess");
  // Start of the stretch from 0.2 to 0.7 that onFrame fills while files are patched.
  setProgress(0.2f);
  mStep = 5;
}

// Reached by the patch event and also directly from onRequestCardDefDataSuccess for a new player,
// so the files may still be loading here. Definitions are loaded before login, sign-up or tutorial
// starts.
void cLoading::onPatchResourceFileSuccess(engine::Ref*) {
  trace("onPatchResourceFileSuccess");
  setProgress(0.7f);
  mFollowPatchProgress = false;
  if (!logic()->needSignUp()) {
    logic()->loadDefinitionFiles();
    login();
    return;
  }
  // A new player's definitions come from the built-in folders while patching may still run.
  useDownloadedContent(false);
  logic()->loadDefinitionFiles();
  useDownloadedContent(true);
  // Three ways on for a new player: the test sign-up, the tutorial at once if step 0 was passed
  // before, or the question about recovering an account.
  if (mSkipTutorial) {
    logic()->addEvent(Event::SignUpSuccess, this, event_handler(cLoading::onSignUpSuccess), true);
    mStep = 6;
    logic()->signUp("Test Account", cGamePlayer::singleton()->getGameCenterId());
  } else if (logic()->isTutorialStepPassed(0)) {
    playTutorial();
  } else {
    // Moves the bar back from 0.7, since the download may still be running behind the dialog.
    setProgress(0.15f);
    offerRecovery();
  }
}

void cLoading::login() {
  trace("login");
  logic()->addEvent(Event::LoginSuccess, this, event_handler(cLoading::onLoginSuccess), true);
  mStep = 6;
  logic()->login();
}

void cLoading::onLoginSuccess(engine::Ref*) {
  trace("onLoginSuccess");
  setProgress(0.75f);
  logic()->addEvent(Event::RequestPlayerDataSuccess, this, event_handler(cLoading::onRequestPlayerDataSuccess), true);
  mStep = 7;
  logic()->requestPlayerData();
}

void cLoading::onSignUpSuccess(engine::Ref*) {
  trace("onSignUpSuccess");
  // The test account counts as having finished the tutorial. From here it joins the known players
  // at step 7.
  logic()->setTutorialStep(GameLogic::kTutorialLastStep);
  logic()->saveTutorialStep();
  logic()->addEvent(Event::RequestPlayerDataSuccess, this, event_handler(cLoading::onRequestPlayerDataSuccess), true);
  mStep = 7;
  logic()->requestPlayerData();
}

void cLoading::onRequestPlayerDataSuccess(engine::Ref*) {
  trace("onRequestPlayerDataSuccess");
  setProgress(0.8f);
  mStep = 8;
  app()->addEvent(kAppEventQueuedReceiptsRetrieved, this,
                  event_handler(cLoading::onRetrieveQueuedIAPItemPaymentReceiptSuccess), true);
  app()->retrieveQueuedIAPItemPaymentReceipt();
}

void cLoading::onRetrieveQueuedIAPItemPaymentReceiptSuccess(engine::Ref*) {
  trace("onRetrieveQueuedIAPItemPaymentReceiptSuccess");
  // Removed at once, so that a later receipt event cannot run this part of the chain a second
  // time.
  app()->removeEvent(kAppEventQueuedReceiptsRetrieved, this,
                     event_handler(cLoading::onRetrieveQueuedIAPItemPaymentReceiptSuccess));
  engine::Array* receipts = app()->getNewIAPItemPaymentReceipts();
  // Without open receipts the store steps are skipped. Otherwise the product data is fetched first
  // and the receipts are processed after it; mStep stays at 8 during both.
  if (!receipts || receipts->count() == 0) {
    onProceedIncompletedIAPItemSuccess(nullptr);
    return;
  }
  logic()->addEvent(Event::RequestIAPDataSuccess, this, event_handler(cLoading::onRequestIAPDataSuccess), true, true);
  logic()->requestIAPData();
}

void cLoading::onRequestIAPDataSuccess(engine::Ref*) {
  trace("onRequestIAPDataSuccess");
  logic()->addEvent(Event::ProceedIncompletedIAPItemSuccess, this,
                    event_handler(cLoading::onProceedIncompletedIAPItemSuccess), true, true);
  logic()->proceedIncompletedIAPItem();
}

void cLoading::onProceedIncompletedIAPItemSuccess(engine::Ref*) {
  trace("onProceedIncompletedIAPItemSuccess");
  setProgress(0.85f);
  logic()->addEvent(Event::RequestDrawEventHeroSuccess, this, event_handler(cLoading::onRequestDrawEventHeroSuccess),
                    true);
  mStep = 9;
  GameLogic* game = logic();
  // The chain waits for this first request alone. The others are sent along with it, and no
  // handler here depends on their answers.
  game->requestDrawEventHero();
  game->requestFriendList();
  game->requestPendingFriendList();
  game->requestDailyLoginReward();
  game->requestBattleReward();
  game->requestPlayerChallenge();
  game->requestPlayerRank();
  game->requestPlayerRankInFriend();
  // The receipt steps may have loaded the store data already, so it is not asked for twice.
  if (!game->isIAPDataReady()) game->requestIAPData();
}

void cLoading::onRequestDrawEventHeroSuccess(engine::Ref*) {
  trace("onRequestDrawEventHeroSuccess");
  setProgress(0.9f);
  // Has to be set before connecting, because onConnectPhotonFail ignores failures outside step 10.
  mStep = 10;
  connectRealtime();
  connectChat();
}

// Started once and never awaited: the chat channels retry by themselves, at once a few
// times and then paused, and give up after a bounded run of failures.
void cLoading::connectChat() {
  cOnlineGame* online = cOnlineGame::shared();
  if (!online) return;  // no realtime host: no chat either
  if (online->chat().isConnetedPhotonChat()) return;
  online->chat().connectToPhotonChat();
}

// Runs for the first try and again for each scheduled retry.
void cLoading::connectRealtime() {
  logic()->addEvent(Event::PhotonConnected, this, event_handler(cLoading::onConnectPhotonSuccess), true, true);
  cGameServices::shared()->connectToPhoton();
}

void cLoading::onConnectPhotonFail(engine::Ref*) {
  trace("onConnectPhotonFail");
  if (mStep != 10 || mFinished) return;
  ++mRealtimeAttempts;
  // mRealtimeRetries counts the tries after the first: with 3, the fourth failure gives up and the
  // game goes on without the service.
  if (mRealtimeAttempts > mRealtimeRetries) {
    engine::log("cLoading: the realtime service could not be reached after %d tries; going on without it",
                mRealtimeAttempts);
    finish();
    return;
  }
  // A pause between tries: a service that is down is not hammered, and a failure
  // reported at once does not recurse.
  scheduleOnce([this](float) { connectRealtime(); }, mRealtimeRetryPause, kRealtimeRetryKey);
}

void cLoading::onConnectPhotonSuccess(engine::Ref*) {
  trace("onConnectPhotonSuccess");
  finish();
}

void cLoading::finish() {
  // Success and giving up both lead here, and a late answer may follow either; the flag lets the
  // screen change happen once.
  if (mFinished) return;
  mFinished = true;
  // A retry may still be waiting when a connection succeeds, so it is cancelled before the screen
  // goes.
  unschedule(kRealtimeRetryKey);
  mStep = 11;
  setProgress(1.0f);
  // The test screens exist only in development builds.
  if (privileged() && cApplication::sharedApplication()->hasScreen(kTestMenu)) {
    switchLayer(kTestMenu);
  } else {
    switchLayer(kMainMenu, engine::Integer::create(0));
  }
}

// ---- a new player

void cLoading::playTutorial() {
  trace("playTutorial");
  GameLogic* game = logic();
  game->offlineMode = false;
  game->tutorialMode = true;
  // Passes and saves step 0, the one onPatchResourceFileSuccess tests. On a later start the player
  // comes straight here without the recovery question.
  game->isTutorialStepAndPass(0);
  game->saveTutorialStep();
  if (game->tutorialMode) game->initDataToTutorialStep();
  game->gotoTutorialStepLayer();
}

void cLoading::offerRecovery() {
  cPopupYesNo* ask = cPopupYesNo::create("Bree Serif");
  ask->setString(ui("GAME_CENTER_ASK_RECOVER"));
  ask->setPosition(windowCentre());
  ask->setOnNoCallBack([this] { playTutorial(); });
  // Listeners are registered before the sign-in starts. A fresh and an existing sign-in share one
  // handler, and the four event ids 18 to 21 share the failure handler.
  ask->setOnYesCallBack([this] {
    app()->addEvent(kAppEventGameCenterSignedIn, this, event_handler(cLoading::onLoginGameCenterSuccess), true, true);
    app()->addEvent(kAppEventGameCenterAlreadySignedIn, this, event_handler(cLoading::onLoginGameCenterSuccess), true,
                    true);
    for (int failed = 18; failed <= 21; ++failed)
      app()->addEvent(failed, this, event_handler(cLoading::onLoginGameCenterFail), true, true);
    app()->loginToGameCenter();
  });
  addChild(ask, kPopupZ);
  ask->open();
}

void cLoading::onLoginGameCenterFail(engine::Ref*) {
  trace("onLoginGameCenterFail");
  // Drops the remaining sign-in listeners so that one attempt has one outcome. The call takes the
  // frame listener with it, which is why the next line adds it again; without that, text and patch
  // progress would stand still.
  app()->removeAllEventsWithEventListener(this);
  app()->addEvent(kAppEventFrame, this, event_handler(cLoading::onFrame), true);
  cPopupOK* popup = cPopupOK::create();
  popup->setString(ui("GAME_CENTER_LOGIN_FAIL"));
  popup->setPosition(windowCentre());
  popup->setOnOKCallBack([this] { playTutorial(); }, true);
  addChild(popup, kPopupZ);
  popup->open();
}

void cLoading::onLoginGameCenterSuccess(engine::Ref*) {
  trace("onLoginGameCenterSuccess");
  // Same as after a failure: the sign-in listeners go, and the frame listener has to be put back.
  app()->removeAllEventsWithEventListener(this);
  app()->addEvent(kAppEventFrame, this, event_handler(cLoading::onFrame), true);
  closeSpinner();
  cSpinningCardPopup* spinner = cSpinningCardPopup::create();
  spinner->setString(ui("GAME_CENTER_RETRIEVING_DATA"));
  spinner->setPosition(windowCentre());
  addChild(spinner, kPopupZ);
  mSpinner = spinner;
  logic()->addEvent(Event::RequestPlayerInfoWithGameCenterIdSuccess, this,
                    event_handler(cLoading::onGameLogicRequestPlayerInfoWithGameCenterIdSuccess), true, true);
  logic()->addEvent(Event::RequestPlayerInfoWithGameCenterIdNotFound, this,
                    event_handler(cLoading::onGameLogicRequestPlayerInfoWithGameCenterIdNotFound), true, true);
  logic()->requestPlayerInfoWithGameCenterId(app()->getGameCenterId());
}

// No account belongs to this id, so the id is stored on the player and the tutorial begins, just
// as when the player picks a new account in the popup below.
void cLoading::onGameLogicRequestPlayerInfoWithGameCenterIdNotFound(engine::Ref*) {
  trace("onGameLogicRequestPlayerInfoWithGameCenterIdNotFound");
  closeSpinner();
  cGamePlayer::singleton()->setGameCenterId(app()->getGameCenterId());
  playTutorial();
}

void cLoading::onGameLogicRequestPlayerInfoWithGameCenterIdSuccess(engine::Ref*) {
  trace("onGameLogicRequestPlayerInfoWithGameCenterIdSuccess");
  closeSpinner();
  cOtherPlayer* found = logic()->getOtherPlayerWithGameCenterId();
  // The name stays empty if the other player's record is missing.
  cGameCenterAccountPopup* popup = cGameCenterAccountPopup::create(found ? found->getDisplayName() : "", 1);
  popup->setPosition(windowCentre());
  popup->setOnCreateAccountCallBack([this] {
    cGamePlayer::singleton()->setGameCenterId(app()->getGameCenterId());
    playTutorial();
  });
  popup->setOnRecoverAccountCallBack([this] {
    auto* settings = engine::UserDefault::getInstance();
    settings->setStringForKey(GameLogic::kUsernameSetting, logic()->getUsernameWithGameCenterId());
    // Written out at once, so that the recovered name is kept even if the game stops before the
    // login is through.
    settings->flush();
    cPopupOK* done = cPopupOK::create();
    done->setString(ui("GAME_CENTER_RECOVER_ACCOUNT_SUCCESS"));
    done->setPosition(windowCentre());
    done->setOnOKCallBack(
        [this] {
          // Patching was started earlier without listeners. If it is done, login follows directly;
          // if not, the chain is picked up at step 5 with the bar at 0.2, and the listeners added
          // now lead on through onPatchResourceFileSuccess.
          if (logic()->isResourceFilesPatchCompleted()) {
            login();
            return;
          }
          setProgress(0.2f);
          mStep = 5;
          logic()->addEvent(Event::QueryResourcesListSuccess, this,
                            event_handler(cLoading::onCheckPatchResourceFileSuccess), true);
          logic()->addEvent(Event::PatchResourceFileSuccess, this, event_handler(cLoading::onPatchResourceFileSuccess),
                            true);
        },
        true);
    addChild(done, kPopupZ);
    done->open();
  });
  addChild(popup, kPopupZ);
  popup->open();
}

// Does nothing when no spinner is open, so handlers may call it without a test.
void cLoading::closeSpinner() {
  if (mSpinner) mSpinner->close();
  mSpinner = nullptr;
}

// ---- every frame

void cLoading::onFrame(engine::Ref*) {
  // Cycles through 0 to 3 dots, one more every mDotFrames frames. With 20, frames 0 to 19 show
  // none, 60 to 79 show three, and frame 80 starts over.
  const int dots = (frameCounter() / mDotFrames) % 4;
  ++frameCounter();
  const menu_rules::LoadingStepText text =
      menu_rules::loadingStepText(mStep, logic()->getCurrentResourceFilePatchingProgress(),
                                  logic()->currentPatchedFileCount(), logic()->totalPatchFileCount());
  const std::string status = text.statusKey.empty() ? std::string() : ui(text.statusKey);
  // Set before layOut, which measures the detail's width to centre the line.
  mDetailLabel->setString(text.detail);
  // The line is placed once per step and measured with three dots, its widest form. Placing it
  // each frame would make the text shift with the number of dots.
  if (mStep != stepLaidOut()) {
    layOut(status + "...");
    stepLaidOut() = mStep;
  }
  mStatusLabel->setString(status + std::string(static_cast<std::size_t>(dots), '.'));
  if (mFollowPatchProgress) {
    const float patched = logic()->getResourceFilesPatchingProgress();
    // Maps the patched share to the bar between 0.2 and 0.7: a share of 0.4 gives 0.4, and a full
    // patch ends where onPatchResourceFileSuccess sets the bar. A negative share leaves the bar
    // alone.
    if (patched >= 0) mProgressBar->setProgress(0.2f + 0.5f * patched, true);
  }
}

void cLoading::onRemoveAnimation(float delay) {
  // Leaving early, for the tutorial for example, finds the bar short of its end. It is then sent
  // to full, and the removal is delayed by mRemoveExtraTime so that the run can be seen.
  if (mProgressBar->getEndProgress() < 1.0) {
    mProgressBar->setProgressTime(1000);
    mProgressBar->setProgress(1.0, true);
    delay += mRemoveExtraTime;
  }
  cSceneBase::onRemoveAnimation(delay);
}
