// The tutorial hints of the battle entry screens, through real taps: each hint veils its
// screen but for the one control the step wants, which an arrow points at and which
// answers a tap while everything else under the veil stays still.
#include "EntryScreenTestSupport.h"
#include "engine/render/Label.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "screens/battle_entry/cPVEMapPopup.h"

namespace battle_entry_test {
namespace {

class TutorialHints : public EntryScreenTest {
 protected:
  static constexpr float kBob = 30;  // how far the arrow rises and falls
  void SetUp() override {
    EntryScreenTest::SetUp();
    SetUpScreens(false);
    game.tutorial = true;
    game.battles[1] = samplePage();
    loadShippedContent();
  }
  bool tapButton(cButton* button) {
    if (!button || !button->isVisible()) return false;
    driver->tap(battleview_test::centreOf(button));
    frames(20);
    return true;
  }
  // The arrow's tip (its anchor) lies on the node's box, or as far above it as the arrow bobs.
  static bool pointsAt(const cTutorialPopupArrow* arrow, const engine::Node* node) {
    if (!arrow || !arrow->getParent() || !node || !node->getParent()) return false;
    const engine::Vec2 tip = arrow->getParent()->convertToWorldSpace(arrow->getPosition());
    const engine::Size size = node->getContentSize();
    const engine::Vec2 anchor = node->getAnchorPoint();
    const engine::Vec2 origin = node->getPosition() - engine::Vec2(anchor.x * size.width * node->getScaleX(),
                                                                   anchor.y * size.height * node->getScaleY());
    const engine::Vec2 low = node->getParent()->convertToWorldSpace(origin);
    const engine::Vec2 high = node->getParent()->convertToWorldSpace(
        origin + engine::Vec2(size.width * node->getScaleX(), size.height * node->getScaleY()));
    return tip.x >= low.x - 1 && tip.x <= high.x + 1 && tip.y >= low.y - 1 && tip.y <= high.y + kBob + 1;
  }
};

TEST_F(TutorialHints, BattlePrepareLiftsTheControlOfTheStepAboveItsHint) {
  struct Case {
    int step;
    const char* text;  // the popup's text; empty for the blank veil
    const char* lifted;
    int after;  // the step once the hint is shown
    const char* logged;
    int arrival;  // the screen the lifted control opens
  };
  const Case cases[] = {
      {23, "Your heroes are ready. Tap Battle for your next fight!", "btnBattle", 24, "tutorial_17", 13},
      {33, "Tap your team to add the new hero.", "btnEditTeam", 34, "", 21},
      {36, "", "btnBattle", 37, "tutorial_24", 13},
      {51, "", "btnBattle", 52, "tutorial_29", 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    arrivals.clear();
    game.loggedSteps.clear();
    game.tutorialStep = c.step;
    auto* prepare = open<cBattlePrepare>(19, engine::Integer::create(7));
    ASSERT_NE(prepare, nullptr);
    EXPECT_EQ(game.tutorialStep, c.after);
    EXPECT_EQ(game.loggedSteps, *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
    cPopupView* hint = prepare->getTutorialHint();
    ASSERT_NE(hint, nullptr);
    if (*c.text) {
      auto* popup = dynamic_cast<cTutorialPopup*>(hint);
      ASSERT_NE(popup, nullptr);
      EXPECT_EQ(popup->getLabel()->getString(), c.text);
    } else {
      EXPECT_NE(dynamic_cast<cTutorialPopupBlank*>(hint), nullptr);
    }
    engine::Node* lifted = driver->findByName(c.lifted);
    ASSERT_NE(lifted, nullptr);
    EXPECT_EQ(lifted->getParent(), prepare);
    EXPECT_GT(lifted->getLocalZOrder(), hint->getLocalZOrder());
    cTutorialPopupArrow* arrow = prepare->getTutorialArrow();
    ASSERT_NE(arrow, nullptr);
    // The battle button carries its arrow; the team's arrow stands on the screen.
    if (c.step == 33) {
      EXPECT_EQ(arrow->getParent(), prepare);
      EXPECT_GT(arrow->getLocalZOrder(), hint->getLocalZOrder());
    } else {
      EXPECT_TRUE(pointsAt(arrow, lifted));
    }
    // The back button under the veil stays still; the lifted control answers.
    tap("btnBack");
    frames(20);
    EXPECT_TRUE(arrivals.empty());
    tap(c.lifted);
    frames(20);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].screen, c.arrival);
    if (c.arrival == 21) {
      EXPECT_EQ(arrivals[0].argument, 8);
    }
  }
  EXPECT_EQ(game.decksStaged, 1) << "step 33 stages the tutorial decks";
}

TEST_F(TutorialHints, OutsideTheTutorialOrAtAnotherStepBattlePrepareShowsNoHint) {
  for (bool tutorial : {true, false}) {
    game.tutorial = tutorial;
    game.tutorialStep = tutorial ? 30 : 23;
    auto* prepare = open<cBattlePrepare>(19, engine::Integer::create(tutorial ? 7 : 1));
    ASSERT_NE(prepare, nullptr);
    EXPECT_EQ(prepare->getTutorialHint(), nullptr);
    EXPECT_EQ(game.tutorialStep, tutorial ? 30 : 23);
  }
}

TEST_F(TutorialHints, TheLeaguesFirstVisitExplainsTheRewardsThenPointsAtTheFriendsOncePerAccount) {
  game.tutorial = false;
  game.triggers[1] = 1;
  // Mode 2 (back from a match the computer stood in for) is not the first visit's.
  auto* prepare = open<cBattlePrepare>(19, engine::Integer::create(2));
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(prepare->getTutorialHint(), nullptr);
  ASSERT_NE(open<cAdventurePrepare>(24, nullptr), nullptr);
  prepare = open<cBattlePrepare>(19, engine::Integer::create(1));
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(game.triggers[1], 2);
  auto* rewards = dynamic_cast<cTutorialPopup*>(prepare->getTutorialHint());
  ASSERT_NE(rewards, nullptr);
  EXPECT_EQ(rewards->getLabel()->getString(), "Win league battles to earn gold, experience and league points.");
  ASSERT_TRUE(tapButton(rewards->getCloseButton()));
  auto* friends = dynamic_cast<cTutorialPopup*>(prepare->getTutorialHint());
  ASSERT_NE(friends, nullptr);
  EXPECT_NE(friends, rewards);
  EXPECT_EQ(friends->getLabel()->getString(), "Your friends are here: challenge them any time.");
  ASSERT_NE(prepare->getTutorialArrow(), nullptr);
  EXPECT_EQ(prepare->getTutorialArrow()->getRotation(), 180) << "pointing up at the friends button";
  EXPECT_LT(prepare->getTutorialArrow()->getPosition().x, 100);
  ASSERT_TRUE(tapButton(friends->getCloseButton()));
  EXPECT_EQ(prepare->getTutorialHint(), nullptr);
  EXPECT_EQ(prepare->getTutorialArrow(), nullptr);
  // The screen answers again, and a later visit shows nothing.
  tap("btnBack");
  frames(20);
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].screen, 15);
  prepare = open<cBattlePrepare>(19, engine::Integer::create(1));
  ASSERT_NE(prepare, nullptr);
  EXPECT_EQ(prepare->getTutorialHint(), nullptr);
}

