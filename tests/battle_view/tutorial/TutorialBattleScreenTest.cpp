// The tutorial battles played through the battle screen by a person who follows what the
// tutorial shows: it taps a blocking dialog away, taps the cards an arrow floats over,
// holds a card when the dialog waits for the card detail, draws from the hero last lit,
// and ends the turn when the end-turn arrow dances or the cards it pointed at are played.
// Turns the tutorial leaves alone it plays as it likes. It knows none of the answers.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "ScreenPixels.h"
#include "TutorialFollower.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/players/Guided.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/widgets/HeroWidget.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "model/HeroDef.h"

namespace {

using battleview_test::BattleScreenTest;
using battleview_test::centreOf;
using battleview_test::TutorialFollower;

class TutorialBattleScreen : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    BattleTutorial::setAnalyticsSink(
        [this](const std::string&, const std::vector<std::pair<std::string, std::string>>& params) {
          for (const auto& [name, value] : params)
            if (name == "Step") steps.push_back(value);
        });
  }
  void TearDown() override {
    BattleTutorial::setAnalyticsSink({});
    BattleScreenTest::TearDown();
  }
  cBattleScene* openTutorial(int index) {
    auto* args = BattleSceneArgs::create(true, tutorialStageFile(index), "", BattleMode::Custom, false, 0);
    args->tutorialIndex = index;
    return open(args);
  }
  void playToResult(int maxFrames) {
    for (int frame = 0; frame < maxFrames && arrivals.empty(); ++frame) {
      frames(1);
      if (cBattleScene* screen = scene()) {
        person.act(*driver, screen);
        if (BattleTutorialDirector* tutorial = screen->getTutorial())
          for (const auto& item : tutorial->script().getDialogItems())
            if (item->done && doneItems.insert(item->textId).second) doneOrder.push_back(item->textId);
      }
    }
  }
  // Where a follower that did not finish stands, with the log's last lines.
  std::string stuck(const testsupport::LogCapture& log) const {
    const DialogItem* item =
        scene() && scene()->getTutorial() ? scene()->getTutorial()->dialog().getCurrentItem() : nullptr;
    std::string text = "the tutorial did not end at item " + (item ? item->textId : std::string("-")) + " in turn " +
                       std::to_string(BattleLogic::Singleton().getCurrentTurn()) + ", hand";
    if (scene())
      for (SkillCardWidget* widget : scene()->getHandRow())
        text += " " + std::to_string(widget->getCard()->getCardId()) +
                (widget->getChildByName("tutorial-arrow") ? "^" : "");
    if (cBattleScene* screen = scene()) {
      int stackCards = 0;
      for (engine::Node* child : driver->findByName("hero-card-set")->getChildren())
        if (auto* card = dynamic_cast<SkillCardWidget*>(child))
          stackCards += card->isVisible() && card->getCard()->getLocation() == CardLocation::Deck;
      text += "; view state " + std::to_string(static_cast<int>(screen->getViewState())) + ", draws pending " +
              std::to_string(screen->getOwnPlayer()->getDrawCardPending()) + ", cards in the stacks " +
              std::to_string(stackCards) + ", dialog open " + std::to_string(screen->getTutorial()->isDialogOpen());
    }
    text += "\n";
    for (std::size_t i = log.lines.size() > 30 ? log.lines.size() - 30 : 0; i < log.lines.size(); ++i)
      text += log.lines[i] + "\n";
    return text;
  }
  bool stepSeen(const std::string& step) const { return std::find(steps.begin(), steps.end(), step) != steps.end(); }

  TutorialFollower person;
  std::vector<std::string> steps;
  std::set<std::string> doneItems;
  std::vector<std::string> doneOrder;
};

