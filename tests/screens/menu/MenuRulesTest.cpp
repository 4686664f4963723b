// The menu's rules as tables: the currency count-up, the loading steps' texts and the
// locales whose captions move less.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "FrameworkTestSupport.h"
#include "screens/menu/MenuRules.h"

namespace {

using menu_rules::countTick;

// Every value a slot shows from `from` to `to`, tick by tick, and the ticks it takes.
std::vector<int> countUp(int from, int to, int step = 0) {
  std::vector<int> shown;
  int value = from;
  for (int tick = 0; tick < 1000; ++tick) {
    const auto next = countTick(value, to, step);
    step = next.step;
    if (!next.moved) break;
    value = next.shown;
    shown.push_back(value);
  }
  return shown;
}

TEST(CurrencyCountTest, CountsInTenthsOfTheDifferenceAtLeastOneAtATime) {
  struct Case {
    int from, to, step;
    std::vector<int> shown;
  };
  const std::vector<Case> cases = {
      {1000, 1100, 0, {1010, 1020, 1030, 1040, 1050, 1060, 1070, 1080, 1090, 1100}},
      {0, 5, 0, {1, 2, 3, 4, 5}},
      {5, 2, 0, {4, 3, 2}},
      {100, 0, 0, {90, 80, 70, 60, 50, 40, 30, 20, 10, 0}},
      {0, 25, 0, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 25}},
      {1000, 1100, 1000, {1100}},  // after setCurrencyUI(1000): there at once
      {7, 7, 0, {}},
      // A slot set to a value below zero must still arrive, not run away from its target.
      {-830, 170, -830, {-730, -630, -530, -430, -330, -230, -130, -30, 70, 170}},
      {170, 0, -830, {153, 136, 119, 102, 85, 68, 51, 34, 17, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(countUp(c.from, c.to, c.step), c.shown) << c.from << " -> " << c.to << " step " << c.step;
}

TEST(CurrencyCountTest, TheTickAfterArrivingClearsTheStep) {
  const auto last = countTick(1100, 1100, 10);
  EXPECT_FALSE(last.moved);
  EXPECT_EQ(last.step, 0);
  EXPECT_EQ(last.shown, 1100);
  const auto huge = countTick(-2000000000, 2000000000, 0);  // no overflow on the difference
  EXPECT_TRUE(huge.moved);
  EXPECT_EQ(huge.shown, -2000000000 + 400000000);
}

class LoadingStepTextTest : public testsupport::FrameworkTest {};

TEST_F(LoadingStepTextTest, EveryStepHasItsStatusAndDetail) {
  struct Case {
    int step;
    std::string status, detail;
  };
  const std::vector<Case> cases = {
      {0, "", ""},
      {1, "UI_START_GAME_CONNECTING", ""},
      {3, "UI_START_GAME_CONNECTING", ""},
      {4, "UI_START_GAME_CHECKING", ""},
      {5, "UI_START_GAME_PATCHING", "42% 2 of 3"},
      {6, "UI_START_GAME_LOGGING", ""},
      {7, "UI_START_GAME_RETRIEVING", ""},
      {8, "UI_START_GAME_PREPARING", "0 of 3"},
      {9, "UI_START_GAME_PREPARING", "1 of 3"},
      {10, "UI_START_GAME_PREPARING", "2 of 3"},
      {11, "UI_START_GAME_PREPARING", "3 of 3"},
      {12, "", ""},
  };
  for (const Case& c : cases) {
    const auto text = menu_rules::loadingStepText(c.step, 0.429f, 1, 3);
    EXPECT_EQ(text.statusKey, c.status) << c.step;
    EXPECT_EQ(text.detail, c.detail) << c.step;
  }
}

TEST_F(LoadingStepTextTest, ATranslatedFormatWithWrongSpecifiersNeverReachesPrintf) {
  // A downloaded translation may carry any specifiers: they are copied, never read.
  auto* texts = cLocalization::sharedLocalization();
  const std::string folder = writable.string() + "/text";
  std::filesystem::create_directories(folder);
  std::ofstream(folder + "/userInterface.strings") << "\"UI_START_GAME_OF\" = \"%s of %n %x\";\n";
  texts->setDirectoryPath(0, folder);
  texts->setLocale(0);
  EXPECT_EQ(menu_rules::loadingStepText(8, 0, 0, 0).detail, "0 of %n %x");
}

TEST(MenuLocaleTest, OnlyChineseJapaneseAndKoreanMoveTheCaptionsLess) {
  for (const char* code : {"zh_Hant", "zh_Hans", "ja", "ko"}) EXPECT_TRUE(menu_rules::isCjkLocale(code)) << code;
  for (const char* code : {"en", "de", "th", "ar", "zh", ""}) EXPECT_FALSE(menu_rules::isCjkLocale(code)) << code;
}

}  // namespace
