#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/JsonReaders.h"
#include "engine/core/Value.h"

namespace engine {
namespace {

TEST(JsonTest, TextRoundTripsThroughValuesUnchanged) {
  // Each text is already in the writer's one-line form, so it must come back byte for byte.
  const char* texts[] = {
      R"({"b":1,"a":2,"c":{"z":[1,2,{"k":null}],"y":true}})",
      R"([1,-1,9223372036854775807,-9223372036854775808,0])",
      R"([1.0,0.5,-2.25,1e+100,1.5e-07])",
      R"({"text":"quote \" backslash \\ slash / newline \n tab \t ctl \u0001"})",
      R"({"utf8":"héllo 日本語 🂡"})",
      R"({"empty":{},"list":[],"s":""})",
      R"("just a string")",
      R"(3)",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    JsonResult parsed = parseJson(text);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(toJson(parsed.value.get()), text);
  }
}

TEST(JsonTest, IntegersStayIntegersAndFractionsStayFloats) {
  JsonResult parsed = parseJson(R"({"i":3,"f":3.0,"e":3e2,"big":18446744073709551615,"neg":-7})");
  ASSERT_TRUE(parsed.dictionary());
  Dictionary* d = parsed.dictionary();
  ASSERT_TRUE(d->objectForKeyAs<Integer>("i"));
  EXPECT_EQ(d->objectForKeyAs<Integer>("i")->getValue(), 3);
  ASSERT_TRUE(d->objectForKeyAs<Double>("f"));
  ASSERT_TRUE(d->objectForKeyAs<Double>("e"));
  EXPECT_EQ(d->getDouble("e"), 300.0);
  ASSERT_TRUE(d->objectForKeyAs<Double>("big"));  // beyond int64
  EXPECT_EQ(d->objectForKeyAs<Integer>("neg")->getValue(), -7);

  auto out = makeRef<Dictionary>();
  out->setFloat("f", 0.1f);
  out->setDouble("d", 2.0);
  out->setInteger("i", 2);
  out->setDouble("nan", std::nan(""));
  EXPECT_EQ(toJson(out.get()), R"({"f":0.1,"d":2.0,"i":2,"nan":null})");
}

TEST(JsonTest, MalformedTextGivesAnErrorResult) {
  const char* texts[] = {
      "",
      "   ",
      "{",
      R"({"a":})",
      "[1,2",
      R"({"a" 1})",
      "nul",
      R"("unterminated)",
      "[1,]",
      "{} trailing",
      "\"\xff\xfe\"",
      "[1] [2]",
      R"({'single':1})",
      R"({"a":[1,{"b":[null,)",
  };
  Null::getInstance();
  const auto liveBefore = Ref::getLiveCount();
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    JsonResult parsed = parseJson(text);
    EXPECT_FALSE(parsed.ok());
    EXPECT_FALSE(parsed.error.empty());
    EXPECT_EQ(parsed.dictionary(), nullptr);
  }
  EXPECT_EQ(Ref::getLiveCount(), liveBefore);  // partial trees are freed
}

TEST(JsonTest, DeepNestingIsRefusedInsteadOfOverflowingTheStack) {
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  JsonResult parsed = parseJson(deep);
  EXPECT_FALSE(parsed.ok());
  EXPECT_NE(parsed.error.find("nesting"), std::string::npos);
  EXPECT_TRUE(parseJson(std::string(200, '[') + std::string(200, ']')).ok());
}

TEST(JsonTest, WriterEscapesInvalidUtf8AndIntegerKeysAndPrettyPrints) {
  auto d = makeRef<Dictionary>();
  d->setString("bad", std::string("a\xc3") + "\xff" + "b");  // cut sequence, stray byte
  d->setInteger(7, 1);
  auto list = makeRef<Array>();
  list->addObject(Bool::create(false));
  d->setObject(list.get(), "list");
  EXPECT_EQ(toJson(d.get()),
            "{\"bad\":\"a\xef\xbf\xbd\xef\xbf\xbd"
            "b\",\"7\":1,\"list\":[false]}");
  EXPECT_EQ(toJson(d.get(), {.indent = 2}),
            "{\n  \"bad\": \"a\xef\xbf\xbd\xef\xbf\xbd"
            "b\",\n  \"7\": 1,\n  \"list\": [\n    false\n  ]\n}");
  JsonResult back = parseJson(toJson(d.get(), {.indent = 2}));
  ASSERT_TRUE(back.ok()) << back.error;
}