TEST_F(TutorialBattleScreen, FollowingTheFirstTutorialsArrowsAndLightsWinsItToTheResultScreen) {
  testsupport::LogCapture log;
  cBattleScene* screen = openTutorial(0);
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->isInitialized());
  ASSERT_NE(screen->getTutorial(), nullptr);
  playToResult(60 * 60 * 40);
  ASSERT_FALSE(arrivals.empty()) << stuck(log);
  EXPECT_EQ(arrivals.front(), std::make_pair(23, 7));
  // Every turn-bound item was shown and closed, in the turns the script gives.
  for (const char* text : {"BATTLE_1_DIALOG_1", "BATTLE_1_DIALOG_1B", "BATTLE_1_DIALOG_2", "BATTLE_1_DIALOG_3",
                           "BATTLE_1_DIALOG_4", "BATTLE_1_DIALOG_6A", "BATTLE_1_DIALOG_6B", "BATTLE_1_DIALOG_6C",
                           "BATTLE_1_DIALOG_7A", "BATTLE_1_DIALOG_7B", "BATTLE_1_DIALOG_8", "BATTLE_1_DIALOG_9"})
    EXPECT_TRUE(doneItems.count(text)) << text;
  EXPECT_GE(person.detailsSeen, 1);
  // The lit hero of the last draw item was the wrong one to draw from: refused, then on.
  EXPECT_TRUE(log.contains("[scene] Draw-card denied! (by Tutorial)"));
  for (const char* step : {"tutorial_3", "tutorial_4", "tutorial_5", "tutorial_6", "tutorial_9"})
    EXPECT_TRUE(stepSeen(step)) << step;
  EXPECT_FALSE(stepSeen("tutorial_10"));
}

TEST_F(TutorialBattleScreen, AWrongCardOrAnEarlyEndOfTurnIsRefusedAndTheTutorialGoesOn) {
  testsupport::LogCapture log;
  cBattleScene* screen = openTutorial(0);
  ASSERT_NE(screen, nullptr);
  BattleTutorialDirector* tutorial = screen->getTutorial();
  ASSERT_NE(tutorial, nullptr);
  // Up to the first item that waits for a card selection.
  for (int frame = 0; frame < 60 * 60; ++frame) {
    frames(1);
    const DialogItem* item = tutorial->dialog().getCurrentItem();
    if (item && item->textId == "BATTLE_1_DIALOG_2" && screen->getIsIdle()) break;
    if (tutorial->blocksInput()) driver->tap(centreOf(driver->findByName("btnTutorialBlock")));
  }
  ASSERT_EQ(tutorial->dialog().getCurrentItem()->textId, "BATTLE_1_DIALOG_2");
  SkillCardWidget* wrong = nullptr;
  for (SkillCardWidget* widget : screen->getHandRow())
    if (!widget->getChildByName("tutorial-arrow")) wrong = widget;
  ASSERT_NE(wrong, nullptr);
  // Each refusal shakes the words on show round their place for a moment.
  engine::Node* bubble = tutorial->dialog().tryGetNode("speech_bubble", tutorial->dialog().getCharacterNode());
  ASSERT_NE(bubble, nullptr);
  const engine::Vec2 rest = bubble->getPosition();
  const auto shakes = [&] {
    bool moved = false;
    for (int frame = 0; frame < 10; ++frame) {
      frames(1);
      moved = moved || bubble->getPosition().distance(rest) > 0.01f;
      EXPECT_LE(bubble->getPosition().distance(rest), 5 * 1.5f);
    }
    frames(10);
    EXPECT_EQ(bubble->getPosition(), rest);
    return moved;
  };
  driver->tap(centreOf(wrong));
  EXPECT_TRUE(shakes()) << "the refused card";
  EXPECT_TRUE(log.contains("[scene] Use-card denied! (by Tutorial)"));
  EXPECT_TRUE(BattleLogic::Singleton().selectedCards().empty());
  driver->tap(centreOf(driver->findByName("btnConfirmUseCard")));
  EXPECT_TRUE(shakes()) << "the refused end of turn";
  EXPECT_TRUE(log.contains("End turn denied by Tutorial!"));
  EXPECT_FALSE(screen->isEndTurnPressed());
  // The item still waits, and the arrowed card is taken.
  EXPECT_FALSE(tutorial->dialog().getCurrentItem()->done);
  for (SkillCardWidget* widget : screen->getHandRow())
    if (widget->getChildByName("tutorial-arrow")) {
      driver->tap(centreOf(widget));
      break;
    }
  frames(5);
  EXPECT_EQ(BattleLogic::Singleton().getSelectedCardCount(), 1);
  EXPECT_EQ(tutorial->dialog().getCurrentItem()->textId, "BATTLE_1_DIALOG_3");
}

}  // namespace

