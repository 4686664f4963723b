// The loading screen's debug panel: offered to a privileged account when the loading screen
// is opened again, before the start-up chain. The chain waits until one of its buttons
// starts it (or reloads the screen, or leaves for the test menu).
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "framework/app/cApplication.h"
#include "framework/widgets/cButton.h"
#include "game/GameLogic.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "model/ContentSearchPath.h"
#include "model/cGamePlayer.h"
#include "screens/menu/cLoading.h"

namespace {

// The values 1 and 15 are screen ids passed to switchLayer by onClickBtnOfflineMode; 15 opens only
// where screen 1 is absent.
constexpr int kTestMenu = 1;
constexpr int kMainMenu = 15;
constexpr int kLoginTag = 10;
constexpr int kDeleteAccountTag = 11;
constexpr int kResumeTutorialTag = 20;
constexpr int kResetTutorialTag = 21;
constexpr int kCreateAccountTag = 30;
// The two switch tags must stay unique on the panel: relabelSwitch finds its button by tag and
// rewrites the caption of each match.
constexpr int kSkipTutorialTag = 60;
constexpr int kResetTriggerTag = 80;
constexpr int kOfflineModeTag = 90;
constexpr int kOfflineGrant = 999;
constexpr int kOfflineCopies = 10;
constexpr const char* kButtonImage = "image/OptionTag.png";

GameLogic* logic() { return GameLogic::Singleton(); }

// Six buttons to a column from the top, columns 500 apart.
engine::Vec2 panelPosition(int index, float windowHeight) {
  // Integer division picks the column and the remainder the row. Index 7 gives column 1, row 1: x
  // = 250 + 500 = 750 and y = windowHeight - 280.
  return engine::Vec2(250.0f + 500.0f * static_cast<float>(index / 6),
                      windowHeight - 180.0f - 100.0f * static_cast<float>(index % 6));
}

}  // namespace

void cLoading::buildDebugPanel() {
  engine::log("cLoading: debug panel for a privileged account");
  // The stored username decides which set of buttons appears, and onClickBtnDeleteAccount
  // overwrites the same setting before it reloads the screen.
  const bool returning = !engine::UserDefault::getInstance()->getStringForKey(GameLogic::kUsernameSetting).empty();
  if (returning) {
    createTestBtn("Login", &cLoading::onClickBtnLogin, kLoginTag);
    createTestBtn("Delete Account", &cLoading::onClickBtnDeleteAccount, kDeleteAccountTag);
    // The captions of both switches start with NO because mResetTutorialTrigger and mSkipTutorial
    // start as false; a changed default needs a changed caption.
    createTestBtn("Reset Tutorial Trigger - NO", &cLoading::onClickBtnResetTutorialTrigger, kResetTriggerTag);
  } else if (logic()->isTutorialStepPassed(0)) {
    createTestBtn("Resume Tutorial", &cLoading::onClickBtnResumeTutorial, kResumeTutorialTag);
    createTestBtn("Reset Tutorial", &cLoading::onClickBtnResetTutorial, kResetTutorialTag);
    createTestBtn("Skip Tutorial - NO", &cLoading::onClickBtnSkipTutorial, kSkipTutorialTag);
  } else {
    createTestBtn("Create Account", &cLoading::onClickBtnCreateAccount, kCreateAccountTag);
    createTestBtn("Skip Tutorial - NO", &cLoading::onClickBtnSkipTutorial, kSkipTutorialTag);
  }
  createTestBtn("Offline Mode", &cLoading::onClickBtnOfflineMode, kOfflineModeTag);
}

