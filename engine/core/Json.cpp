/*
 * Turns JSON text into a tree of engine values and writes such a tree back as text. parseJson
 * tries readFast and, when that gives null, hands the same text to readFull, where nlohmann's
 * event parser drives a ValueBuilder that ends with a root value or a message. toJson goes the
 * other way: a Writer walks the tree recursively, picks each form by dynamic type and appends to
 * one string.
 */
#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Array.h"
#include "engine/core/Dictionary.h"
#include "engine/core/JsonReaders.h"
#include "engine/core/Utf8.h"
#include "engine/core/Value.h"

namespace engine {

// The pointer is borrowed from value and lasts only as long as that object. After a failed parse
// it is null too, as dynamic_cast of null gives null.
Dictionary* JsonResult::dictionary() const { return dynamic_cast<Dictionary*>(value.get()); }
Array* JsonResult::array() const { return dynamic_cast<Array*>(value.get()); }

namespace {

// Builds the value tree straight from the parser's events, with no intermediate document.
// A container's children wait on a scratch stack shared by all levels until the container
// closes, so each container is allocated once at its final size and keys are moved, not
// copied.
class ValueBuilder {
 public:
  using json = nlohmann::json;

  explicit ValueBuilder(JsonLimits limits) : _limits(limits) {}

  // sax_parse calls these methods by name, and a false return stops the parse. JSON null becomes
  // an object because a null pointer in JsonResult means failure.
  bool null() { return add(makeRef<Null>()); }
  bool boolean(bool value) { return add(makeRef<Bool>(value)); }
  bool number_integer(json::number_integer_t value) { return add(makeRef<Integer>(value)); }
  // 9223372036854775807 still becomes an Integer; 9223372036854775808 becomes a Double.
  bool number_unsigned(json::number_unsigned_t value) {
    // Beyond int64 only a double can carry it.
    if (value > static_cast<json::number_unsigned_t>(INT64_MAX)) {
      return add(makeRef<Double>(static_cast<double>(value)));
    }
    return add(makeRef<Integer>(static_cast<int64_t>(value)));
  }
  bool number_float(json::number_float_t value, const json::string_t&) { return add(makeRef<Double>(value)); }
  bool string(json::string_t& value) { return add(makeRef<String>(std::move(value))); }
  bool binary(json::binary_t&) { return fail("binary values are not JSON"); }

  bool start_object(std::size_t) { return open(); }
  // A nested object removes its own keys when it closes, so an object's keys stay in step with its
  // values.
  bool key(json::string_t& value) {
    _keys.push_back(std::move(value));
    return true;
  }
  // For {"a":[1,2],"b":3} the inner array opens with frame {0,1}, takes items 0 and 1 and leaves
  // itself as item 0; 3 becomes item 1. The outer close, with frame {0,0}, pairs those two items
  // with keys a and b.
  bool end_object() {
    const Frame frame = _stack.back();
    // The frame goes before add is called, so the finished container lands with its parent, or
    // becomes the root when nothing is left open.
    _stack.pop_back();
    auto dictionary = makeRef<Dictionary>();
    dictionary->reserve(_items.size() - frame.firstItem);
    for (std::size_t i = frame.firstItem, k = frame.firstKey; i < _items.size(); ++i, ++k) {
      dictionary->setObject(_items[i].get(), DictKey(std::move(_keys[k])));
    }
    // Until here the scratch stack keeps its references, so the raw pointers passed to setObject
    // stay valid.
    _items.resize(frame.firstItem);
    _keys.resize(frame.firstKey);
    return add(std::move(dictionary));
  }
  bool start_array(std::size_t) { return open(); }
  bool end_array() {
    const Frame frame = _stack.back();
    _stack.pop_back();
    auto array = makeRef<Array>();
    array->reserve(_items.size() - frame.firstItem);
    for (std::size_t i = frame.firstItem; i < _items.size(); ++i) array->addObject(_items[i].get());
    _items.resize(frame.firstItem);
    return add(std::move(array));
  }

  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
    if (_error.empty()) {
      _error = error.what();
      _error += " (at byte " + std::to_string(position) + ")";
    }
    return false;
  }

  RefPtr<Ref> takeRoot() { return std::move(_root); }
  const std::string& error() const { return _error; }

 private:
  // Where an open container's children start on the scratch stacks.
  struct Frame {
    std::size_t firstItem;
    std::size_t firstKey;
  };

  bool fail(std::string message) {
    if (_error.empty()) _error = std::move(message);
    return false;
  }

  bool add(RefPtr<Ref> value) {
    if (_stack.empty()) {
      _root = std::move(value);
    } else {
      _items.push_back(std::move(value));
    }
    return true;
  }

  bool open() {
    // Counts the containers already open: with maxDepth 256 the 256th nested one is accepted and
    // the 257th refused.
    if (_stack.size() >= _limits.maxDepth) {
      return fail("nesting deeper than " + std::to_string(_limits.maxDepth) + " levels");
    }
    _stack.push_back(Frame{_items.size(), _keys.size()});
    return true;
  }

