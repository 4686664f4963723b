/*
 * Checks which font name and path a logical font gives in a locale, and that muting silences sound
 * without losing the chosen volume. The audio facade is a shared singleton, so its test resets it
 * before use.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "framework/services/cAudio.h"
#include "framework/services/cFont.h"

namespace {

TEST(GameFonts, PerLocaleTheFirstEntryWins) {
  cFont fonts;
  fonts.registerGameFonts();
  struct Case {
    const char* logical;
    LocaleId locale;
    const char* name;
    const char* path;
  };
  // One logical name can differ by locale: "Bree Serif" has a font file in locale 0, but in 1, 8
  // and 14 its path merely repeats a font name.
  const Case cases[] = {
      {"Arial", 0, "Arial", "Helvetica"},
      {"Bree Serif", 0, "Bree Serif", "font/BreeSerif-Regular.ttf"},
      {"Zantroke", 3, "Zantroke", "font/Zantroke.ttf"},
      {"Halvard Condensed", 8, "Superclarendon-Bold", "Superclarendon-Bold"},
      {"Zantroke", 8, "Superclarendon-Bold", "Superclarendon-Bold"},
      {"Bree Serif", 8, "Superclarendon-Regular", "Superclarendon-Regular"},
      {"NumberBS", 8, "Bree Serif", "font/BreeSerif-Regular.ttf"},
      {"Bree Serif", 1, "STHeitiTC-Medium", "STHeitiTC-Medium"},
      {"Bree Serif", 14, "GeezaPro", "GeezaPro"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fonts.getFontName(c.logical, c.locale), c.name) << c.logical << " " << c.locale;
    EXPECT_EQ(fonts.getFontPath(c.logical, c.locale), c.path) << c.logical << " " << c.locale;
  }
  // A second entry for the same name and locale is ignored.
  fonts.addFont("Arial", 0, "Other", "Other");
  EXPECT_EQ(fonts.getFontName("Arial", 0), "Arial");
  // An unknown name or locale gives an empty result, with no fallback to locale 0.
  EXPECT_FALSE(fonts.getFontPath("Unknown", 0));
  EXPECT_FALSE(fonts.getFontPath("Arial", 15));
}

TEST(AudioFacade, MutesKeepTheChosenVolumes) {
  auto* audio = cAudio::sharedAudio();
  audio->reset();
  auto* engine = engine::AudioEngine::getInstance();

  audio->setMusicMute(true);
  // Set while muted, the 0.5 is remembered but reaches the engine only on unmuting.
  audio->setBackgroundMusicVolume(0.5f);
  EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 0.0f);
  audio->setMusicMute(false);
  EXPECT_FLOAT_EQ(engine->getBackgroundMusicVolume(), 0.5f);

  audio->setEffectsVolume(0.8f);
  audio->setEffectMute(true);
  // For effects, the facade's own getter reports zero while muted.
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.0f);
  audio->playEffect("audio/sfx/ButtonGeneral.mp3");  // still plays, silently
  audio->setEffectMute(false);
  EXPECT_FLOAT_EQ(audio->getEffectsVolume(), 0.8f);
  EXPECT_EQ(audio->playedEffects().count("audio/sfx/ButtonGeneral.mp3"), 1u);
  audio->unloadAllEffects();
  EXPECT_TRUE(audio->playedEffects().empty());
}

}  // namespace