void cLoading::createTestBtn(const std::string& text, void (cLoading::*handler)(engine::Ref*), int tag) {
  cButton* button = cButton::create(494, 94, true);
  button->setSprite(kButtonImage, kButtonImage);
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button->setLabel(text, "Arial", 24, engine::Color3B::BLACK, engine::Vec2::ZERO, engine::TextHAlignment::Center,
                   engine::TextVAlignment::Center);
  button->setTag(tag);
  const float height = engine::Director::getInstance()->getWinSize().height;
  // The button's slot is the number of buttons made before it, so this must run before the
  // push_back below. The order of the createTestBtn calls is therefore the order on screen.
  button->setPosition(panelPosition(static_cast<int>(mDebugButtons.size()), height));
  button->addEvent(kButtonTouchUpInside, this, static_cast<EventHandler>(handler), true);
  addChild(button, 2);
  mDebugButtons.push_back(button);
}

void cLoading::hideDebugButtons() {
  // Hiding keeps the buttons as children of the scene, so the plain pointers in mDebugButtons
  // still point at living nodes.
  for (cButton* button : mDebugButtons) button->setVisible(false);
}

void cLoading::relabelSwitch(int tag, const char* name, bool on) {
  for (cButton* button : mDebugButtons)
    if (button->getTag() == tag && button->getLabel())
      button->getLabel()->setString(std::string(name) + (on ? "YES" : "NO"));
}

void cLoading::onClickBtnLogin(engine::Ref*) { connectToParse(); }
void cLoading::onClickBtnResumeTutorial(engine::Ref*) { connectToParse(); }
void cLoading::onClickBtnCreateAccount(engine::Ref*) { connectToParse(); }

void cLoading::onClickBtnSkipTutorial(engine::Ref*) {
  mSkipTutorial = !mSkipTutorial;
  relabelSwitch(kSkipTutorialTag, "Skip Tutorial - ", mSkipTutorial);
}

void cLoading::onClickBtnResetTutorialTrigger(engine::Ref*) {
  mResetTutorialTrigger = !mResetTutorialTrigger;
  relabelSwitch(kResetTriggerTag, "Reset Tutorial Trigger - ", mResetTutorialTrigger);
}

// Resets the tutorial in memory, stores the trigger steps and only then reloads, so the rebuilt
// panel chooses its buttons from the reset steps.
void cLoading::onClickBtnResetTutorial(engine::Ref*) {
  logic()->resetData();
  logic()->resetTutorialStep();
  logic()->setTutorialTriggerStepAll(0);
  logic()->saveTutorialTriggerStep();
  reload(false);
}

// Forgets the account in the player object and in the stored settings, then shares the tutorial
// reset, whose reload must stay the last step.
void cLoading::onClickBtnDeleteAccount(engine::Ref* sender) {
  cGamePlayer* player = cGamePlayer::singleton();
  player->setUsername("");
  player->setLoginSession("");
  auto* settings = engine::UserDefault::getInstance();
  settings->setStringForKey(GameLogic::kUsernameSetting, "");
  // Writes the setting out at once, so the change outlives an app that is killed right after the
  // reload.
  settings->flush();
  onClickBtnResetTutorial(sender);
}

void cLoading::onClickBtnOfflineMode(engine::Ref*) {
  logic()->loadDefinitionFiles();
  logic()->offlineMode = true;
  useDownloadedContent(true);
  cGamePlayer* player = cGamePlayer::singleton();
  // Cards are set to a quantity of 10, while the currencies below are amounts of 999 added to what
  // the player holds.
  for (CardDef* card : CardDefInventory::Singleton()->getVector())
    if (!card->isSystemCard()) player->getPlayerCardInventory()->updatePlayerCardToQuantity(card, kOfflineCopies);
  player->addGold(kOfflineGrant);
  player->addGem(kOfflineGrant);
  player->addToken(kOfflineGrant);
  player->addDust(kOfflineGrant);
  // Without the test screens (a normal build) the offline game opens on the main menu.
  if (cApplication::sharedApplication()->hasScreen(kTestMenu)) {
    switchLayer(kTestMenu);
  } else {
    // cMainMenu::onInit reads this Integer as its background state; 0 plays the opening animation.
    switchLayer(kMainMenu, engine::Integer::create(0));
  }
}
