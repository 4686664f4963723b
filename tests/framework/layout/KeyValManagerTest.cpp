/*
 * Checks how stored text is read as a number or boolean, and which values survive a clear. Each
 * reader takes a default that it returns when the text does not fit.
 */
#include <gtest/gtest.h>

#include "framework/layout/KeyValManager.h"

namespace {

TEST(KeyValPair, ReadsNumbersAndBooleansWithDefaults) {
  struct Case {
    const char* value;
    int asInt;
    float asFloat;
    bool asBool;
  };
  const Case cases[] = {
      {"40", 40, 40.0f, true},
      {"2.5", 2, 2.5f, true},
      {"TRUE", 9, 9.0f, true},
      {"true", 9, 9.0f, true},
      {"0", 0, 0.0f, false},
      {"yes", 9, 9.0f, false},
      {"false", 9, 9.0f, false},
      {"x12", 9, 9.0f, false},
      // Beyond int: held to its range.
      {"99999999999", 2147483647, 99999999999.0f, true},
      {"-99999999999", -2147483647 - 1, -99999999999.0f, true},
  };
  for (const auto& c : cases) {
    const KeyValPair pair("k", c.value, false);
    // No row holds the number 9, so a 9 here means that the default was used.
    EXPECT_EQ(pair.intValue(9), c.asInt) << c.value;
    EXPECT_FLOAT_EQ(pair.floatValue(9.0f), c.asFloat) << c.value;
    // A number is true unless it is zero, so "2.5" is true, while "yes" falls to the false
    // default.
    EXPECT_EQ(pair.boolValue(false), c.asBool) << c.value;
  }
}

TEST(KeyValManager, ClearKeepsOnlyPermanentValues) {
  KeyValManager values;
  values.set("system.screen-width", "1334.000000", true);
  values.set("common.sfx", "0", false);
  values.set("common.sfx", "1", false);  // updates in place
  EXPECT_EQ(values.count(), 2u);
  EXPECT_EQ(values.get("common.sfx")->getVal(), "1");
  values.clear();
  EXPECT_EQ(values.get("common.sfx"), nullptr);
  ASSERT_NE(values.get("system.screen-width"), nullptr);
  // The permanent flag protects a value from clear, not from being removed by name.
  values.remove("system.screen-width");
  EXPECT_EQ(values.count(), 0u);
}

}  // namespace
