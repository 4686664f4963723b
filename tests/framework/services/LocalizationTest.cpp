/*
 * Checks text lookup from the parsing of one line up to the choice of locale. The fixture
 * registers directories and bundles first; a test then sets the locale and reads texts by bundle
 * and key. A text missing in the chosen locale is taken from English, and one found nowhere comes
 * back as its key.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "framework/core/cLocalization.h"

namespace {

const std::string kData = QUELLMOOR_TEST_DATA_DIR;

class LocalizationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    localization = cLocalization::create();
    localization->setDirectoryPath2(0, kData + "/text/en");
    localization->setDirectoryPath2(7, kData + "/text/ja");
    localization->addTextBundle("userInterface");
    localization->addTextBundle("heroName");  // has no file: reads as empty
  }
  std::unique_ptr<cLocalization> localization;
};

TEST(StringsLine, ReadsKeyAndTextInEveryWrittenForm) {
  struct Case {
    const char* line;
    bool entry;
    const char* key;
    const char* value;
  };
  // An equals sign inside the quotes belongs to the text. Backslash and n become a line break,
  // while backslash and t stay as two characters. Anything after the semicolon makes the line no
  // entry.
  const Case cases[] = {
      {"\"UI_OK\" = \"OK\";", true, "UI_OK", "OK"},
      {"\"UI_OK\"=\"OK\";", true, "UI_OK", "OK"},
      {"\"A\" = \"x = y\";", true, "A", "x = y"},
      {"\"NL\" = \"a\\nb\";", true, "NL", "a\nb"},
      {"\"T\" = \"tab\\t stays\";", true, "T", "tab\\t stays"},
      {"\"C\" = \"v\"; /* note */", false, "", ""},
      {"no equals", false, "", ""},
  };
  for (const auto& c : cases) {
    std::string key, value;
    EXPECT_EQ(cTextBundle::parseLine(c.line, key, value), c.entry) << c.line;
    // Key and value are compared only for lines that were accepted.
    if (!c.entry) continue;
    EXPECT_EQ(key, c.key) << c.line;
    EXPECT_EQ(value, c.value) << c.line;
  }
}

TEST_F(LocalizationTest, EnglishFileWithCommentsAndRepeatedKeys) {
  localization->setLocale(0);
  EXPECT_EQ(localization->getText("userInterface", "OK"), "Okay");  // later line wins
  EXPECT_EQ(localization->getText("userInterface", "YES"), "Yes");
  EXPECT_EQ(localization->getText("userInterface", "TWO_LINES"), "first\nsecond");
  EXPECT_EQ(localization->getText("userInterface", "GENERATED"), "from the generator");
  // getText would answer the key for a missing text, so absence is asked for with hasText.
  EXPECT_FALSE(localization->hasText("userInterface", "COMMENTED"));
  // A comment marker skips its own line only, closed or not.
  EXPECT_EQ(localization->getText("userInterface", "AFTER_OPEN_COMMENT"), "still read");
}

TEST_F(LocalizationTest, LocaleFallsBackToEnglishAndDownloadsWin) {
  // This directory takes precedence over the one given to setDirectoryPath2 for the same locale,
  // as CHANGED_LATER shows below.
  localization->setDirectoryPath(0, kData + "/downloaded/en");
  localization->setLocale(7);
  EXPECT_EQ(localization->getLocale(), 7);
  EXPECT_EQ(localization->getText("userInterface", "OK"), "OK-ja");
  EXPECT_EQ(localization->getText("userInterface", "ONLY_ENGLISH"), "English only");
  EXPECT_EQ(localization->getText("userInterface", "CHANGED_LATER"), "downloaded English");
  // CRLF line ends leave no carriage return in the texts.
  EXPECT_EQ(localization->getText("userInterface", "CRLF"), "ends with CR");
  // Back to English: the Japanese texts are gone again.
  localization->setLocale(0);
  EXPECT_EQ(localization->getText("userInterface", "OK"), "Okay");
}

TEST_F(LocalizationTest, MissingTextAnswersTheKeyAndLogsOnce) {
  std::vector<std::string> lines;
  // The sink collects messages of every level, so any unrelated log line would also upset the
  // count below.
  engine::setLogSink(
      [&](engine::LogLevel, std::string_view, std::string_view message) { lines.emplace_back(message); });
  localization->setLocale(0);
  EXPECT_EQ(localization->getText("userInterface", "NO_SUCH_KEY"), "NO_SUCH_KEY");
  EXPECT_EQ(localization->getText("userInterface", "NO_SUCH_KEY"), "NO_SUCH_KEY");
  EXPECT_EQ(localization->getText("noSuchBundle", "OK"), "OK");
  EXPECT_EQ(localization->getText("heroName", "H1"), "H1");
  // The sink refers to the local vector, so it must be removed before the test returns.
  engine::setLogSink({});
  // Four lookups miss, but NO_SUCH_KEY is asked for twice in the same bundle and logged once,
  // which leaves three lines.
  EXPECT_EQ(lines.size(), 3u);
  // A failed lookup does not create the bundle.
  EXPECT_EQ(localization->findTextBundle("noSuchBundle"), nullptr);
}

TEST(LocaleTable, CodesNamesAndDeviceLocales) {
  EXPECT_STREQ(cLocalization::getLocaleCodeWithLocaleId(0), "en");
  EXPECT_STREQ(cLocalization::getLocaleCodeWithLocaleId(14), "ar");
  // Valid ids run from 0 to 14; either side of that the answer is null.
  EXPECT_EQ(cLocalization::getLocaleCodeWithLocaleId(15), nullptr);
  EXPECT_EQ(cLocalization::getLocaleCodeWithLocaleId(-1), nullptr);
  EXPECT_STREQ(cLocalization::getLocaleStrWithLocaleId(12), "P\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9");
  EXPECT_EQ(cLocalization::getLocaleIdWithLocaleCode("zh_Hans"), 2);
  // Codes must match in full, so a bare "zh" falls back to 0. The device lookup below uses the
  // region instead: CN gives 2 and TW gives 1. Unknown or empty languages give 0.
  EXPECT_EQ(cLocalization::getLocaleIdWithLocaleCode("zh"), 0);
  EXPECT_EQ(cLocalization::localeIdForDevice("zh", "CN"), 2);
  EXPECT_EQ(cLocalization::localeIdForDevice("zh", "TW"), 1);
  EXPECT_EQ(cLocalization::localeIdForDevice("ko", ""), 8);
  EXPECT_EQ(cLocalization::localeIdForDevice("", ""), 0);
  EXPECT_EQ(cLocalization::localeIdForDevice("xx", "YY"), 0);
  cLocalization::setDeviceLanguage("ja", "JP");
  // A new object starts in the device's locale, without a call to setLocale.
  EXPECT_EQ(cLocalization::create()->getLocale(), 7);
  // The device language is static, so it is cleared to keep Japanese from becoming the starting
  // locale of later tests.
  cLocalization::setDeviceLanguage("", "");
}

}  // namespace