TEST(JsonTest, DuplicateKeysKeepTheFirstPositionAndTheLastValue) {
  JsonResult parsed = parseJson(R"({"a":1,"b":2,"a":3})");
  ASSERT_TRUE(parsed.ok());
  EXPECT_EQ(toJson(parsed.value.get()), R"({"a":3,"b":2})");
}

// parseJson reads with the fast reader and falls back to the full one: where the fast one
// accepts, both must build the same tree; where the full one errs or is lenient, the fast
// one must refuse so that those errors and leniencies stay.
TEST(JsonTest, FastReaderAgreesWithTheFullReaderOrRefuses) {
  const char* agreeing[] = {
      R"({"a":1,"b":[true,false,null],"c":{"d":"e\u00e9\n\"","f":-0,"g":-0.0,"h":1E2}})",
      "[9223372036854775807,-9223372036854775808,9223372036854775808,18446744073709551615]",
      "[0.1,1.5e-400,123456789012345678901234567890.5]",
      // Fractions of more than 19 digits simdjson misreads.
      R"([0.572036854775803685477,-0.572036854775803685477e2,{"a":0.5720368547758036854770 }])",
      R"({"a":1,"b":2,"a":3})",
      // A key repeated in objects of up to 16 keys, and in a larger one.
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13,"n":14,"o":15,"b":16})",
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13,"n":14,"o":15,"p":16,"q":17,"p":18})",
      R"(["a\u0000b","\ud83d\ude00",""])",
      // Neighbours of one depth growing, shrinking and changing kind.
      R"([{"a":1,"b":[1,2,3]},{"a":2,"b":[4]},{"a":3,"b":[5,6,7,8],"c":{}},{},[],{"d":[[],[1]]},[1,2]])",
      "[[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18],[1],[1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17]]",
      " [ ] ",
      "{}",
  };
  for (const char* text : agreeing) {
    SCOPED_TRACE(text);
    RefPtr<Ref> fast = json_readers::readFast(text, {});
    JsonResult full = json_readers::readFull(text, {});
    ASSERT_TRUE(fast);
    ASSERT_TRUE(full.ok()) << full.error;
    EXPECT_EQ(toJson(fast.get()), toJson(full.value.get()));
  }
  // A reply too large for the thread's kept parser is read by one of its own, from a copy in
  // memory of its own: the same tree, and a broken one is still refused.
  std::string large = "[";
  for (int i = 0; large.size() < (3 << 20); ++i) {
    if (i) large += ',';
    large += stringFormat(R"({"id":%d,"name":"card \"%d\" \u00e9","stats":[%d.5,true,null]})", i, i, i);
  }
  large += "]";
  RefPtr<Ref> fastLarge = json_readers::readFast(large, {});
  JsonResult fullLarge = json_readers::readFull(large, {});
  ASSERT_TRUE(fastLarge);
  ASSERT_TRUE(fullLarge.ok()) << fullLarge.error;
  EXPECT_TRUE(valuesEqual(fastLarge.get(), fullLarge.value.get()));
  large.back() = ',';
  EXPECT_FALSE(json_readers::readFast(large, {}));

  // Keys added without a search are still found, past the size where lookups use an index.
  RefPtr<Ref> wide = json_readers::readFast(
      R"({"a":1,"b":2,"c":3,"d":4,"e":5,"f":6,"g":7,"h":8,"i":9,"j":10,"k":11,"l":12,"m":13,"n":14})", {});
  ASSERT_TRUE(wide);
  const auto* wideDictionary = dynamic_cast<const Dictionary*>(wide.get());
  for (char key = 'a'; key <= 'n'; ++key)
    EXPECT_EQ(wideDictionary->getInteger(std::string(1, key)), key - 'a' + 1) << key;

  const std::string deep = std::string(4, '[') + std::string(4, ']');
  EXPECT_TRUE(json_readers::readFast(deep, {.maxDepth = 4}));
  EXPECT_FALSE(json_readers::readFast(deep, {.maxDepth = 3}));
  EXPECT_FALSE(json_readers::readFast("[{\"a\":[]}]", {.maxDepth = 2}));

  const char* refused[] = {
      "\xef\xbb\xbf[1]",
      "18446744073709551616",
      "[1] x",
      "\"\\ud800\"",
      "1e400",
      "",
      "[1,]",
      // Broken structure and trailing text, which a reader that only walks what it is asked
      // for could let through.
      "[1]]",
      "[1][2]",
      "{\"a\":1}}",
      "[[1]",
      "{\"a\":[1}",
      "[1 2]",
      "{\"a\" 1}",
      "{\"a\":1 \"b\":2}",
      "{\"a\":1,}",
      "{\"a\":}",
      "{1:2}",
      "{\"a\"}",
      "[,1]",
      "]",
      "1 2",
      "\"a\" \"b\"",
      "null x",
      "true false",
      // Bad atoms, numbers and strings.
      "[tru]",
      "[nul]",
      "[falsey]",
      "[1x]",
      "[-]",
      "[01]",
      "[1.]",
      "[.5]",
      "[1e]",
      "[+1]",
      "[\"a\x01\"]",
      "[\"\\x\"]",
      "[\"\\u12\"]",
      "[\"a]",
      "[\"\xff\"]",
      "{\"\\ud800\":1}",
      // A lone root value, right or wrong, is the full reader's (see below).
      "false1",
      "true1",
      "null1",
      "falsex",
      "truex",
      "nully",
      "1x",
      "-2.5x",
      "1e5x",
      "\"a\"x",
      "tru",
      "-",
      "01",
  };
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(json_readers::readFast(text, {}));
  }
}

