#include "BenchSupport.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "platform/desktop/cDesktopApplication.h"

namespace quellmoor::bench {

Environment::Environment() {
  platform::desktop::cDesktopApplication::install();
  engine::FileUtils::getInstance()->setWritablePath(folder() + "/");
  engine::UserDefault::getInstance()->setFilePath(_folder.file("UserDefault.json"));
  engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
}

Environment::~Environment() { engine::setLogSink({}); }

}  // namespace quellmoor::bench
