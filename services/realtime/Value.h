#pragma once
// The values that room properties, custom events and chat messages carry: nothing, bool,
// byte, int, string, and hash tables whose keys are strings or integers. A value reaches
// the other clients with its exact type (a byte stays a byte, an integer key stays an
// integer key).

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace realtime {

class Value;

// A hash-table key: an integer or a string.
using Key = std::variant<int32_t, std::string>;

// Keys keep the order they were first set in; lookups are linear (tables are small).
class Hashtable {
 public:
  using Entry = std::pair<Key, Value>;

  Hashtable() = default;
  Hashtable(std::initializer_list<Entry> entries);

  // Sets or replaces the value under `key`.
  void put(Key key, Value value);
  // Null when the key is absent.
  const Value* find(const Key& key) const;
  bool contains(const Key& key) const { return find(key) != nullptr; }
  bool erase(const Key& key);
  // Puts every entry of `changes`; entries whose value is null are removed instead.
  void merge(const Hashtable& changes);

  std::size_t size() const;
  bool empty() const;
  const std::vector<Entry>& entries() const { return _entries; }
  std::vector<Entry>::const_iterator begin() const;
  std::vector<Entry>::const_iterator end() const;

  bool operator==(const Hashtable& other) const;

 private:
  std::vector<Entry> _entries;
};

class Value {
 public:
  enum class Type { Null, Bool, Byte, Int, String, Table };

  Value() = default;
  Value(bool b) : _data(b) {}
  Value(uint8_t b) : _data(b) {}
  Value(int32_t i) : _data(i) {}
  Value(std::string s) : _data(std::move(s)) {}
  Value(const char* s) : _data(std::string(s)) {}
  Value(Hashtable t) : _data(std::move(t)) {}

  Type type() const { return static_cast<Type>(_data.index()); }
  bool isNull() const { return type() == Type::Null; }

  // Typed reads: the stored value when the type matches, else `fallback`.
  bool asBool(bool fallback = false) const;
  uint8_t asByte(uint8_t fallback = 0) const;
  int32_t asInt(int32_t fallback = 0) const;
  const std::string& asString() const;  // empty when not a string
  const Hashtable& asTable() const;     // empty when not a table

  // A readable rendering for logs: 1, b7, true, "text", {"key"=1, 2="x"}.
  std::string toString() const;

  bool operator==(const Value& other) const { return _data == other._data; }

 private:
  std::variant<std::monostate, bool, uint8_t, int32_t, std::string, Hashtable> _data;
};

std::string toString(const Key& key);

inline std::size_t Hashtable::size() const { return _entries.size(); }
inline bool Hashtable::empty() const { return _entries.empty(); }
inline std::vector<Hashtable::Entry>::const_iterator Hashtable::begin() const { return _entries.begin(); }
inline std::vector<Hashtable::Entry>::const_iterator Hashtable::end() const { return _entries.end(); }

}  // namespace realtime
