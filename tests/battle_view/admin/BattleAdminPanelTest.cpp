// The admin panel of development builds through real taps on the battle screen: it opens
// with both hands listed, gives mana, sets and clears a unit operation with the units'
// select buttons, applies it to the tapped unit; the "gameover" console command ends the
// battle. Online battles never show it.
#include "BattleViewTestSupport.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/admin/BattleAdminAccess.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Label.h"
#include "framework/app/cDebugConsole.h"
#include "framework/services/cOfflineGameServices.h"

namespace {

using battleview_test::BattleScreenTest;
using battleview_test::centreOf;

// Drives the admin tools of a running battle by taps, console commands and keys, and reads the
// results back from the screen and from the shared BattleLogic. Each test first brings the battle
// to the local player's card phase with openAtOwnUsePhase, since the taps and keys are meant for
// an idle screen. The tests with debug keys install their own game services before they open the
// screen and take them back at the end.
class BattleAdminPanel : public BattleScreenTest {
 protected:
  void SetUp() override {
    // The skip returns before the base set-up, and googletest then leaves out the test's body as
    // well.
    if (!kBattleAdminCompiledIn) GTEST_SKIP() << "a release build has no admin panel";
    BattleScreenTest::SetUp();
  }
  // Steps at most 3600 frames until the local player is active, may use cards and the screen is
  // idle. The screen is returned even when the frames run out, so a caller that depends on the
  // phase has to check the view state itself; null means that the battle did not open.
  cBattleScene* openAtOwnUsePhase() {
    cBattleScene* screen =
        open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
    if (!screen) return nullptr;
    BattleLogic& logic = BattleLogic::Singleton();
    for (int frame = 0; frame < 60 * 60; ++frame) {
      frames(1);
      if (logic.getActivePlayer() == screen->getOwnPlayer() &&
          screen->getViewState() == BattleSceneState::UseCardReady && screen->getIsIdle())
        break;
    }
    return screen;
  }
  void tapButton(const char* name) {
    engine::Node* button = driver->findByName(name);
    // A fatal assertion in a helper returns from the helper alone; the calling test goes on to its
    // next line.
    ASSERT_NE(button, nullptr) << name;
    driver->tap(centreOf(button));
    frames(2);
  }
  // Widgets without a "btnSelectMe" child are passed over, so a count equal to the number of stage
  // widgets means that each one has the button and shows it.
  int visibleSelectButtons(cBattleScene* screen) {
    int shown = 0;
    for (const auto& widget : screen->getStageWidgets())
      if (engine::Node* button = widget->getChildByName("btnSelectMe")) shown += button->isVisible();
    return shown;
  }
};

TEST_F(BattleAdminPanel, OpensGivesManaAndAppliesAnOperationToTheTappedUnit) {
  cBattleScene* screen = openAtOwnUsePhase();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->getViewState(), BattleSceneState::UseCardReady);
  ASSERT_TRUE(driver->findByName("btnShowAdmin")->isVisible());
  tapButton("btnShowAdmin");
  ASSERT_TRUE(screen->isAdminPanelOpen());
  auto* hand = dynamic_cast<engine::Label*>(driver->findByName("1p-hand-cards"));
  ASSERT_NE(hand, nullptr);
  EXPECT_EQ(hand->getString().rfind("P:  ", 0), 0u);
  // The front card's id stands in for the whole hand: the label has to contain it somewhere after
  // the prefix.
  EXPECT_NE(hand->getString().find(std::to_string(screen->getOwnPlayer()->getHandCards().front()->getCardId())),
            std::string::npos);

  const int mana = screen->getOwnPlayer()->getRemainMana();
  tapButton("btnGimmeMana");
  EXPECT_EQ(screen->getOwnPlayer()->getRemainMana(), mana + 10);

  // The same operation twice clears it and hides the select buttons.
  tapButton("btnStunUnit");
  // 6 is the operation the stun button sets and 0 means that none is set, so the second tap has to
  // bring the value back to 0.
  EXPECT_EQ(screen->getAdminOperation(), 6);
  EXPECT_EQ(visibleSelectButtons(screen), static_cast<int>(screen->getStageWidgets().size()));
  tapButton("btnStunUnit");
  EXPECT_EQ(screen->getAdminOperation(), 0);
  EXPECT_EQ(visibleSelectButtons(screen), 0);

  // "1 HP" on one of the computer's units.
  tapButton("btn1HP");
  HeroWidget* target = nullptr;
  // There is no break, so the last widget that does not belong to the local player becomes the
  // target.
  for (const auto& widget : screen->getStageWidgets())
    if (widget->getUnit()->getOwner() != screen->getOwnPlayer()) target = widget.get();
  ASSERT_NE(target, nullptr);
  driver->tap(centreOf(target->getChildByName("btnSelectMe")));
  frames(5);
  // The rules' unit and the number on its widget are checked apart: the operation has to change
  // the battle and also reach the display.
  EXPECT_EQ(target->getUnit()->getHP(), 1);
  EXPECT_EQ(target->getShownHP(), 1);

