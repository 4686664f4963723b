// The lower panel's stage tilt in the draw phase, the history toggle, the opening fade, the
// first round's card flip and the hands kept for crash reports.
#include <algorithm>

#include "BattleViewTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle_view/widgets/CardAnimationObject.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "framework/services/CrashlyticsUtils.h"

namespace {

using battleview_test::BattleScreenTest;
using battleview_test::centreOf;

// An empty subclass, so these tests get a suite name of their own while open(), frames() and
// driver are inherited from BattleScreenTest.
class BattlePanels : public BattleScreenTest {};

TEST_F(BattlePanels, TheStageTiltsUpWhileThePersonDrawsAndTheHistorySlidesOnEachTap) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  engine::Node* cover = driver->findByName("black-cover");
  ASSERT_NE(cover, nullptr);
  frames(30);
  EXPECT_FALSE(cover->isVisible()) << "the opening cover fades out in 0.3 s";

  engine::Node* history = driver->findByName("history-content");
  ASSERT_NE(history, nullptr);
  EXPECT_FLOAT_EQ(history->getPositionY(), 90.0f);  // starts hidden
  driver->tap(centreOf(driver->findByName("btnToggleHistory")));
  frames(30);
  EXPECT_FLOAT_EQ(history->getPositionY(), 0.0f);
  driver->tap(centreOf(driver->findByName("btnToggleHistory")));
  frames(30);
  EXPECT_FLOAT_EQ(history->getPositionY(), 90.0f);

  // The person's second turn draws: the panel comes up, the canvas's layers tilt while the
  // field stays where it is, and the draw phase begins only once they have arrived.
  BattleLogic& logic = BattleLogic::Singleton();
  battleview_test::ScriptedPerson person;
  engine::Node* canvas = driver->findByName("canvas");
  engine::Node* fore = driver->findByName("foreLayer");
  bool tilted = false, drawn = false;
  // The state is read before the frame advances and the person acts. The limit of 7200 frames
  // turns a draw phase that never comes into a failed assertion instead of an endless loop.
  for (int frame = 0; frame < 60 * 120 && !drawn; ++frame) {
    // Both sides' turns are counted together: the person has turn 1 and the computer turn 2, so
    // turn 3 is the person's second. The bound leaves out the first round, whose cards come in
    // another way.
    const bool drawing = logic.getCurrentTurn() >= 3 && logic.getActivePlayer() == screen->getOwnPlayer() &&
                         screen->getViewState() == BattleSceneState::DrawCardReady;
    if (drawing && !tilted) {
      // Set at once, so the tilt is measured only on the first frame seen in the draw phase.
      // Layers still on their way would miss these exact values.
      tilted = true;
      EXPECT_FLOAT_EQ(canvas->getPositionY(), 0.0f);
      EXPECT_FLOAT_EQ(fore->getScaleX(), 1.04f);
      EXPECT_FLOAT_EQ(fore->getPositionY(), -20.0f);
    }
    // The first round reaches UseCardReady too, so that state counts only after the tilt was seen.
    if (tilted && screen->getViewState() == BattleSceneState::UseCardReady) drawn = true;
    frames(1);
    person.act(*driver, screen);
  }
  ASSERT_TRUE(drawn);
  // Each draw leaves both sides' hands in the crash report.
  std::string ownHand;
  // Ids are joined by commas in hand order, with none before the first: cards 7 and 9 give "7,9".
  // The order matters, as the report is compared as a whole string.
  for (const SkillCard* card : screen->getOwnPlayer()->getHandCards())
    ownHand += (ownHand.empty() ? "" : ",") + std::to_string(card->getCardId());
  EXPECT_EQ(CrashlyticsUtils::sharedCrashlytics()->getStringValue(
                "Player-" + std::to_string(screen->getOwnPlayer()->getIndex()) + " Hand Cards"),
            ownHand);
  // Two empty strings would also have matched above.
  EXPECT_FALSE(ownHand.empty());
  frames(40);
  EXPECT_FLOAT_EQ(canvas->getPositionY(), 0.0f);
  EXPECT_FLOAT_EQ(fore->getScaleX(), 1.0f);
}

