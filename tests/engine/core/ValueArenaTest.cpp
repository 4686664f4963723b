#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "engine/core/Array.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Dictionary.h"
#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Value.h"
#include "engine/core/ValueArena.h"

namespace engine {
namespace {

// A reply large enough to fill many arena chunks; `tag` changes every text in it.
std::string cardList(int count, const char* tag) {
  std::string text = "[";
  for (int i = 0; i < count; ++i) {
    if (i) text += ',';
    text += stringFormat(R"({"id":%d,"name":"%s card number %d","tags":["%s",%d]})", i, tag, i, tag, i);
  }
  return text + "]";
}

// A value kept from a parsed reply keeps its own memory and no more: the rest of the reply
// is freed, a reply read afterwards (which reuses the freed memory) leaves the kept value
// intact, it can still be changed, and once it is dropped nothing of either reply is left.
// A small reply fills small chunks, a large one the chunks of a huge page.
TEST(ValueArenaTest, AValueKeptFromAReplyOutlivesTheRestOfIt) {
  Null::getInstance();
  for (const int cards : {3000, 40000}) {
    SCOPED_TRACE(cards);
    AutoreleasePool::getInstance()->clear();  // what earlier tests left there is not counted
    const std::size_t liveBefore = Ref::getLiveCount();
    const std::size_t chunksBefore = ValueArena::getLiveChunkCount();
    const int keptCard = cards / 2;

    RefPtr<Dictionary> kept;
    {
      JsonResult first = parseJson(cardList(cards, "first"));
      ASSERT_TRUE(first.ok()) << first.error;
      EXPECT_GT(ValueArena::getLiveChunkCount(), chunksBefore + 3);
      kept = first.array()->objectAtIndexAs<Dictionary>(static_cast<std::size_t>(keptCard));
    }
    EXPECT_LE(ValueArena::getLiveChunkCount(), chunksBefore + 2);  // the kept card's chunk, its lists'
    {
      JsonResult second = parseJson(cardList(cards, "second"));
      ASSERT_TRUE(second.ok()) << second.error;
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(toJson(kept.get()), stringFormat(R"({"id":%d,"name":"first card number %d","tags":["first",%d]})",
                                               keptCard, keptCard, keptCard));

    // Growing and shrinking moves the kept containers' storage out of the arena.
    for (int i = 0; i < 40; ++i) kept->setInteger(stringFormat("extra%d", i), i);
    kept->removeObjectForKey("name");
    kept->getArray("tags")->addObject(String::create("third"));
    kept->getArray("tags")->removeObjectAtIndex(0);
    EXPECT_EQ(kept->getInteger("extra39"), 39);
    EXPECT_EQ(toJson(kept->getArray("tags")), stringFormat(R"([%d,"third"])", keptCard));

    kept = nullptr;
    AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(Ref::getLiveCount(), liveBefore);
    EXPECT_EQ(ValueArena::getLiveChunkCount(), chunksBefore);
  }
}

// Values made in an arena may be dropped in any order, before or after the arena is gone,
// including during the read (a repeated key replaces its first value).
TEST(ValueArenaTest, ChunksAreFreedWithTheirLastValueWhateverTheOrder) {
  const std::size_t chunksBefore = ValueArena::getLiveChunkCount();
  std::vector<RefPtr<Ref>> values;
  {
    ValueArena arena;
    ValueArena::Scope scope(arena);
    for (int i = 0; i < 5000; ++i) {
      if (i % 3 == 0) {
        auto list = arena.make<Array>();
        list->reserve(4);
        list->addObject(arena.make<Integer>(i).get());
        values.push_back(list);
      } else {
        values.push_back(arena.make<String>(std::string(static_cast<std::size_t>(i % 40), 'x')));
      }
      if (i % 7 == 0)
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(i / 2) % values.size()));
    }
    EXPECT_GT(ValueArena::getLiveChunkCount(), chunksBefore);
  }
  for (std::size_t i = 0; i < values.size(); i += 2) values[i] = nullptr;  // every other one first
  EXPECT_GT(ValueArena::getLiveChunkCount(), chunksBefore);
  values.clear();
  EXPECT_EQ(ValueArena::getLiveChunkCount(), chunksBefore);

  JsonResult repeated = parseJson(R"({"a":[1,2],"b":"two","a":{"c":3}})");
  ASSERT_TRUE(repeated.ok());
  EXPECT_EQ(toJson(repeated.value.get()), R"({"a":{"c":3},"b":"two"})");
  repeated.value = nullptr;
  EXPECT_EQ(ValueArena::getLiveChunkCount(), chunksBefore);
}

// Parsing is allowed on worker threads: the objects a worker made and the main thread frees
// are counted once, also after the worker has ended.
TEST(ValueArenaTest, AReplyParsedOnAWorkerIsCountedAndFreedOnTheMainThread) {
  Null::getInstance();
  const std::size_t liveBefore = Ref::getLiveCount();
  const std::size_t chunksBefore = ValueArena::getLiveChunkCount();
  JsonResult parsed;
  std::thread worker([&parsed] { parsed = parseJson(cardList(500, "worker")); });
  worker.join();
  ASSERT_TRUE(parsed.ok()) << parsed.error;
  EXPECT_EQ(Ref::getLiveCount(), liveBefore + 1 + 500 * 6);  // the list, and per card 6 values
  EXPECT_EQ(parsed.array()->objectAtIndexAs<Dictionary>(499)->getString("name"), "worker card number 499");
  parsed.value = nullptr;
  EXPECT_EQ(Ref::getLiveCount(), liveBefore);
  EXPECT_EQ(ValueArena::getLiveChunkCount(), chunksBefore);
}

// The chunks of a large reply wait for the next large one (fresh memory is zeroed by the
// kernel first), a bounded amount, and a small reply gives all but the last few back.
TEST(ValueArenaTest, ChunksOfLargeRepliesWaitUntilASmallReplyComes) {
  constexpr std::size_t kMB = 1 << 20;
  parseJson("[]");  // what earlier tests left waiting is given back
  EXPECT_LE(ValueArena::getCachedBytes(), 12 * kMB);
  parseJson(cardList(60000, "large"));  // about 26 MB of values
  const std::size_t afterLarge = ValueArena::getCachedBytes();
  EXPECT_LE(afterLarge, 132 * kMB);
  if (afterLarge > 0) {  // none are kept in sanitised builds
    EXPECT_GT(afterLarge, 20 * kMB);
  }
  JsonResult small = parseJson(cardList(10, "small"));
  ASSERT_TRUE(small.ok()) << small.error;
  EXPECT_LE(ValueArena::getCachedBytes(), 12 * kMB);  // 8 MB of large chunks, 4 MB of small ones
}

}  // namespace
}  // namespace engine
