#include <simdjson.h>

#include <cstring>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/JsonReaders.h"
#include "engine/core/Value.h"
#include "engine/core/ValueArena.h"

namespace engine::json_readers {
namespace {

// Each thread keeps one parser for replies up to this size (its buffers take about 14 bytes
// per byte of text, so about 28 MB at most); larger replies get a parser of their own.
constexpr std::size_t kCachedParserBytes = 2 << 20;

// The values of a reply take about this many bytes per byte of its text (a card list: a
// String is 48 bytes, a dictionary entry 48).
constexpr std::size_t kValueBytesPerTextByte = 5;

// Objects up to this many keys are checked for a repeated key here, on the text's own keys;
// larger ones go through the dictionary's indexed replace.
constexpr std::size_t kCheckedKeys = 16;

bool keysDistinct(simdjson::dom::object fields) {
  // Left uninitialised: only the entries filled so far are read.
  const char* starts[kCheckedKeys];
  std::size_t lengths[kCheckedKeys];
  std::size_t count = 0;
  for (simdjson::dom::key_value_pair field : fields) {
    for (std::size_t i = 0; i < count; ++i) {
      if (lengths[i] == field.key.size() && std::memcmp(starts[i], field.key.data(), lengths[i]) == 0) return false;
    }
    starts[count] = field.key.data();
    lengths[count++] = field.key.size();
  }
  return true;
}

RefPtr<Ref> convert(ValueArena& arena, simdjson::dom::element element, unsigned depth, unsigned maxDepth) {
  using simdjson::dom::element_type;
  switch (element.type()) {
    case element_type::ARRAY: {
      if (depth >= maxDepth) return nullptr;
      const simdjson::dom::array items = element.get_array().value_unsafe();
      auto array = arena.make<Array>();
      array->reserve(items.size());
      for (simdjson::dom::element item : items) {
        RefPtr<Ref> value = convert(arena, item, depth + 1, maxDepth);
        if (!value) return nullptr;
        array->addObject(std::move(value));
      }
      return array;
    }
    case element_type::OBJECT: {
      if (depth >= maxDepth) return nullptr;
      const simdjson::dom::object fields = element.get_object().value_unsafe();
      auto dictionary = arena.make<Dictionary>();
      const std::size_t count = fields.size();
      dictionary->reserve(count);
      const bool distinct = count <= kCheckedKeys && keysDistinct(fields);
      for (simdjson::dom::key_value_pair field : fields) {
        RefPtr<Ref> value = convert(arena, field.value, depth + 1, maxDepth);
        if (!value) return nullptr;
        if (distinct) {
          dictionary->appendDistinct(std::move(value), field.key);
        } else {
          dictionary->setObject(value.get(), DictKey(field.key));
        }
      }
      return dictionary;
    }
    case element_type::INT64:
      return arena.make<Integer>(element.get_int64().value_unsafe());
    case element_type::UINT64: {
      // Beyond int64 only a double can carry it.
      const uint64_t value = element.get_uint64().value_unsafe();
      if (value > static_cast<uint64_t>(INT64_MAX)) return arena.make<Double>(static_cast<double>(value));
      return arena.make<Integer>(static_cast<int64_t>(value));
    }
    case element_type::DOUBLE:
      return arena.make<Double>(element.get_double().value_unsafe());
    case element_type::STRING:
      return arena.make<String>(std::string(element.get_string().value_unsafe()));
    case element_type::BOOL:
      return arena.make<Bool>(element.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
      return RefPtr<Ref>(Null::getInstance());
  }
  return nullptr;
}

}  // namespace

RefPtr<Ref> readFast(std::string_view text, JsonLimits limits) {
  thread_local simdjson::dom::parser cachedParser;
  simdjson::dom::parser ownParser;
  simdjson::dom::parser& parser = text.size() <= kCachedParserBytes ? cachedParser : ownParser;
  simdjson::dom::element root;
  if (parser.parse(text.data(), text.size(), true).get(root) != simdjson::SUCCESS) return nullptr;
  // The reply's values and their containers' buffers come from one arena.
  ValueArena arena(text.size() * kValueBytesPerTextByte);
  ValueArena::Scope scope(arena);
  return convert(arena, root, 0, limits.maxDepth);
}

}  // namespace engine::json_readers
