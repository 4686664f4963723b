// The application leaving and coming back in the middle of the person's turn (app events 4 and
// 5, through the application delegate as the desktop window and the Android activity raise
// them; no frame runs while it is away). A league battle against the computer reports the
// local player disconnected, then reconnected, and plays on to the end an undisturbed one
// reaches; a friend battle drops its realtime connection instead; an offline battle does
// neither.
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "BattleViewTestSupport.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleEventListener.h"
#include "framework/app/cAppDelegate.h"

namespace {

// What the rules are told of the two sides' connections, in order.
class ConnectionReports : public BattleEventListener {
 public:
  void onDisconnceted(BattlePlayer* player) override { said("disconnected", player); }
  void onReconncet(BattlePlayer* player) override { said("reconnect requested", player); }
  void onReconnceted(BattlePlayer* player) override { said("reconnected", player); }
  BattlePlayer* own = nullptr;
  std::vector<std::string> reports;

 private:
  void said(const char* what, BattlePlayer* player) {
    reports.push_back(std::string(what) + (player == own ? " (own)" : " (other)"));
  }
};

class BattleLeaveAndReturn : public battleview_test::BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    BattleSceneOptions& options = BattleSceneOptions::shared();
    options.dropRealtimeConnection = [this] { ++drops; };
    options.reportResult = [](const std::string&, bool, std::function<void()> done) { done(); };
    options.onBattleEnd = [this](int winner, std::uint64_t hash, int turns) { end = {winner, hash, turns}; };
  }

  cBattleScene* openBattle(int mode) {
    const std::string file = mode == BattleMode::Custom ? "stages/local_vs_noob.xml" : "";
    cBattleScene* screen = open(BattleSceneArgs::create(true, file, "", mode, false, 0));
    if (!screen || !screen->isInitialized()) return nullptr;
    reports.own = screen->getOwnPlayer();
    BattleLogic::Singleton().addEventListener(&reports);
    return screen;
  }
  // Plays until the person's use phase after the first round.
  bool playToOwnTurn(cBattleScene* screen) {
    BattleLogic& logic = BattleLogic::Singleton();
    for (int frame = 0; frame < 60 * 60 * 5; ++frame) {
      if (logic.getActivePlayer() == screen->getOwnPlayer() && logic.getCurrentTurn() > 1 &&
          screen->getViewState() == BattleSceneState::UseCardReady && screen->getIsIdle())
        return true;
      frames(1);
      person.act(*driver, screen);
    }
    return false;
  }
  // The application goes away for `seconds` of the clocks, no frame running meanwhile.
  void leaveAndReturn(double seconds) {
    cAppDelegate delegate;
    delegate.applicationDidEnterBackground();
    driver->getClock().advance(seconds);
    delegate.applicationWillEnterForeground();
  }
  bool playToEnd(cBattleScene* screen) {
    for (int frame = 0; frame < 60 * 60 * 30 && !end; ++frame) {
      frames(1);
      if (core->currentLayer() == screen) person.act(*driver, screen);
    }
    return end.has_value();
  }

  battleview_test::StandInOnlinePlayers standIn;
  battleview_test::ScriptedPerson person;
  ConnectionReports reports;  // outlives the battles that tell it
  int drops = 0;
  std::optional<std::tuple<int, std::uint64_t, int>> end;  // winner, rules' state, turns
};

TEST_F(BattleLeaveAndReturn, EachModeAnswersTheAppLeavingAndComingBackInItsOwnWay) {
  struct Case {
    int mode;
    std::vector<std::string> reports;
    int drops;
  };
  const Case cases[] = {
      {BattleMode::PVPAI, {"disconnected (own)", "reconnected (own)"}, 0},
      {BattleMode::Friend, {}, 1},
      {BattleMode::Custom, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    reports.reports.clear();
    drops = 0;
    cBattleScene* screen = openBattle(c.mode);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(playToOwnTurn(screen));
    leaveAndReturn(5.0);
    frames(10);
    EXPECT_EQ(reports.reports, c.reports);
    EXPECT_EQ(drops, c.drops);
    // Back in time: no countdown for the person's side.
    EXPECT_FALSE(driver->findByName("self-reconnecting-panel")->isVisible());
  }
}

TEST_F(BattleLeaveAndReturn, ALeagueBattleLeftAndReturnedToEndsAsAnUndisturbedOne) {
  cBattleScene* screen = openBattle(BattleMode::PVPAI);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(playToEnd(screen));
  const auto undisturbed = end;
  // The result's route is taken before the next battle opens.
  for (int frame = 0; frame < 60 * 20 && arrivals.empty(); ++frame) frames(1);
  ASSERT_FALSE(arrivals.empty());

  end.reset();
  reports.reports.clear();
  person = battleview_test::ScriptedPerson{};
  screen = openBattle(BattleMode::PVPAI);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(playToOwnTurn(screen));
  leaveAndReturn(5.0);
  ASSERT_TRUE(playToEnd(screen));
  EXPECT_EQ(end, undisturbed);
  EXPECT_EQ(reports.reports, (std::vector<std::string>{"disconnected (own)", "reconnected (own)"}));
}

}  // namespace
