// Skills that face backward, in a whole battle played by taps with the test's skill movement
// data: their caster turns away from its enemies while the skill plays and faces them again as
// it ends, on either side; every other skill plays facing the enemies.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationItem.h"
#include "battle_view/stage/SkillExtraInfo.h"
#include "battle_view/widgets/HeroWidget.h"

namespace {

class BackwardSkill : public battleview_test::BattleScreenTest {
 protected:
  void TearDown() override {
    // The shipped data back for whatever reads it next without a battle of its own.
    SkillExtraInfoInventory::Singleton().fromXml("data/SkillExtraInfo.xml");
    BattleScreenTest::TearDown();
  }

  struct Play {
    int skill = 0;
    bool own = false;
    int frames = 0;
    int turnedFrames = 0;  // the caster faced away from its enemies
    bool ended = false;
    bool facesEnemiesAfter = false;
  };

  // The side the caster's enemies are on: +1 right, -1 left.
  static float enemiesSide(const HeroWidget* widget) { return widget->isFacingLeft() ? -1.0f : 1.0f; }

  // One frame's look at every caster: a skill on show, or one that has just ended.
  void watch(cBattleScene* screen) {
    for (const auto& widget : screen->getStageWidgets()) {
      const AnimationItem* item = widget->getSkillItem();
      engine::Node* flip = widget->getFlipNode();
      const bool playing = widget->isAnimating() && item && item->getDef() && item->getNode() &&
                           item->getNode()->isVisible() && item->getNode()->getParent() == flip;
      auto current = castersPlaying.find(widget.get());
      if (playing) {
        if (current == castersPlaying.end() || plays[current->second].skill != item->getDef()->id) {
          plays.push_back({item->getDef()->id, widget->getUnit()->getOwner() == screen->getOwnPlayer()});
          current = castersPlaying.insert_or_assign(widget.get(), plays.size() - 1).first;
        }
        Play& play = plays[current->second];
        ++play.frames;
        play.turnedFrames += flip->getScaleX() * enemiesSide(widget.get()) < 0 ? 1 : 0;
      } else if (current != castersPlaying.end()) {
        Play& play = plays[current->second];
        play.ended = true;
        play.facesEnemiesAfter = flip->getScaleX() * enemiesSide(widget.get()) > 0;
        castersPlaying.erase(current);
      }
    }
  }

  bool endedPlayOf(int skill) const {
    for (const Play& play : plays)
      if (play.skill == skill && play.ended) return true;
    return false;
  }

  std::vector<Play> plays;
  std::map<const HeroWidget*, std::size_t> castersPlaying;
};

TEST_F(BackwardSkill, ACasterTurnsAwayForABackwardSkillAndFacesItsEnemiesAgainAfter) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_TRUE(screen && screen->isInitialized());
  ASSERT_TRUE(SkillExtraInfoInventory::Singleton().fromXml("data/backward_skills.xml"));
  const std::set<int> backward{100201, 100701};  // the person's Hex Bolt, the computer's Lilting Note
  ASSERT_TRUE(SkillExtraInfoInventory::Singleton().find(100201)->backward);
  battleview_test::ScriptedPerson person;
  const auto seenEnough = [&] {
    bool other = false;
    for (const Play& play : plays) other |= play.ended && !backward.count(play.skill);
    return other && endedPlayOf(100201) && endedPlayOf(100701);
  };
  for (int frame = 0; frame < 60 * 60 * 20 && !seenEnough() && !screen->isGameOverShown(); ++frame) {
    frames(1);
    watch(screen);
    person.act(*driver, screen);
  }
  ASSERT_TRUE(seenEnough()) << "both backward skills and another were to be played";
  for (const Play& play : plays) {
    if (!play.ended) continue;
    SCOPED_TRACE("skill " + std::to_string(play.skill) + (play.own ? " (the person's)" : " (the computer's)"));
    ASSERT_GT(play.frames, 0);
    if (backward.count(play.skill))
      EXPECT_EQ(play.turnedFrames, play.frames) << "it faced its enemies while the skill played";
    else
      EXPECT_EQ(play.turnedFrames, 0);
    EXPECT_TRUE(play.facesEnemiesAfter);
  }
}

}  // namespace
