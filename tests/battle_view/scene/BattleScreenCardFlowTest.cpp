// Hand cards through battles played by taps: a card played while another resolves floats
// where it flew until its turn; Second Wind (101803) stays grey until a card of the battle
// was used, and greys again in the next battle; and the screen's first set-up step says
// whether the device tells firm presses.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle_view/widgets/SkillCardWidget.h"
#include "model/CardDef.h"

namespace {

using battleview_test::BattleScreenTest;
using battleview_test::centreOf;

class BattleScreenCardFlow : public BattleScreenTest {
 protected:
  bool playUntil(cBattleScene* screen, const std::function<bool()>& done, int limit = 60 * 120) {
    return BattleScreenTest::playUntil(screen, person, done, limit);
  }
  // The own use phase, the stage calm.
  static bool ownUsePhase(cBattleScene* screen) {
    return BattleLogic::Singleton().getActivePlayer() == screen->getOwnPlayer() &&
           screen->getViewState() == BattleSceneState::UseCardReady && screen->getIsIdle() &&
           BattleLogic::Singleton().selectedCards().empty();
  }
  static SkillCardWidget* handWidgetOf(cBattleScene* screen, int cardId) {
    for (SkillCardWidget* widget : screen->getHandRow())
      if (widget->getCard()->getCardId() == cardId) return widget;
    return nullptr;
  }

  battleview_test::ScriptedPerson person;
};

// Two cards played one after the other: the second, tapped while the first resolves, flies
// up and floats (its face bobbing, the card itself still) until the rules take it up; then
// it stops floating.
TEST_F(BattleScreenCardFlow, ACardPlayedWhileAnotherResolvesFloatsInItsPlaceUntilItsTurn) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  BattleLogic& logic = BattleLogic::Singleton();
  // Two cards the mana pays for together, neither waiting for a calm stage to be chosen; the
  // first hits the enemies, so its hero acts on the stage for a while.
  const auto playable = [&](const SkillCardWidget* widget) {
    return !widget->getCard()->getCardDef()->getRequireSafeSelect();
  };
  std::pair<SkillCardWidget*, SkillCardWidget*> pair{};
  const auto findPair = [&] {
    pair = {};
    if (!ownUsePhase(screen)) return false;
    const std::vector<SkillCardWidget*>& hand = screen->getHandRow();
    for (SkillCardWidget* a : hand)
      for (SkillCardWidget* b : hand)
        if (a != b && playable(a) && playable(b) && a->getCard()->getCardDef()->isDamageEnemyCard() &&
            a->getCard()->getManaCost() + b->getCard()->getManaCost() <= screen->getOwnPlayer()->getRemainMana()) {
          pair = {a, b};
          return true;
        }
    return false;
  };
  person.holds = [](const SkillCard*) { return true; };  // the person only draws and ends turns
  ASSERT_TRUE(playUntil(screen, findPair)) << "no own turn with two cards to play";
  auto [first, second] = pair;
  const int used = logic.getUsedCardCount();
  driver->tap(centreOf(first));
  // The rules take the first card up; while its hero acts it out, the second is tapped.
  ASSERT_TRUE(runUntil([&] { return logic.getUsedCardCount() > used; }, 60 * 5));
  driver->tap(centreOf(second));
  frames(1);
  ASSERT_TRUE(logic.isSelectedCard(second->getCard())) << "the second card was not taken";
  ASSERT_TRUE(runUntil([&] { return second->isFloating(); }, 60)) << "the second card never floated";
  // Floating: the card stays where it flew, its face bobbing below its rest, while the first
  // resolves and the second waits in the rules' queue.
  const engine::Vec2 place = second->getPosition();
  const engine::Vec2 rest{SkillCardWidget::kWidth / 2, SkillCardWidget::kHeight / 2};
  float lowest = rest.y, highest = rest.y;
  int floatingFrames = 0;
  while (logic.isSelectedCard(second->getCard()) && floatingFrames < 60 * 10) {
    ASSERT_EQ(second->getPosition(), place) << "the waiting card moved off its place";
    ASSERT_TRUE(second->isFloating());
    lowest = std::min(lowest, second->getFrontNode()->getPositionY());
    highest = std::max(highest, second->getFrontNode()->getPositionY());
    frames(1);
    ++floatingFrames;
  }
  EXPECT_GE(floatingFrames, 20) << "the second card did not wait for the first";
  EXPECT_FALSE(logic.isSelectedCard(second->getCard())) << "the second card's turn never came";
  EXPECT_LT(lowest, rest.y - 3) << "the face did not bob";
  EXPECT_LE(highest, rest.y + 0.01f);
  // Its turn: it stops floating, its face back at rest.
  frames(2);
  EXPECT_FALSE(second->isFloating());
  EXPECT_EQ(second->getFrontNode()->getPosition(), rest);
  EXPECT_EQ(second->getFrontNode()->getNumberOfRunningActions(), 0u);
}

