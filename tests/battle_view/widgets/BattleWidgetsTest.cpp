// What the card and text widgets show: cost colours, the damage panel, the bounce of a
// damage number frame by frame.
#include "FrameworkTestSupport.h"
#include "battle_view/widgets/CardFace.h"
#include "battle_view/widgets/DamageTextWidget.h"
#include "engine/scene/nodes/Scene.h"

namespace {

TEST(CardFace, TheCostIsColouredAgainstThePrintedOneAndTheDamagePanelFollowsThePresentation) {
  struct Row {
    int printed, current;
    CardDamagePresent present;
    bool damagesEnemies;
    int base, boost;
    const char* cost;
    engine::Color3B costColor;
    bool damageVisible;
    const char* damage;
    engine::Color3B damageColor;
  };
  const engine::Color3B white = engine::Color3B::WHITE, yellow(255, 255, 64), green(128, 255, 128);
  const Row rows[] = {
      {3, 3, CardDamagePresent::Fixed, true, 5, 0, "3", white, true, "5", white},
      {3, 4, CardDamagePresent::Fixed, true, 5, 0, "4", yellow, true, "5", white},
      {3, 2, CardDamagePresent::Fixed, true, 5, 2, "2", green, true, "7", green},
      {3, 3, CardDamagePresent::Variable, true, 5, 4, "3", white, true, "?", white},
      {3, 3, CardDamagePresent::Variable, false, 0, 0, "3", white, true, "?", white},
      {3, 3, CardDamagePresent::None, true, 5, 0, "3", white, false, "", white},
      {2, 2, CardDamagePresent::Fixed, false, 0, 0, "2", white, false, "", white},
  };
  for (const Row& row : rows) {
    const CardFace face =
        computeCardFace(row.printed, row.current, row.present, row.damagesEnemies, row.base, row.boost);
    EXPECT_EQ(face.costText, row.cost);
    EXPECT_EQ(face.costColor, row.costColor) << row.printed << "->" << row.current;
    EXPECT_EQ(face.damageVisible, row.damageVisible) << row.cost << " " << row.damage;
    EXPECT_EQ(face.damageText, row.damage);
    EXPECT_EQ(face.damageColor, row.damageColor) << row.damage;
  }
}

class DamageTexts : public testsupport::FrameworkTest {};

TEST_F(DamageTexts, ABounceRisesByNineEightSevenFallsAndBouncesWithTheDampedForces) {
  auto* text = DamageTextWidget::create({0, 0}, 12, engine::Color3B::WHITE, DamageTextAnimationType::Bounce);
  text->doAnimation();
  EXPECT_FLOAT_EQ(text->getScaleX(), 1.2f);
  std::vector<float> heights;
  std::vector<float> forces;
  for (int frame = 0; frame < 200 && text->getUpForce() > 0; ++frame) {
    const float before = text->getUpForce();
    text->update(1.0f / 60.0f);
    heights.push_back(text->getTextY());
    if (text->getUpForce() != before) forces.push_back(text->getUpForce());
  }
  ASSERT_GE(heights.size(), 3u);
  EXPECT_FLOAT_EQ(heights[0], 9);
  EXPECT_FLOAT_EQ(heights[1], 17);
  EXPECT_FLOAT_EQ(heights[2], 24);
  ASSERT_EQ(forces.size(), 5u);
  EXPECT_NEAR(forces[0], 6.5f, 1e-4f);
  EXPECT_NEAR(forces[1], 4.225f, 1e-4f);
  EXPECT_NEAR(forces[2], 2.74625f, 1e-4f);
  EXPECT_NEAR(forces[3], 1.7850625f, 1e-4f);
  EXPECT_FLOAT_EQ(forces[4], 0);  // 1.16 is below the threshold: the motion stops
  // It rests in place until its display time is over; then the screen fades it out.
  EXPECT_GT(text->getRemainingDisplayTime(), 0.0f);
  for (int frame = 0; frame < 60; ++frame) text->update(1.0f / 60.0f);
  EXPECT_LE(text->getRemainingDisplayTime(), 0.0f);
}

TEST_F(DamageTexts, RiseAndPopRemoveThemselves) {
  auto* parent = engine::Node::create();
  engine::RefPtr<engine::Node> keep(parent);
  driver->getScene()->addChild(parent);
  auto* rise = DamageTextWidget::create({0, 0}, "+4", engine::Color3B::GREEN, DamageTextAnimationType::Rise);
  auto* pop = DamageTextWidget::create({0, 0}, "3", engine::Color3B::MAGENTA, DamageTextAnimationType::Pop);
  parent->addChild(rise);
  parent->addChild(pop);
  rise->doAnimation();
  pop->doAnimation();
  advance(0.5f);
  EXPECT_EQ(parent->getChildrenCount(), 2u);
  advance(0.6f);
  EXPECT_EQ(parent->getChildrenCount(), 0u);
}

}  // namespace
