/*
 * Implements the ordered table and the typed reads of a value. Tables hold entries in a plain
 * vector searched front to back, so writes and removals compare keys linearly and iteration
 * follows insertion order. Reads never convert between types: a mismatch yields the caller's
 * fallback or a shared empty object. Rendering recurses through nested tables.
 */
#include "services/realtime/Value.h"

#include <algorithm>

namespace realtime {

namespace {

// Shared fallbacks that let asString() and asTable() return references even when the type does not
// match.
const std::string kEmptyString;
const Hashtable kEmptyTable;

// Escapes quotes and backslashes only, so a"b becomes "a\"b"; other characters, line breaks
// included, pass through as they are.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

}  // namespace

// Goes through put(), so a key listed twice keeps its first position and takes the last value.
Hashtable::Hashtable(std::initializer_list<Entry> entries) {
  for (const auto& entry : entries) put(entry.first, entry.second);
}

void Hashtable::put(Key key, Value value) {
  for (auto& entry : _entries) {
    if (entry.first == key) {
      entry.second = std::move(value);
      return;
    }
  }
  _entries.emplace_back(std::move(key), std::move(value));
}

const Value* Hashtable::find(const Key& key) const {
  for (const auto& entry : _entries) {
    if (entry.first == key) return &entry.second;
  }
  return nullptr;
}

bool Hashtable::erase(const Key& key) {
  auto it = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
  if (it == _entries.end()) return false;
  _entries.erase(it);
  return true;
}

// Works on the top level only: a nested table replaces the old one whole, and nulls inside it are
// stored rather than treated as removals.
void Hashtable::merge(const Hashtable& changes) {
  for (const auto& [key, value] : changes) {
    if (value.isNull()) {
      erase(key);
    } else {
      put(key, value);
    }
  }
}

// Compares entries pairwise, so order counts: {1=2, 3=4} differs from {3=4, 1=2}.
bool Hashtable::operator==(const Hashtable& other) const { return _entries == other._entries; }

bool Value::asBool(bool fallback) const {
  const bool* b = std::get_if<bool>(&_data);
  return b ? *b : fallback;
}

uint8_t Value::asByte(uint8_t fallback) const {
  const uint8_t* b = std::get_if<uint8_t>(&_data);
  return b ? *b : fallback;
}

int32_t Value::asInt(int32_t fallback) const {
  const int32_t* i = std::get_if<int32_t>(&_data);
  return i ? *i : fallback;
}

const std::string& Value::asString() const {
  const std::string* s = std::get_if<std::string>(&_data);
  return s ? *s : kEmptyString;
}

const Hashtable& Value::asTable() const {
  const Hashtable* t = std::get_if<Hashtable>(&_data);
  return t ? *t : kEmptyTable;
}

// Strings are quoted and integers are not, which keeps the key "1" distinguishable from the key 1.
std::string toString(const Key& key) {
  if (const int32_t* i = std::get_if<int32_t>(&key)) return std::to_string(*i);
  return quoted(std::get<std::string>(key));
}

std::string Value::toString() const {
  switch (type()) {
    case Type::Null:
      return "null";
    case Type::Bool:
      return asBool() ? "true" : "false";
    case Type::Byte:
      return "b" + std::to_string(asByte());
    case Type::Int:
      return std::to_string(asInt());
    case Type::String:
      return quoted(asString());
    case Type::Table: {
      std::string out = "{";
      bool first = true;
      for (const auto& [key, value] : asTable()) {
        if (!first) out += ", ";
        first = false;
        out += realtime::toString(key) + "=" + value.toString();
      }
      return out + "}";
    }
  }
  return {};
}

}  // namespace realtime
