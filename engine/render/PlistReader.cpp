/*
 * Reads XML property lists into a tree of values and gives lenient access to it. A parse runs one
 * short-lived recursive-descent parser whose methods share the reading position, the nesting depth
 * and the first error; they move the position past what they consume and report failure by
 * returning false. The accessors convert between types where they can and otherwise return the
 * caller's fallback. A separate helper pulls numbers out of strings such as "{{1,2},{3,4}}".
 */
#include "engine/render/PlistReader.h"

#include <charconv>
#include <cstdlib>

#include "engine/core/Utf8.h"

namespace engine {

std::string PlistValue::asString(std::string fallback) const {
  if (auto* text = std::get_if<std::string>(&_storage)) return *text;
  if (auto* number = std::get_if<int64_t>(&_storage)) return std::to_string(*number);
  // std::to_string writes six decimals, so 0.5 becomes "0.500000".
  if (auto* number = std::get_if<double>(&_storage)) return std::to_string(*number);
  if (auto* flag = std::get_if<bool>(&_storage)) return *flag ? "true" : "false";
  return fallback;
}

double PlistValue::asDouble(double fallback) const {
  if (auto* number = std::get_if<double>(&_storage)) return *number;
  if (auto* number = std::get_if<int64_t>(&_storage)) return static_cast<double>(*number);
  if (auto* flag = std::get_if<bool>(&_storage)) return *flag ? 1.0 : 0.0;
  if (auto* text = std::get_if<std::string>(&_storage)) {
    char* end = nullptr;
    double value = std::strtod(text->c_str(), &end);
    // strtod stops at the first character that does not fit: "12px" gives 12, while "px" consumes
    // nothing and gives the fallback.
    return end == text->c_str() ? fallback : value;
  }
  return fallback;
}

int64_t PlistValue::asInt(int64_t fallback) const {
  // Integers are returned directly, because a detour through double would round values beyond
  // 2^53.
  if (auto* number = std::get_if<int64_t>(&_storage)) return *number;
  if (std::holds_alternative<double>(_storage) || std::holds_alternative<bool>(_storage) ||
      std::holds_alternative<std::string>(_storage)) {
    // Text and reals share this path, so "3.9" becomes 3.9 and is then cut towards zero to 3.
    const double value = asDouble(static_cast<double>(fallback));
    // NaN and numbers beyond 64 bits have no integer: casting them is undefined.
    if (!(value > -9.2e18 && value < 9.2e18)) return fallback;
    return static_cast<int64_t>(value);
  }
  return fallback;
}

bool PlistValue::asBool(bool fallback) const {
  if (auto* flag = std::get_if<bool>(&_storage)) return *flag;
  if (auto* number = std::get_if<int64_t>(&_storage)) return *number != 0;
  if (auto* text = std::get_if<std::string>(&_storage)) {
    // Other text counts by its leading number: "1" is true, while "0" and "no" are false.
    return *text == "true" || *text == "YES" || *text == "yes" || std::atoi(text->c_str()) != 0;
  }
  return fallback;
}

// The pointer is borrowed from the shared dictionary this value holds; do not keep it beyond the
// value. array() works the same way.
const PlistDict* PlistValue::dict() const {
  auto* dict = std::get_if<std::shared_ptr<PlistDict>>(&_storage);
  return dict ? dict->get() : nullptr;
}

const PlistArray* PlistValue::array() const {
  auto* array = std::get_if<std::shared_ptr<PlistArray>>(&_storage);
  return array ? array->get() : nullptr;
}

const PlistValue* PlistValue::find(std::string_view key) const {
  const PlistDict* entries = dict();
  if (!entries) return nullptr;
  // Entries are scanned in document order, so the first of several equal keys wins and a lookup
  // takes time in proportion to the size of the dictionary.
  for (const auto& [name, value] : *entries) {
    if (name == key) return &value;
  }
  return nullptr;
}

namespace {

// A recursive-descent reader over the few XML constructs a property list contains.
class Parser {
 public:
  explicit Parser(std::string_view text) : _text(text) {}

  PlistParseResult run() {
    PlistParseResult result;
    skipMisc();
    std::string tag;
    bool selfClosing = false;
    if (!readOpenTag(tag, selfClosing) || tag != "plist") {
      result.error = "expected <plist> root";
      return result;
    }
    // An empty root, written as one tag or as a pair, is no error: the result keeps its default
    // value.
    if (selfClosing) return result;
    skipMisc();
    if (peekCloseTag()) {
      readCloseTag("plist");
      return result;
    }
    // The comma expression skips blanks and comments before the closing tag is read. On failure
    // the root is reset, so a half-read tree never reaches the caller.
    if (!parseValue(result.root) || !(skipMisc(), readCloseTag("plist"))) {
      result.error = _error.empty() ? "malformed plist" : _error;
      result.root = PlistValue();
    }
    return result;
  }