namespace {

struct TutorialEnd {
  int index;
  std::pair<int, int> arrival;  // screen and argument
  const char* winStep;
};

class TutorialBattleEnds : public TutorialBattleScreen, public ::testing::WithParamInterface<TutorialEnd> {};

TEST_P(TutorialBattleEnds, FollowingTheTutorialWinsItToItsResultSwitch) {
  const TutorialEnd& end = GetParam();
  testsupport::LogCapture log;
  ASSERT_NE(openTutorial(end.index), nullptr);
  ASSERT_NE(scene()->getTutorial(), nullptr);
  const std::size_t items = scene()->getTutorial()->script().getDialogItems().size();
  std::vector<std::string> turnBound;
  for (const auto& item : scene()->getTutorial()->script().getDialogItems())
    if (item->turn != -1) turnBound.push_back(item->textId);
  playToResult(60 * 60 * 40);
  ASSERT_FALSE(arrivals.empty()) << doneItems.size() << " of " << items << " items done; " << stuck(log);
  EXPECT_EQ(arrivals.front(), end.arrival);
  for (const std::string& text : turnBound) EXPECT_TRUE(doneItems.count(text)) << text;
  EXPECT_TRUE(stepSeen(end.winStep));
}

INSTANTIATE_TEST_SUITE_P(SecondToFourth, TutorialBattleEnds,
                         ::testing::Values(TutorialEnd{1, {23, 7}, "tutorial_18"},
                                           TutorialEnd{2, {23, 7}, "tutorial_25"},
                                           TutorialEnd{3, {15, -1}, "tutorial_30"}));

}  // namespace

