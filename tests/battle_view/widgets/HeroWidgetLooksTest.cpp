// How a unit widget looks beyond its poses, with the shipped animation sets: the two ghosts
// of a killing blow, and the glow of spirit form.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "FrameworkTestSupport.h"
#include "HeroWidgetStage.h"
#include "PixelStats.h"
#include "SpritePicture.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/animation/AnimationDef.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "model/HeroDefInventory.h"

namespace {

// Checks a unit's looks at two levels: first the state of its nodes (blending, tint, opacity,
// scale), then the pixels of a drawn frame. The drawing tests each make a view and lend its
// renderer to the Director while frames are drawn, taking it back before the view is destroyed.
// Their limits compare two measurements with each other, such as a spirit with a plain unit or a
// picture with its mirror image, so they do not rest on exact colours. The fixture keeps the units
// alive for the widgets that show them.
class HeroWidgetLooks : public testsupport::HeroWidgetStageTest {
 protected:
  void SetUp() override {
    HeroWidgetStageTest::SetUp();
    if (HasFatalFailure()) return;
  }
  void TearDown() override { HeroWidgetStageTest::TearDown(); }
  // The form is set on the unit before the widget is made, so the widget has to pick it up at
  // creation. No standing place is given here: a test that steps the widget with update sets one
  // itself, as that is where the widget walks to.
  HeroWidget* widgetOf(int heroId, bool spirit) {
    BattleHero* unit = BattleHero::create(HeroDefInventory::Singleton()->find(heroId), 1, std::vector<int>(8, 1));
    units.emplace_back(unit);
    unit->setSpiritForm(spirit);
    HeroWidget* widget = HeroWidget::create(unit, HeroWidgetSettings{});
    widget->setPosition({400, 300});
    stage->addChild(widget);
    return widget;
  }
  // Ghosts hang from the flip node, like the figure they copy, so they turn with it.
  static std::vector<engine::Node*> ghostsOf(HeroWidget* widget) {
    std::vector<engine::Node*> ghosts;
    for (engine::Node* child : widget->getFlipNode()->getChildren())
      if (child->getName() == "killing-blow-ghost") ghosts.push_back(child);
    return ghosts;
  }
  // Every picture of the unit: its animation sheets and their sprites.
  static std::vector<engine::Node*> picturesOf(HeroWidget* widget) {
    // Only sheets and what hangs in them are collected. The ghosts are sprites placed directly on
    // the flip node and are left out.
    std::vector<engine::Node*> pictures;
    for (engine::Node* child : widget->getFlipNode()->getChildren())
      if (dynamic_cast<engine::SpriteBatchNode*>(child)) {
        pictures.push_back(child);
        for (engine::Node* sprite : child->getChildren()) pictures.push_back(sprite);
      }
    return pictures;
  }

  std::vector<std::unique_ptr<BattleHero>> units;
};

TEST_F(HeroWidgetLooks, AKillingBlowRaisesTwoTintedGhostsOfTheIdlePoseOneAfterTheOther) {
  HeroWidget* widget = widgetOf(1001, false);
  widget->playKillingBlowEffect();
  const std::vector<engine::Node*> ghosts = ghostsOf(widget);
  // Fatal, since the checks below index both ghosts.
  ASSERT_EQ(ghosts.size(), 2u);
  const engine::Color3B tints[] = {{255, 196, 196}, {196, 196, 255}};
  for (int n = 0; n < 2; ++n) {
    auto* ghost = dynamic_cast<engine::Sprite*>(ghosts[n]);
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->getBlendFunc(), engine::BlendFunc::ADDITIVE);
    EXPECT_EQ(ghost->getOpacity(), 192);
    EXPECT_EQ(ghost->getColor(), tints[n]);
    EXPECT_EQ(ghost->getLocalZOrder(), 99);
  }
  advance(0.25f);  // the first grows and fades, the second still waits
  EXPECT_GT(ghosts[0]->getScale(), 1.0f);
  EXPECT_LT(ghosts[0]->getOpacity(), 192);
  // At 0.25 s the second ghost is still at its starting size and opacity. At 0.6 s one ghost is
  // left and at 0.9 s none, which shows both the delay between them and that each takes itself off
  // the unit.
  EXPECT_FLOAT_EQ(ghosts[1]->getScale(), 1.0f);
  EXPECT_EQ(ghosts[1]->getOpacity(), 192);
  advance(0.35f);
  // Counted afresh from the unit: a ghost that has finished is removed, so the pointers gathered
  // above must not be followed from here on.
  EXPECT_EQ(ghostsOf(widget).size(), 1u);
  advance(0.3f);
  EXPECT_TRUE(ghostsOf(widget).empty());
}

