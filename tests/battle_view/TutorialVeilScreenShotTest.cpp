// A tutorial dialog over the battle drawn offscreen on GL: its veil darkens the field, and
// the units' name tags, the hand cards' art and the End Turn button still show through it
// as themselves, only darker.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleViewTestSupport.h"
#include "FirstDarkeningDialog.h"
#include "ScreenPixels.h"
#include "battle/units/BattleUnit.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "battle_view/tutorial/BattleTutorials.h"
#include "battle_view/widgets/HeroWidget.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/Scene.h"
#include "widgets/SpritePicture.h"

namespace {

using battleview_test::BattleScreenTest;
using screen_pixels::Candidate;
using screen_pixels::statsOf;

class TutorialVeilShots : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    view = engine::GLView::create(engine::GLView::Options{"tutorial-veil", 1334, 750, true});
    ASSERT_NE(view, nullptr);
    shots = testsupport::screenshotFolder(writable.string());
    drawing(false);
  }
  // The software rasteriser is slow: the battle runs on the null renderer between pictures.
  void drawing(bool on) { engine::Director::getInstance()->setRenderer(on ? &view->getRenderer() : nullptr); }
  void TearDown() override {
    drawing(false);
    BattleScreenTest::TearDown();
    view.reset();
  }
  engine::GLRenderer& renderer() { return dynamic_cast<engine::GLRenderer&>(view->getRenderer()); }

  std::unique_ptr<engine::GLView> view;
  std::string shots;
};

// The dialogs' layouts veil the field in black at 150 of 255.
constexpr int kVeilOpacity = 150;

// What a place under the veil may show: the picture through the veil, the picture bare (no
// veil over it) or nothing but the veil's colour (a veil that hides the field).
std::vector<Candidate> throughTheVeil(const engine::Image& picture) {
  const engine::Color3B black{0, 0, 0};
  return {{"through the veil", testsupport::veiled(picture, black, kVeilOpacity)},
          {"bare", picture},
          {"veil only", testsupport::veiled(picture, black, 255)}};
}

bool inside(const screen_pixels::Box& box) {
  return box.x >= 0 && box.y >= 0 && box.x + box.w <= 1334 && box.y + box.h <= 750 && box.w > 4 && box.h > 4;
}

TEST_F(TutorialVeilShots, UnitsHandAndEndTurnShowThroughTheDialogsVeilAsThemselvesDarkened) {
  auto* args = BattleSceneArgs::create(true, tutorialStageFile(0), "", BattleMode::Custom, false, 0);
  args->tutorialIndex = 0;
  cBattleScene* screen = open(args);
  ASSERT_NE(screen, nullptr);
  BattleTutorialDirector* tutorial = screen->getTutorial();
  ASSERT_NE(tutorial, nullptr);
  // The first dialog that darkens the field, once its fade has run.
  engine::Node* darken = testsupport::firstDarkeningDialog(*tutorial, [this](int count) { frames(count); });
  ASSERT_NE(darken, nullptr) << "no darkening dialog came";
  frames(40);
  drawing(true);
  frames(2);
  ASSERT_TRUE(renderer().saveScreenshot(shots + "/tutorial-veil-over-the-field.png"));
  drawing(false);
  const engine::Image picture = renderer().readFramePixels();
  EXPECT_GT(darken->getDisplayedOpacity(), 40) << "the veil does not darken the field";
  EXPECT_LT(darken->getDisplayedOpacity(), 200) << "the veil hides the field";

  // Each unit on the screen: its name tag, darkened.
  int tags = 0;
  for (const auto& widget : screen->getStageWidgets()) {
    auto* tag = dynamic_cast<engine::Sprite*>(widget->getChildByName("unit-tag"));
    if (!tag || !widget->isVisible() || !inside(screen_pixels::boxOf(tag))) continue;
    ++tags;
    EXPECT_TRUE(
        screen_pixels::showsPicture(picture, tag, throughTheVeil(testsupport::pictureOf(tag)), "through the veil"))
        << "unit " << widget->getUnit()->getDefId();
  }
  EXPECT_GT(tags, 0) << "no unit's name tag on the screen";

  // The hand's cards, by their art above the name (the dialog's speaker may stand over one).
  ASSERT_FALSE(screen->getHandRow().empty());
  const engine::Image art = screen_pixels::loadArt("image/Cards/SkillCard/default.jpg");
  int seen = 0;
  for (SkillCardWidget* card : screen->getHandRow()) {
    ASSERT_TRUE(card->isFrontVisible());
    const engine::Node* shown = card->getImageClipper()->getChildren().front();
    const screen_pixels::Part upper{0.25f, 0.55f, 0.75f, 0.75f};
    if (!inside(screen_pixels::boxOf(shown, upper))) continue;
    const screen_pixels::Ranking ranking =
        screen_pixels::rank(picture, screen_pixels::boxOf(shown, upper), throughTheVeil(art));
    EXPECT_NE(ranking.best(), "veil only") << "hand card " << card->handIndex << ": " << ranking;
    if (ranking.best() == "through the veil") ++seen;
  }
  EXPECT_GT(seen, 0) << "no hand card shows through the veil";

  // The End Turn button, when the dialog's step shows it.
  engine::Node* endTurn = driver->findByName("btnConfirmUseCard");
  ASSERT_NE(endTurn, nullptr);
  if (endTurn->isVisible()) {
    const engine::Node* face = endTurn->getChildByName("btnConfirmUseCard-art");
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(screen_pixels::showsPicture(
        picture, face, throughTheVeil(screen_pixels::loadArt("image/Battle/ui/btn_end_turn.png")), "through the veil"));
  }
  EXPECT_GT(statsOf(picture, {1220, 380, 90, 140}).distinctColours, 12) << "the mana pool is hidden";
}

}  // namespace