// A text that is one value, not an array or an object, is read whole: a long number keeps
// all its digits, and a value followed by more text is an error.
TEST(JsonTest, ALoneRootValueIsReadWhole) {
  const struct {
    const char* text;
    const char* written;  // null: an error
  } cases[] = {
      {"9223372036854775807", "9223372036854775807"},
      {"-9223372036854775808", "-9223372036854775808"},
      {"18446744073709551615", "18446744073709551616.0"},
      {"144410788888888888888", "144410788888888885248.0"},
      {" true\n", "true"},
      {"null", "null"},
      {"\"a\\u00e9\"", "\"a\xc3\xa9\""},
      {"false1", nullptr},
      {"1x", nullptr},
      {"\"a\" \"b\"", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const JsonResult parsed = parseJson(c.text);
    if (!c.written) {
      EXPECT_FALSE(parsed.ok());
      EXPECT_FALSE(parsed.error.empty());
      continue;
    }
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(toJson(parsed.value.get()), c.written);
  }
}

// Replies are read on network threads while the main thread holds others, and counts are not
// atomic: a null read from a reply is that reply's own, never the process-wide instance.
TEST(JsonTest, EachReaderGivesAReplyNullsOfItsOwn) {
  RefPtr<Ref> fast = json_readers::readFast("[null]", {});
  JsonResult full = json_readers::readFull("[null]", {});
  ASSERT_TRUE(fast);
  ASSERT_TRUE(full.ok()) << full.error;
  for (Ref* tree : {fast.get(), full.value.get()}) {
    auto* array = dynamic_cast<Array*>(tree);
    ASSERT_NE(array, nullptr);
    Ref* null = array->objectAtIndex(0);
    EXPECT_NE(dynamic_cast<Null*>(null), nullptr);
    EXPECT_NE(null, Null::getInstance());
    EXPECT_EQ(null->getReferenceCount(), 1u);
  }
}

// Large replies share one kept parser: replies of different sizes read at once on two
// threads, again and again, each give their own tree, whichever thread has the kept parser.
TEST(JsonTest, LargeRepliesReadAtOnceOnTwoThreadsGiveTheirOwnTrees) {
  auto reply = [](std::size_t bytes, const char* tag) {
    std::string text = "[";
    for (int i = 0; text.size() < bytes; ++i) {
      if (i) text += ',';
      text += stringFormat(R"({"id":%d,"name":"%s \"%d\"","stats":[%d.5,true,null]})", i, tag, i, i);
    }
    return text + "]";
  };
  const std::string texts[] = {reply(3 << 20, "left"), reply(5 << 19, "right")};
  JsonResult expected[] = {json_readers::readFull(texts[0], {}), json_readers::readFull(texts[1], {})};
  ASSERT_TRUE(expected[0].ok() && expected[1].ok());
  std::atomic<int> wrong{0};
  auto readAll = [&](int first) {
    for (int round = 0; round < 4; ++round) {
      const int which = (first + round) % 2;
      RefPtr<Ref> read = json_readers::readFast(texts[which], {});
      if (!read || !valuesEqual(read.get(), expected[which].value.get())) ++wrong;
    }
  };
  std::thread other(readAll, 1);
  readAll(0);
  other.join();
  EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace engine
