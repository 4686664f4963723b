#pragma once
// A battle screen test that can look at its frames: an offscreen GL window, the battle run on
// the null renderer between the frames that are drawn (the software rasteriser is slow).

#include <memory>
#include <string>

#include "BattleViewTestSupport.h"
#include "engine/render/GLRenderer.h"
#include "engine/render/GLView.h"
#include "engine/scene/Director.h"

namespace battleview_test {

class OffscreenBattleTest : public BattleScreenTest {
 protected:
  void SetUp() override {
    BattleScreenTest::SetUp();
    view = engine::GLView::create(engine::GLView::Options{"battle", 1334, 750, true});
    ASSERT_NE(view, nullptr);
    drawing(false);
  }
  void TearDown() override {
    drawing(false);
    BattleScreenTest::TearDown();
    view.reset();
  }
  void drawing(bool on) { engine::Director::getInstance()->setRenderer(on ? &view->getRenderer() : nullptr); }
  // The frame drawn now, kept as $QUELLMOOR_SCREENSHOTS/<suite>/<name>.png when that is set.
  engine::Image shot(const std::string& name) {
    drawing(true);
    frames(2);
    drawing(false);
    auto& renderer = dynamic_cast<engine::GLRenderer&>(view->getRenderer());
    if (const std::string path = testsupport::screenshotPath(name); !path.empty()) renderer.saveScreenshot(path);
    return renderer.readFramePixels();
  }

  std::unique_ptr<engine::GLView> view;
};

}  // namespace battleview_test
