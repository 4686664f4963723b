// What the battle screen sets up and runs beside the battle itself: the values a crash
// report would carry and the opponent's name, the friend battle's late pause button, the
// reconnect button's one attempt, the rules' snapshot switch, the pictures loaded before
// the screen shows (and the coin's going at turn 2), and the notification line's timing.
#include <algorithm>
#include <cstdio>
#include <mutex>

#include "BattleViewTestSupport.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleImageList.h"
#include "engine/render/Label.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/KeyValManager.h"
#include "framework/services/CrashlyticsUtils.h"
#include "model/HeroDef.h"

namespace {

using battleview_test::BattleScreenTest;
using battleview_test::centreOf;

// Gives each test an empty crash reporter and two known player names, and the means to play a
// battle on by frames and taps until some condition holds.
class BattleSetUpAndLoop : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    CrashlyticsUtils::install(nullptr);  // a fresh desktop reporter
    cGamePlayer* player = cGamePlayer::singleton();
    // Read before they are overwritten: the player is a singleton that outlives the test, and
    // TearDown writes these names back.
    keptNames = {player->getDisplayName(), player->getOpponentName()};
    player->setDisplayName("Tessaly");
    player->setOpponentName("Brannoch");
  }
  void TearDown() override {
    cGamePlayer::singleton()->setDisplayName(keptNames.first);
    cGamePlayer::singleton()->setOpponentName(keptNames.second);
    CrashlyticsUtils::install(nullptr);
    BattleScreenTest::TearDown();
  }
  // Gives null as well when the screen opened but did not initialize, so the callers' single null
  // check covers both failures.
  cBattleScene* openFriendBattle() {
    cBattleScene* screen = open(BattleSceneArgs::create(true, "", "", BattleMode::Friend, false, 0));
    return screen && screen->isInitialized() ? screen : nullptr;
  }
  // Frames with the person playing, until `done` or `limit` frames.
  bool playUntil(cBattleScene* screen, const std::function<bool()>& done, int limit = 60 * 120) {
    // The condition is asked before each frame and once more after the last, so one that comes
    // true on the final frame still counts. The default limit of 60 * 120 is 7200 frames, two
    // minutes. Callers also put expectations into the condition, which are then checked on every
    // frame of the wait.
    for (int frame = 0; frame < limit; ++frame) {
      if (done()) return true;
      frames(1);
      // Taps are made only while this screen is the current layer; once another has taken its
      // place, the frames run on without them.
      if (core->currentLayer() == screen) person.act(*driver, screen);
    }
    return done();
  }

  battleview_test::StandInOnlinePlayers standIn;
  battleview_test::ScriptedPerson person;
  std::pair<std::string, std::string> keptNames;
};

// Counts the rules' reconnect requests for the screen's own side.
class ReconnectRequests : public BattleEventListener {
 public:
  // The comparison adds 1 for the own side and 0 for the other. While `own` is still null, no real
  // player matches and nothing is counted.
  void onReconncet(BattlePlayer* player) override { count += player == own; }
  BattlePlayer* own = nullptr;
  int count = 0;
};

// The listener outlives the battle, which keeps telling it until it is released.
class BattleReconnect : public BattleSetUpAndLoop {
 protected:
  // A member of the fixture and not a local of the test, so it is destroyed only after TearDown
  // has run.
  ReconnectRequests requests;
};

