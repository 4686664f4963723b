#include "BenchSupport.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "platform/desktop/cDesktopApplication.h"

namespace quellmoor::bench {

Environment::Environment() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quellmoor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  _folder = pattern;
  platform::desktop::cDesktopApplication::install();
  engine::FileUtils::getInstance()->setWritablePath(_folder + "/");
  engine::UserDefault::getInstance()->setFilePath(_folder + "/UserDefault.json");
  engine::setLogSink([](engine::LogLevel, std::string_view, std::string_view) {});
}

Environment::~Environment() {
  engine::setLogSink({});
  std::error_code ignored;
  std::filesystem::remove_all(_folder, ignored);
}

}  // namespace quellmoor::bench
