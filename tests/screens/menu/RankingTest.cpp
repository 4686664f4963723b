// The leaderboard's global and friends tabs from seeded players on the scripted backend,
// with the rows around the player's own rank, medals only on the global tab; the league
// ladder's pages, names and start page; the rules as tables.
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/core/Json.h"
#include "engine/render/Label.h"
#include "game/config/NewGameConfig.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"
#include "screens/menu/RankRules.h"
#include "screens/menu/cRankPopups.h"

namespace {

// Seeds the leaderboard with rows written as JSON text, opens its popup over the main menu and
// reads the finished rows back by index and child name. The fixture sets the player's identity and
// the list sizes first, because the popup tests rely on both. A list may not be ready in the frame
// it is opened, so the tests wait for isBuilt() before they touch a row. The two rule tests at the
// end use no fixture and pass plain values straight to the functions.
std::string players(int first, int count, int score) {
  std::string rows = "[";
  for (int i = 0; i < count; ++i) {
    if (i) rows += ",";
    const int id = first + i;
    // Ids rise while scores fall by one, so the rows are already in rank order: players(1245, 5,
    // 700) gives ids 1245 to 1249 with scores 700 to 696.
    rows += R"({"playerId":)" + std::to_string(id) + R"(,"displayName":"Player )" + std::to_string(id) +
            R"(","score":)" + std::to_string(score - i) + R"(,"leagueId":9})";
  }
  return rows + "]";
}

class RankingTest : public menu_test::MenuTest {
 protected:
  RankingTest() { realtimeUp = true; }
  void SetUp() override {
    MenuTest::SetUp();
    GameLogic::Singleton()->loadDefinitionFiles();
    cGamePlayer* me = cGamePlayer::singleton();
    // The seeded JSON rows use this same id for the player. Changing it in one place only would
    // leave the tests without a row named "ownRow".
    me->setPlayerId(7777);
    me->setDisplayName("Wanda");
    me->setScore(950);
    auto parsed = engine::parseJson(R"({"Leaderboard_GlobalTopPlayerCount":100,"Leaderboard_FriendTopPlayerCount":20,)"
                                    R"("Leaderboard_GlobalHiddenDay":7})");
    NewGameConfig::Singleton()->setParams(parsed.dictionary());
  }
  cLGF_Popup* open(int tab) {
    // The switch has to come before the popup is added, since the popup becomes a child of
    // whichever layer is current at that moment.
    core->switchLayerTo(15);
    advance(0.2f);
    cLGF_Popup* popup = cLGF_Popup::create(tab);
    popup->setPosition(engine::Vec2(667, 375));
    core->currentLayer()->addChild(popup, 150);
    return popup;
  }
};

TEST_F(RankingTest, TheGlobalTabShowsTheTopAndThePlayersAroundTheOwnRank) {
  cGamePlayer::singleton()->setRank(250);
  // The top hundred, then five above the player, the player, five below.
  std::string around = players(1245, 5, 700);
  // Joins three pieces into one array: the first loses its closing bracket, the last its opening
  // one, and the commas around the player's row link them. The result holds 5 + 1 + 5 = 11 rows.
  around = around.substr(0, around.size() - 1) +
           R"(,{"playerId":7777,"displayName":"Wanda","score":950,"leagueId":9},)" + players(1251, 5, 690).substr(1);
  users(players(1, 100, 5000), around);
  cLGF_Popup* popup = open(1);
  ASSERT_TRUE(runUntil([&] { return popup->getLayout() && popup->getLayout()->isBuilt(); }));
  cRankLayout* list = popup->getLayout();
  // 100 top rows plus the 11 around the player.
  ASSERT_EQ(list->getRowCount(), 111u);
  EXPECT_NE(list->getRow(0)->getChildByName("medal"), nullptr) << "rank 1 has its medal on the global tab";
  // Row 100 is the first one after the top hundred. It stands five places above the player, so its
  // rank is 250 - 5 = 245; the player is at index 105 and the last row, 110, has rank 255.
  auto* rank101 = dynamic_cast<engine::Label*>(list->getRow(100)->getChildByName("rank"));
  ASSERT_NE(rank101, nullptr);
  EXPECT_EQ(rank101->getString(), "245.");
  EXPECT_EQ(list->getRow(105)->getName(), "ownRow");
  EXPECT_EQ(dynamic_cast<engine::Label*>(list->getRow(110)->getChildByName("rank"))->getString(), "255.");
  std::size_t separators = 0;
  for (engine::Node* child : list->getList()->getContainer()->getChildren())
    separators += child->getName() == "separator";
  EXPECT_EQ(separators, 3u);
}