namespace {

// Orders of play the tutorials do not ask for still reach their ends, over several deck
// orders: a person who plays every affordable card after the ones pointed at (in the second
// tutorial the card its third turn asks for is then gone; the use-more-cards reminder comes
// once a turn; under seed 3 the third tutorial's fifteenth turn draws from the one stack left;
// under seed 9 the third tutorial's first hand pays for both its cards, which leaves its third
// turn's card-detail item an empty hand before the draws).
TEST_F(TutorialBattleScreen, EveryTutorialEndsWhenThePersonPlaysMoreThanItPointsAt) {
  for (int index : {0, 1, 2, 3})
    for (std::uint64_t seed : {7, 1, 2, 3, 4, 5, 9}) {
      SCOPED_TRACE("tutorial " + std::to_string(index + 1) + ", seed " + std::to_string(seed));
      testsupport::LogCapture log;
      BattleSceneOptions::shared().seed = seed;
      person = TutorialFollower();
      person.style = TutorialFollower::Style::PlaysOnAfterGuidedCards;
      arrivals.clear();
      ASSERT_NE(openTutorial(index), nullptr);
      playToResult(60 * 60 * 40);
      ASSERT_FALSE(arrivals.empty()) << stuck(log);
    }
}

// The other orders a person may choose: a card other than the one pointed at first (refused
// or taken), the end-turn button before anything else in every turn, and no card in the
// turns the tutorial leaves alone. Each tutorial still reaches its result.
TEST_F(TutorialBattleScreen, EveryTutorialEndsWhateverOrderThePersonPlaysIn) {
  using Style = TutorialFollower::Style;
  const std::pair<Style, const char*> styles[] = {
      {Style::OtherCardFirst, "another card first"},
      {Style::EndsTurnEarly, "end of turn first"},
      {Style::PlaysNothingUnasked, "no card unasked"},
  };
  for (const auto& [style, name] : styles)
    for (int index : {0, 1, 2, 3})
      for (std::uint64_t seed : {7, 9}) {
        SCOPED_TRACE(std::string(name) + ", tutorial " + std::to_string(index + 1) + ", seed " + std::to_string(seed));
        testsupport::LogCapture log;
        BattleSceneOptions::shared().seed = seed;
        person = TutorialFollower();
        person.style = style;
        arrivals.clear();
        ASSERT_NE(openTutorial(index), nullptr);
        playToResult(60 * 60 * 40);
        ASSERT_FALSE(arrivals.empty()) << stuck(log);
      }
}

// The second tutorial's first turn names units in its words: each is lit while its words
// are on show, and no other unit with them.
TEST_F(TutorialBattleScreen, TheSecondTutorialLightsTheUnitsItsWordsName) {
  const std::map<std::string, std::set<int>> named = {
      {"BATTLE_2_DIALOG_1", {}},           {"BATTLE_2_DIALOG_1B", {}},    {"BATTLE_2_DIALOG_2", {}},
      {"BATTLE_2_DIALOG_3", {1005, 9004}}, {"BATTLE_2_DIALOG_4", {1002}}, {"BATTLE_2_DIALOG_4B", {9005}},
  };
  testsupport::LogCapture log;
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"lit", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  ASSERT_NE(openTutorial(1), nullptr);
  // The yellow of the highlight at both ends of the ring round each unit's feet (beside its
  // shadow and legs): lit units have it, the others show the dark ground there.
  const auto lookAtTheGlows = [&](cBattleScene* screen, const std::set<int>& litHeroes) {
    engine::Director::getInstance()->setRenderer(&view->getRenderer());
    frames(2);
    auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/tutorial-2-lit.png"));
    const engine::Image frame = renderer.readFramePixels();
    engine::Director::getInstance()->setRenderer(nullptr);
    std::map<int, double> warmth;  // the mean of red + green - 2 blue there
    for (const auto& widget : screen->getStageWidgets()) {
      const engine::Vec2 feet = widget->convertToWorldSpace({0, 0});
      double sum = 0;
      int count = 0;
      for (int y = -4; y <= 4; ++y)
        for (int x = 44; x <= 56; ++x)
          for (int side : {-1, 1}) {
            const screen_pixels::Rgb c = screen_pixels::at(frame, feet + engine::Vec2(side * x, y));
            sum += c.r + c.g - 2 * c.b;
            ++count;
          }
      warmth[widget->getUnit()->getDefId()] = sum / count;
    }
    double litLeast = 1e9, unlitMost = -1e9;
    for (const auto& [hero, value] : warmth) {
      if (litHeroes.count(hero))
        litLeast = std::min(litLeast, value);
      else
        unlitMost = std::max(unlitMost, value);
    }
    EXPECT_GT(litLeast, unlitMost + 15) << "the lit units' glow does not stand out from the others' ground";
  };
  std::map<std::string, std::set<int>> lit;
  int shownFor = 0;
  bool drawn = false;
  for (int frame = 0; frame < 60 * 60 * 5 && lit.size() < named.size(); ++frame) {
    frames(1);
    cBattleScene* screen = scene();
    if (!screen) continue;
    BattleTutorialDirector* tutorial = screen->getTutorial();
    if (tutorial && tutorial->isDialogOpen()) {
      const std::string text = tutorial->dialog().getCurrentItem()->textId;
      if (named.count(text) && !lit.count(text)) {
        std::set<int>& heroes = lit[text];
        for (const auto& widget : screen->getStageWidgets())
          if (widget->isHighlighted()) heroes.insert(widget->getUnit()->getDefId());
      }
      // Drawn once the words on Tamsin and the Hex Wisp are up: the glow lies under their feet.
      if (text == "BATTLE_2_DIALOG_3" && !drawn && ++shownFor == 40) {
        drawn = true;
        lookAtTheGlows(screen, named.at(text));
      }
    }
    if (drawn || shownFor == 0) person.act(*driver, screen);
  }
  EXPECT_TRUE(drawn);
  EXPECT_EQ(lit, named) << stuck(log);
}

TEST_F(TutorialBattleScreen, TheThirdTutorialsThirdTurnShowsTheCardDetailBeforeItsBanner) {
  testsupport::LogCapture log;
  ASSERT_NE(openTutorial(2), nullptr);
  playToResult(60 * 60 * 40);
  ASSERT_FALSE(arrivals.empty()) << stuck(log);
  // The detail item opens before the turn's banner; the held card's detail closes it,
  // the narrator follows, and only then the turn begins and its preview item comes.
  ASSERT_FALSE(person.detailStates.empty());
  EXPECT_EQ(person.detailStates.front(), BattleSceneState::PreTurnBegin);
  auto at = [this](const char* text) {
    return std::find(doneOrder.begin(), doneOrder.end(), text) - doneOrder.begin();
  };
  EXPECT_LT(at("BATTLE_3_DIALOG_3"), at("BATTLE_3_DIALOG_4"));
  EXPECT_LT(at("BATTLE_3_DIALOG_4"), at("BATTLE_3_DIALOG_5B"));
  EXPECT_LT(at("BATTLE_3_DIALOG_5B"), static_cast<long>(doneOrder.size()));
  // This platform has no force touch: the drag-up text, and the preview closed it.
  EXPECT_FALSE(doneItems.count("BATTLE_3_DIALOG_5A"));
  EXPECT_TRUE(log.contains("[Scene] Preview Construct Completed "));
  // The preview target carried its arrow picture.
  EXPECT_GE(person.arrowsDrawn, 1);
  EXPECT_FALSE(log.contains("image not found: image/Tutorial/arrow.png"));
  EXPECT_TRUE(stepSeen("tutorial_25"));
}

}  // namespace