TEST_F(HeroWidgetLooks, AUnitInSpiritFormGlowsWithoutItsLifeBarUntilTheFormEnds) {
  HeroWidget* spirit = widgetOf(1001, true);
  HeroWidget* plain = widgetOf(1001, false);
  EXPECT_TRUE(spirit->isSpiritFormEnabled());
  const std::vector<engine::Node*> pictures = picturesOf(spirit);
  // Without this, an empty list would let the loop below pass with nothing checked.
  ASSERT_FALSE(pictures.empty());
  for (engine::Node* picture : pictures) EXPECT_EQ(picture->getBlendFunc(), engine::BlendFunc::ADDITIVE);
  ASSERT_NE(spirit->getHpFrame(), nullptr);
  EXPECT_FALSE(spirit->getHpFrame()->isVisible());
  EXPECT_TRUE(plain->getHpFrame()->isVisible());
  for (engine::Node* picture : picturesOf(plain)) EXPECT_NE(picture->getBlendFunc(), engine::BlendFunc::ADDITIVE);

  // Poses made later (the walk) take the form's blending too.
  spirit->setPosition({100, 300});
  // Standing 300 away from its place makes the unit start to walk at its next updates, and that
  // brings in a sheet it did not have before.
  spirit->setStandingPos({400, 300});
  for (int frame = 0; frame < 3; ++frame) spirit->update(1.0f / 60);  // the screen steps its widgets
  for (engine::Node* picture : picturesOf(spirit)) EXPECT_EQ(picture->getBlendFunc(), engine::BlendFunc::ADDITIVE);
  // Proves that the walk did add pictures; otherwise the loop above would only have looked at the
  // old ones again.
  EXPECT_GT(picturesOf(spirit).size(), pictures.size());

  // The sheets made while the form was on must change back as well, so the pictures are collected
  // again and not taken from the first list.
  spirit->setSpiritFormEnabled(false);
  for (engine::Node* picture : picturesOf(spirit))
    EXPECT_EQ(picture->getBlendFunc(), engine::BlendFunc::ALPHA_NON_PREMULTIPLIED);
  EXPECT_TRUE(spirit->getHpFrame()->isVisible());
}

TEST_F(HeroWidgetLooks, DrawnOnAStageASpiritAndAKillingBlowsGhostsShineBrighterThanTheUnitInTheFlesh) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"spirit", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  const std::string shots = testsupport::screenshotFolder(writable.string());
  // A dark but not black ground: additive drawing can only brighten it, while ordinary drawing can
  // also cover it with something darker.
  stage->addChild(engine::LayerColor::create({90, 90, 110, 255}), -10);
  HeroWidget* spirit = widgetOf(1001, true);
  HeroWidget* plain = widgetOf(1001, false);
  spirit->setPosition({400, 250});
  plain->setPosition({900, 250});
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(shots + "/spirit-form.png"));
  const engine::Image picture = renderer.readFramePixels();
  engine::Director::getInstance()->setRenderer(nullptr);
  using battleview_test::statsOf;
  // Over the dusk backdrop the glowing body lightens what it covers; the flesh one darkens it.
  const double glow = statsOf(picture, {375, 255, 50, 80}).brightShare;  // the body, below the life bar
  // The same box as the spirit's, moved by the 500 between the two units: 375 to 425 lies around x
  // 400, and 875 to 925 around x 900.
  const double flesh = statsOf(picture, {875, 255, 50, 80}).brightShare;
  EXPECT_GT(glow, flesh + 0.1) << glow << " vs " << flesh;

  // A killing blow's ghosts light the unit up the same way while they rise.
  plain->playKillingBlowEffect();
  // Long enough for the ghosts to be at work, and well before the first is gone. The renderer is
  // detached meanwhile, as nothing needs drawing until the next picture.
  advance(0.1f);
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  ASSERT_TRUE(renderer.saveScreenshot(shots + "/killing-blow.png"));
  const double ghosted = statsOf(renderer.readFramePixels(), {875, 255, 50, 80}).brightShare;
  engine::Director::getInstance()->setRenderer(nullptr);
  // The plain unit is compared with its own earlier value in the same box, so the ghosts are the
  // only thing that changed.
  EXPECT_GT(ghosted, flesh + 0.1) << ghosted << " vs " << flesh;
}

using testsupport::pictureOf;

