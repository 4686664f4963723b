// Summons in a battle played by taps: a unit a caster's "summon" frame brings starts at the
// frame's offset in front of the caster and glides to its place in the frame's appear time.
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "battle/rules/BattleStep.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/scene/BattleViewHooks.h"

namespace {

class BattleSummonPlacement : public battleview_test::BattleScreenTest {
 protected:
  struct Summoned {
    HeroWidget* widget;
    engine::Vec2 start;   // where the offset puts it, in front of its caster
    engine::Vec2 placed;  // where the stage put it
  };

  static HeroWidget* widgetOf(BattleHero* unit) {
    return BattleViewHooks::call(BattleViewHooks::Singleton().findHeroWidget, unit);
  }

  // Gives every summon frame the offset and appear time below, and notes what came.
  void listen() {
    BattleViewHooks& hooks = BattleViewHooks::Singleton();
    auto shown = hooks.onSummon;
    hooks.onSummon = [this, shown](BattleImpact* impact, const std::vector<std::string>&) {
      BattleStep* step = impact->getStep();
      HeroWidget* caster = step && step->getCard() ? widgetOf(step->getCard()->getOwner()) : nullptr;
      shown(impact, {std::to_string(kOffset.x), std::to_string(kOffset.y), std::to_string(kAppear)});
      HeroWidget* widget = widgetOf(impact->getSummonUnit());
      if (!caster || !widget) return;
      // Forward is towards the enemies: rightwards for the first side.
      const float forward = caster->getUnit()->getOwner()->getIndex() == 0 ? 1.0f : -1.0f;
      summons.push_back(
          {widget, caster->getPosition() + engine::Vec2(forward * kOffset.x, kOffset.y), widget->getPosition()});
    };
  }

  static constexpr engine::Vec2 kOffset{120, 30};
  static constexpr float kAppear = 0.5f;
  std::vector<Summoned> summons;
};

TEST_F(BattleSummonPlacement, ASummonStartsAtItsOffsetAndGlidesToItsPlaceInItsAppearTime) {
  cBattleScene* screen =
      open(BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0));
  ASSERT_NE(screen, nullptr);
  listen();
  battleview_test::ScriptedPerson person;
  for (int frame = 0; frame < 60 * 60 * 20 && summons.empty() && !screen->isGameOverShown(); ++frame) {
    frames(1);
    person.act(*driver, screen);
  }
  ASSERT_FALSE(summons.empty()) << "the battle was to bring summons";
  const Summoned& first = summons.front();
  HeroWidget* widget = first.widget;
  EXPECT_NEAR(first.placed.x, first.start.x, 0.5f);
  EXPECT_NEAR(first.placed.y, first.start.y, 0.5f);
  const float way = first.start.distance(widget->getStandingPos());
  ASSERT_GT(way, 40.0f) << "the offset is to be off its place";
  // Half-way through the appear time it is about half-way there (not walking there at
  // its own pace); after it, in its place.
  advance(kAppear / 2);
  const float left = widget->getPosition().distance(widget->getStandingPos());
  EXPECT_GT(left, way * 0.3f);
  EXPECT_LT(left, way * 0.7f);
  advance(kAppear / 2 + 0.05f);
  EXPECT_NEAR(widget->getPosition().x, widget->getStandingPos().x, 0.5f);
  EXPECT_NEAR(widget->getPosition().y, widget->getStandingPos().y, 0.5f);
}

}  // namespace
