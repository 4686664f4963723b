// The league loop through real taps, with the battle screen as a stand-in: battle-prepare
// confirms a full team and starts matchmaking, the computer stands in, the battle opens
// with the controller's starter and background; then the result screen counts the
// rewards, runs the league page and Play leads back to battle-prepare. Also the start's
// refusals, cancelling and timing out the search, and the result screen's edges.
#include "EntryScreenTestSupport.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/dialogs/cSpecialDialogs.h"
#include "framework/services/cAudio.h"
#include "framework/widgets/cButton.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/menu/cRankPopups.h"

namespace battle_entry_test {
namespace {

class LeagueFlow : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    SetUpScreens(false);
    game.teams[1] = {1001, 1002, 1003, 1004, 1005};
    game.teams[2] = {1006, 1007};
  }

  // A won league match from 150 to 170 points in league 2 (leagues of 100 points).
  void leagueWin() {
    game.result.leagueWin = true;
    game.result.leagueRewardGold = 250;
    game.result.leagueRewardExp = 12;
    game.result.missionPlayBattleGem = true;
    game.result.missionGemReward = 3;
    game.league.win = true;
    game.league.oldLeague = {2, 10, 100};
    game.league.newLeague = {2, 10, 100};
    game.league.newScore = 170;
    game.league.winScore = 20;
    game.league.scoreInLeague = [](int score) { return score % 100; };
    game.heroes = {{1001, 0.5f, 0.0f, 1, 2}, {1002, 0.2f, 0.4f, 3, 3}};
  }
};

TEST_F(LeagueFlow, AFullTeamIsConfirmedTheComputerStandsInAndPlayLeadsBack) {
  auto* prepare = open<cBattlePrepare>(19, nullptr);
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(prepare->getMode(), 1);
  EXPECT_TRUE(shown("arena-page"));
  EXPECT_EQ(textOf("stamina-label"), "5/5");
  EXPECT_EQ(textOf("stamina-timer"), "0:07");

  tap("btnBattle");
  ASSERT_EQ(game.confirmedTeams.size(), 1u);
  EXPECT_EQ(game.confirmedTeams[0], (std::vector<int>{1001, 1002, 1003, 1004, 1005}));
  ASSERT_NE(prepare->getMatchmakingPopup(), nullptr);
  EXPECT_EQ(cAudio::sharedAudio()->playedEffects().count("audio/sfx/mus_quellmoor_player_search_stg.mp3"), 1u)
      << "the search sound plays while the popup waits";
  EXPECT_TRUE(shown("matchmaking-text"));
  // Under the wait popup the screen's buttons do nothing.
  tap("btnBack");
  EXPECT_TRUE(arrivals.empty());
  FakeEntryGame::answer(game.pendingConfirm);
  EXPECT_EQ(game.savedPvpTeamType, 1);
  ASSERT_EQ(game.matchmakings, std::vector<bool>{false});
  game.starter = false;
  game.background = 3;
  auto found = std::move(game.pendingMatch);
  found(2);
  frames(20);
  ASSERT_EQ(arrivals.size(), 1u);
  ASSERT_NE(arrivals[0].battle, nullptr);
  EXPECT_EQ(arrivals[0].screen, 13);
  EXPECT_EQ(arrivals[0].battle->battleMode, BattleMode::PVPAI);
  EXPECT_FALSE(arrivals[0].battle->isStartingPlayer);
  EXPECT_EQ(arrivals[0].battle->backgroundIndex, 3);

  // The battle screen reports the win and opens the result screen with mode 2.
  leagueWin();
  auto* result = open<cVictory>(23, engine::Integer::create(2));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(textOf("result-title"), "Victory");
  EXPECT_EQ(textOf("reward-gold-value"), "0");
  advance(1.9f);
  EXPECT_EQ(textOf("reward-gold-value"), "0");
  advance(2.2f);
  EXPECT_EQ(textOf("reward-gold-value"), "250");
  EXPECT_EQ(textOf("reward-gem-value"), "3");
  EXPECT_EQ(textOf("reward-exp-value"), "12");
  advance(2.0f);
  // A hero that ends exactly on a level boundary finishes its run with an empty bar.
  EXPECT_EQ(textOf("hero-slot-0-level"), "2");
  EXPECT_TRUE(shown("hero-slot-0-levelup"));
  EXPECT_FLOAT_EQ(fillOf("hero-slot-0-bar"), 0.0f);
  EXPECT_EQ(textOf("hero-slot-1-level"), "3");
  EXPECT_FALSE(shown("hero-slot-1-levelup"));
  EXPECT_NEAR(fillOf("hero-slot-1-bar"), 0.4f, 1e-4);

  tap("btnNext");
  EXPECT_TRUE(result->isOnSecondPage());
  EXPECT_TRUE(shown("league-page"));
  EXPECT_FALSE(shown("result-page"));
  EXPECT_EQ(textOf("league-points-value"), "+20");
  EXPECT_EQ(textOf("league-score"), "150");
  advance(2.5f);  // the bar waits 2.2 s, then runs a fifth of its length in 0.6 s
  const int midway = std::stoi(textOf("league-score"));
  EXPECT_GT(midway, 150);
  EXPECT_LT(midway, 170);
  advance(2.0f);
  EXPECT_EQ(textOf("league-score"), "170");
  EXPECT_NEAR(fillOf("league-score-bar"), 0.7f, 1e-4);

  ASSERT_TRUE(waitForResultButtons());
  tap("btnPlay");
  tap("btnPlay");  // one press only
  auto* again = waitFor<cBattlePrepare>();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->getMode(), 2);
}