// The tag hangs from the widget itself and not from the flip node, so turning the figure must
// leave its writing readable. Each tag on the screen is compared with its picture as it is and
// mirrored.
TEST_F(HeroWidgetLooks, BothSidesReadTheUnitsNameTagTheRightWayRound) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"tags", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  stage->addChild(engine::LayerColor::create({90, 90, 110, 255}), -10);
  HeroWidget* left = widgetOf(1001, false);
  HeroWidget* right = widgetOf(1001, false);
  left->setPosition({400, 250});
  right->setPosition({900, 250});
  right->setFacingLeft(true);  // the right-hand side faces its enemies on the left
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(2);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/name-tags.png"));
  const engine::Image frame = renderer.readFramePixels();
  engine::Director::getInstance()->setRenderer(nullptr);
  for (HeroWidget* widget : {left, right}) {
    auto* tag = dynamic_cast<engine::Sprite*>(widget->getChildByName("unit-tag"));
    ASSERT_NE(tag, nullptr);
    // The picture is compared upright, so a frame stored turned in its sheet could not be matched
    // this way.
    ASSERT_FALSE(tag->getSpriteFrame()->isRotated());
    const engine::Image picture = pictureOf(tag);
    const screen_pixels::Box box = screen_pixels::boxOf(tag);
    const double upright = screen_pixels::likeness(frame, box, picture);
    const double mirrored = screen_pixels::likeness(frame, box, picture, true);
    // Compares how far each likeness falls short of 1. If upright reaches 0.9 it misses by 0.1, so
    // mirrored must miss by more than 0.2 and stay below 0.8.
    EXPECT_GT(1 - mirrored, 2 * (1 - upright))
        << "facing left " << widget->isFacingLeft() << ": upright " << upright << ", mirrored " << mirrored;
  }
  // The figure itself still turns to face its enemies.
  EXPECT_LT(right->getFlipNode()->getScaleX(), 0);
}

// The sprite of the pose the unit shows now.
engine::Sprite* shownPose(HeroWidget* widget) {
  // Sheets that are hidden are passed over, and so are hidden sprites within a visible sheet; the
  // first sprite left is the pose on show.
  for (engine::Node* child : widget->getFlipNode()->getChildren())
    if (dynamic_cast<engine::SpriteBatchNode*>(child) && child->isVisible())
      for (engine::Node* sprite : child->getChildren())
        if (auto* shown = dynamic_cast<engine::Sprite*>(sprite); shown && shown->isVisible()) return shown;
  // Nothing visible gives null, which the caller has to check before using the result.
  return nullptr;
}

// Follows one unit through its walk home and compares its pose on the screen with the picture from
// its sheet, both ways round, once on the way and once after it has arrived.
TEST_F(HeroWidgetLooks, AUnitWalkingBackwardsIsDrawnFacingWhereItWalksAndFacesItsEnemiesAtHome) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"walk", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  // Below every unit: a stepped widget stands at z -y.
  stage->addChild(engine::LayerColor::create({90, 90, 110, 255}), -10000);
  // The right-hand side's unit, pushed towards the enemies, walks back to the right.
  HeroWidget* unit = widgetOf(1001, false);
  unit->setFacingLeft(true);
  // Home lies 300 to the right of where the unit stands, while its enemies are on the left, so the
  // way home leads away from them.
  unit->setStandingPos({900, 250});
  unit->setPosition({600, 250});
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  const std::string shots = testsupport::screenshotFolder(writable.string());
  // How much better the screen matches the pose drawn as in its sheet (facing right) than mirrored.
  auto facesRight = [&](const char* shot) {
    // Drawing does not call update, so the picture is taken without the walk going on.
    frames(2);  // the widget does not move without its step
    EXPECT_TRUE(renderer.saveScreenshot(shots + "/" + shot));
    const engine::Image frame = renderer.readFramePixels();
    engine::Sprite* pose = shownPose(unit);
    // A lambda that returns a value cannot use the fatal assertions, so the failure is added by
    // hand. The 0 returned also fails both limits at the end.
    if (!pose || pose->getSpriteFrame()->isRotated()) {
      ADD_FAILURE() << shot << ": no pose sprite to compare";
      return 0.0;
    }
    const screen_pixels::Box box = screen_pixels::boxOf(pose);
    const engine::Image picture = pictureOf(pose);
    // Above zero the pose on the screen faces right, below zero left: likenesses of 0.9 and 0.8
    // give 0.1, and swapped they give -0.1.
    return screen_pixels::likeness(frame, box, picture) - screen_pixels::likeness(frame, box, picture, true);
  };
  const auto step = [&] {  // the screen steps its widgets every frame
    frames(1);
    unit->update(1.0f / 60);
  };
  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  step();
  step();
  ASSERT_TRUE(unit->isWalking());
  // Poses are numbered from the hero's id times 100: 100121 is the walk and 100100 the idle
  // checked further down.
  ASSERT_EQ(unit->getCurrentPoseAnimation(), 1001 * 100 + 21);
  const double walking = facesRight("walking-backwards.png");
  // Ends as soon as the unit is home; the 240 frames only keep a walk that never ends from hanging
  // the test.
  for (int f = 0; f < 240 && unit->isWalking(); ++f) step();
  ASSERT_FALSE(unit->isWalking());
  ASSERT_EQ(unit->getCurrentPoseAnimation(), 1001 * 100);
  const double home = facesRight("home-facing-enemies.png");
  engine::Director::getInstance()->setRenderer(nullptr);
  // The two limits leave a gap around zero, so a pose that matches about equally both ways passes
  // neither check.
  EXPECT_GT(walking, 0.03) << "walking right, it is drawn facing right";
  EXPECT_LT(home, -0.03) << "home on the right, it is drawn facing its enemies on the left";
}

}  // namespace