namespace {

// What each step's arrow names: the hand, a hero's draw stack (0: any of the side's), the
// end-turn button, or the side's units.
struct Pointed {
  int tutorial;
  const char* textId;
  const char* target;
  int hero = 0;
};

const Pointed kPointed[] = {
    {0, "BATTLE_1_DIALOG_1B", "hand"},
    {0, "BATTLE_1_DIALOG_2", "hand"},
    {0, "BATTLE_1_DIALOG_3", "hand"},
    {0, "BATTLE_1_DIALOG_4", "end-turn"},
    {0, "BATTLE_1_DIALOG_6A", "deck"},
    {0, "BATTLE_1_DIALOG_6B", "deck", 1001},
    {0, "BATTLE_1_DIALOG_6C", "deck", 1003},
    {0, "BATTLE_1_DIALOG_6D", "deck", 1001},
    {0, "BATTLE_1_DIALOG_7B", "hand"},
    {1, "BATTLE_2_DIALOG_3", "stage"},
    {1, "BATTLE_2_DIALOG_4B", "hand"},
    {1, "BATTLE_2_DIALOG_5", "deck", 1001},
    {1, "BATTLE_2_DIALOG_6", "hand"},
    {1, "BATTLE_2_DIALOG_7", "hand"},
    {2, "BATTLE_3_DIALOG_2", "hand"},
    {2, "BATTLE_3_DIALOG_5B", "hand"},
    {0, "BATTLE_1_DIALOG_7A", "hand"},
    {1, "BATTLE_2_DIALOG_2", "stage"},
    {1, "BATTLE_2_DIALOG_4", "stage"},
    {2, "BATTLE_3_DIALOG_3", "hand"},
    {0, "BATTLE_GENERAL_USE_MORE_CARD", "hand"},
    {2, "BATTLE_GENERAL_USE_MORE_CARD", "hand"},
};

engine::Rect unite(const std::vector<engine::Rect>& rects) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::Rect& r : rects) {
    x0 = std::min(x0, r.getMinX()), y0 = std::min(y0, r.getMinY());
    x1 = std::max(x1, r.getMaxX()), y1 = std::max(y1, r.getMaxY());
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The boxes of what a step names, as the person sees them on the screen.
std::vector<engine::Rect> targetBoxes(engine::TestDriver& driver, cBattleScene* screen, const Pointed& step) {
  std::vector<engine::Rect> boxes;
  const std::string target = step.target;
  if (target == "hand") {
    for (SkillCardWidget* card : screen->getHandRow()) boxes.push_back(screen_pixels::worldRectOf(card));
  } else if (target == "end-turn") {
    boxes.push_back(screen_pixels::worldRectOf(driver.findByName("btnConfirmUseCard")));
  } else if (target == "deck") {
    for (engine::Node* child : driver.findByName("hero-card-set")->getChildren()) {
      auto* card = dynamic_cast<SkillCardWidget*>(child);
      if (!card || !card->isVisible() || card->getCard()->getLocation() != CardLocation::Deck) continue;
      if (step.hero == 0 || card->getCard()->getOwner()->getHeroDef()->getId() == step.hero)
        boxes.push_back(screen_pixels::worldRectOf(card));
    }
  } else if (target == "stage") {
    // The side's lit units, or all of them when the words light none.
    for (bool litOnly : {true, false}) {
      for (const auto& widget : screen->getStageWidgets())
        if ((widget->isHighlighted() || !litOnly) && widget->getUnit()->getOwner() == screen->getOwnPlayer() &&
            !widget->getUnit()->isDead())
          boxes.push_back(screen_pixels::worldRectOf(widget->getHpFrame()));
      if (!boxes.empty()) break;
    }
  }
  return boxes;
}

class TutorialPointers : public TutorialBattleScreen {
 protected:
  void lookAtPointers(cBattleScene* screen, int index, std::set<std::string>& checked);
  // The items shown, whatever they point at.
  std::set<std::string> shown;
};

// Tutorials 1 to 3 in two orders of play (the third's first hand paying for both its cards
// under seed 9): every arrow or highlight on show belongs to words that name a target.
TEST_F(TutorialPointers, EveryArrowFloatsOverWhatItsStepNamesAndEveryHighlightSurroundsIt) {
  for (int index : {0, 1, 2})
    for (const auto& [seed, style] : {std::pair{std::uint64_t{7}, TutorialFollower::Style::Follows},
                                      std::pair{std::uint64_t{9}, TutorialFollower::Style::PlaysOnAfterGuidedCards}}) {
      SCOPED_TRACE("tutorial " + std::to_string(index + 1) + ", seed " + std::to_string(seed));
      testsupport::LogCapture log;
      BattleSceneOptions::shared().seed = seed;
      person = TutorialFollower();
      person.style = style;
      arrivals.clear();
      shown.clear();
      ASSERT_NE(openTutorial(index), nullptr);
      std::set<std::string> checked;
      for (int frame = 0; frame < 60 * 60 * 40 && arrivals.empty(); ++frame) {
        frames(1);
        cBattleScene* screen = scene();
        if (!screen) continue;
        // Looked at before the person acts: a tap may close the step in the same frame.
        lookAtPointers(screen, index, checked);
        person.act(*driver, screen);
      }
      ASSERT_FALSE(arrivals.empty()) << stuck(log);
      for (const Pointed& step : kPointed)
        if (step.tutorial == index && shown.count(step.textId)) {
          EXPECT_TRUE(checked.count(step.textId)) << step.textId << " never showed its arrow";
        }
    }
}

void TutorialPointers::lookAtPointers(cBattleScene* screen, int index, std::set<std::string>& checked) {
  {
    {
      BattleTutorialDirector* tutorial = screen->getTutorial();
      if (!tutorial || !tutorial->isDialogOpen()) return;
      const DialogItem* item = tutorial->dialog().getCurrentItem();
      engine::Node* character = tutorial->dialog().getCharacterNode();
      if (!character || !character->isVisible()) return;
      shown.insert(item->textId);
      const auto step = std::find_if(std::begin(kPointed), std::end(kPointed),
                                     [&](const Pointed& p) { return p.tutorial == index && item->textId == p.textId; });
      engine::Node* arrow = tutorial->dialog().tryGetNode("arrowIndicator", character);
      engine::Node* glow = tutorial->dialog().tryGetNode("card-highlight", character);
      const bool arrowShown = arrow && arrow->isVisible();
      const bool glowShown = glow && glow->isVisible();
      if (!arrowShown && !glowShown) return;
      ASSERT_NE(step, std::end(kPointed)) << item->textId << ": an arrow or a highlight for words that name nothing";
      const std::vector<engine::Rect> boxes = targetBoxes(*driver, screen, *step);
      ASSERT_FALSE(boxes.empty()) << item->textId << ": an arrow or a highlight over nothing";
      const engine::Rect target = unite(boxes);
      if (glowShown) {
        const engine::Rect lit = screen_pixels::worldRectOf(glow);
        EXPECT_TRUE(lit.containsPoint({target.getMinX(), target.getMinY()}) &&
                    lit.containsPoint({target.getMaxX(), target.getMaxY()}))
            << item->textId << ": the highlight misses its target";
      }
      if (!arrowShown) return;
      const engine::Rect pointer = screen_pixels::worldRectOf(arrow);
      // Over the target's width, its tip just above the target's top (it bobs by 30).
      EXPECT_TRUE(pointer.getMidX() >= target.getMinX() && pointer.getMidX() <= target.getMaxX())
          << item->textId << ": the arrow at x " << pointer.getMidX() << ", its target from " << target.getMinX()
          << " to " << target.getMaxX();
      EXPECT_TRUE(pointer.getMinY() >= target.getMaxY() - 2 && pointer.getMinY() <= target.getMaxY() + 40)
          << item->textId << ": the arrow's tip at y " << pointer.getMinY() << ", the target's top at "
          << target.getMaxY();
      checked.insert(item->textId);
    }
  }
}

}  // namespace