TEST_F(RankingTest, TheFriendsTabListsFriendsWithoutMedals) {
  cloud("requestFriendList", R"("friendList":[{"playerId":5,"displayName":"Ann"},{"playerId":6,"displayName":"Bob"}])");
  GameLogic::Singleton()->requestFriendList();
  // The reply comes in later frames, so both friends must have arrived before the popup is opened.
  ASSERT_TRUE(runUntil([] { return GameLogic::Singleton()->getFriendList().size() == 2; }));
  users(R"([{"playerId":5,"displayName":"Ann","score":1200,"leagueId":9},)"
        R"({"playerId":7777,"displayName":"Wanda","score":950,"leagueId":9},)"
        R"({"playerId":6,"displayName":"Bob","score":800,"leagueId":8}])",
        "[]");
  cLGF_Popup* popup = open(2);
  EXPECT_TRUE(popup->getTab(2)->isSelected());
  ASSERT_TRUE(runUntil([&] { return popup->getLayout()->isBuilt(); })) << "the global list shows first";
  tapNode(popup->getTab(2));
  ASSERT_TRUE(runUntil([&] { return popup->getLayout()->isBuilt() && popup->getLayout()->getRowCount() == 3; }));
  cRankLayout* list = popup->getLayout();
  // Ann is first here too, so the missing medal comes from the tab and not from her rank.
  EXPECT_EQ(list->getRow(0)->getChildByName("medal"), nullptr);
  EXPECT_EQ(dynamic_cast<engine::Label*>(list->getRow(0)->getChildByName("rank"))->getString(), "1.");
  EXPECT_EQ(list->getRow(1)->getName(), "ownRow");
}

TEST_F(RankingTest, TheLeagueLadderOpensOnThePageOfTheLastDailyReward) {
  cGamePlayer::singleton()->setLastDailyRewardLeagueId(12);
  cL_Popup* popup = cL_Popup::create(0);
  ASSERT_NE(popup->getLayout(), nullptr);
  // League 12 is of type 5, and pages count from zero, so its page is 4. Each page is 934 wide,
  // which puts the pager at -3736.
  EXPECT_EQ(popup->getLayout()->getCurrentDot(), 4);
  EXPECT_EQ(popup->getLayout()->getPager()->getContentOffset().x, -934 * 4);
  EXPECT_NE(popup->getLayout()->getNames()[3]->getString().find(" II"), std::string::npos);
  cGamePlayer::singleton()->setLastDailyRewardLeagueId(0);
  EXPECT_EQ(cL_Popup::create(0)->getLayout()->getCurrentDot(), 0) << "an unknown league opens the first page";
}

TEST(RankRulesTest, RomanNumeralsLeagueTiersAndPages) {
  const std::vector<std::pair<int, std::string>> numerals = {{1, "I"},  {2, "II"},   {3, "III"}, {4, "IV"},
                                                             {9, "IX"}, {14, "XIV"}, {40, "XL"}, {1994, "MCMXCIV"}};
  for (const auto& [value, text] : numerals) EXPECT_EQ(rank_rules::roman(value), text) << value;
  // Index 0 is a filler so that a league id can index both tables directly. Types 1 and 2 have two
  // tiers each and types 3 to 6 have three, which makes 16 leagues.
  const int types[17] = {0, 1, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6};
  const int tiers[17] = {0, 1, 2, 1, 2, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3};
  for (int id = 1; id <= 16; ++id) {
    EXPECT_EQ(cGamePlayer::getLeagueType(id), types[id]) << id;
    EXPECT_EQ(cGamePlayer::getLeagueTier(id), tiers[id]) << id;
    EXPECT_EQ(rank_rules::leaguePage(id), types[id] - 1) << id;
  }
  // 0 and 17 lie just outside the valid ids on either side, and both fall back to the first page.
  EXPECT_EQ(rank_rules::leaguePage(0), 0);
  EXPECT_EQ(rank_rules::leaguePage(17), 0);
}

TEST(RankRulesTest, AroundRowsOnlyWhenThePlayerIsOutsideTheTop) {
  engine::RefPtr<cOtherPlayer> a(cOtherPlayer::create(1, "A"));
  engine::RefPtr<cOtherPlayer> b(cOtherPlayer::create(77, "Me"));
  engine::RefPtr<cOtherPlayer> c(cOtherPlayer::create(3, "C"));
  const std::vector<cOtherPlayer*> top = {a.get(), c.get()};
  const std::vector<cOtherPlayer*> aroundMe = {c.get(), b.get()};
  const auto rows = rank_rules::rows(top, aroundMe, 77, 40);
  ASSERT_EQ(rows.size(), 4u);
  // The first row around the player gets the own rank minus five, 40 - 5 = 35, even though the
  // player is second in this short list.
  EXPECT_EQ(rows[2].rank, 35);
  EXPECT_TRUE(rows[2].around);
  EXPECT_TRUE(rows[0].dimmed);
  EXPECT_FALSE(rows[1].dimmed);
  const std::vector<cOtherPlayer*> topWithMe = {a.get(), b.get()};
  // Player 77 is already in the top here, so the rows around are dropped and only the two top rows
  // remain.
  EXPECT_EQ(rank_rules::rows(topWithMe, aroundMe, 77, 2).size(), 2u);
}

}  // namespace
