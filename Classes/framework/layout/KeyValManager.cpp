/*
 * Holds the named values as text in one shared list, searched from front to back, and converts
 * them to numbers or flags on each read. Each pair is a separate heap object, so a pointer from
 * get survives growth of the list but not removal of its pair.
 */
#include "framework/layout/KeyValManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "framework/layout/XmlValues.h"

int KeyValPair::intValue(int fallback) const { return xmlvalues::parseInt(mVal).value_or(fallback); }

float KeyValPair::floatValue(float fallback) const { return xmlvalues::parseFloat(mVal).value_or(fallback); }

// Other spellings go through the integer reading: "2" is true, "0" is false, and text without a
// number gives the fallback.
bool KeyValPair::boolValue(bool fallback) const {
  if (mVal == "true" || mVal == "TRUE") return true;
  return intValue(fallback ? 1 : 0) != 0;
}

KeyValManager* KeyValManager::Singleton() {
  static KeyValManager shared;
  return &shared;
}

void KeyValManager::clear() {
  engine::log("Clearing scene Data Values...");
  std::erase_if(mPairs, [](const auto& pair) {
    if (!pair->getPermanent()) return true;
    engine::log("Preserved: %s = %s", pair->getKey().c_str(), pair->getVal().c_str());
    return false;
  });
}

KeyValPair* KeyValManager::get(const std::string& key) const {
  for (const auto& pair : mPairs) {
    if (pair->getKey() == key) return pair.get();
  }
  return nullptr;
}

void KeyValManager::remove(const std::string& key) {
  const auto found =
      std::find_if(mPairs.begin(), mPairs.end(), [&](const auto& pair) { return pair->getKey() == key; });
  if (found != mPairs.end()) mPairs.erase(found);
}

void KeyValManager::set(const std::string& key, const std::string& value, bool permanent) {
  if (KeyValPair* pair = get(key)) {
    pair->setVal(value);
    // The flag is overwritten too, so setting a permanent key with false lets the next clear drop
    // it.
    pair->setPermanent(permanent);
    return;
  }
  mPairs.push_back(std::make_unique<KeyValPair>(key, value, permanent));
}

// Keys are not compared: a duplicate stays hidden behind the earlier pair until that one is
// removed. Null is ignored.
void KeyValManager::add(std::unique_ptr<KeyValPair> pair) {
  if (pair) mPairs.push_back(std::move(pair));
}