 private:
  bool fail(std::string message) {
    // The first failure is the most precise one, so later messages raised while unwinding do not
    // replace it. Returning false lets callers write `return fail(...)`.
    if (_error.empty()) _error = std::move(message) + " at offset " + std::to_string(_pos);
    return false;
  }

  bool atEnd() const { return _pos >= _text.size(); }
  // substr() throws when the position lies past the end, so the methods that move _pos must never
  // take it beyond the size of the text.
  bool startsWith(std::string_view prefix) const { return _text.substr(_pos).starts_with(prefix); }

  void skipSpace() {
    while (!atEnd() && (_text[_pos] == ' ' || _text[_pos] == '\t' || _text[_pos] == '\n' || _text[_pos] == '\r')) {
      ++_pos;
    }
  }

  // Whitespace, the XML declaration, processing instructions, comments and DOCTYPE.
  void skipMisc() {
    for (;;) {
      skipSpace();
      // Comments are tested before other "<!" constructs, because a comment may contain a ">" that
      // would end it too early.
      std::string_view closer;
      if (startsWith("<?"))
        closer = "?>";
      else if (startsWith("<!--"))
        closer = "-->";
      else if (startsWith("<!"))
        closer = ">";
      else
        return;
      // A construct that is never closed consumes the rest of the text, and the next read then
      // fails at the end.
      std::size_t end = _text.find(closer, _pos);
      _pos = end == std::string_view::npos ? _text.size() : end + closer.size();
    }
  }

  bool readOpenTag(std::string& name, bool& selfClosing) {
    if (atEnd() || _text[_pos] != '<' || startsWith("</")) return fail("expected an element");
    std::size_t end = _text.find('>', _pos);
    if (end == std::string_view::npos) return fail("unterminated element");
    std::string_view inside = _text.substr(_pos + 1, end - _pos - 1);
    selfClosing = !inside.empty() && inside.back() == '/';
    if (selfClosing) inside.remove_suffix(1);
    // Attributes are ignored: <plist version="1.0"> yields the name "plist".
    std::size_t nameEnd = inside.find_first_of(" \t\r\n");
    name = std::string(inside.substr(0, nameEnd));
    _pos = end + 1;
    return !name.empty() || fail("empty element name");
  }

  bool peekCloseTag() const { return startsWith("</"); }

  bool readCloseTag(std::string_view name) {
    if (!startsWith("</")) return fail("expected </" + std::string(name) + ">");
    std::size_t end = _text.find('>', _pos);
    if (end == std::string_view::npos) return fail("unterminated closing tag");
    std::string_view found = _text.substr(_pos + 2, end - _pos - 2);
    while (!found.empty() && (found.back() == ' ' || found.back() == '\t')) found.remove_suffix(1);
    if (found != name) return fail("expected </" + std::string(name) + ">");
    _pos = end + 1;
    return true;
  }

  // Character data up to the closing tag of `name`, entity references decoded.
  bool readText(std::string_view name, std::string& out) {
    // Text runs to the next "<", which has to begin the matching closing tag; a comment or a child
    // element inside text is an error.
    std::size_t end = _text.find('<', _pos);
    if (end == std::string_view::npos) return fail("unterminated text");
    if (!decodeEntities(_text.substr(_pos, end - _pos), out)) return false;
    _pos = end;
    return readCloseTag(name);
  }

  bool decodeEntities(std::string_view raw, std::string& out) {
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      std::size_t semi = raw.find(';', i);
      if (semi == std::string_view::npos) return fail("unterminated entity");
      std::string_view entity = raw.substr(i + 1, semi - i - 1);
      if (entity == "amp")
        out += '&';
      else if (entity == "lt")
        out += '<';
      else if (entity == "gt")
        out += '>';
      else if (entity == "quot")
        out += '"';
      else if (entity == "apos")
        out += '\'';
      else if (entity.starts_with("#")) {
        unsigned long code = 0;
        bool hex = entity.size() > 1 && (entity[1] == 'x' || entity[1] == 'X');
        std::string_view digits = entity.substr(hex ? 2 : 1);
        auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
        // Overflow, missing digits, trailing characters and values beyond the Unicode range are
        // all refused. For "&#x41;" the digits "41" are read in base 16 and give "A".
        if (ec != std::errc() || ptr != digits.data() + digits.size() || code > 0x10FFFF) {
          return fail("bad character reference");
        }
        out += utf8::encode({static_cast<char32_t>(code)});
      } else {
        return fail("unknown entity");
      }
      // Continues after the semicolon, so decoded characters are not decoded a second time:
      // "&amp;lt;" becomes "&lt;" and stays so.
      i = semi;
    }
    return true;
  }

