#pragma once
// A clean engine and application core for one test: the test driver's director, the
// desktop platform, the game's content folder and an empty settings store in a
// temporary writable folder. Everything process-wide that the framework keeps is
// reset, so tests do not leak into each other.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/testing/TestDriver.h"
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/KeyValManager.h"
#include "framework/layout/WidgetLoader.h"
#include "framework/screen/PopUpManager.h"
#include "framework/screen/cBaseLayer.h"
#include "framework/screen/cBaseLayerDef.h"
#include "framework/screen/cSceneBase.h"
#include "framework/services/cAudio.h"
#include "framework/services/cFont.h"
#include "framework/services/cGameServices.h"
#include "framework/widgets/cButton.h"
#include "platform/desktop/cDesktopApplication.h"

namespace testsupport {

inline const std::string kData = QUELLMOOR_TEST_DATA_DIR;
inline const std::string kResources = QUELLMOOR_RESOURCES_DIR;

// Where a screen test keeps a picture it takes, for a person to look at:
// $QUELLMOOR_SCREENSHOTS/<test suite>/<name>.png, the suite's folder made on the way; empty
// (keep nothing) while the variable is not set or the folder cannot be made.
inline std::string screenshotPath(const std::string& name) {
  const char* root = std::getenv("QUELLMOOR_SCREENSHOTS");
  if (!root || !*root) return {};
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::filesystem::path folder = std::filesystem::path(root) / (test ? test->test_suite_name() : "other");
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return {};
  return (folder / (name + ".png")).string();
}

// The same folder for tests whose renderer writes the file itself (and that read it back,
// so they always need one): $QUELLMOOR_SCREENSHOTS/<test suite>, or `fallback` (a
// temporary folder) while the variable is not set or the folder cannot be made.
inline std::string screenshotFolder(const std::string& fallback) {
  const std::string path = screenshotPath("picture");
  return path.empty() ? fallback : std::filesystem::path(path).parent_path().string();
}

// Captures every log line while it lives, worker threads' lines included.
class LogCapture {
 public:
  LogCapture() {
    engine::setLogSink([this](engine::LogLevel, std::string_view, std::string_view message) {
      std::lock_guard lock(mutex);
      lines.emplace_back(message);
    });
  }
  ~LogCapture() { engine::setLogSink({}); }
  bool contains(const std::string& text) const {
    std::lock_guard lock(mutex);
    for (const auto& line : lines) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::string> lines;
  mutable std::mutex mutex;
};

class FrameworkTest : public ::testing::Test {
 public:
  void SetUp() override {
    cApplication::destroySharedApplication();
    driver = std::make_unique<engine::TestDriver>();
    writableFolder = std::make_unique<quellmoor::test::TempFolder>();
    writable = writableFolder->path();
    auto* files = engine::FileUtils::getInstance();
    files->setContentRoot(kResources);
    files->setSearchPaths({});
    files->setWritablePath(writable.string() + "/");
    engine::UserDefault::destroyInstance();
    KeyValManager::Singleton()->reset();
    PopUpManager::Singleton()->clear();
    WidgetLoader::Singleton()->clear();
    WidgetLoader::Singleton()->setButtonHandler({});
    cButton::setAllButtonsEnabled(true);
    // The audio engine outlives the test: a switch an earlier test turned off stays off there.
    engine::AudioEngine::getInstance()->setBackgroundMusicVolume(1.0f);
    engine::AudioEngine::getInstance()->setEffectsVolume(1.0f);
    cAudio::sharedAudio()->reset();
    cGameServices::install(nullptr);
    cSceneBase::sceneVisitStack().clear();
    cFont::sharedFont()->clear();
    cFont::sharedFont()->registerGameFonts();
    auto* texts = cLocalization::sharedLocalization();
    texts->setDirectoryPath2(0, kResources + "/iPhone/en/text");
    for (const char* bundle : {"userInterface", "tutorial_battle"}) texts->addTextBundle(bundle);
    texts->setLocale(0);
    core = platform::desktop::cDesktopApplication::shared();
  }

  void TearDown() override {
    cGameServices::install(nullptr);
    cApplication::destroySharedApplication();
    driver.reset();
    writableFolder.reset();
  }

  // Runs frames for `seconds` at 1/60 s.
  void advance(float seconds) { driver->advanceTime(seconds); }
  void frames(int count) { driver->advance(count); }

  std::unique_ptr<engine::TestDriver> driver;
  std::unique_ptr<quellmoor::test::TempFolder> writableFolder;
  std::filesystem::path writable;
  platform::desktop::cDesktopApplication* core = nullptr;
};

}  // namespace testsupport