TEST_F(BattleSetUpAndLoop, TheCrashReportKnowsTheBattleAndOnlineBattlesNameTheOpponent) {
  struct Row {
    int mode;
    const char* file;
    const char* stage;
    const char* opponent;
  };
  // The two battles without a stage file report "n/a" as their stage. The custom battle expects an
  // empty opponent although the player's opponent name is still "Brannoch", so a screen that
  // copied the name in every mode would fail its row.
  const Row rows[] = {
      {BattleMode::Friend, "", "n/a", "Brannoch"},
      {BattleMode::PVPAI, "", "n/a", "Brannoch"},
      {BattleMode::Custom, "stages/local_vs_noob.xml", "stages/local_vs_noob.xml", ""},
  };
  cBattleScene* screen = nullptr;
  for (const Row& row : rows) {
    if (screen) screen->release();  // as every switch away from a battle does first
    // Emptied for each row, since the first two expect the same stage and opponent: values left by
    // the friend battle would otherwise satisfy the checks of the next one.
    CrashlyticsUtils::install(nullptr);
    const std::string where = "mode " + std::to_string(row.mode);
    screen = open(BattleSceneArgs::create(true, row.file, "", row.mode, false, 0));
    ASSERT_TRUE(screen && screen->isInitialized()) << where;
    CrashlyticsUtils* report = CrashlyticsUtils::sharedCrashlytics();
    EXPECT_EQ(report->getStringValue("Battle-Stage"), row.stage) << where;
    EXPECT_EQ(report->getStringValue("Opponent Name"), row.opponent) << where;
    EXPECT_EQ(report->getStringValue("Player Name"), "Tessaly") << where;
    EXPECT_EQ(report->getIntValue("Battle Mode", -1), row.mode) << where;
    auto* name = dynamic_cast<engine::Label*>(driver->findByName("oppName"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), row.opponent) << where;
    // The first character is the terminator just when the name is empty, so the label must be
    // hidden in the custom battle and visible in the other two.
    EXPECT_EQ(name->isVisible(), *row.opponent != '\0') << where;
  }
}

TEST_F(BattleSetUpAndLoop, AFriendBattlesPauseButtonFadesInOnlyAfterItsFirstFifteenSeconds) {
  cBattleScene* screen = openFriendBattle();
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  engine::Node* pause = driver->findByName("btnPause");
  bool ownUsePhase = false;
  // The elapsed time moves with the frames of the manual clock.
  ASSERT_TRUE(playUntil(screen, [&] {
    // Gathered over all frames of the wait. Without it, the hidden button might only mean that the
    // player's own use phase had not come yet.
    ownUsePhase |=
        logic.getActivePlayer() == screen->getOwnPlayer() && screen->getViewState() == BattleSceneState::UseCardReady;
    EXPECT_FALSE(pause->isVisible()) << "at " << screen->getElapsedTime() << " s";
    return screen->getElapsedTime() >= 14.9f;
  }));
  EXPECT_TRUE(ownUsePhase) << "the own use phase came and went without the button";
  // The wait ended at 14.9 s or up to a frame later, so this step lands at about 15.05 s: the
  // button is there, but still partly transparent. The next 0.3 s must complete the fade.
  advance(0.15f);
  ASSERT_TRUE(pause->isVisible());
  EXPECT_LT(pause->getOpacity(), 255) << "it fades in";
  advance(0.3f);
  EXPECT_EQ(pause->getOpacity(), 255);
  // A tap that opens the menu shows that the button also works and is not merely drawn.
  driver->tap(centreOf(pause));
  frames(2);
  EXPECT_TRUE(driver->findByName("popUpMenu")->isVisible());
}

TEST_F(BattleSetUpAndLoop, AFriendBattleLeftEarlyNeverShowsItsPauseButtonAgain) {
  // The result's reply never comes: the screen stays to be looked at.
  BattleSceneOptions::shared().reportResult = [](const std::string&, bool, std::function<void()>) {};
  cBattleScene* screen = openFriendBattle();
  ASSERT_NE(screen, nullptr);
  advance(3.0f);
  // The own side leaves at about 3 s, long before the button is due. Waiting until 17 s goes two
  // seconds past the fifteen at which it would fade in, so a timer left running would be noticed.
  BattleLogic::Singleton().leave(screen->getOwnPlayer());
  ASSERT_TRUE(playUntil(screen, [&] { return screen->getElapsedTime() >= 17.0f; }));
  EXPECT_TRUE(screen->isGameOverShown());
  EXPECT_FALSE(driver->findByName("btnPause")->isVisible());
}

TEST_F(BattleReconnect, TheReconnectButtonIsTheOneAttemptOfADisconnection) {
  cBattleScene* screen = openFriendBattle();
  ASSERT_NE(screen, nullptr);
  advance(3.0f);
  BattleLogic& logic = BattleLogic::Singleton();
  // Has to be set before the listener is added and the disconnection reported, or the request
  // would be compared with null and missed.
  requests.own = screen->getOwnPlayer();
  logic.addEventListener(&requests);
  logic.disconnected(screen->getOwnPlayer());
  frames(2);
  EXPECT_EQ(requests.count, 1) << "the screen tries once by itself";
  engine::Node* panel = driver->findByName("self-reconnecting-panel");
  ASSERT_TRUE(panel->isVisible());
  // Reported again; the player presses the button before the screen would try by itself.
  logic.disconnected(screen->getOwnPlayer());
  // The tap follows the second report directly, because in the first round the screen's own
  // attempt was made within two frames. The 30 frames after it give such an attempt ample time to
  // show up as a third request.
  driver->tap(centreOf(driver->findByName("btnReconnect")));
  frames(30);
  EXPECT_EQ(requests.count, 2) << "the button's attempt, and no second one of the screen's";
  // Nothing in the test brings the side back, so the attempt alone must not close the panel.
  EXPECT_TRUE(panel->isVisible());
}