TEST_F(TutorialHints, TheMapHintLeadsThroughTheRewardHintToTheSignUp) {
  game.tutorialStep = 56;
  auto* adventure = open<cAdventurePrepare>(24, engine::Integer::create(8));
  ASSERT_NE(adventure, nullptr);
  EXPECT_EQ(game.tutorialStep, 57);
  EXPECT_EQ(game.loggedSteps, std::vector<std::string>{"tutorial_33"});
  ASSERT_NE(adventure->getTutorialVeil(), nullptr);
  EXPECT_EQ(driver->findByName("btnSlot-0")->getParent(), adventure);
  // The next battle's slot lies under the veil; the first one answers.
  tap("btnSlot-1");
  EXPECT_EQ(adventure->getMapPopup(), nullptr);
  tap("btnSlot-0");
  cPVEMapPopup* popup = adventure->getMapPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(game.tutorialStep, 58);

  // The reward hint: its parts above it, the arrow on the prize card.
  cTutorialPopup* hint = popup->getTutorialHint();
  ASSERT_NE(hint, nullptr);
  EXPECT_EQ(hint->getLabel()->getString(), "Win this battle and its hero's card is yours. Try it!");
  engine::Node* card = driver->findByName("map-popup-reward-card-view");
  ASSERT_NE(card, nullptr) << "the prize card is shown";
  EXPECT_TRUE(pointsAt(popup->getTutorialArrow(), card));
  for (const char* part :
       {"map-popup-reward-card", "map-popup-reward-mark", "map-popup-reward", "map-popup-checkbox"}) {
    engine::Node* node = driver->findByName(part);
    ASSERT_NE(node, nullptr) << part;
    EXPECT_EQ(node->getParent(), popup) << part;
    EXPECT_GT(node->getLocalZOrder(), hint->getLocalZOrder()) << part;
  }
  // The battle button waits behind the hint until it is closed.
  tap("btnMapBattle");
  EXPECT_TRUE(game.signUps.empty());
  ASSERT_TRUE(tapButton(hint->getCloseButton()));
  EXPECT_EQ(popup->getTutorialHint(), nullptr);
  EXPECT_LT(driver->findByName("map-popup-reward")->getLocalZOrder(), 20);
  ASSERT_NE(popup->getTutorialVeil(), nullptr);
  engine::Node* battle = driver->findByName("btnMapBattle");
  EXPECT_EQ(battle->getParent(), popup);
  EXPECT_GT(battle->getLocalZOrder(), popup->getTutorialVeil()->getLocalZOrder());
  EXPECT_TRUE(pointsAt(popup->getTutorialArrow(), battle));
  tap("btnMapBattle");
  EXPECT_EQ(game.signUps, std::vector<int>{59});
  EXPECT_EQ(popup->getTutorialVeil(), nullptr) << "gone, not hidden: a hidden veil still takes every touch";
  EXPECT_EQ(game.loggedSteps.back(), "tutorial_34");
}

