// The battle's set-up behind its loading overlay: the switch to the battle screen shows the
// versus popup over everything while the battle's images load, for at least 5 seconds; the
// battle screen builds once it is gone. The game's installed sources name the sides.
#include <cstdlib>

#include "BattleViewTestSupport.h"
#include "PixelStats.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle_view/loading/cBattleLoadingScreen.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"

namespace {

using battleview_test::BattleScreenTest;
using battleview_test::statsOf;

class BattleLoadingSetUp : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    std::string error;
    ASSERT_TRUE(loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) << error;  // as the game at start-up
    VsSources sources;
    sources.displayName = [] { return std::string("Wren"); };
    sources.storedTeam = [](int type) {
      return type == 7 ? std::vector<int>{1004, 1002, 1007} : std::vector<int>{1003, 1002, 1005};
    };
    sources.setOpponentName = [this](const std::string& name) { opponent = name; };
    sources.menuBackground = [this]() -> engine::Node* {
      ++backgrounds;
      return nullptr;
    };
    cBattleLoadingScreen::installSources(std::move(sources));
  }
  void TearDown() override {
    cBattleLoadingScreen::installSources({});
    BattleScreenTest::TearDown();
  }
  std::string opponent;
  int backgrounds = 0;
};

TEST_F(BattleLoadingSetUp, TheVersusPopupCoversTheSetUpForFiveSecondsThenTheBattleBuilds) {
  std::unique_ptr<engine::GLView> view = engine::GLView::create(engine::GLView::Options{"loading", 1334, 750, true});
  ASSERT_NE(view, nullptr);
  auto* args = BattleSceneArgs::create(true, "stages/local_vs_noob.xml", "", BattleMode::Custom, false, 0);
  engine::RefPtr<cBattleLoadingScreen> loading(cBattleLoadingScreen::create(5, 7));
  ASSERT_NE(loading.get(), nullptr);
  EXPECT_EQ(opponent, "NPC");
  EXPECT_EQ(backgrounds, 1);
  ASSERT_NE(loading->getPopup(), nullptr);
  ASSERT_NE(loading->getPopup()->getMyName(), nullptr);
  EXPECT_EQ(loading->getPopup()->getMyName()->getString(), "Wren");
  core->switchLayerTo(cBattleScene::kScreenId, args, loading.get());
  frames(3);
  advance(2.0f);  // the emblem is in
  ASSERT_NE(loading->getParent(), nullptr) << "the overlay stands over the switch";
  EXPECT_EQ(loading->getPercentText(), "100%") << "the battle's images loaded behind it";
  EXPECT_TRUE(scene() == nullptr || !scene()->isInitialized()) << "the battle builds only after the overlay";

  engine::Director::getInstance()->setRenderer(&view->getRenderer());
  frames(1);
  auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
  ASSERT_TRUE(renderer.saveScreenshot(testsupport::screenshotFolder(writable.string()) + "/battle-setup-versus.png"));
  const engine::Image versus = renderer.readFramePixels();
  engine::Director::getInstance()->setRenderer(nullptr);
  // Both team frames with portraits, and the emblem in the middle.
  EXPECT_GT(statsOf(versus, {133, 475, 600, 120}).distinctColours, 80);
  EXPECT_GT(statsOf(versus, {600, 155, 600, 120}).distinctColours, 80);
  EXPECT_GT(statsOf(versus, {567, 300, 200, 200}).brightShare, 0.05);

  advance(3.5f);
  frames(5);
  EXPECT_EQ(loading->getParent(), nullptr) << "gone after its five seconds";
  ASSERT_NE(scene(), nullptr);
  EXPECT_TRUE(scene()->isInitialized());
}

}  // namespace