// Second Wind repeats a card used before it in the battle: until one was, the card is greyed
// in the hand; once a card is used it comes back; a new battle greys it again (its count of
// used cards starts anew with the battle, not with the screen).
TEST_F(BattleScreenCardFlow, SecondWindIsGreyUntilACardOfTheBattleWasUsedAndAgainInTheNextBattle) {
  constexpr int kSecondWind = 101803;
  for (int battle = 1; battle <= 2; ++battle) {
    SCOPED_TRACE("battle " + std::to_string(battle));
    cBattleScene* screen =
        open(BattleSceneArgs::create(true, "stages/second_wind.xml", "", BattleMode::Custom, false, 0));
    ASSERT_NE(screen, nullptr);
    BattleLogic& logic = BattleLogic::Singleton();
    person.holds = [](const SkillCard*) { return true; };
    ASSERT_TRUE(playUntil(screen, [&] { return ownUsePhase(screen) && handWidgetOf(screen, kSecondWind); }));
    ASSERT_EQ(logic.getUsedCardCount(), 0) << "the own side was to play first";
    SkillCardWidget* wind = handWidgetOf(screen, kSecondWind);
    frames(20);  // the grey tint runs
    EXPECT_TRUE(wind->isContentGreyed());
    EXPECT_EQ(wind->getFrontContentNode()->getColor(), engine::Color3B(128, 128, 128));
    // Another hero's card is played; once it is used, Second Wind comes back.
    SkillCardWidget* other = nullptr;
    for (SkillCardWidget* widget : screen->getHandRow())
      if (widget->getCard()->getCardId() != kSecondWind &&
          widget->getCard()->getManaCost() <= screen->getOwnPlayer()->getRemainMana())
        other = widget;
    ASSERT_NE(other, nullptr) << "no other card to play";
    driver->tap(centreOf(other));
    ASSERT_TRUE(runUntil([&] { return logic.getUsedCardCount() > 0; }, 60 * 5));
    ASSERT_TRUE(runUntil([&] { return ownUsePhase(screen); }, 60 * 10));
    frames(20);
    EXPECT_FALSE(wind->isContentGreyed());
    EXPECT_EQ(wind->getFrontContentNode()->getColor(), engine::Color3B(255, 255, 255));
    screen->release();  // as every switch away from a battle does first
  }
}

// The first thing the screen's set-up logs is whether firm presses can be told (they open
// the card preview where they can; the desktop cannot), before it reads its argument.
TEST_F(BattleScreenCardFlow, TheFirstSetUpStepLogsWhetherForceTouchIsAvailable) {
  testsupport::LogCapture log;
  ASSERT_NE(open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0)), nullptr);
  std::vector<std::string> scene;
  {
    std::lock_guard lock(log.mutex);
    for (const std::string& line : log.lines)
      if (line.rfind("[Scene]", 0) == 0) scene.push_back(line);
  }
  ASSERT_GE(scene.size(), 2u);
  EXPECT_EQ(scene.front(), "[Scene] Force Touch Available: No");
  EXPECT_EQ(std::count(scene.begin(), scene.end(), scene.front()), 1);
  EXPECT_EQ(scene[1], "[Scene][000000] onInit()");
}

}  // namespace