// The sprite file of a league emblem's piece ("<badge>-emblem", "-medal", "-ribbon").
std::string pieceFile(const engine::TestDriver& driver, const std::string& piece) {
  auto* sprite = dynamic_cast<engine::Sprite*>(driver.findByName(piece));
  if (!sprite || !sprite->getTexture()) return "<none>";
  // The file below the resources folder.
  const std::string& path = sprite->getTexture()->getPath();
  const std::size_t at = path.find("image/");
  return at == std::string::npos ? path : path.substr(at);
}

TEST_F(LeagueFlow, TheRankButtonOpensTheLeaderboardAndEveryVisitAsksTheRankAgain) {
  game.rankNow = 42;
  auto* prepare = open<cBattlePrepare>(19, nullptr);
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(game.rankRequests, 1);
  EXPECT_EQ(game.battleRewardRequests, 1);
  EXPECT_EQ(textOf("btnRank-text"), "Rank 42");
  tap("btnRank");
  auto* board = dynamic_cast<cLGF_Popup*>(prepare->getLeaderboard());
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->getTab(1)->isSelected()) << "the leaderboard opens on its global tab";
  EXPECT_NE(dynamic_cast<cGlobalLayout*>(board->getLayout()), nullptr);
  tap("btnBattle");
  EXPECT_TRUE(game.confirmedTeams.empty()) << "the leaderboard covers the screen";

  game.rankNow = 17;
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  ASSERT_NE(open<cBattlePrepare>(19, engine::Integer::create(2)), nullptr);
  EXPECT_EQ(game.rankRequests, 2);
  EXPECT_EQ(textOf("btnRank-text"), "Rank 17");
  // The tutorial's mode asks for nothing.
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  ASSERT_NE(open<cBattlePrepare>(19, engine::Integer::create(7)), nullptr);
  EXPECT_EQ(game.rankRequests, 2);
}

TEST_F(LeagueFlow, TheLeagueBadgeShowsTheTypesEmblemOfItsTierAndTheTiersNumeral) {
  struct Case {
    int league;
    const char *tier, *emblem, *medal, *ribbon;
  };
  const Case cases[] = {
      {0, "I", "1_1.png", "1_M.png", "1_ribbon.png"},  // no league yet: the first
      {4, "II", "2_2.png", "2_M.png", "2_ribbon.png"},
      {10, "III", "4_3.png", "4_M.png", "4_ribbon.png"},
      {16, "III", "6_3.png", "6_M.png", "6_ribbon.png"},
  };
  const std::string folder = "image/General_UI/LeagueIcon2/";
  for (const Case& c : cases) {
    game.leagueNow = c.league;
    ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
    ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
    EXPECT_EQ(textOf("league-tier"), c.tier) << c.league;
    EXPECT_EQ(pieceFile(*driver, "league-badge-emblem"), folder + c.emblem) << c.league;
    EXPECT_EQ(pieceFile(*driver, "league-badge-medal"), folder + c.medal) << c.league;
    EXPECT_EQ(pieceFile(*driver, "league-badge-ribbon"), folder + c.ribbon) << c.league;
  }
}

