/*
 * Checks the value codec from both sides: values that are encoded and decoded must come back equal
 * and of the same type, and malformed bytes must give no value but a reason. The last test covers
 * Hashtable::merge, where a null value removes a key.
 */
#include <gtest/gtest.h>

#include "services/realtime/ValueCodec.h"

namespace realtime {
namespace {

// Bytes of a literal, embedded zeros included.
template <std::size_t N>
std::string raw(const char (&bytes)[N]) {
  // N counts the literal's closing zero, so a two-byte literal has N = 3 and gives 2 bytes.
  // Building from the pointer alone would stop at the first embedded zero.
  return std::string(bytes, N - 1);
}

TEST(ValueCodec, EveryCarriedTypeComesBackWithItsType) {
  // The integer keys 0 and 2 leave a gap, so the table cannot pass for a plain list.
  const Hashtable list{{int32_t(0), Value(int32_t(7))}, {int32_t(2), Value(int32_t(9))}};
  const std::vector<Value> values = {
      Value(),
      Value(true),
      Value(uint8_t(200)),
      Value(int32_t(-5)),
      Value(int32_t(2147483647)),
      Value("turn \xe2\x86\x92 text"),
      Value(Hashtable{{"drawnCardIds", Value(list)}, {"isPenelty", Value(false)}, {"waiting", Value(uint8_t(1))}}),
  };
  for (const Value& value : values) {
    const auto back = decodeValue(encodeValue(value));
    ASSERT_TRUE(back.has_value()) << value.toString();
    EXPECT_EQ(*back, value) << value.toString();
    EXPECT_EQ(back->type(), value.type());
  }
  // A byte and an int of the same number are different values on the wire too.
  EXPECT_NE(encodeValue(Value(uint8_t(1))), encodeValue(Value(int32_t(1))));
}

TEST(ValueCodec, MalformedBytesAreRefusedWithAReason) {
  std::string deep;
  for (int i = 0; i < 40; ++i) deep += "\x81\xa1k";  // 40 nested one-entry tables
  deep += "\xc0";
  const std::vector<std::pair<std::string, std::string>> cases = {
      {raw(""), "empty"},
      {raw("\x92\x01"), "truncated array"},
      {raw("\xd4\x05\x01"), "unknown extension"},
      {raw("\xcf\x00\x00\x00\x01\x00\x00\x00\x00"), "integer beyond 32 bits"},
      {raw("\x01\x02"), "trailing bytes"},
      {raw("\xcb\x3f\xf0\x00\x00\x00\x00\x00\x00"), "a float"},
      {raw("\x81\xc3\x01"), "a bool key"},
      {deep, "too deep"},
  };
  for (const auto& [bytes, what] : cases) {
    // A fresh string for each case, so a reason left by an earlier one cannot satisfy the check
    // below.
    std::string error;
    EXPECT_FALSE(decodeValue(bytes, &error).has_value()) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

TEST(Hashtable, MergeReplacesAddsAndRemovesByNull) {
  Hashtable table{{"Ready_P1", Value(false)}, {"Action_P1", Value(int32_t(50))}};
  // One merge covers three cases: Ready_P1 is replaced, Action_P1 goes because its new value is
  // null, and the integer key 3 is added.
  table.merge(Hashtable{{"Ready_P1", Value(true)}, {"Action_P1", Value()}, {int32_t(3), Value("x")}});
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(table, (Hashtable{{"Ready_P1", Value(true)}, {int32_t(3), Value("x")}}));
}

}  // namespace
}  // namespace realtime
