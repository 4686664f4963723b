/*
 * Checks that settings outlive the object that holds them and that a damaged file does not stop
 * the program from starting. Destroying the instance stands for a restart: the next getInstance
 * has to read the file again. Each test works in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TempFolder.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"

namespace engine {
namespace {

using quellmoor::test::TempFolder;

class UserDefaultTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FileUtils::getInstance()->setWritablePath(writable.path());
    // Drops an instance that an earlier test may have left, so that the next one is made with the
    // new folder in place.
    UserDefault::destroyInstance();
  }
  // Runs before the fixture's members are destroyed, so the instance goes while its folder still
  // exists.
  void TearDown() override { UserDefault::destroyInstance(); }

  std::string settingsFile() const { return writable.file(UserDefault::kFileName); }
  TempFolder writable;
};

TEST_F(UserDefaultTest, TypedValuesSurviveARestart) {
  auto* settings = UserDefault::getInstance();
  EXPECT_TRUE(settings->getBoolForKey("SOUND_ON", true));  // default before any set
  settings->setBoolForKey("SOUND_ON", false);
  settings->setIntegerForKey("LOCALE_ID", 7);
  settings->setInt64ForKey("LAST_LOGIN", 4102444800);  // past 2038
  settings->setFloatForKey("VOLUME", 0.5f);
  settings->setDoubleForKey("RATIO", 1.0 / 3.0);
  settings->setStringForKey("NAME", "Ëlin \"the\" bold\n");

  UserDefault::destroyInstance();
  // The old pointer died with the instance, so it has to be fetched again.
  settings = UserDefault::getInstance();
  EXPECT_FALSE(settings->getBoolForKey("SOUND_ON", true));
  EXPECT_EQ(settings->getIntegerForKey("LOCALE_ID", 0), 7);
  EXPECT_EQ(settings->getInt64ForKey("LAST_LOGIN", 0), 4102444800);
  EXPECT_EQ(settings->getFloatForKey("VOLUME", 0.0f), 0.5f);
  // Compared exactly: the stored form must keep enough digits to give back the same double.
  EXPECT_EQ(settings->getDoubleForKey("RATIO", 0.0), 1.0 / 3.0);
  EXPECT_EQ(settings->getStringForKey("NAME", ""), "Ëlin \"the\" bold\n");
  EXPECT_EQ(settings->getIntegerForKey("NAME", -1), -1);  // wrong kind: the default
  settings->deleteValueForKey("LOCALE_ID");
  UserDefault::destroyInstance();
  EXPECT_FALSE(UserDefault::getInstance()->hasKey("LOCALE_ID"));
}

TEST_F(UserDefaultTest, CorruptFileIsLoggedKeptAsideAndReplacedByDefaults) {
  // Cut-off text, valid JSON whose root is not an object, binary bytes and an empty file. The
  // length 9 is passed because the text begins with a zero byte, where a plain C string would end.
  const std::string corruptTexts[] = {"{\"SOUND_ON\": tru", "[1,2,3]", std::string("\0\x01garbage", 9), ""};
  for (const std::string& corrupt : corruptTexts) {
    SCOPED_TRACE(corrupt);
    std::ofstream(settingsFile(), std::ios::binary) << corrupt;
    std::vector<std::string> errors;
    setLogSink([&](LogLevel level, std::string_view tag, std::string_view) {
      if (level == LogLevel::Error) errors.emplace_back(tag);
    });
    UserDefault::destroyInstance();
    auto* settings = UserDefault::getInstance();
    // The sink refers to errors, which lives for this round only.
    setLogSink({});
    EXPECT_EQ(errors, (std::vector<std::string>{"settings"}));
    EXPECT_TRUE(settings->getBoolForKey("SOUND_ON", true));
    // Each round expects its own text here, so a copy set aside in an earlier round must be
    // replaced.
    EXPECT_EQ(FileUtils::getInstance()->getStringFromFile(settingsFile() + ".corrupt"), corrupt);

    settings->setBoolForKey("MUSIC_ON", false);  // writes a sound file again
    UserDefault::destroyInstance();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("MUSIC_ON", true));
  }
}

}  // namespace
}  // namespace engine