TEST_F(LeagueFlow, TheCasualTabStartsACasualSearchWithTheChosenTeam) {
  auto* prepare = open<cBattlePrepare>(19, engine::Integer::create(3));
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(prepare->getMode(), 1);  // the team editor's 3 opens the league screen
  tap("btnCasual");
  EXPECT_TRUE(shown("casual-page"));
  tap("btnTeam2");
  EXPECT_EQ(game.pvpTeamType, 2);
  game.teams[2] = {1001, 1002, 1003, 1004, 1005};
  tap("btnBattle");
  FakeEntryGame::answer(game.pendingConfirm);
  EXPECT_EQ(game.matchmakings, std::vector<bool>{true});
  EXPECT_EQ(game.savedPvpTeamType, 2);
}

TEST_F(LeagueFlow, TheStartRefusesAShortTeamAnEmptyTeamAndNoStamina) {
  auto* prepare = open<cBattlePrepare>(19, engine::Integer::create(1));
  ASSERT_NE(prepare, nullptr);
  tap("btnTeam2");
  tap("btnBattle");
  auto* question = dynamic_cast<cPopup3Button*>(prepare->getOpenDialog());
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(game.confirmedTeams.empty());
  question->onClickBtn1(nullptr);  // fight anyway
  frames(2);
  ASSERT_EQ(game.confirmedTeams.size(), 1u);
  EXPECT_EQ(game.confirmedTeams[0], (std::vector<int>{1006, 1007}));
  prepare->getMatchmakingPopup()->cancel();
  frames(2);

  game.teams[2].clear();
  tap("btnBattle");
  question = dynamic_cast<cPopup3Button*>(prepare->getOpenDialog());
  ASSERT_NE(question, nullptr);
  question->onClickBtn1(nullptr);
  frames(2);
  auto* message = dynamic_cast<cPopupOK*>(prepare->getOpenDialog());
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->getMessageLabel()->getString(), "Put at least one hero into your team first.");
  EXPECT_EQ(game.confirmedTeams.size(), 1u);
  message->close();
  frames(30);

  tap("btnTeam1");
  game.staminaNow = 0;
  tap("btnBattle");
  auto* refill = dynamic_cast<cPopupYesNo*>(prepare->getOpenDialog());
  ASSERT_NE(refill, nullptr);
  EXPECT_EQ(refill->getMessageLabel()->getString(), "You are out of stamina. Refill it for 20 gems?");
  EXPECT_EQ(game.confirmedTeams.size(), 1u);
}

TEST_F(LeagueFlow, TheSearchCanBeCancelledAndTimesOut) {
  auto* prepare = open<cBattlePrepare>(19, nullptr);
  ASSERT_NE(prepare, nullptr);
  tap("btnBattle");
  FakeEntryGame::answer(game.pendingConfirm);
  advance(5.0f);
  EXPECT_EQ(textOf("matchmaking-timer"), "0:05");
  tap("btnCancelMatchmaking");
  EXPECT_EQ(game.cancels, 1);
  EXPECT_EQ(prepare->getMatchmakingPopup(), nullptr);
  EXPECT_EQ(driver->findByName("matchmaking-text"), nullptr);
  // Back on the screen: the battle button works again.
  tap("btnBattle");
  EXPECT_EQ(game.confirmedTeams.size(), 2u);
  FakeEntryGame::answer(game.pendingConfirm);
  advance(cBattleLoadingPopup::kTimeoutSeconds + 1.0f);
  EXPECT_EQ(game.cancels, 2);
  auto* message = dynamic_cast<cPopupOK*>(prepare->getOpenDialog());
  ASSERT_NE(message, nullptr);
  EXPECT_NE(message->getMessageLabel()->getString().find("No contender"), std::string::npos);
  EXPECT_TRUE(arrivals.empty());
}

