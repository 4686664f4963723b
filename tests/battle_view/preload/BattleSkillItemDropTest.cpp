// A whole battle on the battle screen: after each turn a unit lets go of the animation of a
// selected skill that has left every hand (the preloader drops its sheet then), and keeps
// the animations of skills some hand still holds.
#include <map>
#include <set>

#include "BattleViewTestSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleEventListener.h"
#include "battle/rules/BattleLogic.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/widgets/HeroWidget.h"

namespace {

using battleview_test::BattleScreenTest;

bool heldInAHand(int skillId) {
  for (BattlePlayer* player : BattleLogic::Singleton().getPlayers())
    if (player->findHandCardById(skillId, false)) return true;
  return false;
}

// Looks at the stage widgets once the turn's end has been handled by the listeners before it,
// and notes the skills selected (the ones the preloader loads; cards cast by themselves, as a
// summoned unit's, are not its to drop).
class AfterTurnEnd : public BattleEventListener {
 public:
  void onSelectCard(BattlePlayer*, SkillCard* card) override { selected.insert(card->getCardId()); }
  void onPostTurnEnd() override { check(); }
  bool followsSimulations() override { return false; }
  std::function<void()> check;
  std::set<int> selected;
};

class BattleSkillItemDrop : public BattleScreenTest {};

TEST_F(BattleSkillItemDrop, AfterATurnUnitsKeepOnlyTheAnimationsOfSkillsAHandStillHolds) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  int stale = 0, kept = 0, dropped = 0;
  std::map<const HeroWidget*, const AnimationItem*> before;
  AfterTurnEnd check;
  check.check = [&] {
    for (const auto& widget : screen->getStageWidgets()) {
      const AnimationItem* item = widget->getSkillItem();
      if (!item) {
        if (before[widget.get()]) ++dropped;
        continue;
      }
      if (heldInAHand(item->getDef()->id))
        ++kept;
      else if (check.selected.count(item->getDef()->id) && !widget->isAnimating())
        ++stale;
    }
  };
  BattleLogic::Singleton().addEventListener(&check);
  battleview_test::ScriptedPerson person;
  for (int frame = 0; frame < 60 * 60 * 40 && !screen->isGameOverShown(); ++frame) {
    for (const auto& widget : screen->getStageWidgets()) before[widget.get()] = widget->getSkillItem();
    frames(1);
    person.act(*driver, screen);
  }
  ASSERT_TRUE(screen->isGameOverShown());
  EXPECT_EQ(stale, 0) << "animations of skills no hand holds were kept after a turn";
  EXPECT_GT(dropped, 0);
  EXPECT_GT(kept + dropped, 0);
}

}  // namespace
