// How a summoned unit arrives: with its own entrance pose, its life bar coming once it has
// arrived; without one, its figure grows out of the ground to its facing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "HeroWidgetStage.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/scene/nodes/Scene.h"
#include "model/HeroDefInventory.h"

namespace {

constexpr int kSummonAppearPose = 26;

class HeroWidgetAppear : public testsupport::HeroWidgetStageTest {
 protected:
  HeroWidget* widgetOf(int heroId, bool facingLeft) {
    BattleHero* unit = BattleHero::create(HeroDefInventory::Singleton()->find(heroId), 1, std::vector<int>(8, 1));
    units.emplace_back(unit);
    HeroWidget* widget = HeroWidget::create(unit, HeroWidgetSettings{});
    widget->setPosition({400, 250});
    widget->setFacingLeft(facingLeft);
    stage->addChild(widget);
    return widget;
  }
  std::vector<std::unique_ptr<BattleHero>> units;
};

TEST_F(HeroWidgetAppear, WithoutAnEntrancePoseTheFigureGrowsFromNothingToItsFacing) {
  AnimationDefInventory::Singleton()->clear(true);  // a unit with no animations of its own
  for (bool left : {false, true}) {
    SCOPED_TRACE(left ? "facing left" : "facing right");
    HeroWidget* widget = widgetOf(1001, left);
    const float facing = left ? -1.0f : 1.0f;
    widget->playSummonAppear();
    engine::Node* figure = widget->getFlipNode();
    EXPECT_FLOAT_EQ(figure->getScaleX(), 0.0f);
    EXPECT_FLOAT_EQ(figure->getScaleY(), 0.0f);
    advance(0.15f);  // on its way up, turned already the way it faces
    EXPECT_GT(figure->getScaleY(), 0.1f);
    EXPECT_GT(figure->getScaleX() * facing, 0.1f);
    advance(0.5f);
    EXPECT_FLOAT_EQ(figure->getScaleX(), facing);
    EXPECT_FLOAT_EQ(figure->getScaleY(), 1.0f);
  }
}

TEST_F(HeroWidgetAppear, WithAnEntrancePoseTheLifeBarComesOnceThePoseHasPlayed) {
  HeroWidget* widget = widgetOf(1001, false);
  widget->playSummonAppear();
  EXPECT_EQ(widget->getCurrentPoseAnimation(), 1001 * 100 + kSummonAppearPose);
  EXPECT_FLOAT_EQ(widget->getFlipNode()->getScaleY(), 1.0f);  // no growing on top of the pose
  const AnimationDef* pose = AnimationDefInventory::Singleton()->find(1001 * 100 + kSummonAppearPose);
  ASSERT_NE(pose, nullptr);
  ASSERT_NE(widget->getHpFrame(), nullptr);
  EXPECT_EQ(widget->getHpFrame()->getOpacity(), 0);
  const float seconds = static_cast<float>(pose->frameNumbers().size()) / static_cast<float>(pose->fps);
  advance(0.9f * seconds);
  EXPECT_EQ(widget->getHpFrame()->getOpacity(), 0) << "the life bar came before the unit arrived";
  advance(0.1f * seconds + 0.35f);
  EXPECT_EQ(widget->getHpFrame()->getOpacity(), 255);
}

}  // namespace