// The wait popup follows the realtime search: once a contender is met the match is being
// made and cannot be cancelled; a contender who leaves again brings the cancel button back;
// the computer standing in says so. The time-out still ends a search that stalls.
TEST_F(LeagueFlow, TheWaitPopupFollowsTheSearchsStages) {
  auto* prepare = open<cBattlePrepare>(19, nullptr);
  ASSERT_NE(prepare, nullptr);
  tap("btnBattle");
  FakeEntryGame::answer(game.pendingConfirm);
  ASSERT_TRUE(game.searchStages);
  EXPECT_EQ(textOf("matchmaking-text"), "Finding a contender...");
  EXPECT_TRUE(shown("btnCancelMatchmaking"));

  game.searchStages(SearchStage::ContenderFound);
  frames(1);
  EXPECT_NE(textOf("matchmaking-text").find("Contender found"), std::string::npos);
  EXPECT_FALSE(shown("btnCancelMatchmaking"));
  EXPECT_FALSE(tap("btnCancelMatchmaking"));
  EXPECT_EQ(game.cancels, 0);
  ASSERT_NE(prepare->getMatchmakingPopup(), nullptr);

  game.searchStages(SearchStage::Waiting);  // the contender left: the search goes on
  frames(1);
  EXPECT_EQ(textOf("matchmaking-text"), "Finding a contender...");
  EXPECT_TRUE(shown("btnCancelMatchmaking"));

  game.searchStages(SearchStage::ComputerStandsIn);
  frames(1);
  EXPECT_NE(textOf("matchmaking-text").find("computer team"), std::string::npos);
  EXPECT_FALSE(shown("btnCancelMatchmaking"));
  advance(cBattleLoadingPopup::kTimeoutSeconds + 1.0f);
  EXPECT_EQ(game.cancels, 1);
  EXPECT_TRUE(arrivals.empty());
}

// The search animation: the intro's ten frames once, then the loop's fifteen, round and round.
TEST_F(LeagueFlow, TheWaitPopupPlaysItsIntroThenLoopsTheSearch) {
  ASSERT_NE(open<cBattlePrepare>(19, nullptr), nullptr);
  tap("btnBattle");
  FakeEntryGame::answer(game.pendingConfirm);
  auto* intro = dynamic_cast<engine::Sprite*>(driver->findByName("matchmaking-intro"));
  auto* loop = dynamic_cast<engine::Sprite*>(driver->findByName("matchmaking-loop"));
  ASSERT_NE(intro, nullptr);
  ASSERT_NE(loop, nullptr);
  // A frame by the place it takes on its sheet (sprites hold copies of the cache's frames).
  const auto frame = [](const std::string& name) {
    engine::SpriteFrame* cached = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return cached ? cached->getRect() : engine::Rect();
  };
  const auto shows = [](engine::Sprite* sprite) {
    return sprite->getSpriteFrame() ? sprite->getSpriteFrame()->getRect() : engine::Rect();
  };
  EXPECT_TRUE(intro->isVisible());
  EXPECT_FALSE(loop->isVisible());
  advance(0.6f);  // the intro's fifth frame (1/8 s each)
  EXPECT_EQ(shows(intro), frame("PVP_loading_animation_00005.png"));
  advance(0.75f);  // 1.35 s: the intro (1.25 s) is over
  EXPECT_FALSE(intro->isVisible());
  EXPECT_TRUE(loop->isVisible());
  // Two whole loops of 1.875 s later the loop runs on at its second frame, with no pause.
  advance(2 * 1.875f - 0.04f);  // the middle of a frame, clear of a frame's drift
  EXPECT_EQ(shows(loop), frame("PVP_loading_animation_2_00001.png"));
  advance(0.125f);
  EXPECT_EQ(shows(loop), frame("PVP_loading_animation_2_00002.png"));
}