  JsonLimits _limits;
  std::vector<Frame> _stack;
  std::vector<RefPtr<Ref>> _items;
  std::vector<std::string> _keys;
  RefPtr<Ref> _root;
  std::string _error;
};

void appendEscaped(std::string& out, std::string_view text) {
  static const char* hex = "0123456789abcdef";
  out.push_back('"');
  std::size_t i = 0;
  while (i < text.size()) {
    // As a signed char, bytes from 0x80 up would be negative and pass the ASCII test below.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        default:
          if (c < 0x20 || c == 0x7f) {
            out += "\\u00";
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xf]);
          } else {
            out.push_back(static_cast<char>(c));
          }
      }
      ++i;
      continue;
    }
    // A multi-byte UTF-8 sequence: copied when well formed, else one U+FFFD per bad byte.
    char32_t codePoint = 0;
    if (const std::size_t length = utf8::readCodePoint(text, i, codePoint)) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      out += "\xef\xbf\xbd";
      // Stepping a single byte keeps well-formed text that follows a bad one.
      ++i;
    }
  }
  out.push_back('"');
}

template <class F>
void appendFloat(std::string& out, F value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  out += text;
  // Keep the value a float when it is read back.
  if (text.find_first_of(".eEn") == std::string_view::npos) out += ".0";
}

class Writer {
 public:
  explicit Writer(JsonWriteOptions options) : _options(options) {}

  // The first matching cast decides the form; Null has no branch of its own and reaches the last
  // one. The depth limit is the default one, whatever limits the text was parsed with, and it also
  // ends the recursion when a container holds itself.
  void write(const Ref* value, unsigned depth) {
    if (!value || depth > JsonLimits{}.maxDepth) {
      _out += "null";
    } else if (auto* s = dynamic_cast<const String*>(value)) {
      appendEscaped(_out, s->getString());
    } else if (auto* i = dynamic_cast<const Integer*>(value)) {
      _out += std::to_string(i->getValue());
    } else if (auto* d = dynamic_cast<const Double*>(value)) {
      appendFloat(_out, d->getValue());
    } else if (auto* f = dynamic_cast<const Float*>(value)) {
      appendFloat(_out, f->getValue());
    } else if (auto* b = dynamic_cast<const Bool*>(value)) {
      _out += b->getValue() ? "true" : "false";
    } else if (auto* a = dynamic_cast<const Array*>(value)) {
      writeArray(*a, depth);
    } else if (auto* dictionary = dynamic_cast<const Dictionary*>(value)) {
      writeDictionary(*dictionary, depth);
    } else {
      _out += "null";
    }
  }

  std::string take() { return std::move(_out); }

 private:
  void newline(unsigned depth) {
    // Leaving here also keeps a negative indent from being cast to a huge size_t. An indent of 0
    // still breaks lines, without spaces.
    if (_options.indent < 0) return;
    _out.push_back('\n');
    _out.append(static_cast<std::size_t>(_options.indent) * depth, ' ');
  }

  void writeArray(const Array& array, unsigned depth) {
    _out.push_back('[');
    bool first = true;
    for (const auto& item : array) {
      if (!first) _out.push_back(',');
      first = false;
      newline(depth + 1);
      write(item.get(), depth + 1);
    }
    if (!array.empty()) newline(depth);
    _out.push_back(']');
  }

  void writeDictionary(const Dictionary& dictionary, unsigned depth) {
    _out.push_back('{');
    bool first = true;
    for (const auto& entry : dictionary) {
      if (!first) _out.push_back(',');
      first = false;
      newline(depth + 1);
      appendEscaped(_out, entry.key.toString());
      _out += _options.indent < 0 ? ":" : ": ";
      write(entry.value.get(), depth + 1);
    }
    if (!dictionary.empty()) newline(depth);
    _out.push_back('}');
  }

  JsonWriteOptions _options;
  std::string _out;
};

}  // namespace

JsonResult json_readers::readFull(std::string_view text, JsonLimits limits) {
  JsonResult result;
  ValueBuilder builder(limits);
  bool parsed = false;
  try {
    parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& error) {
    // A failed allocation, for one, becomes an error text here instead of leaving as an exception.
    result.error = error.what();
    return result;
  }
  if (!parsed) {
    result.error = builder.error().empty() ? "malformed JSON" : builder.error();
    return result;
  }
  result.value = builder.takeRoot();
  if (!result.value) result.error = "empty JSON text";
  return result;
}

JsonResult parseJson(std::string_view text, JsonLimits limits) {
  // A null from readFast carries no reason; the full reader starts again from the first byte and
  // supplies the value or the message.
  if (RefPtr<Ref> value = json_readers::readFast(text, limits)) return JsonResult{std::move(value), {}};
  return json_readers::readFull(text, limits);
}

std::string toJson(const Ref* value, JsonWriteOptions options) {
  Writer writer(options);
  writer.write(value, 0);
  return writer.take();
}

}  // namespace engine
