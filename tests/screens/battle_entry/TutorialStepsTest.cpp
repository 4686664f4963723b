// The tutorial steps the battle entry screens host: battle-prepare in mode 7 starts the
// scripted battles by step, and the tutorial result screen sets up its team, shows its
// experience, passes its step on the second page and leads back to the menu.
#include "EntryScreenTestSupport.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "screens/menu/cDrawPopups.h"

namespace battle_entry_test {
namespace {

class TutorialSteps : public EntryScreenTest {
 protected:
  void SetUp() override {
    EntryScreenTest::SetUp();
    SetUpScreens(false);
    game.tutorial = true;
  }
};

TEST_F(TutorialSteps, ModeSevenStartsTheScriptedBattleOfTheStep) {
  struct Case {
    int step;
    const char* file;
    int index;
  };
  const Case cases[] = {
      {24, "stages/Tutorial_02.xml", 1}, {37, "stages/Tutorial_03.xml", 2}, {52, "stages/Tutorial_04.xml", 3}};
  for (const Case& c : cases) {
    arrivals.clear();
    game.tutorialStep = c.step;
    auto* prepare = open<cBattlePrepare>(19, engine::Integer::create(7));
    ASSERT_NE(prepare, nullptr);
    EXPECT_FALSE(shown("btnCasual"));
    tap("btnBattle");
    frames(20);
    ASSERT_EQ(arrivals.size(), 1u) << c.step;
    ASSERT_NE(arrivals[0].battle, nullptr);
    EXPECT_EQ(arrivals[0].battle->battleFile, c.file);
    EXPECT_EQ(arrivals[0].battle->tutorialIndex, c.index);
    EXPECT_EQ(arrivals[0].battle->battleMode, BattleMode::Custom);
    EXPECT_EQ(game.tutorialStep, c.step + 1);
    EXPECT_TRUE(game.confirmedTeams.empty());
  }
  // Another step: the button does nothing.
  arrivals.clear();
  game.tutorialStep = 30;
  ASSERT_NE(open<cBattlePrepare>(19, engine::Integer::create(7)), nullptr);
  tap("btnBattle");
  frames(20);
  EXPECT_TRUE(arrivals.empty());
  EXPECT_EQ(game.tutorialStep, 30);
}

TEST_F(TutorialSteps, TheFirstSavePointSetsUpTheTutorialTeam) {
  game.tutorialStep = 22;
  ASSERT_NE(open<cBattlePrepare>(19, engine::Integer::create(7)), nullptr);
  EXPECT_EQ(game.team(8), (std::vector<int>{1001, 1003}));
  EXPECT_TRUE(game.storedTeams[8]);
  // Saved at 22, then its hint passes 23: the battle button is next.
  EXPECT_EQ(game.tutorialStep, 24);
}

TEST_F(TutorialSteps, TheTutorialResultShowsItsExperienceAndLeadsToTheMenu) {
  struct Case {
    int step;
    int exp;
    std::vector<int> team;
    int after;  // the step once the second page is shown
  };
  const Case cases[] = {{6, 1, {1001, 1003}, 8}, {25, 2, {1001, 1003}, 27}, {12, 0, {}, 12}};
  for (const Case& c : cases) {
    arrivals.clear();
    game.teams.erase(8);
    game.grantedExp.clear();
    game.tutorialStep = c.step;
    auto* result = open<cVictory>(23, engine::Integer::create(7));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getRewards().gold, 10) << c.step;
    EXPECT_EQ(result->getRewards().exp, c.exp) << c.step;
    EXPECT_EQ(game.team(8), c.team) << c.step;
    // The heroes gain the stage's experience before their bars are read.
    EXPECT_EQ(game.grantedExp, c.exp ? std::vector<int>{c.exp} : std::vector<int>{}) << c.step;
    advance(4.2f);
    EXPECT_EQ(textOf("reward-gold-value"), "10");
    tap("btnNext");
    // The second page passes the step that follows the save point.
    EXPECT_EQ(game.tutorialStep, c.after) << c.step;
    ASSERT_TRUE(waitForResultButtons()) << c.step;
    tap("btnPlay");
    frames(20);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].screen, 15);
    EXPECT_EQ(arrivals[0].argument, 1);
  }
}

TEST_F(TutorialSteps, TheThirdResultsLevelUpBringsTheLevelCardAndItsHint) {
  loadShippedContent();
  game.tutorialStep = 38;
  // Hero 1004's level-up with the stage's experience unlocks its card 100408.
  game.wonCards = {{100408, 1004, false, 2}};
  game.heroes = {{1001, 0.0f, 0.6f, 1, 1}, {1003, 0.0f, 0.6f, 1, 1}, {1004, 0.0f, 0.2f, 1, 2}};
  auto* result = open<cVictory>(23, engine::Integer::create(7));
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(game.grantedExp, std::vector<int>{3});
  EXPECT_EQ(game.team(8), (std::vector<int>{1001, 1003, 1004}));
  advance(4.6f);
  EXPECT_EQ(game.tutorialStep, 39);
  EXPECT_TRUE(shown("hero-slot-2-card")) << "hero 1004's slot shows its new skill card";
  EXPECT_FALSE(shown("hero-slot-0-card"));
  tap("btnNext");
  ASSERT_NE(result->getCardPopup(), nullptr);
  EXPECT_EQ(game.tutorialStep, 40) << "the level card's reveal passes its step";
  cTutorialPopup* hint = nullptr;
  for (engine::Node* child : result->getChildren())
    if (auto* popup = dynamic_cast<cTutorialPopup*>(child)) hint = popup;
  ASSERT_NE(hint, nullptr) << "the level card comes with its hint";
  EXPECT_EQ(hint->getLabel()->getString(), "A level-up card! Heroes earn new skill cards as they level up.");
  driver->tap(battleview_test::centreOf(hint->getCloseButton()));
  advance(0.5f);
  driver->tap(battleview_test::centreOf(result->getCardPopup()->getConfirmButton()));
  advance(0.5f);
  EXPECT_TRUE(result->isOnSecondPage());
  EXPECT_EQ(game.tutorialStep, 41);
}

// Without a card to reveal (no level unlocks one) the level card's step still passes, and
// the second page's step with it: the tutorial goes on to Play.
TEST_F(TutorialSteps, WithoutACardToRevealStepThirtyNineStillPassesAndThePagesStepFollows) {
  game.tutorialStep = 39;
  auto* result = open<cVictory>(23, engine::Integer::create(7));
  ASSERT_NE(result, nullptr);
  advance(4.2f);
  tap("btnNext");
  EXPECT_TRUE(result->isOnSecondPage());
  EXPECT_EQ(game.tutorialStep, 41);
}

}  // namespace
}  // namespace battle_entry_test