TEST_F(BattleSetUpAndLoop, TheRulesSnapshotSwitchFollowsTheLayout) {
  // Starts from the opposite of what is expected at the end, so a screen that never touched the
  // switch would fail.
  BattleLogic::Singleton().setDumpSnapShots(true);  // as an earlier battle may have left it
  ASSERT_NE(open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0)), nullptr);
  const KeyValPair* value = KeyValManager::Singleton()->get("common.dump-snapshots");
  ASSERT_NE(value, nullptr);
  // The layout's own value is checked first, which tells a changed layout apart from a screen that
  // does not follow it.
  EXPECT_EQ(value->getVal(), "false");
  EXPECT_FALSE(BattleLogic::Singleton().getDumpSnapShots());
}

TEST_F(BattleSetUpAndLoop, EachModeListsItsSheetsAndTheHeroPicturesItKnowsBeforehand) {
  std::string error;
  ASSERT_TRUE(loadBattleContent(testsupport::kResources, error)) << error;
  cGamePlayer::singleton()->reset();
  // The two teams share no hero, so a mode that looked at the wrong team would list the wrong
  // pictures: League1 gives 1001 and 1002, Campaign gives 1003.
  battleview_test::equipTeam(HeroTeamType::League1, {1001, 1002});
  battleview_test::equipTeam(HeroTeamType::Campaign, {1003});
  cGamePlayer::singleton()->setCurrPvpTeamType(HeroTeamType::League1);
  const std::string ui = "image/Battle/main_ui.png", coin = "image/Battle/animations/coin_animation.png",
                    watch = "image/Battle/animations/timewatch.png";
  // For example, 1001 becomes "image/Hero/1001/1001.png".
  auto hero = [](int id) { return "image/Hero/" + std::to_string(id) + "/" + std::to_string(id) + ".png"; };
  struct Row {
    int mode;
    std::string file;
    std::vector<std::string> images;
  };
  // Custom and PVEMap are given the same stage file, yet only Custom is to list hero pictures.
  const std::vector<Row> rows = {
      // The league team, then the opponent's heroes not in it yet.
      {BattleMode::PVP, "", {ui, coin, watch, hero(1001), hero(1002), hero(1004)}},
      {BattleMode::PVPAI, "", {ui, coin, watch, hero(1001), hero(1002), hero(1004)}},
      {BattleMode::Friend, "", {ui, coin, watch}},
      {BattleMode::PVE, "", {ui, coin, hero(1003)}},
      {BattleMode::Practice, "", {ui, coin}},
      {BattleMode::Custom,
       "stages/local_vs_noob.xml",
       {ui, coin, hero(1001), hero(1005), hero(1002), hero(1004), hero(1007), hero(1011)}},
      {BattleMode::PVEMap, "stages/local_vs_noob.xml", {ui, coin}},
  };
  for (const Row& row : rows) {
    engine::RefPtr<BattleSceneArgs> args = BattleSceneArgs::create(true, row.file, "", row.mode, false, 0);
    // No screen is opened here; the list comes from the arguments and the opponent's heroes. Every
    // mode gets the same opponent, 1002 and 1004, of which 1002 is also in the league team and
    // must be listed once, while PVE and Practice must leave both out. The vectors are compared in
    // order as well as in content.
    EXPECT_EQ(battleImageList(*args, {1002, 1004}), row.images) << "mode " << row.mode;
  }
}

