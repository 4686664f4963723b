/*
 * Gives a test an installed desktop application, a manual clock, a temporary writable folder and
 * captured log lines, and takes the process-wide hooks down afterwards.
 */
#include "GameTestSupport.h"

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "platform/desktop/cDesktopApplication.h"

namespace quellmoor::test {

GameTest::GameTest() {
  platform::desktop::cDesktopApplication::install();
  engine::setWallClock(&wall);
  engine::FileUtils::getInstance()->setWritablePath(folder.path() + "/");
  engine::UserDefault::getInstance()->setFilePath(folder.path() + "/UserDefault.json");
  engine::setLogSink(
      [this](engine::LogLevel, std::string_view, std::string_view message) { _lines.emplace_back(message); });
}

GameTest::~GameTest() {
  cApplication::destroySharedApplication();
  // The sink captures `this` and the clock is a member of the fixture, so both are detached here,
  // before the members are destroyed.
  engine::setLogSink({});
  engine::setWallClock(nullptr);
}

std::vector<std::string> GameTest::logLinesWith(const std::string& part) const {
  std::vector<std::string> found;
  for (const auto& line : _lines)
    if (line.find(part) != std::string::npos) found.push_back(line);
  return found;
}

}  // namespace quellmoor::test