  tapButton("btnHideAdmin");
  EXPECT_FALSE(screen->isAdminPanelOpen());
  EXPECT_EQ(screen->getAdminOperation(), 0);
  EXPECT_EQ(visibleSelectButtons(screen), 0);
}

TEST_F(BattleAdminPanel, TheGameOverConsoleCommandMakesTheOtherSideLeave) {
  cBattleScene* screen = openAtOwnUsePhase();
  ASSERT_NE(screen, nullptr);
  cDebugConsole::sharedConsole()->execute("gameover win");
  // Waits up to 600 frames for the game over display, not just for the rules' result, so the
  // command is followed through to the screen.
  for (int frame = 0; frame < 60 * 10 && !screen->isGameOverShown(); ++frame) frames(1);
  ASSERT_TRUE(BattleLogic::Singleton().isGameOver());
  EXPECT_EQ(BattleLogic::Singleton().getWinner(), screen->getOwnPlayer());
}

// The game as a privileged account sees it: the screens hear the keyboard.
class PrivilegedGame final : public cOfflineGameServices {
 public:
  bool isPrivilegedPlayer() const override { return true; }
};

// The debug keys: the panel, mana, the hand and the other side's leaving.
TEST_F(BattleAdminPanel, DebugKeysOpenThePanelGiveManaHideTheHandAndEndTheBattle) {
  PrivilegedGame game;
  // Installed before the screen opens, so that the battle runs with the privileged account from
  // its start.
  cGameServices::install(&game);
  cBattleScene* screen = openAtOwnUsePhase();
  ASSERT_NE(screen, nullptr);
  using Key = engine::KeyCode;
  driver->pressKey(Key::KEY_TAB);  // 8
  frames(1);
  EXPECT_TRUE(screen->isAdminPanelOpen());
  // The same key closes the panel again, as the grave key below hides the hand and then brings it
  // back.
  driver->pressKey(Key::KEY_TAB);
  frames(1);
  EXPECT_FALSE(screen->isAdminPanelOpen());
  const int mana = screen->getOwnPlayer()->getRemainMana();
  driver->pressKey(Key::KEY_UP_ARROW);  // 28
  frames(1);
  EXPECT_EQ(screen->getOwnPlayer()->getRemainMana(), mana + 10);
  driver->pressKey(Key::KEY_GRAVE);  // 123
  frames(1);
  EXPECT_FALSE(driver->findByName("hand-cards")->isVisible());
  driver->pressKey(Key::KEY_GRAVE);
  frames(1);
  EXPECT_TRUE(driver->findByName("hand-cards")->isVisible());
  driver->pressKey(Key::KEY_S);  // 142
  // This loop waits for the rules to end the battle, at most 600 frames, and does not ask for the
  // game over display.
  for (int frame = 0; frame < 60 * 10 && !BattleLogic::Singleton().isGameOver(); ++frame) frames(1);
  ASSERT_TRUE(BattleLogic::Singleton().isGameOver());
  EXPECT_EQ(BattleLogic::Singleton().getWinner(), screen->getOwnPlayer());
  // The installed pointer refers to a local object, so it is withdrawn before that object goes out
  // of scope.
  cGameServices::install(nullptr);
}

// The period key plays the battle file again; the camera overlay is closed before it goes.
TEST_F(BattleAdminPanel, ThePeriodKeyStartsTheBattleAgainWithTheCameraOverlayClosedFirst) {
  PrivilegedGame game;
  cGameServices::install(&game);
  // The camera has to be available, created and switched on in the user defaults before the battle
  // opens.
  core->services().camera.available = true;
  core->createCamera({0, 0, 160, 90});
  engine::UserDefault::getInstance()->setBoolForKey("CAMERA_ON", true);
  cBattleScene* screen = openAtOwnUsePhase();
  ASSERT_NE(screen, nullptr);
  // Without this check the later one for a closed overlay would also pass if it had never been
  // open.
  ASSERT_TRUE(core->services().camera.open);
  driver->pressKey(engine::KeyCode::KEY_PERIOD);  // 74
  // No frame runs between the key press and this line, so the overlay has to close while the key
  // is being handled.
  EXPECT_FALSE(core->services().camera.open);
  // Asks scene() anew on each call, because the restart replaces the screen and the old pointer
  // must not be used after it. The replay file name tells the new battle's arguments from the
  // first ones, which had an empty one.
  auto again = [this] { return scene() && scene()->getArgs() && scene()->getArgs()->replayFile == "error.replay.xml"; };
  for (int frame = 0; frame < 30 && !again(); ++frame) frames(1);
  ASSERT_TRUE(again());
  EXPECT_EQ(scene()->getArgs()->battleFile, "stages/local_vs_noob.xml");
  cGameServices::install(nullptr);
}

}  // namespace
