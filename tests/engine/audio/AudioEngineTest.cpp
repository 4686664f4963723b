/*
 * Drives the audio engine through effects, music, volumes and missing sounds, and checks
 * separately how a sound output is detected from folder entries and a server name. The fixture
 * ends the shared engine, chooses the driver and only then asks for the instance, so each case
 * starts with a new engine on the chosen driver. Messages tagged "audio" are collected in one
 * list, which lets a case count what the engine reported.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundOutputProbe.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Runs every case twice: on SDL's dummy device, and with no device at all (a driver
// name that does not exist), where the engine must keep the same book silently.
class AudioEngineTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // An engine left from an earlier test would keep the driver it was opened with, so it has to
    // end before the variable changes.
    AudioEngine::end();
    setenv("SDL_AUDIODRIVER", GetParam(), 1);
    FileUtils::getInstance()->setContentRoot(QUELLMOOR_TEST_DATA_DIR);
    setLogSink([this](LogLevel, std::string_view tag, std::string_view message) {
      if (tag == "audio") lines.emplace_back(message);
    });
    audio = AudioEngine::getInstance();
    // Drops what start-up logged, so the cases count from zero.
    lines.clear();
  }
  void TearDown() override {
    AudioEngine::end();
    // The sink captures this fixture, so it is removed before the fixture is destroyed, and after
    // the engine has ended.
    setLogSink({});
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }

  AudioEngine* audio = nullptr;
  std::vector<std::string> lines;
};

TEST_P(AudioEngineTest, OpensTheDeviceOnlyWhereOneExists) {
  EXPECT_EQ(audio->hasDevice(), std::string(GetParam()) == "dummy");
}

TEST_P(AudioEngineTest, EffectsGetDistinctIdsAndFollowPauseResumeStop) {
  // Both effects loop, so neither can run out between the checks.
  unsigned first = audio->playEffect("click.wav", true);
  unsigned second = audio->playEffect("click.wav", true, 1.0f, -1.0f, 0.5f);
  ASSERT_NE(first, AudioEngine::kInvalidId);
  ASSERT_NE(second, AudioEngine::kInvalidId);
  EXPECT_NE(first, second);
  EXPECT_TRUE(audio->isEffectPlaying(first));
  EXPECT_TRUE(audio->isEffectPlaying(second));

  audio->pauseEffect(first);
  EXPECT_FALSE(audio->isEffectPlaying(first));
  EXPECT_TRUE(audio->isEffectPaused(first));
  EXPECT_TRUE(audio->isEffectPlaying(second));
  audio->resumeEffect(first);
  EXPECT_TRUE(audio->isEffectPlaying(first));

  audio->stopEffect(first);
  EXPECT_FALSE(audio->isEffectPlaying(first));
  // A stopped effect is neither playing nor paused, so its id can't be resumed.
  EXPECT_FALSE(audio->isEffectPaused(first));
  audio->stopEffect(first);  // a second stop, and ids never handed out, are harmless
  audio->pauseEffect(9999);
  audio->resumeEffect(9999);

  // Only the second effect is left at this point, so the calls for all effects are checked on it.
  audio->pauseAllEffects();
  EXPECT_TRUE(audio->isEffectPaused(second));
  audio->resumeAllEffects();
  EXPECT_TRUE(audio->isEffectPlaying(second));
  audio->stopAllEffects();
  EXPECT_FALSE(audio->isEffectPlaying(second));
  // The calls with stopped and unknown ids logged nothing either.
  EXPECT_TRUE(lines.empty());
}

TEST_P(AudioEngineTest, UnloadingAnEffectStopsItsPlayingInstances) {
  unsigned id = audio->playEffect("click.wav", true);
  ASSERT_TRUE(audio->isEffectPlaying(id));
  audio->unloadEffect("click.wav");
  EXPECT_FALSE(audio->isEffectPlaying(id));
  unsigned again = audio->playEffect("click.wav", true);  // loads again on demand
  EXPECT_TRUE(audio->isEffectPlaying(again));
  // Ids go on rising after an unload, so an old id can't reach the new instance.
  EXPECT_GT(again, id);
}

// The line count rises by one with each missing sound: effect, music, then preload. The empty name
// at the end is checked for its id alone.
TEST_P(AudioEngineTest, MissingSoundsLogOneLineAndPlayNothing) {
  EXPECT_EQ(audio->playEffect("nowhere.wav"), AudioEngine::kInvalidId);
  EXPECT_EQ(lines.size(), 1u);
  audio->playBackgroundMusic("nowhere.mp3", true);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  EXPECT_EQ(lines.size(), 2u);
  audio->preloadEffect("../escape.wav");  // outside the content: not found either
  EXPECT_EQ(lines.size(), 3u);
  EXPECT_EQ(audio->playEffect(""), AudioEngine::kInvalidId);
}

TEST_P(AudioEngineTest, MusicPlaysPausesResumesAndStops) {
  audio->playBackgroundMusic("theme.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->pauseBackgroundMusic();
  // Paused music counts as not playing.
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
  audio->stopBackgroundMusic(true);
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->resumeBackgroundMusic();  // nothing to resume after a stop
  EXPECT_FALSE(audio->isBackgroundMusicPlaying());
  audio->playBackgroundMusic("theme.wav", true);
  EXPECT_TRUE(audio->isBackgroundMusicPlaying());
}

// Both volumes take the same table: -1 becomes 0, 3 becomes 1, and values inside the range stay as
// they are. The numbers are exact in binary, so plain equality works.
TEST_P(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
  struct Case {
    float set;
    float expected;
  } cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {0.0f, 0.0f}};
  for (const Case& c : cases) {
    audio->setBackgroundMusicVolume(c.set);
    audio->setEffectsVolume(c.set);
    EXPECT_EQ(audio->getBackgroundMusicVolume(), c.expected);
    EXPECT_EQ(audio->getEffectsVolume(), c.expected);
  }
}

TEST(SoundOutputProbe, FindsAPlaybackDeviceOrASoundServerWithoutOpeningAnything) {
  quellmoor::test::TempFolder folder;
  const std::filesystem::path devices = std::filesystem::path(folder.path()) / "snd";
  const std::filesystem::path runtime = std::filesystem::path(folder.path()) / "run";
  std::filesystem::create_directories(devices);
  std::filesystem::create_directories(runtime);
  // The three places are the device folder, the runtime folder and a sound server's name; any one
  // of them can be enough.
  SoundOutputPlaces places{devices.string(), runtime.string(), ""};
  std::ofstream(devices / "controlC0");
  std::ofstream(devices / "pcmC0D0c");  // capture only
  // A control node and a capture node don't count as playback.
  EXPECT_FALSE(soundOutputPresent(places));
  std::ofstream(runtime / "pipewire-0");
  EXPECT_TRUE(soundOutputPresent(places));
  // Removing the server's entry leaves the playback node as the only reason for the next true.
  std::filesystem::remove(runtime / "pipewire-0");
  std::ofstream(devices / "pcmC0D0p");
  EXPECT_TRUE(soundOutputPresent(places));
  // A device folder that doesn't exist counts as no device, and the server name decides alone.
  EXPECT_TRUE(soundOutputPresent({"/no/such/folder", "", "tcp:localhost"}));
  EXPECT_FALSE(soundOutputPresent({"/no/such/folder", "", ""}));
}

// Test names may hold only letters, digits and underscores, so the driver names with dashes are
// mapped to plain words.
INSTANTIATE_TEST_SUITE_P(Devices, AudioEngineTest, ::testing::Values("dummy", "no-such-driver"),
                         [](const auto& info) { return std::string(info.param) == "dummy" ? "Dummy" : "Silent"; });

}  // namespace
}  // namespace engine