  bool parseValue(PlistValue& out) {
    // Nested dictionaries and arrays recurse through here, so the limit keeps deeply nested input
    // from exhausting the call stack. The root value is at depth 1.
    if (++_depth > kMaxDepth) return fail("nesting too deep");
    bool ok = parseValueInner(out);
    --_depth;
    return ok;
  }

  bool parseValueInner(PlistValue& out) {
    skipMisc();
    std::string tag;
    bool selfClosing = false;
    if (!readOpenTag(tag, selfClosing)) return false;
    if (tag == "true" || tag == "false") {
      out = PlistValue(tag == "true");
      return selfClosing || readCloseTag(tag);
    }
    if (tag == "dict") return parseDict(out, selfClosing);
    if (tag == "array") return parseArray(out, selfClosing);
    if (tag == "string" || tag == "integer" || tag == "real" || tag == "date" || tag == "data") {
      std::string text;
      // A self-closing element leaves the text empty, which gives 0 for numbers and an empty
      // string for the other types.
      if (!selfClosing && !readText(tag, text)) return false;
      if (tag == "integer") {
        out = PlistValue(static_cast<int64_t>(std::strtoll(text.c_str(), nullptr, 10)));
      } else if (tag == "real") {
        out = PlistValue(std::strtod(text.c_str(), nullptr));
      } else {
        // Dates and data keep their text as written; nothing decodes the base64.
        out = PlistValue(std::move(text));
      }
      return true;
    }
    return fail("unknown element <" + tag + ">");
  }

  bool parseDict(PlistValue& out, bool selfClosing) {
    auto dict = std::make_shared<PlistDict>();
    if (!selfClosing) {
      for (;;) {
        skipMisc();
        if (peekCloseTag()) {
          if (!readCloseTag("dict")) return false;
          break;
        }
        std::string tag;
        bool keySelfClosing = false;
        if (!readOpenTag(tag, keySelfClosing)) return false;
        if (tag != "key") return fail("expected <key> in <dict>");
        std::string key;
        if (!keySelfClosing && !readText("key", key)) return false;
        PlistValue value;
        // A key needs a value: a closing tag right after it fails here, because parseValue()
        // expects an opening tag.
        if (!parseValue(value)) return false;
        // Repeated keys are all kept, in document order.
        dict->emplace_back(std::move(key), std::move(value));
      }
    }
    out = PlistValue(PlistValue::Storage(std::move(dict)));
    return true;
  }

  bool parseArray(PlistValue& out, bool selfClosing) {
    auto array = std::make_shared<PlistArray>();
    if (!selfClosing) {
      for (;;) {
        skipMisc();
        if (peekCloseTag()) {
          if (!readCloseTag("array")) return false;
          break;
        }
        PlistValue value;
        if (!parseValue(value)) return false;
        array->push_back(std::move(value));
      }
    }
    out = PlistValue(PlistValue::Storage(std::move(array)));
    return true;
  }

  static constexpr int kMaxDepth = 64;
  // Borrowed from the caller for the length of the parse. Names and text are copied into strings
  // of their own, so the result does not depend on it.
  std::string_view _text;
  std::size_t _pos = 0;
  int _depth = 0;
  std::string _error;
};

}  // namespace

PlistParseResult parsePlist(std::string_view text) { return Parser(text).run(); }

// Collects the first `count` numbers and ignores what follows them. When it returns false, `out`
// may already hold the numbers found so far.
bool parseBracedNumbers(std::string_view text, float* out, int count) {
  int found = 0;
  std::size_t i = 0;
  while (found < count && i < text.size()) {
    char c = text[i];
    if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.') {
      // The token is copied because strtof needs a terminated string. It ends at a comma, a brace
      // or a blank, or at the end of the text.
      std::string number(text.substr(i, text.find_first_of(",}{ ", i) - i));
      char* end = nullptr;
      float value = std::strtof(number.c_str(), &end);
      // A sign or a point without digits, such as "-", makes the whole call fail.
      if (end == number.c_str()) return false;
      out[found++] = value;
      // The whole token is skipped, including a tail strtof did not use: "12px,5" gives 12 and 5.
      i += number.size();
    } else {
      ++i;
    }
  }
  return found == count;
}

}  // namespace engine
