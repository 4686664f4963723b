// Screen-description XML built into node trees, against the framework tests' content.
#include <memory>

#include "FuzzSupport.h"
#include "engine/core/FileUtils.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"
#include "engine/scene/testing/TestDriver.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/services/cFont.h"
#include "platform/desktop/cDesktopApplication.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  static const bool ready = [] {
    static engine::TestDriver driver;
    engine::FileUtils::getInstance()->setContentRoot(std::string(QUELLMOOR_RESOURCES_DIR) +
                                                     "/../tests/framework/data/content");
    platform::desktop::cDesktopApplication::shared();
    cFont::sharedFont()->registerGameFonts();
    return true;
  }();
  (void)ready;
  auto* loader = WidgetLoader::Singleton();
  engine::RefPtr<engine::Node> holder(engine::Node::create());
  loader->fromXml(fuzz::text(data, size), holder.get(), false);
  loader->findWidget("x", holder.get(), false);
  loader->update();
  loader->clear();
  KeyValManager::Singleton()->reset();
  holder = nullptr;
  fuzz::endRun();
  // The font table keeps every face and size a layout asked for, for the process.
  engine::TextLayout::purgeFonts();
  return 0;
}