TEST_F(BattleSetUpAndLoop, ListedPicturesLoadAtSixteenBitsAndLaterOnesAtTheirOwn) {
  using Format = engine::Texture2D::PixelFormat;
  // Textures still cached from an earlier battle would keep the format they were loaded with, so
  // the cache is emptied to make this opening load its pictures anew.
  engine::TextureCache::getInstance()->removeAllTextures();
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  // The smaller format may hold only while the listed pictures load. If the default were not back
  // at AUTO, pictures loaded later would lose colour depth too.
  EXPECT_EQ(engine::Texture2D::getDefaultAlphaPixelFormat(), Format::AUTO);
  auto* cache = engine::TextureCache::getInstance();
  for (const char* listed : {"image/Battle/main_ui.png", "image/Hero/1004/1004.png"}) {
    engine::Texture2D* texture = cache->getTextureForKey(listed);
    ASSERT_NE(texture, nullptr) << listed;
    EXPECT_EQ(texture->getPixelFormat(), Format::RGBA4444) << listed;
  }
  // This picture is not on the battle's list and is asked for once the screen stands, so its
  // format shows what the default now gives.
  engine::Texture2D* later = cache->addImage("image/Battle/glow_effect.png");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->getPixelFormat(), Format::RGBA8888);
}

TEST_F(BattleSetUpAndLoop, WhoGoesFirstIsToldOnceAndTheCoinsSheetGoesAtTheSecondTurn) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  // True only while both the sprite frame and the sheet's texture are in their caches.
  auto sheetLoaded = [] {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("coin_drop_01.png") != nullptr &&
           engine::TextureCache::getInstance()->getTextureForKey("image/Battle/animations/coin_animation.png");
  };
  // Who goes first is told, then the words go before turn 1 begins, long before the next
  // side's banner.
  engine::Node* whoFirst = driver->findByName("txtWhoFirst");
  ASSERT_TRUE(playUntil(screen, [&] { return logic.getCurrentTurn() == 1 && whoFirst->isVisible(); }));
  EXPECT_TRUE(sheetLoaded()) << "the first turn throws the coin";
  // The states are compared by their order in the enum: TurnBegin or any later one will do, so the
  // wait does not hang on catching one particular state between two frames.
  ASSERT_TRUE(playUntil(
      screen, [&] { return logic.getCurrentTurn() == 1 && screen->getViewState() >= BattleSceneState::TurnBegin; }));
  EXPECT_FALSE(whoFirst->isVisible());
  // The rules' turn number is not enough by itself; the wait goes on until the screen has also
  // reached that turn's begin.
  ASSERT_TRUE(playUntil(
      screen, [&] { return logic.getCurrentTurn() == 2 && screen->getViewState() >= BattleSceneState::TurnBegin; }));
  EXPECT_FALSE(sheetLoaded());
  // No coin may be left in the layer once the frames it was drawn from have been dropped.
  EXPECT_TRUE(driver->findByName("coin-drop-layer")->getChildren().empty());
}

TEST_F(BattleSetUpAndLoop, ANotificationFadesInPopsItsWordsStaysThreeSecondsAndGoes) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  // The hand must not be empty, because the penalty below is given for its front card, and the
  // screen must be idle in the player's own use phase.
  ASSERT_TRUE(playUntil(screen, [&] {
    return logic.getActivePlayer() == screen->getOwnPlayer() &&
           screen->getViewState() == BattleSceneState::UseCardReady && screen->getIsIdle() &&
           !screen->getHandRow().empty();
  }));
  // A penalty tells the player with a notification.
  screen->onUseNoCardPenelty(screen->getOwnPlayer(), screen->getHandRow().front()->getCard());
  engine::Node* node = driver->findByName("notification-node");
  auto* words = dynamic_cast<engine::Label*>(driver->findByName("txtNotification", node));
  ASSERT_NE(words, nullptr);
  // Compared with the text table and not with a literal, so the wording can change without
  // touching this test.
  EXPECT_EQ(words->getString(),
            cLocalization::sharedLocalization()->getText("userInterface", "BATTLE_CARD_PENALTY_DESC"));
  struct Moment {
    float at;  // seconds since the notification
    bool shown;
    int minOpacity, maxOpacity;
    float scaleX, scaleY;
  };
  // The times must rise, since the loop advances by the difference to the moment before: 0.05,
  // 0.2, 2.65, 0.45 and 0.4 seconds. The opacity bounds are inclusive, so 255 to 255 demands a
  // full one, while 0 to 255 in the last row leaves it open once the line is hidden.
  const Moment moments[] = {
      {0.05f, true, 60, 200, 0.0f, 0.0f},   // fading in, the words not yet up
      {0.25f, true, 255, 255, 1.0f, 1.0f},  // in, the words popped
      {2.9f, true, 255, 255, 1.0f, 1.0f},   // still there near three seconds on
      {3.35f, true, 100, 254, 1.0f, 0.0f},  // the words folded shut, the line fading
      {3.75f, false, 0, 255, 1.0f, 0.0f},   // gone
  };
  float now = 0;
  for (const Moment& moment : moments) {
    advance(moment.at - now);
    now = moment.at;
    const std::string when = "at " + std::to_string(moment.at) + " s";
    EXPECT_EQ(node->isVisible(), moment.shown) << when;
    EXPECT_GE(node->getOpacity(), moment.minOpacity) << when;
    EXPECT_LE(node->getOpacity(), moment.maxOpacity) << when;
    EXPECT_NEAR(words->getScaleX(), moment.scaleX, 0.02f) << when;
    EXPECT_NEAR(words->getScaleY(), moment.scaleY, 0.02f) << when;
  }
}

