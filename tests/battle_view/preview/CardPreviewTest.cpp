// Card previews: the refusal order, and previews of every hand card at every settled
// moment of whole battles leave each battle exactly as it was.
#include <gtest/gtest.h>

#include <vector>

#include "HeadlessStage.h"
#include "battle/cards/SkillCard.h"
#include "battle/headless/BattleInvariants.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/preview/CardPreviewGate.h"
#include "battle_view/preview/CardPreviewSession.h"

namespace {

TEST(CardPreviewGate, RefusesForTheFirstFailingReasonInOrder) {
  PreviewConditions allowed;
  allowed.previewAllowed = allowed.cardInHand = allowed.ownCard = allowed.ownTurn = true;
  EXPECT_EQ(previewRefusal(allowed), "");

  // Each row breaks one condition and every later one; the row's own text must win.
  struct Row {
    void (*breakIt)(PreviewConditions&);
    const char* text;
  };
  const std::vector<Row> rows = {
      {[](PreviewConditions& c) { c.tutorialRefusesCard = true; }, "Not tutorial preview target!"},
      {[](PreviewConditions& c) { c.previewAllowed = false; }, "Not allowed outside use-card phase!"},
      {[](PreviewConditions& c) { c.turnEnded = true; }, "Can not preview after end turn!"},
      {[](PreviewConditions& c) { c.stepsWaiting = true; }, "Animation task(s) not done!"},
      {[](PreviewConditions& c) { c.cardInHand = false; }, "Can only preview hand cards!"},
      {[](PreviewConditions& c) { c.gameEnded = true; }, "Game Ended!"},
      {[](PreviewConditions& c) { c.ownCard = false; }, "Not Your Card!"},
      {[](PreviewConditions& c) { c.ownTurn = false; }, "Not Your Turn!"},
      {[](PreviewConditions& c) { c.cardsFlying = true; }, "card in action!"},
      {[](PreviewConditions& c) { c.heroesAnimating = true; }, "Hero still animating!"},
      {[](PreviewConditions& c) { c.projectilesFlying = true; }, "Projectile animating!"},
  };
  for (std::size_t i = 0; i < rows.size(); ++i) {
    PreviewConditions conditions = allowed;
    for (std::size_t j = i; j < rows.size(); ++j) rows[j].breakIt(conditions);
    EXPECT_EQ(previewRefusal(conditions), std::string("[Scene] Preview Skipped: ") + rows[i].text) << "row " << i;
  }
}

struct StagePlay {
  bool finished = false;
  std::uint64_t stateHash = 0;
  std::string replay;
  int turns = 0;
  int winner = -1;
  int previews = 0;
  int simulated = 0;
  int changed = 0;
  std::string broken;
};

// A whole battle of the stage; with `preview`, every frame of a use phase in which the
// rules are settled previews each of the active side's hand cards, as a person holding
// them one after the other would, and checks the battle after each.
StagePlay playStage(const char* stage, bool preview) {
  StagePlay play;
  BattleLogic& logic = BattleLogic::Singleton();
  BattleInvariants invariants(logic);
  battleview_test::HeadlessStageRun run;
  run.listeners = {&invariants};
  run.afterFrame = [&] {
    BattleLogic::FrameLock frame(logic);
    BattlePlayer* active = logic.getActivePlayer();
    if (!preview || !play.broken.empty() || !frame || !active || logic.getCurrentPhase() != BattlePhase::ActionTime ||
        !rulesSettled(logic))
      return;
    const std::vector<SkillCard*> hand(active->getHandCards().begin(), active->getHandCards().end());
    for (SkillCard* card : hand) {
      const std::uint64_t before = logic.hashState();
      CardPreviewSession session(logic);
      play.simulated += session.begin(card) ? 1 : 0;
      session.end();
      ++play.previews;
      if (logic.hashState() != before) ++play.changed;
      play.broken = invariants.check();
      if (!play.broken.empty()) break;
    }
  };
  run.atEnd = [&] {
    if (play.broken.empty()) play.broken = invariants.check();
    play.stateHash = logic.hashState();
    play.replay = logic.replayDocument();
    play.turns = logic.getCurrentTurn();
    play.winner = logic.getWinner() ? logic.getWinner()->getIndex() : -1;
  };
  play.finished = battleview_test::playHeadlessStage(stage, run);
  return play;
}

TEST(CardPreviewSession, PreviewsAtEveryCardOfLongBattlesLeaveThemAsTheyWere) {
  for (const char* stage : {"test_bed.xml", "scoring_duel_a.xml"}) {
    const StagePlay plain = playStage(stage, false);
    ASSERT_TRUE(plain.finished) << stage;
    const StagePlay previewed = playStage(stage, true);
    ASSERT_TRUE(previewed.finished) << stage;
    EXPECT_EQ(previewed.broken, "") << stage;
    EXPECT_GT(previewed.previews, 20) << stage;
    EXPECT_GT(previewed.simulated, 0) << stage;
    EXPECT_EQ(previewed.changed, 0) << stage;
    // The same battle, move for move.
    EXPECT_EQ(previewed.replay, plain.replay) << stage;
    EXPECT_EQ(previewed.stateHash, plain.stateHash) << stage;
    EXPECT_EQ(previewed.turns, plain.turns) << stage;
    EXPECT_EQ(previewed.winner, plain.winner) << stage;
    EXPECT_FALSE(BattleLogic::Singleton().getSimulationEnabled());
  }
}

}  // namespace