TEST_F(LeagueFlow, ALostRealtimeConnectionIsRetriedAfterAPauseOneAttemptAtATime) {
  auto* prepare = open<cBattlePrepare>(19, nullptr);
  ASSERT_NE(prepare, nullptr);
  for (int k = 0; k < 3; ++k) prepare->onConnectPhotonFail(nullptr);
  EXPECT_EQ(prepare->getReconnectCount(), 0);
  advance(cBattlePrepare::kReconnectPause + 0.1f);
  EXPECT_EQ(prepare->getReconnectCount(), 1);
  // Failures keep coming: the screen base's limit ends them with its message.
  for (int k = 0; k < 2 * cSceneBase::kMaxReconnects; ++k) {
    prepare->onConnectPhotonFail(nullptr);
    advance(cBattlePrepare::kReconnectPause + 0.1f);
  }
  EXPECT_GT(prepare->getReconnectCount(), cSceneBase::kMaxReconnects);
  EXPECT_EQ(prepare->getReconnectSpinner(), nullptr);
}

// The league change on the league page: the old emblem's pieces give way to the new one's
// with the rise or drop sound, the stars' sound follows, and a league reached for the first
// time brings its reward popup at 6 s, whose OK is followed by the stamina message.
TEST_F(LeagueFlow, ALeagueChangeFadesTheEmblemsWithItsSoundsAndAFirstRiseBringsTheReward) {
  struct Case {
    const char* what;
    int oldLeague, newLeague;
    bool win, firstTime;
    std::vector<const char*> oldGone, oldKept, newShown, newHidden;
    const char* sound;  // rise or drop, none when the league stays
  };
  const Case cases[] = {
      {"a new type reached the first time",
       2,
       3,
       true,
       true,
       {"emblem", "medal", "ribbon", "plate", "stars"},
       {},
       {"emblem", "medal", "ribbon", "plate", "stars"},
       {},
       "League_Rise.mp3"},
      {"a new tier only",
       1,
       2,
       true,
       false,
       {"emblem"},
       {"medal", "ribbon", "plate", "stars"},
       {"emblem"},
       {"medal", "ribbon", "plate", "stars"},
       "League_Rise.mp3"},
      {"a drop into the type below",
       3,
       2,
       false,
       false,
       {"emblem", "medal", "stars"},
       {},
       {"emblem", "medal"},
       {},
       "League_Drop.mp3"},
      {"the same league", 2, 2, true, false, {}, {"emblem", "medal", "stars"}, {}, {"emblem", "medal"}, nullptr},
  };
  const auto opacity = [this](const std::string& name) {
    engine::Node* node = driver->findByName(name);
    return node ? static_cast<int>(node->getOpacity()) : -1;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    cAudio::sharedAudio()->reset();
    leagueWin();
    game.league.win = c.win;
    game.league.firstTimeRaise = c.firstTime;
    game.league.oldLeague = {c.oldLeague, 10, 100};
    game.league.newLeague = {c.newLeague, 10, 100, 40, 600, 7};
    game.league.newScore = c.win ? 205 : 290;
    ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
    auto* result = open<cVictory>(23, engine::Integer::create(1));
    ASSERT_NE(result, nullptr);
    advance(4.2f);
    tap("btnNext");
    for (const char* piece : {"emblem", "medal", "stars"})
      EXPECT_EQ(opacity(std::string("league-emblem-new-") + piece), 0) << "the new emblem waits: " << piece;
    advance(2.9f);
    EXPECT_EQ(opacity("league-emblem-old-emblem"), 255) << "the change starts at 3 s";
    advance(3.0f);  // 5.9 s: every fade and frame run is over, the reward not yet open
    for (const char* piece : c.oldGone) EXPECT_EQ(opacity(std::string("league-emblem-old-") + piece), 0) << piece;
    for (const char* piece : c.oldKept) EXPECT_EQ(opacity(std::string("league-emblem-old-") + piece), 255) << piece;
    for (const char* piece : c.newShown) EXPECT_EQ(opacity(std::string("league-emblem-new-") + piece), 255) << piece;
    for (const char* piece : c.newHidden) EXPECT_EQ(opacity(std::string("league-emblem-new-") + piece), 0) << piece;
    const bool changed = c.sound != nullptr;
    EXPECT_EQ(opacity("league-tier-new"), changed ? 255 : 0);
    EXPECT_EQ(opacity("league-tier-old"), changed ? 0 : 255);
    const auto& played = cAudio::sharedAudio()->playedEffects();
    for (const char* sound : {"League_Rise.mp3", "League_Drop.mp3"})
      EXPECT_EQ(played.count(std::string("audio/sfx/") + sound), c.sound && std::string(c.sound) == sound) << sound;
    EXPECT_EQ(played.count("audio/sfx/League_Stars.mp3"), changed ? 1u : 0u);

    EXPECT_EQ(result->getLeagueRewardPopup(), nullptr) << "the reward opens at 6 s";
    advance(0.3f);
    cPopupItemOK* reward = result->getLeagueRewardPopup();
    EXPECT_EQ(reward != nullptr, c.firstTime);
    if (!reward) continue;
    ASSERT_TRUE(reward->isVisible());
    EXPECT_EQ(played.count("audio/sfx/DrawCharacterUnlock.mp3"), 1u);
    EXPECT_EQ(reward->getMessageLabel()->getString(), battle_entry::uiText("UI_RESULT_NEW_LEAGUE_REWARD"));
    std::vector<std::string> counts;
    for (engine::Node* child : reward->getCountHolder()->getChildren())
      if (auto* label = dynamic_cast<engine::Label*>(child)) counts.push_back(label->getString());
    EXPECT_EQ(counts, (std::vector<std::string>{"x40", "x600", "x7"})) << "dust, gold, gems of the new league";
    ASSERT_TRUE(waitForResultButtons());
    tap("btnPlay");
    EXPECT_TRUE(arrivals.empty()) << "the reward covers the screen";
    driver->tap(battleview_test::centreOf(reward->getOKButton()));
    frames(30);
    auto* message = dynamic_cast<cPopupOK*>(result->getOpenDialog());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getMessageLabel()->getString(), battle_entry::uiText("LOCAL_NOTIFICATION_STAMINA_REFILLED"));
  }
}

