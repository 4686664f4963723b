/*
 * Turns a press of the battle button into a battle, and until then shows the chosen team with the
 * player's rank, stamina and league score. onInit sets the game, the mode and the tutorial team
 * before it loads the layout, because the parts built afterwards read them. A match start runs
 * through onClickbtnBattle, goStep, onTeamConfirmed and onOpponentFound, the last two as callbacks
 * from the game. mStarting is true for as long as that start lasts, and a callback that finds it
 * false does nothing. Mode 7 takes the short way through startTutorialBattle instead.
 */
#include "screens/battle_entry/cBattlePrepare.h"
#include "battle_view/loading/cBattleLoadingScreen.h"

#include "battle_view/scene/BattleSceneArgs.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/InstantActions.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cPopupView.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/widgets/cButton.h"
#include "screens/battle_entry/EntryChrome.h"
#include "screens/battle_entry/EntryGame.h"
#include "screens/battle_entry/EntryRules.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/menu/MenuHooks.h"
#include "screens/menu/cLGF_Popup.h"
#include "screens/menu/cMenuCurrency.h"

namespace battle_entry {

namespace {

// The team type shown and edited in mode 7. The tabs give only types 1 to 3, so the two never
// meet.
constexpr int kTeamTutorial = 8;
constexpr int kDialogZ = 99;

// Tabs count from 0 and team types from 1: tab 2 is type 3 and back again. Anything out of range
// falls to the first tab or type.
int teamTypeOfTab(int index) { return index == 1 ? 2 : index == 2 ? 3 : 1; }
int tabOfTeamType(int type) { return type == 2 ? 1 : type == 3 ? 2 : 0; }

}  // namespace

cBattlePrepare::cBattlePrepare() : cEntrySceneBase(kScreenId, false) {}

cBattlePrepare* cBattlePrepare::create() {
  auto* screen = new cBattlePrepare();
  screen->init();
  return screen;
}

// The portraits and the team size checked at a start both come from here, so what is seen is what
// is sent.
std::vector<int> cBattlePrepare::shownTeam() const {
  if (!mGame) return {};
  return mGame->team(mMode == 7 ? kTeamTutorial : mGame->currentPvpTeamType());
}

// Has to run before the first updateUI, which draws the portraits from the team set here. Steps 36
// and 51 get three heroes, the earlier ones two.
void cBattlePrepare::setUpTutorialTeam() {
  if (!mGame->tutorialMode()) return;
  if (mGame->passTutorialStep(22, true) || mGame->isTutorialStep(23)) {
    mGame->setTeam(kTeamTutorial, {1001, 1003}, true);
  } else if (mGame->isTutorialStep(36) || mGame->isTutorialStep(51)) {
    mGame->setTeam(kTeamTutorial, {1001, 1003, 1004}, true);
  } else if (mGame->isTutorialStep(33)) {
    mGame->stageTutorialDecks();
    mGame->setTeam(kTeamTutorial, {1001, 1003}, true);
  }
}

void cBattlePrepare::onSignUpSuccess() {
  if (mGame) mGame->completeSignUp(nullptr, nullptr);
}

void cBattlePrepare::onInit(engine::Ref* argument) {
  mGame = EntryGame::shared();
  // An argument that is missing or no Integer gives null here, and prepareMode then gets a null
  // pointer, not a 0, so it can tell the two apart.
  auto* number = dynamic_cast<engine::Integer*>(argument);
  const int value = number ? number->getValue() : 0;
  mMode = prepareMode(number ? &value : nullptr);
  cButton::setAllButtonsEnabled(true);
  if (!mGame) {
    engine::log("Error: the battle-prepare screen has no game to read");
    cSceneBase::onInit(argument);
    return;
  }
  setUpTutorialTeam();
  if (mMode != 7) {
    // The rank changes with every match: it is asked again at each visit.
    mGame->requestRank();
    mGame->requestBattleReward();
  }
  if (!loadScene("layout/BattlePrepare.xml")) return;
  mCurrency = addMenuChrome(*this);
  if (mCurrency) mCurrency->updateUI(false);
  StaminaRefill::Host host;
  host.showDialog = [this](cPopupView* dialog) { showDialog(dialog); };
  host.busyParent = this;
  host.currency = [this] { return mCurrency; };
  host.refilled = [this] { updateUI(); };
  mRefill = std::make_unique<StaminaRefill>(std::move(host));
  // Reads the stored type and, outside mode 7, writes it back through the tab: a type outside 1 to
  // 3 opens tab 0 and is stored as 1.
  switchTeam(tabOfTeamType(mGame->currentPvpTeamType()));
  showTab(false);
  if (mMode == 7) {
    for (const char* tab : {"btnTeam1", "btnTeam2", "btnTeam3", "btnCasual"}) setNodeVisible(tab, false);
  }
  updateUI();
  // The daily challenge banner waits behind the panel (z below the panel's own picture).
  if (mMode != 7 && !mGame->tutorialMode())
    if (engine::Node* panel = tryGetNode("panel"))
      if (engine::Node* banner = menu_hooks::create(menu_hooks::kDailyChallengeBanner, *this, mCurrency))
        panel->addChild(banner, -3);
  showPlayBattleMission();
  // Mode 7 starts its battles without the wait popup, so it needs no tick for each frame.
  if (mMode != 7) scheduleUpdate();
  showTutorialHint();
  if (mGame->tutorialMode()) {
    // The callback may come after the screen is gone. It holds only a weak token, which expires
    // with mAlive, and tests it before touching the screen.
    std::weak_ptr<bool> alive = mAlive;
    mGame->watchSignUp([this, alive] {
      if (!alive.expired()) onSignUpSuccess();
    });
  }
  offerRating();
  playMusic("main_theme.mp3", true);  // the base plays it from audio/bgm
  cSceneBase::onInit(argument);
}

// The refresh on each frame keeps the stamina clock running; the tick drives the wait popup's time
// and its time-out.
void cBattlePrepare::update(float dt) {
  cSceneBase::update(dt);
  if (mMode != 7) updateUI();
  if (mWait) mWait->tick(dt);
}

void cBattlePrepare::switchTeam(int index) {
  if (mGame && mMode != 7) mGame->setCurrentPvpTeamType(teamTypeOfTab(index));
  // The chosen tab stands in front of its neighbours (6 over 5) with a full plate; the others are
  // dimmed to 140 of 255.
  for (int k = 0; k < 3; ++k) {
    engine::Node* tab = tryGetNode("btnTeam" + std::to_string(k + 1));
    if (tab) tab->setLocalZOrder(k == index ? 6 : 5);
    if (engine::Node* plate = tryGetNode("btnTeam" + std::to_string(k + 1) + "-bg"))
      plate->setOpacity(k == index ? 255 : 140);
  }
  updateUI();
}

// Besides swapping the pages, this sets mCasual, which onTeamConfirmed later hands to the
// matchmaking.
void cBattlePrepare::showTab(bool casual) {
  if (mMode == 7 && casual) return;
  mCasual = casual;
  setNodeVisible("arena-page", !casual);
  setNodeVisible("casual-page", casual);
  if (engine::Node* plate = tryGetNode("btnArena-bg")) plate->setOpacity(casual ? 140 : 255);
  if (engine::Node* plate = tryGetNode("btnCasual-bg")) plate->setOpacity(casual ? 255 : 140);
}

void cBattlePrepare::updateUI() {
  if (!mGame || !getSceneRoot()) return;
  // Under the screen's own layout: the wait popup's layout is loaded beside it.
  engine::Node* root = getSceneRoot();
  showPortraits(tryGetNode("portrait"), "portrait", shownTeam());
  setLabelText("btnRank-text", uiText("UI_BATTLE_PREPARE_RANK", {std::to_string(mGame->rank())}), root);
  setLabelText("stamina-label", std::to_string(mGame->stamina()) + "/" + std::to_string(mGame->maxStamina()), root);
  setLabelText("stamina-timer", clockText(mGame->secondsToNextStamina()), root);
  // A league id of 0 or less is shown as league 1. mShownLeague starts at 0, so the first call
  // draws the emblem and later ones only when the league changes.
  const int league = mGame->leagueId() > 0 ? mGame->leagueId() : 1;
  if (league != mShownLeague) {
    mShownLeague = league;
    showLeagueEmblem(tryGetNode("league-badge"), tryGetNode("league-tier"), league);
  }
  const int score = mGame->score();
  const int inLeague = mGame->scoreInLeague(score);
  const int span = mGame->leagueSpan(league);
  // The top league (no next one) reads as full, also with no score made in it yet.
  setBarFraction(tryGetNode("league-bar"), span > 0 ? static_cast<float>(inLeague) / barSpan(span, inLeague) : 1.0f);
  setLabelText("league-score", std::to_string(score), root);
}

// One dialog at a time: the old one is closed first. mDialog still holds a dialog that has closed
// itself, so its parent tells whether it is on show.
void cBattlePrepare::showDialog(cPopupView* dialog) {
  if (mDialog && mDialog->getParent()) mDialog->close();
  mDialog = dialog;
  dialog->setPosition(windowCentre());
  addChild(dialog, kDialogZ);
  dialog->open();
}

void cBattlePrepare::showMessage(const std::string& text) {
  cPopupOK* popup = cPopupOK::create();
  popup->setString(text);
  popup->setOnOKCallBack([] {}, true);
  showDialog(popup);
}

bool cBattlePrepare::onButtonPress(WidgetInfo* widget) {
  if (cSceneBase::onButtonPress(widget)) return true;
  const std::string& name = widget->getName();
  // The wait popup covers the screen: only its cancel button answers while it is open.
  if (mWait && mWait->isOpen() && name != "btnCancelMatchmaking") return true;
  if (name == "btnArena") {
    showTab(false);
  } else if (name == "btnCasual") {
    showTab(true);
  } else if (name.rfind("btnTeam", 0) == 0 && name.size() == 8) {
    // The name is exactly eight characters long, so its last one is the tab's number: "btnTeam3"
    // gives index 2. Mode 7 takes the press but keeps its team.
    if (mMode != 7) switchTeam(name[7] - '1');
  } else if (name == "btnEditTeam") {
    const int argument = mMode == 7 ? kTeamTutorial : mGame->currentPvpTeamType();
    switchLayer(kScreenTeamEditor, engine::Integer::create(argument));
  } else if (name == "btnBattle") {
    onClickbtnBattle();
  } else if (name == "btnRank") {
    onClickbtnRank();
  } else if (name == "btnStaminaRefill") {
    if (mRefill) mRefill->offer(*mGame);
  } else if (name == "btnCancelMatchmaking") {
    // Once the stage has moved on from Waiting, a press is taken but cancels nothing.
    if (mWait && mWait->canCancel()) mWait->cancel();
  } else if (name == "btnBack") {
    switchLayer(kScreenMainMenu, engine::Integer::create(1));
  } else {
    return false;
  }
  return true;
}

void cBattlePrepare::onClickbtnRank() {
  // A second press while the leaderboard is up does nothing; one that was closed has no parent and
  // is replaced by a new one.
  if (mLeaderboard && mLeaderboard->getParent()) return;
  mLeaderboard = cLGF_Popup::create(1);
  if (!mLeaderboard) return;
  mLeaderboard->setPosition(windowCentre());
  addChild(mLeaderboard.get(), kDialogZ);
  mLeaderboard->open();
}

void cBattlePrepare::onClickbtnBattle() {
  if (!mGame || mStarting) return;
  if (mMode == 7) {
    startTutorialBattle();
    return;
  }
  const int teamSize = static_cast<int>(shownTeam().size());
  // The false says the player has not yet been asked about a team that is not full; goStep passes
  // true, so the question is not put twice.
  switch (decideBattleStart(teamSize, mGame->stamina(), mGame->tutorialMode(), false)) {
    case BattleStart::AskTeamNotFull: {
      cPopup3Button* question = cPopup3Button::create();
      question->setString(uiText("UI_BATTLE_PREPARE_TEAM_NOT_FULL"));
      question->setBtn1String(uiText("YES"));
      question->setBtn2String(uiText("UI_EDIT"));
      question->setBtn3String(uiText("NO"));
      question->setOn1CallBack([this] { goStep(); });
      question->setOn2CallBack(
          [this] { switchLayer(kScreenTeamEditor, engine::Integer::create(mGame->currentPvpTeamType())); });
      question->setOn3CallBack([] {});
      showDialog(question);
      return;
    }
    default:
      goStep();
  }
}

void cBattlePrepare::goStep() {
  // Team and stamina are read afresh, since the question may have stood open for a while.
  const int teamSize = static_cast<int>(shownTeam().size());
  switch (decideBattleStart(teamSize, mGame->stamina(), mGame->tutorialMode(), true)) {
    case BattleStart::NoStamina:
      if (mRefill) mRefill->askOutOfStamina(*mGame);
      return;
    case BattleStart::EmptyTeam:
      showMessage(uiText("UI_NO_EMPTY_TEAM"));
      return;
    default:
      break;
  }
  // Set before the team is sent: onTeamConfirmed drops its answer when this is false, even if it
  // comes at once.
  mStarting = true;
  mWait = cBattleLoadingPopup::create(this, mGame->displayName());
  if (mWait) {
    addChild(mWait.get(), kDialogZ);
    mWait->setOnCancel([this] { endMatchmaking(""); });
    mWait->setOnTimeout([this] { endMatchmaking("UI_BATTLE_PREPARE_MATCHMAKING_TIMED_OUT"); });
  }
  mGame->confirmHeroTeam(shownTeam(), [this] { onTeamConfirmed(); });
}

void cBattlePrepare::onTeamConfirmed() {
  if (!mStarting) return;  // cancelled while the team was being confirmed
  mGame->saveCurrentPvpTeam();
  // The watcher is set before the search starts, so that the first change of stage reaches the
  // popup.
  mGame->watchMatchmaking([this](SearchStage stage) {
    if (mWait) mWait->showStage(stage);
  });
  mGame->startMatchmaking(mCasual, [this](int battleMode) { onOpponentFound(battleMode); });
}

void cBattlePrepare::onOpponentFound(int battleMode) {
  // An opponent reported after a cancel or time-out must not open a battle.
  if (!mStarting) return;
  auto* args = BattleSceneArgs::create(mGame->pvpIsStarter(), "", "", battleMode, false, 0);
  args->backgroundIndex = mGame->pvpBackgroundIndex();
  mStarting = false;
  // The versus popup over the battle's loading: the player's league team against the opponent.
  switchLayer(kScreenBattle, args, cBattleLoadingScreen::create(mGame->currentPvpTeamType(), 6));
}

// The end of a search by cancel or time-out. An empty key, as the cancel button gives, ends it
// without a message. The popup closes itself after this call, so only the reference is dropped
// here.
void cBattlePrepare::endMatchmaking(const std::string& messageKey) {
  mStarting = false;
  mWait = nullptr;
  mGame->cancelMatchmaking();
  if (!messageKey.empty()) showMessage(uiText(messageKey));
}

void cBattlePrepare::startTutorialBattle() {
  if (!mGame->tutorialMode()) return;
  int number = 0, index = -1;
  // The first step that passes picks the battle; when none does, the press has no effect. The
  // index is one less than the file number: step 37 gives number 3, index 2 and
  // "stages/Tutorial_03.xml".
  if (mGame->passTutorialStep(24, false)) {
    number = 2;
    index = 1;
  } else if (mGame->passTutorialStep(37, false)) {
    number = 3;
    index = 2;
  } else if (mGame->passTutorialStep(52, false)) {
    number = 4;
    index = 3;
  } else {
    return;
  }
  char file[40];
  std::snprintf(file, sizeof file, "stages/Tutorial_%02d.xml", number);
  auto* args = BattleSceneArgs::create(true, file, "", BattleMode::Custom, true, 0);
  args->tutorialIndex = index;
  switchLayer(kScreenBattle, args);
}

}  // namespace battle_entry
