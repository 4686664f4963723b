#include <simdjson.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/HugePages.h"
#include "engine/core/JsonReaders.h"
#include "engine/core/Value.h"
#include "engine/core/ValueArena.h"

namespace engine::json_readers {
namespace {

namespace ondemand = simdjson::ondemand;
using ondemand::json_type;

// Each thread keeps its parser and a padded copy of the text for replies up to this size
// (the copy, four bytes of index and under two of string room per byte of text: about 14 MB
// at most, only the part a reply used being touched); larger replies use the shared one below.
constexpr std::size_t kKeptParserBytes = 2 << 20;

// Larger replies share one parser, kept for the next large reply when it read at most this
// much: a fresh one for each would map and fault in its index and string room (tens of
// megabytes in 4 KB pages) every time. What it holds is what its largest reply touched: the
// copy, and about two bytes of index and string room per byte of text for a list of records.
// It is let go, with the value chunks kept warm for large replies, when a small reply comes.
constexpr std::size_t kKeptLargeParserBytes = 24 << 20;

// The values of a reply take about this many bytes per byte of its text (a card list: a
// String is 48 bytes, a dictionary entry 48).
constexpr std::size_t kValueBytesPerTextByte = 5;

// Objects up to this many keys are checked for a repeated key here; larger ones go through
// the dictionary's indexed replace.
constexpr std::size_t kCheckedKeys = 16;

// A container gets room for as many children as the last one of its kind at its depth had
// (records in a list have the same shape), up to this many, before its children are read:
// its storage then sits between it and them, and dropping the tree walks memory forwards
// instead of jumping to storage made after the children. Only for the first levels.
constexpr uint32_t kGuessedChildren = 16;
constexpr unsigned kGuessedDepths = 16;

bool keysDistinctByText(const std::string_view* keys, std::size_t count) {
  for (std::size_t i = 1; i < count; ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (keys[i] == keys[j]) return false;
    }
  }
  return true;
}

// Keys that differ in length, first or last byte are told apart without comparing their
// texts: only when two of them share a mark made of those is every pair compared.
bool keysDistinct(const std::string_view* keys, std::size_t count) {
  uint64_t marks = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string_view key = keys[i];
    const std::size_t mark =
        key.empty()
            ? 0
            : (key.size() * 7 + static_cast<unsigned char>(key.front()) * 3 + static_cast<unsigned char>(key.back())) &
                  63;
    const uint64_t bit = uint64_t{1} << mark;
    if (marks & bit) return keysDistinctByText(keys, count);
    marks |= bit;
  }
  return true;
}

// simdjson 3.0.1 misreads some numbers of more than 19 digits before their exponent (it reads
// 0.572036854775803685477 as 0.000187...): such a number, once simdjson has found it well
// formed, is read again from its text. False when that fails.
bool readLongFraction(std::string_view token, double& value) {
  if (token.size() <= 19) return true;  // the common case: too short for 20 digits
  std::size_t digits = 0;
  for (const char c : token) {
    if (c == 'e' || c == 'E') break;
    digits += c >= '0' && c <= '9';
  }
  if (digits <= 19) return true;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  return error == std::errc() || error == std::errc::result_out_of_range;
}

// The text followed by the zeroed bytes simdjson may read past its end. The copy of a small
// reply grows on the heap; a large reply's is mapped in huge pages.
class PaddedText {
 public:
  explicit PaddedText(bool huge = false) : _huge(huge) {}
  ~PaddedText() { release(); }
  PaddedText(const PaddedText&) = delete;
  PaddedText& operator=(const PaddedText&) = delete;

  std::size_t capacity() const { return _capacity; }
  // Null when there is no memory for the copy.
  const char* hold(std::string_view text) {
    const std::size_t needed = text.size() + simdjson::SIMDJSON_PADDING;
    if (needed > _capacity) {
      release();
      _mapped = _huge ? static_cast<char*>(mapHugePages(needed)) : nullptr;
      _bytes = _mapped ? _mapped : new (std::nothrow) char[needed];
      _capacity = _bytes ? needed : 0;
      if (!_bytes) return nullptr;
    }
    std::memcpy(_bytes, text.data(), text.size());
    std::memset(_bytes + text.size(), 0, simdjson::SIMDJSON_PADDING);
    return _bytes;
  }

 private:
  void release() {
    if (_mapped) {
      unmapHugePages(_mapped, _capacity);
    } else {
      delete[] _bytes;
    }
    _bytes = _mapped = nullptr;
    _capacity = 0;
  }

  bool _huge;
  char* _bytes = nullptr;
  char* _mapped = nullptr;
  std::size_t _capacity = 0;
};

