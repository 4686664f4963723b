/*
 * Keeps the pairs in insertion order in one vector, which is scanned while it is small and
 * searched through a hash index once it holds more than kIndexThreshold entries. setObject() looks
 * the key up first, so it replaces a value and does not add a second entry. The index stores
 * positions in the vector, so a removal, which shifts the later entries, has to rebuild it. Typed
 * setters wrap plain values in objects, and typed getters convert them back with a fallback.
 */
#include "engine/core/Dictionary.h"

#include "engine/core/Array.h"
#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"

namespace engine {

std::string DictKey::toString() const { return isText() ? text() : std::to_string(integer()); }

Dictionary* Dictionary::create() { return autoreleased(new Dictionary()); }

// Gives the position in _entries or kMissing. An existing index must cover every entry, since a
// miss there is final and no scan follows.
std::size_t Dictionary::find(const DictKey& key) const {
  if (_index) {
    auto found = _index->find(key);
    return found == _index->end() ? kMissing : found->second;
  }
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    if (_entries[i].key == key) return i;
  }
  return kMissing;
}

// Drops the index when the count is back at the threshold or below; otherwise refills it from
// nothing.
void Dictionary::rebuildIndex() {
  if (_entries.size() <= kIndexThreshold) {
    _index.reset();
    return;
  }
  if (!_index) _index = std::make_unique<std::unordered_map<DictKey, std::size_t, DictKeyHash>>();
  _index->clear();
  _index->reserve(_entries.size() * 2);
  for (std::size_t i = 0; i < _entries.size(); ++i) _index->emplace(_entries[i].key, i);
}

void Dictionary::setObject(Ref* object, const DictKey& key) { insertOrReplace(object, key); }

void Dictionary::setObject(Ref* object, DictKey&& key) { insertOrReplace(object, std::move(key)); }

// K lets the copying and the moving overload share one body; the key is moved only into a new
// entry. Replacing keeps the entry's place and its old key.
template <class K>
void Dictionary::insertOrReplace(Ref* object, K&& key) {
  if (!object) {
    ENGINE_LOGW("values", "a dictionary cannot hold null (key \"%s\"); use the Null placeholder",
                key.toString().c_str());
    return;
  }
  const std::size_t position = find(key);
  if (position != kMissing) {
    _entries[position].value = object;
    return;
  }
  _entries.push_back(Entry{std::forward<K>(key), RefPtr<Ref>(object)});
  if (_index) {
    // The new entry is the last one, so the positions already indexed stay right.
    _index->emplace(_entries.back().key, _entries.size() - 1);
  } else if (_entries.size() > kIndexThreshold) {
    rebuildIndex();
  }
}

// Skips find(), so the caller must know that the key is not there yet: lookups would go on finding
// the first entry, not the duplicate.
void Dictionary::appendDistinct(RefPtr<Ref> object, std::string_view key) {
  if (!object) {
    insertOrReplace(nullptr, DictKey(key));  // refused and logged there
    return;
  }
  _entries.emplace_back(key, std::move(object));
  if (_index) {
    _index->emplace(_entries.back().key, _entries.size() - 1);
  } else if (_entries.size() > kIndexThreshold) {
    rebuildIndex();
  }
}

Ref* Dictionary::objectForKey(const DictKey& key) const {
  const std::size_t position = find(key);
  return position == kMissing ? nullptr : _entries[position].value.get();
}

void Dictionary::removeObjectForKey(const DictKey& key) {
  const std::size_t position = find(key);
  if (position == kMissing) return;
  // Keep the removed value alive until the bookkeeping is consistent: its destructor
  // may run arbitrary code.
  RefPtr<Ref> removed = std::move(_entries[position].value);
  _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(position));
  if (_index) rebuildIndex();
}

void Dictionary::removeAllObjects() {
  // The entries move to a local first, so destructors that run on return meet a dictionary that is
  // already empty and consistent.
  Entries removed;
  removed.swap(_entries);
  _index.reset();
}

std::vector<DictKey> Dictionary::allKeys() const {
  std::vector<DictKey> keys;
  keys.reserve(_entries.size());
  for (const auto& entry : _entries) keys.push_back(entry.key);
  return keys;
}

void Dictionary::setString(const DictKey& key, std::string_view value) {
  // The entry takes its own reference, which keeps the object alive after the temporary one from
  // makeRef ends.
  setObject(makeRef<String>(std::string(value)).get(), key);
}
void Dictionary::setInteger(const DictKey& key, int64_t value) { setObject(makeRef<Integer>(value).get(), key); }
void Dictionary::setFloat(const DictKey& key, float value) { setObject(makeRef<Float>(value).get(), key); }
void Dictionary::setDouble(const DictKey& key, double value) { setObject(makeRef<Double>(value).get(), key); }
void Dictionary::setBool(const DictKey& key, bool value) { setObject(makeRef<Bool>(value).get(), key); }

std::string Dictionary::getString(const DictKey& key, std::string_view fallback) const {
  return toText(objectForKey(key), fallback);
}
int64_t Dictionary::getInteger(const DictKey& key, int64_t fallback) const {
  return toInt64(objectForKey(key), fallback);
}
double Dictionary::getDouble(const DictKey& key, double fallback) const {
  return toDouble(objectForKey(key), fallback);
}
float Dictionary::getFloat(const DictKey& key, float fallback) const {
  return static_cast<float>(toDouble(objectForKey(key), fallback));
}
bool Dictionary::getBool(const DictKey& key, bool fallback) const { return toBool(objectForKey(key), fallback); }
Dictionary* Dictionary::getDictionary(const DictKey& key) const { return objectForKeyAs<Dictionary>(key); }
Array* Dictionary::getArray(const DictKey& key) const { return objectForKeyAs<Array>(key); }

}  // namespace engine
