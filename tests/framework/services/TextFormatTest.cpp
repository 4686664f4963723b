/*
 * Checks that translated format strings treat their arguments purely as text. A table first feeds
 * formatText directly, then a fake recording backend catches the title that RecordingUtils builds
 * from the localized format and two player names. The backend is global to RecordingUtils, so the
 * second test installs it before setTitle and takes it out afterwards.
 */
#include <gtest/gtest.h>

#include "framework/services/TextFormat.h"

namespace {

TEST(TextFormat, TakesOnlyTextAndIntegerConversions) {
  struct Case {
    const char* format;
    std::vector<std::string> arguments;
    const char* expected;
  };
  const Case cases[] = {
      {"Player: %s", {"Mira"}, "Player: Mira"},
      {"%s vs %@", {"A", "B"}, "A vs B"},
      {"%2$s before %1$s", {"one", "two"}, "two before one"},
      {"frame_%02d.png", {"7"}, "frame_07.png"},
      {"%d%%", {"50"}, "50%"},
      // Conversions that would read memory or write it are copied as text.
      {"%n%x%p%f", {"ignored"}, "%n%x%p%f"},
      {"%s and %s", {"only one"}, "only one and "},
      {"trailing %", {}, "trailing %"},
      {"%99999999s", {"x"}, ""},  // width capped, still no overflow
  };
  for (const auto& c : cases) {
    const std::string out = formatText(c.format, c.arguments);
    // The expected column is unused for this row. The one-character argument is padded up to the
    // width cap, so the length of 1000 is compared instead.
    if (std::string(c.format) == "%99999999s") {
      EXPECT_EQ(out.size(), 1000u);
      continue;
    }
    EXPECT_EQ(out, c.expected) << c.format;
  }
}

}  // namespace

#include <memory>

#include "framework/core/cLocalization.h"
#include "framework/services/RecordingUtils.h"

namespace {

struct TitleRecorder : RecordingUtils::Backend {
  explicit TitleRecorder(std::string& title) : title(title) {}
  void init() override {}
  void startRecording() override {}
  void pauseRecording() override {}
  void resumeRecording() override {}
  void setTitle(const std::string& text) override { title = text; }
  std::string& title;
};

TEST(RecordingTitle, TheLocalizedFormatTakesTheNamesAsText) {
  std::string title;
  RecordingUtils::setBackend(std::make_unique<TitleRecorder>(title));
  auto* texts = cLocalization::sharedLocalization();
  texts->setDirectoryPath2(0, std::string(QUELLMOOR_RESOURCES_DIR) + "/iPhone/en/text");
  texts->addTextBundle("userInterface");
  texts->setLocale(0);
  RecordingUtils::setTitle("Mira%n", "Oskar");
  // The recorder holds a reference to the local title, so it is uninstalled before that string
  // goes out of scope.
  RecordingUtils::setBackend(nullptr);
  // "%s: %s vs %s" with the game title, then " YYYYMMDD-HH:MM".
  EXPECT_EQ(title.rfind("Quellmoor: Mira%n vs Oskar ", 0), 0u) << title;
  // The date part has a fixed length: 8 digits, a dash and 5 characters of time make 14.
  EXPECT_EQ(title.size(), std::string("Quellmoor: Mira%n vs Oskar ").size() + 14);
}

}  // namespace