// Walks simdjson's on-demand view of the text once, straight into values; no document is
// built in between. A container's children wait on scratch stacks shared by all levels until
// it closes, so that it is allocated once at its final size. Null on anything simdjson
// refuses, or past the depth limit.
class TreeBuilder {
 public:
  TreeBuilder(ValueArena& arena, unsigned maxDepth) : _arena(arena), _maxDepth(maxDepth) {}

  // A text whose root is not an array or an object is left to the full reader: simdjson
  // reads a lone root value from a short copy of it, which cuts long numbers short and lets
  // a "false" followed by more text through. Such texts are small.
  RefPtr<Ref> read(ondemand::document& document) {
    json_type type;
    if (document.type().get(type) != simdjson::SUCCESS) return nullptr;
    if (type != json_type::array && type != json_type::object) return nullptr;
    ondemand::value value;
    if (document.get_value().get(value) != simdjson::SUCCESS) return nullptr;
    RefPtr<Ref> root = readContainer(value, type, 0);
    // Whatever follows the root's closing bracket is refused.
    const char* after = nullptr;
    if (root && document.current_location().get(after) != simdjson::OUT_OF_BOUNDS) return nullptr;
    return root;
  }

 private:
  RefPtr<Ref> readValue(ondemand::value& value, unsigned depth) {
    json_type type;
    if (value.type().get(type) != simdjson::SUCCESS) return nullptr;
    if (type == json_type::array || type == json_type::object) return readContainer(value, type, depth);
    return readScalar(value, type);
  }

  RefPtr<Ref> readContainer(ondemand::value& value, json_type type, unsigned depth) {
    if (depth >= _maxDepth) return nullptr;
    return type == json_type::array ? readArray(value, depth) : readObject(value, depth);
  }

  RefPtr<Ref> readArray(ondemand::value& value, unsigned depth) {
    ondemand::array items;
    if (value.get_array().get(items) != simdjson::SUCCESS) return nullptr;
    // Made ahead of its children, so that dropping the tree walks its memory forwards.
    auto array = _arena.make<Array>();
    const uint32_t guess = guessedChildren(depth, json_type::array);
    if (guess) array->reserve(guess);
    const std::size_t first = _items.size();
    for (auto item : items) {
      // Used in place: moving the value out of its result costs a stalled copy per item.
      if (item.error() != simdjson::SUCCESS) return nullptr;
      RefPtr<Ref> converted = readValue(item.value_unsafe(), depth + 1);
      if (!converted) return nullptr;
      _items.push_back(std::move(converted));
    }
    if (_items.size() - first > guess) array->reserve(_items.size() - first);
    rememberChildren(depth, json_type::array, _items.size() - first);
    for (std::size_t i = first; i < _items.size(); ++i) array->addObject(std::move(_items[i]));
    _items.resize(first);
    return array;
  }

  RefPtr<Ref> readObject(ondemand::value& value, unsigned depth) {
    ondemand::object fields;
    if (value.get_object().get(fields) != simdjson::SUCCESS) return nullptr;
    auto dictionary = _arena.make<Dictionary>();
    const uint32_t guess = guessedChildren(depth, json_type::object);
    if (guess) dictionary->reserve(guess);
    const std::size_t first = _items.size();
    for (auto item : fields) {
      if (item.error() != simdjson::SUCCESS) return nullptr;
      ondemand::field& field = item.value_unsafe();  // in place, as in readArray
      std::string_view key;
      if (field.unescaped_key().get(key) != simdjson::SUCCESS) return nullptr;
      RefPtr<Ref> converted = readValue(field.value(), depth + 1);
      if (!converted) return nullptr;
      _keys.push_back(key);  // points into the parser's string buffer, which outlives the read
      _items.push_back(std::move(converted));
    }
    const std::size_t count = _items.size() - first;
    const std::string_view* keys = _keys.data() + (_keys.size() - count);
    if (count > guess) dictionary->reserve(count);
    rememberChildren(depth, json_type::object, count);
    if (count <= kCheckedKeys && keysDistinct(keys, count)) {
      for (std::size_t i = 0; i < count; ++i) dictionary->appendDistinct(std::move(_items[first + i]), keys[i]);
    } else {
      for (std::size_t i = 0; i < count; ++i) dictionary->setObject(_items[first + i].get(), DictKey(keys[i]));
    }
    _items.resize(first);
    _keys.resize(_keys.size() - count);
    return dictionary;
  }