TEST_F(LeagueFlow, ALossOffersTheShopAndNoLeadsBackToBattlePrepare) {
  leagueWin();
  game.result.leagueWin = false;
  game.result.leagueLoseGoldRatio = 0.5f;
  game.league.win = false;
  game.league.newScore = 140;
  auto* result = open<cVictory>(23, engine::Integer::create(1));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->getRewards().gold, 125);
  EXPECT_EQ(textOf("result-title"), "Defeated");
  advance(4.2f);
  tap("btnNext");
  EXPECT_EQ(textOf("league-points-value"), "-10");
  ASSERT_TRUE(waitForResultButtons());
  tap("btnPlay");
  auto* offer = dynamic_cast<cPopupLoseToShop*>(result->getOpenDialog());
  ASSERT_NE(offer, nullptr);
  offer->onClickBtnNo(nullptr);
  auto* prepare = waitFor<cBattlePrepare>();
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(prepare->getMode(), 1);
}

TEST_F(LeagueFlow, WithoutItsArgumentTheResultScreenGoesToTheMenuAndBuildsNothing) {
  core->switchLayerTo(23, static_cast<engine::Ref*>(nullptr));
  frames(10);
  ASSERT_FALSE(arrivals.empty());
  EXPECT_EQ(arrivals.back().screen, 15);
  EXPECT_EQ(arrivals.back().argument, 1);
}

TEST_F(LeagueFlow, PracticeAndFriendResultsShowOnlyPlay) {
  auto* result = open<cVictory>(23, engine::Integer::create(6));
  ASSERT_NE(result, nullptr);
  EXPECT_FALSE(shown("result-page"));
  EXPECT_TRUE(shown("btnPlay"));
  EXPECT_FALSE(shown("btnNext"));
  tap("btnPlay");
  frames(20);
  ASSERT_FALSE(arrivals.empty());
  EXPECT_EQ(arrivals.back().screen, 15);
}

}  // namespace
}  // namespace battle_entry_test
