/*
 * Checks text splitting, number parsing, prefix, replace and sort helpers, and folder listing, by
 * comparing whole results with expected values. Where a test loops over a table of cases,
 * SCOPED_TRACE names the row that failed. Some output containers are filled before the call, which
 * fixes whether a helper replaces or extends what it is given. The folder test alone works on
 * disk, inside a temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "framework/core/FolderListing.h"
#include "framework/core/StringUtil.h"

namespace {

using Tokens = std::vector<std::string>;

// A run of delimiters counts as one, and those at either end give no token, as with strtok. An
// empty delimiter set leaves the text whole.
TEST(StringUtilTest, SplitFollowsCTokenRulesForAnyLength) {
  struct Case {
    std::string text;
    std::string delimiters;
    Tokens tokens;
  };
  const std::string longToken(3000, 'x');
  const Case cases[] = {
      {"a,,b", ",", {"a", "b"}},
      {",a,", ",", {"a"}},
      {"", ",", {}},
      {",,,", ",", {}},
      {"a b;c", " ;", {"a", "b", "c"}},
      {"no delimiter", ",", {"no delimiter"}},
      {"abc", "", {"abc"}},
      {longToken + "," + longToken, ",", {longToken, longToken}},  // far past 1023 characters
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20));
    // Both flag values must give the same tokens: empty ones are dropped even when skipEmpty is
    // false.
    for (bool skipEmpty : {true, false}) {
      EXPECT_EQ(StringUtil::SplitV(c.text, c.delimiters, skipEmpty), c.tokens);
      const auto list = StringUtil::Split(c.text, c.delimiters, skipEmpty);
      EXPECT_EQ(Tokens(list.begin(), list.end()), c.tokens);
    }
  }
}

TEST(StringUtilTest, NumberListsReadZeroForTokensThatAreNoNumbers) {
  // Starts filled, so a result of exactly three values shows that the old entries were dropped.
  std::vector<int> ints = {9, 9};
  StringUtil::ToIntVec("3;x;5", ints, ";", true);
  EXPECT_EQ(ints, (std::vector<int>{3, 0, 5}));
  // Leading blanks are skipped, text after the digits is ignored, and a number beyond int is held
  // at INT_MAX.
  StringUtil::ToIntVec(" -7, 12abc ,99999999999", ints, ",", true);
  EXPECT_EQ(ints, (std::vector<int>{-7, 12, INT_MAX}));
  std::list<int> intList = {1};
  StringUtil::ToIntList("", intList, ",", true);
  EXPECT_TRUE(intList.empty());
  std::list<float> floats;
  StringUtil::ToFloatList("1.5|abc|-2|3e2", floats, "|", true);
  EXPECT_EQ(floats, (std::list<float>{1.5f, 0.0f, -2.0f, 300.0f}));
}

TEST(StringUtilTest, PrefixSuffixReplaceAndSort) {
  EXPECT_TRUE(StringUtil::StartsWith("image/a.png", "image/"));
  EXPECT_FALSE(StringUtil::StartsWith("im", "image/"));
  EXPECT_FALSE(StringUtil::StartsWith(nullptr, "a"));
  EXPECT_TRUE(StringUtil::EndsWith("a.plist", ".plist"));
  EXPECT_FALSE(StringUtil::EndsWith("st", ".plist"));  // suffix longer than the text
  EXPECT_FALSE(StringUtil::EndsWith("a", nullptr));
  EXPECT_TRUE(StringUtil::EndsWith("a", ""));

  std::string text = "one two one";
  // Replaces the first match and leaves the later "one" alone; the result tells whether a match
  // was found.
  EXPECT_TRUE(StringUtil::Replace(text, "one", "1"));
  EXPECT_EQ(text, "1 two one");
  EXPECT_FALSE(StringUtil::Replace(text, "three", "3"));
  EXPECT_EQ(text, "1 two one");
  EXPECT_EQ(StringUtil::ReplaceCopy("a-b-c", "-", "+"), "a+b-c");

  std::vector<std::string> texts = {"b", "ab", "a", "\xc3\xa9", "B", ""};
  StringUtil::Sort(texts);
  // Signed bytes: the UTF-8 lead byte 0xc3 is negative, so it sorts first of the letters.
  EXPECT_EQ(texts, (std::vector<std::string>{"", "\xc3\xa9", "B", "a", "ab", "b"}));
}

TEST(ConvertTest, LeadingNumberOrTheDefault) {
  struct Case {
    const char* text;
    int integer;
    float number;
  };
  const Case cases[] = {
      {"12abc", 12, 12.0f}, {"abc", -1, -1.0f}, {" -3", -3, -3.0f}, {"2.5x", 2, 2.5f}, {"", -1, -1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Convert::ToInt(c.text, -1), c.integer);
    EXPECT_EQ(Convert::ToFloat(c.text, -1.0f), c.number);
  }
}

TEST(FolderListingTest, ListsEveryEntryIncludingDotsAndAppends) {
  const quellmoor::test::TempFolder temp;
  const std::filesystem::path folder = temp.path();
  std::filesystem::create_directories(folder / "sub");
  std::ofstream(folder / "a.rep") << "x";
  std::vector<std::string> names = {"kept"};
  // The result counts the whole container: "kept" plus four listed entries makes 5.
  EXPECT_EQ(listFolder(folder.string(), names), 5);
  // Directory order is not fixed, so the new names are sorted; "kept" must already stand first.
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"kept", ".", "..", "a.rep", "sub"}));
  std::list<std::string> list;
  EXPECT_EQ(listFolder((folder / "missing").string(), list), 0);
}

}  // namespace
