// Battle-prepare's switch to the battle screen once an opponent is found: both kinds of
// find give the battle mode, the starter flag and the background the controller holds.
// The battle screen puts up its own loading layer, so none comes with the switch.
#include "EntryScreenTestSupport.h"

namespace battle_entry_test {
namespace {

class BattleSwitch : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    SetUpScreens(false);
    game.teams[1] = {1001, 1002, 1003, 1004, 1005};
  }
};

TEST_F(BattleSwitch, AnOpponentOrTheComputerOpensTheBattleWithTheControllersStarterAndBackground) {
  struct Case {
    int found;  // 1 an opponent joined, 2 the computer stands in
    bool starter;
    int background;
  };
  for (const Case& c : {Case{1, true, 1}, Case{2, false, 3}}) {
    SCOPED_TRACE(c.found);
    arrivals.clear();
    ASSERT_NE(open<cBattlePrepare>(19, engine::Integer::create(c.found)), nullptr);
    tap("btnBattle");
    FakeEntryGame::answer(game.pendingConfirm);
    game.starter = c.starter;
    game.background = c.background;
    auto found = std::move(game.pendingMatch);
    ASSERT_TRUE(found);
    found(c.found);
    frames(20);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].screen, 13);
    ASSERT_NE(arrivals[0].battle, nullptr);
    EXPECT_EQ(arrivals[0].battle->battleMode, c.found);
    EXPECT_EQ(arrivals[0].battle->isStartingPlayer, c.starter);
    EXPECT_EQ(arrivals[0].battle->backgroundIndex, c.background);
    EXPECT_TRUE(arrivals[0].battle->battleFile.empty());
    EXPECT_FALSE(arrivals[0].battle->useVariationDeck);
    // Back to the screen for the next case.
    ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  }
}

}  // namespace
}  // namespace battle_entry_test
