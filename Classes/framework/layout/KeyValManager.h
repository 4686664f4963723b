#pragma once
// Named data values of layouts: tunables that XML defines and code reads. Keys from a
// component are qualified by the component's name ("common.sfx"). Permanent values
// (screen sizes) survive the clear that starts every screen layout.

#include <memory>
#include <string>
#include <vector>

class KeyValPair {
 public:
  KeyValPair(std::string key, std::string value, bool permanent)
      : mKey(std::move(key)), mVal(std::move(value)), mPermanent(permanent) {}
  virtual ~KeyValPair() = default;

  virtual const std::string& getKey() const { return mKey; }
  virtual void setKey(const std::string& key) { mKey = key; }
  virtual const std::string& getVal() const { return mVal; }
  virtual void setVal(const std::string& value) { mVal = value; }
  virtual bool getPermanent() const { return mPermanent; }
  virtual void setPermanent(bool permanent) { mPermanent = permanent; }

  // The leading number of the value, else the default.
  int intValue(int fallback) const;
  float floatValue(float fallback) const;
  // "true"/"TRUE", else the integer reading is non-zero.
  bool boolValue(bool fallback) const;

 private:
  std::string mKey;
  std::string mVal;
  bool mPermanent;
};

class KeyValManager {
 public:
  static KeyValManager* Singleton();

  virtual ~KeyValManager() = default;
  // Drops every value that is not permanent.
  virtual void clear();
  // The first pair with the key, or null.
  virtual KeyValPair* get(const std::string& key) const;
  virtual void remove(const std::string& key);
  // Updates the pair with the key or appends a new one.
  virtual void set(const std::string& key, const std::string& value, bool permanent);
  virtual void add(std::unique_ptr<KeyValPair> pair);

  std::size_t count() const { return mPairs.size(); }
  // Drops every value, permanent ones included (tests).
  void reset() { mPairs.clear(); }

 private:
  std::vector<std::unique_ptr<KeyValPair>> mPairs;
};
