/*
 * Draws a message dialog over a plain green screen in an offscreen view and compares single pixels
 * of the frame with expected colours. The fixture sets up a new application with that screen
 * registered under id 20; the test switches to it, advances time until the dialog is open and only
 * then reads the frame back. Points are given in world coordinates and turned into image rows, and
 * colours match within a tolerance. The same renderer then has to save a screenshot file.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>

#include "TempFolder.h"
#include "engine/core/FileUtils.h"
#include "engine/core/UserDefault.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Layer.h"
#include "engine/scene/nodes/Scene.h"
#include "engine/scene/testing/TestDriver.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "framework/dialogs/cDialogs.h"
#include "framework/screen/cBaseLayer.h"
#include "framework/screen/cBaseLayerDef.h"
#include "framework/services/cFont.h"
#include "platform/desktop/cDesktopApplication.h"

namespace {

// A screen on a green ground with a message dialog open.
class DialogScreen : public cBaseLayer {
 public:
  DialogScreen() { init(); }
  void onInit(engine::Ref*) override {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addChild(engine::LayerColor::create(engine::Color4B(0, 160, 0, 255), window.width, window.height));
    cPopupOK* popup = cPopupOK::create();
    popup->setString("Screenshot");
    popup->setPosition(engine::Vec2(window.width / 2, window.height / 2));
    addChild(popup, 130);
    popup->open();
    ok = popup->getOKButton();
  }
  // Set by onInit and not owned here; the test uses it to find where the button stands.
  cButton* ok = nullptr;
};

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An application left by an earlier test goes before the new driver and view are made.
    cApplication::destroySharedApplication();
    driver = std::make_unique<engine::TestDriver>();
    view = engine::GLView::create(engine::GLView::Options{"screenshot", 1334, 750, true});
    ASSERT_NE(view, nullptr);
    engine::FileUtils::getInstance()->setContentRoot(QUELLMOOR_RESOURCES_DIR);
    engine::FileUtils::getInstance()->setSearchPaths({});
    cFont::sharedFont()->clear();
    cFont::sharedFont()->registerGameFonts();
    core = platform::desktop::cDesktopApplication::shared();
    factory = cBaseLayerDef::create();
    // The screen has to be registered before switchLayerTo(20) asks for it. The fixture keeps its
    // own reference to the factory, as initScene gets a bare pointer.
    factory->registerScreen(20, [] { return new DialogScreen(); });
    core->initScene(factory.get());
  }
  void TearDown() override {
    // Teardown runs against the order of SetUp: the application goes first, while the view and the
    // driver still exist.
    cApplication::destroySharedApplication();
    view.reset();
    driver.reset();
  }
  // World y grows upward while image rows count from the top, so y is flipped: in an image 750
  // high, y = 730 is row 19. Each pixel takes four bytes, of which the first three are returned.
  // The point must lie inside the image.
  std::array<int, 3> at(const engine::Image& pixels, float x, float y) const {
    const int px = static_cast<int>(x);
    const int py = pixels.getHeight() - 1 - static_cast<int>(y);
    const uint8_t* p = &pixels.getPixels()[(static_cast<std::size_t>(py) * pixels.getWidth() + px) * 4];
    return {p[0], p[1], p[2]};
  }
  // Each channel is compared by itself, and a difference equal to the tolerance still passes: an
  // expected 22 accepts 14 to 30.
  static bool near(std::array<int, 3> a, std::array<int, 3> b, int tolerance = 8) {
    for (int i = 0; i < 3; ++i) {
      if (std::abs(a[i] - b[i]) > tolerance) return false;
    }
    return true;
  }

  std::unique_ptr<engine::TestDriver> driver;
  std::unique_ptr<engine::GLView> view;
  cApplication* core = nullptr;
  engine::RefPtr<cBaseLayerDef> factory;
};

TEST_F(ScreenshotTest, DialogOverAScreenRendersOffscreen) {
  ASSERT_TRUE(view->isOffscreen());
  core->switchLayerTo(20);
  driver->advanceTime(0.5f);  // the dialog has opened
  // The ground's green of 160 under the veil gives 160 * 35 / 255 = 21.96, hence the 22 expected
  // below.
  const engine::Image pixels = view->getRenderer().readFramePixels();

  // The veil darkens the screen to 35/255 of its green.
  EXPECT_TRUE(near(at(pixels, 20, 730), {0, 22, 0})) << at(pixels, 20, 730)[1];
  // Inside the panel, away from the text: the panel's texture.
  EXPECT_TRUE(near(at(pixels, 360, 520), {84, 66, 50}));
  // Its 8-pixel border shows the nine-patch panel.
  EXPECT_TRUE(near(at(pixels, 337, 375), {214, 170, 84}) || near(at(pixels, 337, 375), {52, 40, 30}));
  // The OK button's image, left of its caption.
  auto* ok = dynamic_cast<DialogScreen*>(core->currentLayer())->ok;
  // The point is given in the button's own space and converted, so the check follows the button
  // wherever the dialog places it.
  const engine::Vec2 button = ok->convertToWorldSpace(engine::Vec2(20, 40));
  EXPECT_TRUE(near(at(pixels, button.x, button.y), {46, 120, 62}));

  quellmoor::test::TempFolder temp;
  const std::string file = temp.file("screenshot.png");
  ASSERT_TRUE(view->getRenderer().saveScreenshot(file));
  EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

}  // namespace
