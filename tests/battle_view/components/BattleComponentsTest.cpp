// The challenge counters over a whole battle against an independent count, and the turn
// watch on a game clock the test moves.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "FrameworkTestSupport.h"
#include "HeadlessStage.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/components/BattleChallenges.h"
#include "battle_view/components/BattleTimingComponent.h"
#include "battle_view/scene/BattleSceneArgs.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "engine/render/Label.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetLoader.h"

namespace {

using Commits = std::vector<std::pair<ChallengeType, int>>;

// What the counters should see, counted here from the rules' own notifications.
class Referee : public BattleEventListener {
 public:
  // The side is a player index, compared with the owner's index in each notification.
  explicit Referee(int side) : mSide(side) {}
  // Both sides' turns reset the sum, so damage from the opponent's turn is never carried into this
  // side's next one.
  void onTurnBegin(BattlePlayer*) override { mTurn = 0; }
  void onUnitTakeDamage(BattleUnit* unit, int, int beforeReductions) override {
    // Adds the damage before reductions and ignores the other amount. Hits on the side's own units
    // do not count.
    if (unit->getOwner()->getIndex() != mSide) mTurn += beforeReductions;
  }
  void onTurnEnd(BattlePlayer* active) override {
    // A turn without damage is recorded as 0, so the list has one entry for each turn the side
    // ended.
    if (active->getIndex() == mSide) turnDamage.push_back(mTurn);
  }
  void onUnitDown(BattleUnit* unit) override {
    if (unit->getOwner()->getIndex() != mSide &&
        (unit->isUnitType(UnitType::Hero) || unit->isUnitType(UnitType::Vardin)))
      ++defeated;
  }
  bool followsSimulations() override { return false; }
  std::vector<int> turnDamage;
  int defeated = 0;

 private:
  int mSide;
  int mTurn = 0;
};

// Plays one battle with a counter and a referee for each side and compares the two counts, then
// plays again with the counters offline. The counters are the same objects in both runs.
TEST(BattleChallenges, CountWhatTheirSideAchievesAndCommitOnlyOnline) {
  Commits commits[2];
  // The counters' callbacks hold this by reference, so changing it later switches both of them
  // without building them again.
  bool offline = false;
  // The inner lambda copies the side, since the parameter is gone once sideOf returns. It looks
  // the player up when called, because the counters are built before the battle is played.
  auto sideOf = [](int side) { return [side] { return BattleLogic::Singleton().getPlayer(side); }; };
  BattleChallenges west(
      {[&](ChallengeType t, int v) { commits[0].emplace_back(t, v); }, [&] { return offline; }, sideOf(0)});
  BattleChallenges east(
      {[&](ChallengeType t, int v) { commits[1].emplace_back(t, v); }, [&] { return offline; }, sideOf(1)});
  Referee refWest(0), refEast(1);
  int winner = -1, turns = 0, winnerAlive = 0;
  battleview_test::HeadlessStageRun run;
  run.listeners = {&west, &east, &refWest, &refEast};
  // Copies the result into plain ints, so the checks after the run need nothing from the battle
  // itself.
  run.atEnd = [&] {
    BattleLogic& logic = BattleLogic::Singleton();
    winner = logic.getWinner()->getIndex();
    turns = logic.getCurrentTurn();
    for (BattleHero* unit : logic.getWinner()->getHeroArray())
      winnerAlive += !unit->isDead() && (unit->isUnitType(UnitType::Hero) || unit->isUnitType(UnitType::Vardin));
  };
  ASSERT_TRUE(battleview_test::playHeadlessStage("test_bed.xml", run));

  const Referee* referees[2] = {&refWest, &refEast};
  for (int side = 0; side < 2; ++side) {
    std::vector<int> damage;
    int defeated = 0;
    std::map<ChallengeType, int> wins;
    // Turn damage keeps its order for comparison turn by turn, defeats are added up because they
    // may arrive in several commits, and whatever is left goes into the map of wins.
    for (const auto& [type, value] : commits[side]) {
      if (type == ChallengeType::DamageInOneTurn)
        damage.push_back(value);
      else if (type == ChallengeType::DefeatEnemyHeroes)
        defeated += value;
      else
        wins[type] = value;
    }
    EXPECT_EQ(damage, referees[side]->turnDamage) << "side " << side;
    EXPECT_EQ(defeated, referees[side]->defeated) << "side " << side;
    if (side == winner) {
      // The winner commits exactly these two results. For the loser the map must be empty, which
      // would also reveal a commit of an unexpected type.
      EXPECT_EQ(wins, (std::map<ChallengeType, int>{{ChallengeType::WinWithinTurns, turns},
                                                    {ChallengeType::WinWithHeroesAlive, winnerAlive}}));
    } else {
      EXPECT_TRUE(wins.empty());
    }
  }
  // If nobody had fallen, the comparison of defeats would have matched 0 with 0 and shown nothing.
  EXPECT_GT(refWest.defeated + refEast.defeated, 0);

  // The controller offline: nothing is committed.
  offline = true;
  commits[0].clear();
  commits[1].clear();
  // The first run's results are no longer needed; the listeners stay registered for the second
  // run.
  run.atEnd = nullptr;
  ASSERT_TRUE(battleview_test::playHeadlessStage("test_bed.xml", run));
  EXPECT_TRUE(commits[0].empty() && commits[1].empty());
}

constexpr const char* kWatchLayout = R"(<?xml version="1.0"?>
<scene name="timing-test">
  <node name="timewatch" x="0" y="0"><node name="timer-placeholder"/><node name="timer-text-placeholder"/></node>
  <text name="lbRemainTime" value="" font="Bree Serif" font-size="20"/>
</scene>)";