// Whether a unit of the hero is still standing in the rules.
bool heroStands(int heroId) {
  // The units of all players are looked through, since both sides can field the same hero and then
  // share its sheet. A unit without a hero definition is passed over.
  for (BattlePlayer* player : BattleLogic::Singleton().getPlayers())
    for (BattleHero* unit : player->getHeroArray())
      if (!unit->isDead() && unit->getHeroDef() && unit->getHeroDef()->getId() == heroId) return true;
  return false;
}

TEST_F(BattleSetUpAndLoop, WithActiveUnloadAFallenHerosSheetGoesOnceNoUnitOfItStands) {
  // The same stage is played through twice, first with the switch off and then on, so the first
  // round shows that sheets go only when the switch asks for it.
  for (const bool unload : {false, true}) {
    const std::string where = unload ? "unloading" : "keeping";
    cBattleScene* screen =
        open(BattleSceneArgs::create(true, "stages/mirrored_hero.xml", "", BattleMode::Custom, false, 0));
    ASSERT_NE(screen, nullptr) << where;
    // Read whenever a unit leaves the stage: the layout's value can be changed mid-battle.
    KeyValManager::Singleton()->set("common.hero-active-unload", unload ? "true" : "false", false);
    testsupport::LogCapture log;
    // Carried from frame to frame, so each log line is judged once and soon after it was written.
    // That matters because heroStands answers for the present moment: read after the battle, a
    // line about a hero that fell later would be judged wrongly.
    std::size_t seen = 0;
    int released = 0, kept = 0;
    ASSERT_TRUE(playUntil(
        screen,
        [&] {
          // Held while the lines are read, so that none is appended from another thread in the
          // meantime.
          std::lock_guard lock(log.mutex);
          for (; seen < log.lines.size(); ++seen) {
            const std::string& line = log.lines[seen];
            int id = 0;
            // sscanf returns 1 only when the words before the number match and a number follows,
            // so "[Scene][Mem] Releasing Hero(1001)" gives id 1001 and other lines fall through to
            // the next pattern.
            if (std::sscanf(line.c_str(), "[Scene][Mem] Releasing Hero(%d)", &id) == 1) {
              ++released;
              EXPECT_FALSE(heroStands(id)) << where << ": " << line;
              // One frame stands for the whole sheet: for hero 1001 it is "1001_idle_01.png",
              // which must be gone from the frame cache by now.
              const std::string idle = std::to_string(id) + "_idle_01.png";
              EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(idle), nullptr) << where;
            } else if (std::sscanf(line.c_str(), "[Scene][Mem] Skip releasing Hero(%d)", &id) == 1) {
              ++kept;
              EXPECT_TRUE(heroStands(id)) << where << ": " << line;
            }
          }
          return screen->isGameOverShown();
        },
        60 * 60 * 40))
        << where;
    // The expectations inside the wait run only when such a line appears, so both kinds must have
    // been seen for them to mean anything.
    if (unload) {
      EXPECT_GT(released, 0) << "a hero fell for good before the end";
      EXPECT_GT(kept, 0) << "the player's 1001 fell while the computer's stood";
    } else {
      // Neither count can be negative, so a sum of 0 means that no line of either kind was logged.
      EXPECT_EQ(released + kept, 0);
    }
    screen->release();  // as every switch away from a battle does first
  }
}

}  // namespace
