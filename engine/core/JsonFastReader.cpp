#include <simdjson.h>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/JsonReaders.h"
#include "engine/core/Value.h"

namespace engine::json_readers {
namespace {

// Each thread keeps one parser for replies up to this size (its buffers take about 14 bytes
// per byte of text, so about 28 MB at most); larger replies get a parser of their own.
constexpr std::size_t kCachedParserBytes = 2 << 20;

RefPtr<Ref> convert(simdjson::dom::element element, unsigned depth, unsigned maxDepth) {
  using simdjson::dom::element_type;
  switch (element.type()) {
    case element_type::ARRAY: {
      if (depth >= maxDepth) return nullptr;
      const simdjson::dom::array items = element.get_array().value_unsafe();
      auto array = makeRef<Array>();
      array->reserve(items.size());
      for (simdjson::dom::element item : items) {
        RefPtr<Ref> value = convert(item, depth + 1, maxDepth);
        if (!value) return nullptr;
        array->addObject(value.get());
      }
      return array;
    }
    case element_type::OBJECT: {
      if (depth >= maxDepth) return nullptr;
      const simdjson::dom::object fields = element.get_object().value_unsafe();
      auto dictionary = makeRef<Dictionary>();
      dictionary->reserve(fields.size());
      for (simdjson::dom::key_value_pair field : fields) {
        RefPtr<Ref> value = convert(field.value, depth + 1, maxDepth);
        if (!value) return nullptr;
        dictionary->setObject(value.get(), DictKey(std::string(field.key)));
      }
      return dictionary;
    }
    case element_type::INT64:
      return makeRef<Integer>(element.get_int64().value_unsafe());
    case element_type::UINT64: {
      // Beyond int64 only a double can carry it.
      const uint64_t value = element.get_uint64().value_unsafe();
      if (value > static_cast<uint64_t>(INT64_MAX)) return makeRef<Double>(static_cast<double>(value));
      return makeRef<Integer>(static_cast<int64_t>(value));
    }
    case element_type::DOUBLE:
      return makeRef<Double>(element.get_double().value_unsafe());
    case element_type::STRING:
      return makeRef<String>(std::string(element.get_string().value_unsafe()));
    case element_type::BOOL:
      return makeRef<Bool>(element.get_bool().value_unsafe());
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
  return convert(root, 0, limits.maxDepth);
}

}  // namespace engine::json_readers