class TimingComponentTest : public testsupport::FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    root = WidgetLoader::Singleton()->fromXml(kWatchLayout, nullptr, true);
    ASSERT_NE(root, nullptr) << WidgetLoader::Singleton()->lastError();
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    // The hooks read the fixture's members when called, so a test can change mode or state after
    // the component is made.
    hooks.getBattleMode = [this] { return mode; };
    hooks.getSceneState = [this] { return static_cast<int>(state); };
  }
  void TearDown() override {
    // The hooks are shared and capture this fixture, so they are cleared before it is destroyed.
    BattleViewHooks::Singleton().clear();
    FrameworkTest::TearDown();
  }
  std::string remainText() {
    return static_cast<engine::Label*>(component->tryGetNode("lbRemainTime", root))->getString();
  }
  // Calling this again replaces the component with a new one that starts from the current mode and
  // settings. The clock is read through the lambda, so time passes only when a test changes now.
  void make() {
    component = std::make_unique<BattleTimingComponent>(root, [this] { return now; });
    component->init();
  }

  engine::Node* root = nullptr;
  int mode = BattleMode::PVP;
  BattleSceneState state = BattleSceneState::UseCardReady;
  int64_t now = 1000;
  std::unique_ptr<BattleTimingComponent> component;
};

TEST_F(TimingComponentTest, PracticeWithoutTheOfflineSwitchPreparesNothing) {
  mode = BattleMode::Practice;
  make();
  EXPECT_FALSE(component->timersEnabled());
  EXPECT_FALSE(component->isWatchPrepared());
  component->onTurnBegin(nullptr);
  component->update(0.1f);
  EXPECT_EQ(remainText(), "");

  // The switch is set after the first component was made, so a second one is made to pick it up.
  KeyValManager::Singleton()->set("common.timer-for-offline", "true", false);
  make();
  EXPECT_TRUE(component->timersEnabled());
  EXPECT_TRUE(component->isWatchPrepared());
}

TEST_F(TimingComponentTest, LabelCountsDownAndWatchCommandsShowAndHideIt) {
  make();
  ASSERT_TRUE(component->timersEnabled());
  component->onTurnBegin(nullptr);
  // The turn began at 1000 and has 60 seconds. At 1044 that leaves 16, and at 1100 the difference
  // of -40 is shown as 0.
  EXPECT_EQ(component->getDeadline(), 1060);
  now = 1044;
  component->update(0.1f);
  EXPECT_EQ(remainText(), "Remain Time: 16");
  now = 1100;  // past the deadline
  component->update(0.1f);
  EXPECT_EQ(remainText(), "Remain Time: 0");

  state = BattleSceneState::TurnEnded;
  // Set back before the deadline on purpose: a label that was still counting would now read 30.
  now = 1030;
  component->update(0.1f);
  EXPECT_EQ(remainText(), "Remain Time: 0") << "not counted after the turn's end";

  EXPECT_TRUE(component->handleCommand("show-time-watch"));
  EXPECT_TRUE(component->isWatchShowing());
  EXPECT_TRUE(component->handleCommand("hide-time-watch"));
  // The watch counts as hidden at once, while the action that moves its node is still running.
  EXPECT_FALSE(component->isWatchShowing());
  EXPECT_EQ(component->tryGetNode("timewatch", root)->getNumberOfRunningActions(), 1u) << "slides up";
  // False tells the caller that the command belongs to someone else.
  EXPECT_FALSE(component->handleCommand("gameover win"));
}

}  // namespace
