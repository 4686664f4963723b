// The four tutorial scripts against their tables: dialog items, texts and layout nodes,
// stage files that hold what the gates expect, and the gates of the first turns played on
// the real stage files.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/headless/BattleDriver.h"
#include "battle/headless/CustomBattleFile.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/tutorial/BattleTutorials.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/WidgetLoader.h"

namespace {

// One expected dialog item. The test compares index, turn, show and close with the item's own
// integers, so a change to the numbering of show times or close conditions has to reach these rows
// too. The tutorial column only picks which script the row belongs to.
struct ItemRow {
  int tutorial, index, turn;
  const char* text;
  int show, close;
  bool blocking;
  const char* node;
};

// The items each script must build, in order (before the general ones of tutorials 1-3).
const std::vector<ItemRow> kItems = {
    {1, 0, 1, "BATTLE_1_DIALOG_1", 0, 0, true, "enemy"},
    {1, 1, 1, "BATTLE_1_DIALOG_1B", 2, 0, true, "lightbringer"},
    {1, 2, 1, "BATTLE_1_DIALOG_2", 2, 2, false, "step2"},
    {1, 3, 1, "BATTLE_1_DIALOG_3", 2, 2, false, "step3"},
    {1, 4, 1, "BATTLE_1_DIALOG_4", 3, 3, false, "step4"},
    {1, 5, 3, "BATTLE_1_DIALOG_6A", 1, 0, true, "step6a"},
    {1, 6, 3, "BATTLE_1_DIALOG_6B", 1, 0, true, "step6b"},
    {1, 7, 3, "BATTLE_1_DIALOG_6C", 1, 0, true, "step6c"},
    {1, 8, 3, "BATTLE_1_DIALOG_6D", 1, 1, false, "step6d"},
    {1, 9, 3, "BATTLE_1_DIALOG_7A", 2, 4, false, "narrator"},
    {1, 10, 3, "BATTLE_1_DIALOG_7B", 2, 2, false, "step7"},
    {1, 11, 4, "BATTLE_1_DIALOG_8", 0, 0, true, "enemy"},
    {1, 12, 5, "BATTLE_1_DIALOG_9", 0, 0, true, "step9"},
    {2, 0, 1, "BATTLE_2_DIALOG_1", 0, 0, true, "enemy"},
    {2, 1, 1, "BATTLE_2_DIALOG_1B", 0, 0, true, "lightbringer"},
    {2, 2, 1, "BATTLE_2_DIALOG_2", 0, 0, true, "step2"},
    {2, 3, 1, "BATTLE_2_DIALOG_3", 0, 0, true, "step3"},
    {2, 4, 1, "BATTLE_2_DIALOG_4", 0, 0, true, "step4"},
    {2, 5, 1, "BATTLE_2_DIALOG_4B", 2, 2, false, "step4b"},
    {2, 6, 3, "BATTLE_2_DIALOG_5", 1, 1, false, "step5"},
    {2, 7, 3, "BATTLE_2_DIALOG_6", 2, 4, false, "step6"},
    {2, 8, 3, "BATTLE_2_DIALOG_7", 2, 2, false, "step7"},
    {2, 9, 5, "BATTLE_2_DIALOG_8", 1, 0, true, "step8"},
    {3, 0, 1, "BATTLE_3_DIALOG_1", 0, 0, true, "enemy"},
    {3, 1, 1, "BATTLE_3_DIALOG_2", 2, 2, false, "narrator"},
    {3, 2, 3, "BATTLE_3_DIALOG_3", 0, 4, false, "step3"},
    {3, 3, 3, "BATTLE_3_DIALOG_4", 0, 0, true, "narrator"},
    {3, 4, 5, "BATTLE_3_DIALOG_5B", 2, 6, false, "step5"},
    {3, 5, 5, "BATTLE_3_DIALOG_6", 2, 0, true, "step6"},
    {4, 0, 1, "BATTLE_4_DIALOG_1", 0, 0, true, "lightbringer"},
    {4, 1, -1, "BATTLE_GENERAL_DIALOG_LOSE", 6, 0, true, "narrator"},
};

class TutorialScripts : public testsupport::FrameworkTest {};

// Builds each script, pairs its items with the expected rows by position, then looks up each
// item's text and its node in that tutorial's layout.
TEST_F(TutorialScripts, ItemsMatchTheTableAndEveryTextAndNodeExists) {
  for (int tutorial = 1; tutorial <= 4; ++tutorial) {
    // The factory counts from 0, while the table, text ids and layout names count from 1: tutorial
    // 3 is script 2 with layout/Battle_Tutorial_3.xml.
    std::unique_ptr<BattleTutorial> script = createBattleTutorial(tutorial - 1, false);
    ASSERT_NE(script, nullptr);
    // Borrowed pointers; the script owns the items and has to live as long as this list.
    std::vector<const DialogItem*> items;
    for (const auto& item : script->getDialogItems()) items.push_back(item.get());
    std::vector<ItemRow> expected;
    for (const ItemRow& row : kItems)
      if (row.tutorial == tutorial) expected.push_back(row);
    // The general rows come last with index and turn -1, so tutorial 1 expects 13 table rows plus
    // 2, 15 in all. Tutorial 4 has its lose item in the table, with index 1.
    if (tutorial < 4) {
      expected.push_back({tutorial, -1, -1, "BATTLE_GENERAL_USE_MORE_CARD", 4, 0, true, "narrator"});
      expected.push_back({tutorial, -1, -1, "BATTLE_GENERAL_DIALOG_LOSE", 6, 0, true, "narrator"});
    }
    // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
    ASSERT_EQ(items.size(), expected.size()) << "tutorial " << tutorial;

    const std::string layout = "layout/Battle_Tutorial_" + std::to_string(tutorial) + ".xml";
    engine::Node* tree = WidgetLoader::Singleton()->fromXmlFile(layout, nullptr, true);
    ASSERT_NE(tree, nullptr) << layout << ": " << WidgetLoader::Singleton()->lastError();
    engine::Node* root = WidgetLoader::findWidgetFrom("battle_tutorial_content", tree);
    ASSERT_NE(root, nullptr) << layout;
    EXPECT_NE(WidgetLoader::findWidgetFrom("btnTutorialBlock", root), nullptr) << layout;
    for (std::size_t i = 0; i < items.size(); ++i) {
      const DialogItem& item = *items[i];
      const ItemRow& row = expected[i];
      EXPECT_EQ(item.dialogIndex, row.index) << row.text;
      EXPECT_EQ(item.turn, row.turn) << row.text;
      EXPECT_EQ(item.textId, row.text);
      EXPECT_EQ(item.showTime, row.show) << row.text;
      EXPECT_EQ(item.closeCondition, row.close) << row.text;
      EXPECT_EQ(item.blocking, row.blocking) << row.text;
      EXPECT_EQ(item.nodeName, row.node) << row.text;
      EXPECT_TRUE(cLocalization::sharedLocalization()->hasText("tutorial_battle", item.textId)) << item.textId;
      // The bubble parts are then searched from this node and not from the root, where another
      // character's parts of the same name would satisfy the check.
      engine::Node* character = WidgetLoader::findWidgetFrom(item.nodeName, root);
      ASSERT_NE(character, nullptr) << layout << " " << item.nodeName;
      for (const char* child : {"speech_bubble", "frame", "dialogText"})
        EXPECT_NE(WidgetLoader::findWidgetFrom(child, character), nullptr)
            << layout << " " << item.nodeName << " " << child;
    }
  }
  // Selections needed and the second count the tables give.
  EXPECT_EQ(createBattleTutorial(0, false)->findDialogItemByTextId("BATTLE_1_DIALOG_7B")->selectionsNeeded, 3);
  EXPECT_EQ(createBattleTutorial(1, false)->findDialogItemByTextId("BATTLE_2_DIALOG_5")->secondCount, 3);
  // The table covers scripts built with false, where this item is 5B. Passing true gives a script
  // with 5A, so its text needs the separate check that follows.
  EXPECT_NE(createBattleTutorial(2, true)->findDialogItemByTextId("BATTLE_3_DIALOG_5A"), nullptr);
  EXPECT_TRUE(cLocalization::sharedLocalization()->hasText("tutorial_battle", "BATTLE_3_DIALOG_5A"));
  // Four scripts take indexes 0 to 3; the first index past them yields null.
  EXPECT_EQ(createBattleTutorial(4, false), nullptr);
}

// A tutorial stage opened to the local side's first use phase; the driver stands in for
// the screen and stops there, as the person has not moved yet.
class TutorialStage : public ::testing::Test {
 protected:
  // Loads the stage file of a zero-based tutorial, starts its battle and runs frames up to the
  // action phase. The script is made last and no director drives it, so a test moves the dialog
  // index or current item itself.
  void open(int tutorialIndex) {
    std::string error;
    ASSERT_TRUE(loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) << error;
    CustomBattleFile file;
    ASSERT_TRUE(CustomBattleFile::load(
        std::string(QUELLMOOR_RESOURCES_DIR) + "/data/" + tutorialStageFile(tutorialIndex), file, error))
        << error;
    BattleLogic& logic = BattleLogic::Singleton();
    // The logic is a singleton that keeps the address of a fixture member, so TearDown has to take
    // the clock away again before the fixture dies.
    logic.setClock(&clock);
    // A fixed seed, set before the battle is built and started, keeps its random choices the same
    // from run to run.
    logic.seedRandom(3);
    logic.setReplayDirectory({});
    ASSERT_TRUE(setup.build(file, false, error)) << error;
    logic.initialize(setup.getPlayers(), true);
    driver = std::make_unique<BattleDriver>(logic, clock);
    driver->attach();
    // The cap of 600 frames turns a battle that never reaches the phase into a failed assertion
    // instead of an endless loop.
    for (int frame = 0; frame < 600 && logic.getCurrentPhase() != BattlePhase::ActionTime; ++frame) driver->frame();
    ASSERT_EQ(logic.getCurrentPhase(), BattlePhase::ActionTime);
    own = logic.getPlayer(0);
    script = createBattleTutorial(tutorialIndex, false);
  }
  // The driver goes first, while the logic and clock it was built on are still in place; the clock
  // is detached only after the battle is released.
  void TearDown() override {
    driver.reset();
    BattleLogic::Singleton().release();
    BattleLogic::Singleton().setClock(nullptr);
  }
  SkillCard* hand(int cardId) { return own->findHandCardById(cardId, true); }
  // A set, so two copies of a card count once and the order of the hand does not matter.
  std::set<int> handIds() {
    std::set<int> ids;
    for (SkillCard* card : own->getHandCards()) ids.insert(card->getCardId());
    return ids;
  }
  // Plays a card through the logic, where 0 means the selection was accepted, then runs ten frames
  // so the battle can act on it before the script is asked again. The script is told nothing.
  void select(int cardId) {
    ASSERT_NE(hand(cardId), nullptr) << cardId;
    BattleLogic& logic = BattleLogic::Singleton();
    ASSERT_EQ(logic.selectCard(hand(cardId)), 0) << cardId;
    for (int frame = 0; frame < 10; ++frame) driver->frame();
  }

