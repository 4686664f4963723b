// The battle screen's components at work: the turn watch counts the local side's decision
// down and shows the count-down watch in its last 16 seconds, the end of the turn slides it
// away; in a league battle against the computer the challenge counters commit the local
// side's turn damage to the controller, and nothing in its offline mode.
#include <filesystem>

#include "BattleViewTestSupport.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/components/BattleTimingComponent.h"
#include "battle_view/scene/OnlineBattlePlayers.h"
#include "engine/render/Label.h"

namespace {

using battleview_test::BattleScreenTest;
using battleview_test::centreOf;

TEST_F(BattleScreenTest, TheTurnWatchCountsTheDecisionDownAndEndingTheTurnSlidesItAway) {
  BattleSceneOptions::shared().forceTurnTimers = true;
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleTimingComponent* watch = screen->getTimingComponent();
  ASSERT_NE(watch, nullptr);
  EXPECT_TRUE(watch->timersEnabled());
  BattleLogic& logic = BattleLogic::Singleton();
  for (int frame = 0; frame < 60 * 60; ++frame) {
    frames(1);
    if (logic.getActivePlayer() == screen->getOwnPlayer() && screen->getViewState() == BattleSceneState::UseCardReady)
      break;
  }
  ASSERT_EQ(screen->getViewState(), BattleSceneState::UseCardReady);
  auto* remain = dynamic_cast<engine::Label*>(driver->findByName("lbRemainTime"));
  ASSERT_NE(remain, nullptr);
  EXPECT_FALSE(watch->isWatchShowing());
  // Nobody taps: at 16 seconds left the watch comes down.
  for (int frame = 0; frame < 60 * 60 && !watch->isWatchShowing(); ++frame) frames(1);
  ASSERT_TRUE(watch->isWatchShowing());
  EXPECT_LE(remain->getString(), "Remain Time: 16");
  EXPECT_GE(remain->getString(), "Remain Time: 15");
  engine::Node* node = driver->findByName("timewatch");
  EXPECT_EQ(node->getPosition(), engine::Vec2(0, 0));
  EXPECT_FALSE(node->getChildren().empty()) << "the watch's items under its placeholders";
  driver->tap(centreOf(driver->findByName("btnConfirmUseCard")));
  frames(30);
  EXPECT_FALSE(watch->isWatchShowing());
  EXPECT_EQ(node->getPosition(), engine::Vec2(0, 200));
  // Console commands reach the watch; others are logged as not handled.
  testsupport::LogCapture log;
  EXPECT_TRUE(screen->runCommand("show-time-watch"));
  EXPECT_TRUE(watch->isWatchShowing());
  EXPECT_FALSE(screen->runCommand("make-it-rain"));
  EXPECT_TRUE(log.contains("[Scene] Warning: Command not handled: make-it-rain"));
}

// Mode 2 with the file's two sides standing in for the league players.
class LeagueChallenges : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    BattleSceneOptions::shared().commitChallenge = [this](ChallengeType type, int value) {
      commits.emplace_back(type, value);
    };
  }
  // Plays until the local side has ended `turns` turns.
  int play(int turns) {
    cBattleScene* screen = open(BattleSceneArgs::create(true, "", "", BattleMode::PVPAI, false, 0));
    if (!screen || !screen->isInitialized() || !screen->getChallenges()) return -1;
    BattleLogic& logic = BattleLogic::Singleton();
    battleview_test::ScriptedPerson person;
    for (int frame = 0; frame < 60 * 60 * 20 && logic.getCurrentTurn() <= 2 * turns && arrivals.empty(); ++frame) {
      frames(1);
      if (cBattleScene* shown = scene()) person.act(*driver, shown);
    }
    return logic.getCurrentTurn();
  }
  battleview_test::StandInOnlinePlayers standIn;
  std::vector<std::pair<ChallengeType, int>> commits;
};

TEST_F(LeagueChallenges, EachLocalTurnCommitsTheDamageItDealt) {
  testsupport::LogCapture log;
  ASSERT_GT(play(2), 4);
  int turnDamages = 0, dealt = 0;
  for (const auto& [type, value] : commits)
    if (type == ChallengeType::DamageInOneTurn) {
      ++turnDamages;
      dealt += value;
    }
  EXPECT_GE(turnDamages, 2);
  EXPECT_GT(dealt, 0) << "the local side's cards hit the computer's units";
  EXPECT_TRUE(log.contains("[Challenge] Current Turn Total Damage: "));
}

TEST_F(LeagueChallenges, TheControllersOfflineModeCommitsNothing) {
  BattleSceneOptions::shared().offlineMode = [] { return true; };
  testsupport::LogCapture log;
  ASSERT_GT(play(1), 2);
  EXPECT_TRUE(commits.empty());
  EXPECT_TRUE(log.contains("[Challenge] Current Turn Total Damage: "));
}

}  // namespace
