// How the turn loop moves what the player watches, played headless through real taps: the
// end-turn button drops in, the other side's card resolves over its owner between glows and
// then drops into the history, which rises away at that side's next turn, the lit draw slot
// pulses, and a penalty throws a card out of the hand, which closes up in order.
#include <set>

#include "BattleViewTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle_view/scene/BattleHandCards.h"
#include "battle_view/widgets/SkillCardWidget.h"

namespace {

using battleview_test::BattleScreenTest;

class BattleTurnLoopLooks : public BattleScreenTest {
 protected:
  cBattleScene* openLocal() {
    return open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  }
  // Runs frames (the person playing) until `done`, at most `limit` frames.
  bool playUntil(cBattleScene* screen, const std::function<bool()>& done, int limit = 60 * 120) {
    return BattleScreenTest::playUntil(screen, person, done, limit);
  }
  static std::vector<engine::Node*> named(engine::Node* parent, const std::string& name) {
    std::vector<engine::Node*> found;
    if (parent)
      for (engine::Node* child : parent->getChildren())
        if (child->getName() == name) found.push_back(child);
    return found;
  }
  battleview_test::ScriptedPerson person;
};

TEST_F(BattleTurnLoopLooks, TheEndTurnButtonDropsInAtTheUsePhaseAndTheLitSlotPulses) {
  cBattleScene* screen = openLocal();
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  engine::Node* button = driver->findByName("btnConfirmUseCard");
  const engine::Vec2 home = button->getPosition();
  const auto ownPhase = [&](BattleSceneState state) {
    return logic.getActivePlayer() == screen->getOwnPlayer() && screen->getViewState() == state;
  };
  // The second own turn's draw phase: the slot the next draw fills pulses between 255 and 128.
  ASSERT_TRUE(
      playUntil(screen, [&] { return logic.getCurrentTurn() >= 3 && ownPhase(BattleSceneState::DrawCardReady); }));
  engine::Node* lit = driver->findByName("slot1on");
  ASSERT_TRUE(lit && lit->isVisible());
  std::set<int> opacities;
  for (int frame = 0; frame < 90; ++frame) {
    frames(1);
    opacities.insert(lit->getOpacity());
  }
  EXPECT_EQ(*opacities.begin(), 128) << ::testing::PrintToString(opacities);
  EXPECT_EQ(*opacities.rbegin(), 255);
  // The use phase: the button comes from 100 above its place, faded, and lands there.
  ASSERT_TRUE(playUntil(screen, [&] { return ownPhase(BattleSceneState::UseCardReady); }));
  EXPECT_GT(button->getPositionY(), home.y + 50);
  EXPECT_LT(button->getOpacity(), 255);
  frames(45);
  EXPECT_EQ(button->getPosition(), home);
  EXPECT_EQ(button->getOpacity(), 255);
}

TEST_F(BattleTurnLoopLooks, TheOtherSidesCardResolvesOverItsOwnerThenDropsIntoTheHistoryWhichRisesAway) {
  testsupport::LogCapture log;
  cBattleScene* screen = openLocal();
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  engine::Node* layer = driver->findByName("resolveCardLayer");
  engine::Node* history = driver->findByName("cards", driver->findByName("enemy-layer"));
  ASSERT_TRUE(layer && history);
  // The other side plays a card: it shows face up between its three glows.
  ASSERT_TRUE(playUntil(screen, [&] { return !named(layer, "resolving-card").empty(); }));
  engine::Node* holder = named(layer, "resolving-card").front();
  EXPECT_EQ(named(holder, "resolving-glow").size(), 3u);
  SkillCardWidget* card = nullptr;
  for (engine::Node* child : holder->getChildren())
    if (auto* widget = dynamic_cast<SkillCardWidget*>(child)) card = widget;
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isFrontVisible());
  EXPECT_NE(card->getCard()->getOwner()->getOwner(), screen->getOwnPlayer());
  EXPECT_TRUE(log.contains("[Scene] Showing resolving card..."));
  // A second later it drops from above into the history.
  for (int frame = 0; frame < 70 && card->getParent() != history; ++frame) frames(1);
  ASSERT_EQ(card->getParent(), history);
  EXPECT_GT(card->getPositionY(), 0);
  frames(20);
  EXPECT_EQ(card->getPositionY(), 0);
  EXPECT_EQ(card->getOpacity(), 255);
  // At that side's next turn the history rises away and empties.
  const int turn = logic.getCurrentTurn();
  ASSERT_TRUE(playUntil(
      screen, [&] { return logic.getCurrentTurn() > turn + 1 && logic.getActivePlayer() != screen->getOwnPlayer(); }));
  bool rising = false;
  // (after the turn's banner)
  for (int frame = 0; frame < 60 * 5 && card->getParent() == history; ++frame) {
    rising |= card->getPositionY() > 0;
    frames(1);
  }
  EXPECT_TRUE(rising);
  EXPECT_NE(card->getParent(), history);
}