  // Declared before the driver and so destroyed after it.
  LockstepBattleClock clock;
  CustomBattleSetup setup;
  std::unique_ptr<BattleDriver> driver;
  std::unique_ptr<BattleTutorial> script;
  // Borrowed from the battle and set anew by each open; not for use after TearDown.
  BattlePlayer* own = nullptr;
};

TEST_F(TutorialStage, FirstTutorialOpensWithTheTwoCardsItsFirstTurnExpects) {
  open(0);
  EXPECT_EQ(handIds(), (std::set<int>{100101, 100301}));
  EXPECT_EQ(script->getExpectedUseCardId(), 100301);
  // Both cards are in the hand, but only the expected one passes the gate.
  EXPECT_FALSE(script->canUseCard(hand(100101)));
  EXPECT_TRUE(script->canUseCard(hand(100301)));
  EXPECT_FALSE(script->canEndTurn());
  select(100301);
  EXPECT_EQ(script->getExpectedUseCardId(), 100101);
  EXPECT_FALSE(script->canUseCard(hand(100101))) << "only once the dialog index is 4";
  // No dialog runs here, so the test steps the index itself: four steps from 0 reach 4, the row of
  // BATTLE_1_DIALOG_4.
  for (int i = 0; i < 4; ++i) script->nextDialogIndex();
  EXPECT_TRUE(script->canUseCard(hand(100101)));
  // Being allowed to play the second card is not enough; the turn can end only once it has been
  // played.
  EXPECT_FALSE(script->canEndTurn());
  select(100101);
  EXPECT_TRUE(script->canEndTurn());
  // -1 stands for no particular hero to draw from.
  EXPECT_EQ(script->getExpectedDrawHeroId(), -1);
}

TEST_F(TutorialStage, SecondAndThirdTutorialsOpenWithTheirExpectedCards) {
  open(1);
  // Checks only that the card is present; unlike the first tutorial's test, it leaves the rest of
  // the hand open.
  EXPECT_TRUE(handIds().count(100301));
  EXPECT_TRUE(script->canUseCard(hand(100301)));
  EXPECT_FALSE(script->canEndTurn());
  std::vector<int> highlighted;
  // The heroes to highlight depend on the current dialog item, so it is set by hand first.
  script->setCurrDialogItem(script->findDialogItemByTextId("BATTLE_2_DIALOG_3"));
  script->getHighlightHeroes(highlighted);
  // Compares vectors, so the order counts as well: 1005 before 9004.
  EXPECT_EQ(highlighted, (std::vector<int>{1005, 9004}));
  std::set<int> enemyUnits;
  for (BattleHero* unit : BattleLogic::Singleton().getPlayer(1)->getHeroArray())
    enemyUnits.insert(unit->getHeroDef()->getId());
  EXPECT_TRUE(enemyUnits.count(9004) && enemyUnits.count(9005)) << "the units the rows lesson points at";
  // Closes this battle before the next open, as both use the one BattleLogic. The framework calls
  // TearDown again after the test body, for the second stage.
  TearDown();

  open(2);
  EXPECT_TRUE(handIds().count(100403));
  EXPECT_TRUE(script->canUseCard(hand(100403)));
  std::vector<SkillCard*> targets;
  // The stage is still in its opening turn, so the list has to come back as empty as it went in.
  script->getPreviewTargets(targets);
  EXPECT_TRUE(targets.empty()) << "previews are taught in turn 5";
}

}  // namespace