TEST_F(BattlePanels, TheFirstRoundsCardsFanOutLargeThenFlipIntoTheHandBeforeTheUsePhase) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  engine::Node* demo = driver->findByName("demo-layer");
  engine::Node* hand = driver->findByName("hand-cards");
  std::vector<CardAnimationObject*> flying;
  // Stops on the first frame with a flying card, once all of that frame's children were looked at,
  // so the scales below are read before the flip.
  for (int frame = 0; frame < 60 * 20 && flying.empty(); ++frame) {
    frames(1);
    for (engine::Node* child : demo->getChildren())
      if (auto* object = dynamic_cast<CardAnimationObject*>(child)) flying.push_back(object);
  }
  ASSERT_EQ(logic.getActivePlayer(), screen->getOwnPlayer()) << "the person starts with seed 7";
  // The spacing check below reads flying[1], so fewer than two cards must end the test here.
  ASSERT_GE(flying.size(), 2u);
  // Earlier cards lie above later ones: the highest z order is the first card.
  std::sort(flying.begin(), flying.end(), [](auto* a, auto* b) { return a->getLocalZOrder() > b->getLocalZOrder(); });
  EXPECT_EQ(flying.front()->getLocalZOrder(), static_cast<int>(flying.size()));
  const std::size_t count = flying.size();
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_FLOAT_EQ(flying[i]->getLargeCard()->getScaleX(), 1.0f);  // "LARGE_CARD_SCALE"
    EXPECT_FLOAT_EQ(flying[i]->getSmallCard()->getScaleX(), 0.0f);
  }
  EXPECT_NE(screen->getViewState(), BattleSceneState::UseCardReady);

  // Fanned out at the large positions, side by side about the middle.
  frames(60 * 2);
  const float distance = screen->getData_Float("LARGE_CARD_DISTANCE", 0);
  EXPECT_NEAR(flying[1]->getPositionX() - flying[0]->getPositionX(), distance, 0.5f);
  // The first and last card mirror each other about x = 667, so the sum is 1334 for any count:
  // four cards at distance d reach from 667 - 1.5d to 667 + 1.5d.
  EXPECT_NEAR(flying.front()->getPositionX() + flying.back()->getPositionX(), 1334.0f, 0.5f);
  EXPECT_NE(screen->getViewState(), BattleSceneState::UseCardReady) << "the use phase waits for the cards";

  for (int frame = 0; frame < 60 * 6 && screen->getViewState() != BattleSceneState::UseCardReady; ++frame) frames(1);
  EXPECT_EQ(screen->getViewState(), BattleSceneState::UseCardReady);
  int inHand = 0;
  // Parent and scale are checked for hidden widgets too, but only visible ones are counted against
  // the cards that flew.
  for (SkillCardWidget* widget : screen->getHandRow()) {
    EXPECT_EQ(widget->getParent(), hand);
    EXPECT_FLOAT_EQ(widget->getScaleX(), 1.0f);
    inHand += widget->isVisible() ? 1 : 0;
  }
  EXPECT_EQ(inHand, static_cast<int>(count));
  // The layer is searched again instead of reading the pointers in flying, since those objects may
  // be gone by now.
  for (engine::Node* child : demo->getChildren()) EXPECT_EQ(dynamic_cast<CardAnimationObject*>(child), nullptr);
}

TEST_F(BattlePanels, ABarrierShowsItsAuraOverTheUnitAndItFadesWhenTheBarrierGoes) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  for (int frame = 0; frame < 60 * 5 && screen->getStageWidgets().empty(); ++frame) frames(1);
  ASSERT_FALSE(screen->getStageWidgets().empty());
  HeroWidget* unit = screen->getStageWidgets().front().get();
  frames(5);
  EXPECT_EQ(unit->getBarrierAura(), nullptr) << "made only once a barrier comes";
  const int barrier = static_cast<int>(StatusEffectType::Barrier);
  // The widget's handlers are called directly, so the rules need not hold a barrier for this unit.
  unit->onTakeStatusEffect(barrier, 2);
  frames(20);
  ASSERT_NE(unit->getBarrierAura(), nullptr);
  EXPECT_EQ(unit->getBarrierAura()->getOpacity(), 255);
  // A value of 0 ends the barrier. The aura node is faded, not removed, so getBarrierAura() can
  // still be read below.
  unit->onUpdateStatusEffect(barrier, 0);
  frames(20);
  EXPECT_EQ(unit->getBarrierAura()->getOpacity(), 0);
}

}  // namespace
