#pragma once
// A map of engine objects by text or integer key that keeps insertion order (JSON
// objects come back in the order they were written). Setting an existing key replaces
// its value in place. Null values are refused: use the Null placeholder.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/core/ValueArena.h"

namespace engine {

class Array;

// A dictionary key: a text or an integer. Text "1" and integer 1 are different keys.
class DictKey {
 public:
  DictKey(std::string text) : _key(std::move(text)) {}
  DictKey(std::string_view text) : _key(std::in_place_type<std::string>, text) {}
  DictKey(const char* text) : _key(std::string(text ? text : "")) {}
  template <class I, class = std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>>
  DictKey(I number) : _key(static_cast<int64_t>(number)) {}

  bool isText() const { return std::holds_alternative<std::string>(_key); }
  bool isInteger() const { return !isText(); }
  // The text, or the integer written in decimal.
  std::string toString() const;
  const std::string& text() const { return std::get<std::string>(_key); }
  int64_t integer() const { return std::get<int64_t>(_key); }

  friend bool operator==(const DictKey& a, const DictKey& b) { return a._key == b._key; }
  std::size_t hash() const { return std::hash<std::variant<std::string, int64_t>>{}(_key); }

 private:
  std::variant<std::string, int64_t> _key;
};

struct DictKeyHash {
  std::size_t operator()(const DictKey& key) const { return key.hash(); }
};

class Dictionary final : public Ref {
 public:
  struct Entry {
    Entry(DictKey key, RefPtr<Ref> value) : key(std::move(key)), value(std::move(value)) {}
    // The key's text copied once, straight into place.
    Entry(std::string_view text, RefPtr<Ref>&& value) : key(text), value(std::move(value)) {}

    DictKey key;
    RefPtr<Ref> value;
  };

  static Dictionary* create();
  Dictionary() = default;

  std::size_t count() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }

  void setObject(Ref* object, const DictKey& key);
  // The same, taking over the key's text instead of copying it.
  void setObject(Ref* object, DictKey&& key);
  // Room for this many entries without growing (readers that know the count).
  void reserve(std::size_t count) { _entries.reserve(count); }
  // For readers filling a dictionary with keys they know are distinct and not in it yet:
  // adds without looking for the key first, taking over the reference it is given.
  void appendDistinct(RefPtr<Ref> object, std::string_view key);
  // Null when the key is absent.
  Ref* objectForKey(const DictKey& key) const;
  template <class T>
  T* objectForKeyAs(const DictKey& key) const {
    return dynamic_cast<T*>(objectForKey(key));
  }
  bool containsKey(const DictKey& key) const { return find(key) != kMissing; }
  void removeObjectForKey(const DictKey& key);
  void removeAllObjects();
  // Keys in insertion order.
  std::vector<DictKey> allKeys() const;

  // Typed helpers for the common scalar cases. Getters convert between numeric kinds
  // and return `fallback` when the key is absent or of a non-numeric kind.
  void setString(const DictKey& key, std::string_view value);
  void setInteger(const DictKey& key, int64_t value);
  void setFloat(const DictKey& key, float value);
  void setDouble(const DictKey& key, double value);
  void setBool(const DictKey& key, bool value);
  std::string getString(const DictKey& key, std::string_view fallback = {}) const;
  int64_t getInteger(const DictKey& key, int64_t fallback = 0) const;
  double getDouble(const DictKey& key, double fallback = 0.0) const;
  float getFloat(const DictKey& key, float fallback = 0.0f) const;
  bool getBool(const DictKey& key, bool fallback = false) const;
  Dictionary* getDictionary(const DictKey& key) const;
  Array* getArray(const DictKey& key) const;

  // Entries in insertion order.
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

 private:
  static constexpr std::size_t kMissing = static_cast<std::size_t>(-1);
  // Small dictionaries (most JSON objects) are searched in order; the hash index is
  // built only once a dictionary grows past this.
  static constexpr std::size_t kIndexThreshold = 12;

  std::size_t find(const DictKey& key) const;
  template <class K>
  void insertOrReplace(Ref* object, K&& key);
  void rebuildIndex();

  using Entries = std::vector<Entry, ValueBufferAllocator<Entry>>;

  Entries _entries;
  // Absent while small; kept out of line so that the many small dictionaries stay small.
  std::unique_ptr<std::unordered_map<DictKey, std::size_t, DictKeyHash>> _index;
};

}  // namespace engine