TEST_F(TutorialHints, TheSecondBattleExplainsItsPrizeOncePerAccount) {
  game.tutorial = false;
  game.triggers[5] = 1;
  auto* adventure = open<cAdventurePrepare>(24, engine::Integer::create(8));
  ASSERT_NE(adventure, nullptr);
  tap("btnSlot-1");
  cPVEMapPopup* popup = adventure->getMapPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->getTutorialHint(), nullptr);
  EXPECT_EQ(popup->getTutorialHint()->getLabel()->getString(),
            "Each campaign battle has its prize: a hero card or gems.");
  EXPECT_EQ(game.triggers[5], 2);
  ASSERT_TRUE(tapButton(popup->getTutorialHint()->getCloseButton()));
  EXPECT_EQ(popup->getTutorialVeil(), nullptr) << "no veil after the second battle's hint";
  tap("btnMapBattle");
  FakeEntryGame::answer(game.pendingConfirm);
  EXPECT_EQ(game.playedMapBattles, std::vector<int>{2});
  // Another visit: no hint (the popup closed while its battle started takes its busy popup along).
  tap("btnMapClose");
  advance(0.5f);
  tap("btnSlot-1");
  ASSERT_NE(adventure->getMapPopup(), nullptr);
  EXPECT_EQ(adventure->getMapPopup()->getTutorialHint(), nullptr);
}

}  // namespace
}  // namespace battle_entry_test