namespace {

// On the first tutorial's opening turn: Stone Fist's preview shows the enemy hero hurt,
// and the battle afterwards is the one before.
TEST(CardPreviewSession, PredictedHpOfAnAttackOnTheFirstTutorialTurn) {
  std::string error;
  ASSERT_TRUE(loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) << error;
  CustomBattleFile file;
  ASSERT_TRUE(CustomBattleFile::load(QUELLMOOR_RESOURCES_DIR "/data/stages/Tutorial_01.xml", file, error)) << error;
  BattleLogic& logic = BattleLogic::Singleton();
  LockstepBattleClock clock;
  logic.setClock(&clock);
  logic.seedRandom(3);
  logic.setReplayDirectory({});
  CustomBattleSetup setup;
  ASSERT_TRUE(setup.build(file, false, error)) << error;
  logic.initialize(setup.getPlayers(), true);
  {
    BattleDriver driver(logic, clock);
    driver.attach();
    for (int frame = 0; frame < 600 && logic.getCurrentPhase() != BattlePhase::ActionTime; ++frame) driver.frame();
    ASSERT_EQ(logic.getCurrentPhase(), BattlePhase::ActionTime);
    SkillCard* fist = logic.getPlayer(0)->findHandCardById(100301, true);
    ASSERT_NE(fist, nullptr);
    const std::uint64_t before = logic.hashState();
    const std::vector<PreviewUnit> units = CardPreviewSession::predict(logic, fist);
    EXPECT_EQ(logic.hashState(), before);
    ASSERT_EQ(units.size(), 3u);
    int hurt = 0;
    for (const PreviewUnit& unit : units) {
      EXPECT_TRUE(unit.simulated);
      EXPECT_EQ(unit.hpBefore, unit.unit->getHP()) << "the real HP is back";
      if (unit.unit->getOwner() == logic.getPlayer(1) && unit.hpAfter < unit.hpBefore) ++hurt;
    }
    EXPECT_EQ(hurt, 1) << "Stone Fist hits the sparring partner";
  }
  logic.release();
  logic.setClock(nullptr);
}

}  // namespace

#include "FrameworkTestSupport.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/preview/HeroPopup.h"

namespace {

// With the interface texts, which hold the statuses' descriptions.
class HeroPopup : public testsupport::FrameworkTest {};

TEST_F(HeroPopup, NameLifeAndTheStatusesWithIconsStackedDown) {
  std::string error;
  ASSERT_TRUE(loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) << error;
  CustomBattleFile file;
  ASSERT_TRUE(CustomBattleFile::load(QUELLMOOR_RESOURCES_DIR "/data/stages/Tutorial_04.xml", file, error)) << error;
  CustomBattleSetup setup;
  ASSERT_TRUE(setup.build(file, false, error)) << error;
  BattleHero* unit = setup.getPlayers().front()->getHeroArray().front();
  unit->setHP(20);
  const HeroPopupContent bare = describeHeroPopup(*unit, {}, 300, 1334, 40, 60);
  EXPECT_EQ(bare.life, "20 / " + std::to_string(unit->getMaxHP()));
  EXPECT_FALSE(bare.name.empty());
  EXPECT_TRUE(bare.items.empty()) << "no status: only the name and the life";
  EXPECT_FLOAT_EQ(bare.x, 560);

  // Stunned and poisoned have icons; 99 has none and is left out.
  const HeroPopupContent statused = describeHeroPopup(*unit, {{1, 2}, {9, 3}, {99, 1}}, 1000, 1334, 40, 60);
  ASSERT_EQ(statused.items.size(), 2u);
  EXPECT_EQ(statused.items[0].statusType, 1);
  EXPECT_FLOAT_EQ(statused.items[0].y, -40);
  EXPECT_FLOAT_EQ(statused.items[1].y, -100);
  EXPECT_FLOAT_EQ(statused.x, 740);
  // The factory owns the players the set-up made: deleting them here left it dangling pointers.
  BattlePlayerFactory::Singleton().clear(true);
}

}  // namespace