  RefPtr<Ref> readScalar(ondemand::value& source, json_type type) {
    switch (type) {
      case json_type::number: {
        // Read by kind: the all-in-one number read gives 0 for fractions of more than 19 digits.
        ondemand::number_type kind;
        if (source.get_number_type().get(kind) != simdjson::SUCCESS) return nullptr;
        if (kind == ondemand::number_type::signed_integer) {
          int64_t value = 0;
          if (source.get_int64().get(value) != simdjson::SUCCESS) return nullptr;
          return _arena.make<Integer>(value);
        }
        if (kind == ondemand::number_type::unsigned_integer) {
          // Past int64: only a double can carry it.
          uint64_t value = 0;
          if (source.get_uint64().get(value) != simdjson::SUCCESS) return nullptr;
          return _arena.make<Double>(static_cast<double>(value));
        }
        const std::string_view token = source.raw_json_token();
        double value = 0;
        if (source.get_double().get(value) != simdjson::SUCCESS || !readLongFraction(token, value)) return nullptr;
        return _arena.make<Double>(value);
      }
      case json_type::string: {
        std::string_view text;
        if (source.get_string().get(text) != simdjson::SUCCESS) return nullptr;
        return _arena.make<String>(std::string(text));
      }
      case json_type::boolean: {
        bool flag = false;
        if (source.get_bool().get(flag) != simdjson::SUCCESS) return nullptr;
        return _arena.make<Bool>(flag);
      }
      case json_type::null: {
        bool isNull = false;
        if (source.is_null().get(isNull) != simdjson::SUCCESS || !isNull) return nullptr;
        return _arena.make<Null>();
      }
      default:
        return nullptr;
    }
  }

  // The children of the last array or object at this depth (0: none yet, too many, too deep).
  uint32_t guessedChildren(unsigned depth, json_type type) const {
    return depth < kGuessedDepths ? _lastChildCounts[type == json_type::object][depth] : 0;
  }
  void rememberChildren(unsigned depth, json_type type, std::size_t count) {
    if (depth >= kGuessedDepths) return;
    _lastChildCounts[type == json_type::object][depth] = count <= kGuessedChildren ? static_cast<uint32_t>(count) : 0;
  }

  ValueArena& _arena;
  unsigned _maxDepth;
  std::vector<RefPtr<Ref>> _items;
  std::vector<std::string_view> _keys;
  uint32_t _lastChildCounts[2][kGuessedDepths] = {};  // arrays, objects
};

// A parser and the padded copy of the text it reads.
struct Reader {
  explicit Reader(bool huge = false) : text(huge) {}
  ondemand::parser parser;
  PaddedText text;
};

// The one parser kept for large replies; a reply read while another thread holds it gets a
// parser of its own.
class LargeReaderSlot {
 public:
  std::unique_ptr<Reader> take() {
    {
      std::lock_guard lock(_mutex);
      if (_kept) return std::move(_kept);
    }
    return std::make_unique<Reader>(true);
  }
  void giveBack(std::unique_ptr<Reader> reader, std::size_t textBytes) {
    _used.store(true, std::memory_order_relaxed);
    if (textBytes > kKeptLargeParserBytes) return;
    std::lock_guard lock(_mutex);
    if (!_kept) _kept = std::move(reader);
  }
  // Lets go of the kept parser and gives back the value chunks kept warm for large replies.
  void letGo() {
    ValueArena::trimCache();
    if (!_used.load(std::memory_order_relaxed) || !_used.exchange(false, std::memory_order_relaxed)) return;
    std::unique_ptr<Reader> kept;
    std::lock_guard lock(_mutex);
    kept = std::move(_kept);
  }

 private:
  std::mutex _mutex;
  std::unique_ptr<Reader> _kept;
  std::atomic<bool> _used{false};  // since the last letGo
};

LargeReaderSlot& largeReaderSlot() {
  static auto* slot = new LargeReaderSlot();  // never destroyed: replies may be read at exit
  return *slot;
}

RefPtr<Ref> readWith(Reader& reader, std::string_view text, JsonLimits limits) {
  const char* padded = reader.text.hold(text);
  ondemand::document document;
  if (!padded ||
      reader.parser.iterate(padded, text.size(), reader.text.capacity()).get(document) != simdjson::SUCCESS) {
    return nullptr;
  }
  // The reply's values and their containers' buffers come from one arena.
  ValueArena arena(text.size() * kValueBytesPerTextByte);
  ValueArena::Scope scope(arena);
  TreeBuilder builder(arena, limits.maxDepth);
  return builder.read(document);
}

}  // namespace

RefPtr<Ref> readFast(std::string_view text, JsonLimits limits) {
  if (text.size() <= kKeptParserBytes) {
    largeReaderSlot().letGo();
    thread_local Reader kept;
    return readWith(kept, text, limits);
  }
  std::unique_ptr<Reader> reader = largeReaderSlot().take();
  RefPtr<Ref> value = readWith(*reader, text, limits);
  largeReaderSlot().giveBack(std::move(reader), text.size());
  return value;
}

}  // namespace engine::json_readers
