#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Numbers.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Value.h"

namespace engine {
namespace {

TEST(DictionaryTest, KeepsInsertionOrderAndReplacesInPlace) {
  auto dictionary = makeRef<Dictionary>();
  dictionary->setInteger("zeta", 1);
  dictionary->setInteger(42, 2);
  dictionary->setInteger("alpha", 3);
  dictionary->setInteger("zeta", 4);  // replaced where it was
  dictionary->setString("42", "text key, not the integer key");
  std::vector<std::string> keys;
  for (const auto& entry : *dictionary) keys.push_back(entry.key.toString());
  EXPECT_EQ(keys, (std::vector<std::string>{"zeta", "42", "alpha", "42"}));
  EXPECT_EQ(dictionary->getInteger("zeta"), 4);
  EXPECT_EQ(dictionary->getInteger(42), 2);
  EXPECT_EQ(dictionary->getString("42"), "text key, not the integer key");

  dictionary->removeObjectForKey(42);
  EXPECT_FALSE(dictionary->containsKey(42));
  EXPECT_EQ(dictionary->getInteger("alpha"), 3);  // index still right after removal
  dictionary->setInteger(42, 5);
  EXPECT_EQ(dictionary->allKeys().back().integer(), 42);
}

TEST(DictionaryTest, RefusesNullAndReturnsFallbacksForMissingOrWrongKinds) {
  auto dictionary = makeRef<Dictionary>();
  dictionary->setObject(nullptr, "nothing");
  EXPECT_EQ(dictionary->count(), 0u);
  dictionary->setString("name", "abc");
  dictionary->setDouble("ratio", 2.75);
  dictionary->setBool("on", true);
  struct Case {
    const char* key;
    int64_t integer;
    double number;
    std::string text;
  };
  const Case cases[] = {
      {"missing", -1, -1.0, "fallback"},
      {"name", -1, -1.0, "abc"},  // a text without a number is not a number
      {"ratio", 2, 2.75, "2.75"},
      {"on", 1, 1.0, "true"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(dictionary->getInteger(c.key, -1), c.integer);
    EXPECT_EQ(dictionary->getDouble(c.key, -1.0), c.number);
    EXPECT_EQ(dictionary->getString(c.key, "fallback"), c.text);
  }
  EXPECT_EQ(dictionary->getDictionary("name"), nullptr);
}

TEST(ArrayTest, RefusesNullAndHandlesIndexesOutOfRange) {
  auto array = makeRef<Array>();
  array->addObject(nullptr);
  EXPECT_TRUE(array->empty());
  array->addObject(Null::getInstance());
  array->insertObject(String::create("first"), 0);
  array->insertObject(String::create("last"), 99);
  ASSERT_EQ(array->count(), 3u);
  EXPECT_EQ(array->objectAtIndexAs<String>(0)->getString(), "first");
  EXPECT_EQ(array->objectAtIndex(1), Null::getInstance());
  EXPECT_EQ(array->objectAtIndex(3), nullptr);
  EXPECT_EQ(array->objectAtIndexAs<Integer>(0), nullptr);
  array->removeObjectAtIndex(17);
  EXPECT_EQ(array->count(), 3u);
  EXPECT_EQ(array->indexOfObject(Null::getInstance()), 1u);
}

TEST(ValueTest, StringReadsItsLeadingNumberLikeTheCConversions) {
  struct Case {
    const char* text;
    int integer;
    double number;
    bool boolean;
  };
  const Case cases[] = {
      {"", 0, 0.0, false},   {"12abc", 12, 12.0, true}, {"-3.5", -3, -3.5, true}, {"true", 0, 0.0, true},
      {"NO", 0, 0.0, false}, {"0", 0, 0.0, false},      {"  7", 7, 7.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    auto text = makeRef<String>(c.text);
    EXPECT_EQ(text->intValue(), c.integer);
    EXPECT_DOUBLE_EQ(text->doubleValue(), c.number);
    EXPECT_EQ(text->boolValue(), c.boolean);
  }
  EXPECT_EQ(String::createWithFormat("%s=%d", "%n%s", 5)->getString(), "%n%s=5");
}

}  // namespace
}  // namespace engine

TEST(ValueTest, NumbersBeyondInt64SaturateInsteadOfBeingUndefined) {
  struct Case {
    double value;
    int64_t expected;
  };
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  const Case cases[] = {
      {9.3e18, kMax},
      {9223372036854775808.0, kMax},                 // 2^63: the first double past the range
      {9223372036854774784.0, 9223372036854774784},  // the last one inside it
      {-9223372036854775808.0, kMin},
      {-9.3e18, kMin},
      {1e300, kMax},
      {-2.9, -2},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(engine::saturatingInt64(c.value), c.expected) << c.value;
    EXPECT_EQ(engine::toInt64(engine::makeRef<engine::Double>(c.value).get()), c.expected) << c.value;
  }
  EXPECT_EQ(engine::toInt64(engine::makeRef<engine::Double>(std::nan("")).get(), 5), 5);
  EXPECT_EQ(engine::toInt64(engine::makeRef<engine::Float>(1e30f).get()), kMax);
  EXPECT_EQ(engine::saturatingInt(3e9), std::numeric_limits<int>::max());
  EXPECT_EQ(engine::saturatingInt(-3e9), std::numeric_limits<int>::min());
}
