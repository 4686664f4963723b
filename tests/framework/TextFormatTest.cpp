/*
 * Runs a table of format strings through formatText and compares each result, covering numbered
 * arguments, zero padding, and an argument that is not there, which gives empty text.
 */
#include <gtest/gtest.h>

#include "framework/TextFormat.h"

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
    // This row is checked by length alone: the width is cut to 1000, so the single "x" comes out
    // as 1000 characters.
    if (std::string(c.format) == "%99999999s") {
      EXPECT_EQ(out.size(), 1000u);
      continue;
    }
    EXPECT_EQ(out, c.expected) << c.format;
  }
}

}  // namespace