TEST_F(BattleTurnLoopLooks, APenaltyThrowsTheCardOutAndTheHandClosesUpInItsOrder) {
  cBattleScene* screen = openLocal();
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  ASSERT_TRUE(playUntil(screen, [&] {
    return logic.getActivePlayer() == screen->getOwnPlayer() &&
           screen->getViewState() == BattleSceneState::UseCardReady && screen->getIsIdle() &&
           screen->getHandRow().size() >= 3;
  }));
  const std::vector<SkillCardWidget*> before = screen->getHandRow();
  SkillCardWidget* thrown = before[1];
  screen->onUseNoCardPenelty(screen->getOwnPlayer(), thrown->getCard());
  frames(2);
  std::vector<SkillCardWidget*> after = screen->getHandRow();
  EXPECT_EQ(std::count(after.begin(), after.end(), thrown), 0);
  // The rest keep their order; a second later they close up.
  std::vector<SkillCardWidget*> kept = before;
  std::erase(kept, thrown);
  EXPECT_EQ(after, kept);
  frames(30);
  EXPECT_GT(thrown->getPositionY(), 150) << "thrown up and away";
  frames(100);
  EXPECT_EQ(thrown->getParent(), nullptr);
  const float distance = screen->getData_Float("HAND_CARD_DISTANCE", 0);
  for (std::size_t i = 0; i < after.size(); ++i)
    EXPECT_FLOAT_EQ(after[i]->getPositionX(), static_cast<float>(i) * distance);
}

}  // namespace

namespace {

// The coin's result: "who goes first" pops up full size, stands while it is read, shrinks
// away, and only then does turn 1 begin (2.7 s of the screen's clock after the coin lands).
TEST_F(BattleTurnLoopLooks, TurnOneBeginsOnceTheCoinsWordsHaveBeenReadAndShrunk) {
  cBattleScene* screen = openLocal();
  ASSERT_NE(screen, nullptr);
  engine::Node* words = driver->findByName("txtWhoFirst");
  ASSERT_NE(words, nullptr);
  ASSERT_TRUE(playUntil(
      screen, [&] { return words->isVisible(); }, 60 * 20))
      << "the coin never showed its result";
  const float landed = screen->getElapsedTime();
  EXPECT_NE(screen->getViewState(), BattleSceneState::TurnBegin);
  float largest = 0, begun = -1;
  for (int frame = 0; frame < 60 * 5 && begun < 0; ++frame) {
    frames(1);
    if (words->isVisible()) largest = std::max(largest, words->getScale());
    if (screen->getViewState() != BattleSceneState::PreTurnBegin) begun = screen->getElapsedTime() - landed;
  }
  ASSERT_GE(begun, 0) << "turn 1 never began";
  EXPECT_NEAR(begun, 2.7f, 0.05f);
  EXPECT_GE(largest, 1.0f) << "the words never stood full size";
  EXPECT_LE(words->getScale(), 0.25f) << "the words had not shrunk when the turn began";
}

}  // namespace
