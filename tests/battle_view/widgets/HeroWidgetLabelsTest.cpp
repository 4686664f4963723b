// The debug lines a unit widget carries over its figure: its name, kept hidden, and an empty
// line for what it is doing; drawn, neither shows over the unit.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FrameworkTestSupport.h"
#include "HeroWidgetStage.h"
#include "ScreenPixels.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "model/HeroDefInventory.h"
#include "model/ModelTexts.h"

namespace {

// Draws the same unit with its name label hidden and then shown, and compares how much each frame
// resembles the name at the label's place, so that the hidden state is proved on the screen and
// not only by a flag.
class HeroWidgetLabels : public testsupport::HeroWidgetStageTest {};

TEST_F(HeroWidgetLabels, TheUnitsNameWaitsHiddenOverItAndTheDoingLineIsEmpty) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"labels", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  // The backdrop's z of -10 puts it behind the widget, giving the label an even ground to be
  // compared on.
  stage->addChild(engine::LayerColor::create({90, 90, 110, 255}), -10);
  std::unique_ptr<BattleHero> unit(
      BattleHero::create(HeroDefInventory::Singleton()->find(1001), 1, std::vector<int>(8, 1)));
  HeroWidget* widget = HeroWidget::create(unit.get(), HeroWidgetSettings{});
  widget->setPosition({667, 250});
  stage->addChild(widget);
  engine::Label* name = widget->getNameLabel();
  ASSERT_NE(name, nullptr);
  ASSERT_NE(widget->getStatusLabel(), nullptr);
  EXPECT_EQ(name->getString(), getHeroName(1001));
  EXPECT_EQ(widget->getStatusLabel()->getString(), "");

  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  // Draws the stage, saves the picture for a person to look at, and returns the pixels for the
  // checks.
  const auto draw = [&](const std::string& file) {
    engine::Director::getInstance()->setRenderer(&view->getRenderer());
    frames(2);
    EXPECT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/" + file));
    engine::Image frame = renderer.readFramePixels();
    // The view owns the renderer and dies with the test, so the Director is given it only for the
    // drawing.
    engine::Director::getInstance()->setRenderer(nullptr);
    return frame;
  };
  const engine::Image plain = draw("unit-labels-hidden.png");
  const double hidden = screen_pixels::textLikeness(plain, name, name->getString());
  // Shown for debugging, the name reads over the unit: the check does tell the name.
  name->setVisible(true);
  const engine::Image debug = draw("unit-labels-shown.png");
  EXPECT_TRUE(screen_pixels::showsText(debug, name, name->getString(), {"1002", "1011"}));
  // The hidden frame is measured against the shown one, not against a fixed limit, since the
  // figure behind the label may resemble text a little by chance.
  EXPECT_LT(hidden, screen_pixels::textLikeness(debug, name, name->getString()) - 0.05)
      << "the unit's name shows over it";
}

}  // namespace
