/*
 * Hands out random numbers from the front of a queue filled by a generator, a list or text.
 * Drawing removes the front number and peeking leaves it, so two equal pools stay equal only if
 * both sides make the same draws. Refills happen only in getInt and peekInt, when the pool is
 * empty, a refill size is given and a generator is set.
 */
#include "battle/rules/BattleRandomProvider.h"

#include "battle/rules/PoolNumberText.h"
#include "battle/rules/Rand48.h"

#include <algorithm>
#include <charconv>
#include <cmath>

void BattleRandomProvider::populate(int count, bool reset, Rand48& generator) {
  if (reset) mPool.clear();
  // Maps 31-bit integers to fractions, so 1073741824 becomes 0.5. The largest ones round up to 1.0
  // as a float, which scale allows for.
  while (static_cast<int>(mPool.size()) < count)
    mPool.push_back(static_cast<float>(generator.nextInt31() * (1.0 / 2147483648.0)));
}

void BattleRandomProvider::populate(const std::vector<float>& values) {
  mPool.insert(mPool.end(), values.begin(), values.end());
}

std::string BattleRandomProvider::formatNumber(float value) {
  char buffer[32];
  float back = 0.0f;
  return std::string(buffer, poolNumberText(value, buffer, back));
}

std::string BattleRandomProvider::exportPool() {
  std::string text;
  text.reserve(mPool.size() * 10);  // "0.123456 " mostly
  char buffer[32];
  for (float& value : mPool) {
    float back = 0.0f;
    const std::size_t length = poolNumberText(value, buffer, back);
    if (!text.empty()) text += ' ';
    text.append(buffer, length);
    value = back;
  }
  return text;
}

int BattleRandomProvider::import(const std::string& text) {
  mPool.clear();
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ') ++end;
    if (end > pos) {
      float value = 0.0f;
      const std::errc ec = std::from_chars(text.data() + pos, text.data() + end, value).ec;
      // An unreadable entry becomes 0 instead of being dropped, so the numbers after it keep their
      // positions.
      if (ec != std::errc() || !std::isfinite(value)) value = 0.0f;
      mPool.push_back(value);
    }
    pos = end;
  }
  return getPoolSize();
}

float BattleRandomProvider::getFloat() {
  if (mPool.empty()) return 0.0f;
  const float x = mPool.front();
  mPool.pop_front();
  return x;
}

float BattleRandomProvider::peekFloat() const { return mPool.empty() ? 0.0f : mPool.front(); }

void BattleRandomProvider::refillIfEmpty(int refill) {
  if (mPool.empty() && refill > 0 && mGenerator) populate(refill, true, *mGenerator);
}

// With base 10 and range 4, 0.6 gives 12 and 1.0 gives 13. The negated test also sends NaN to
// base.
int BattleRandomProvider::scale(float x, int base, int range) {
  // A number that rounded to 1.0 (as a float or through "%g") must not index past the
  // candidate list; a peer's text may hold anything, and a float beyond int is undefined.
  if (range <= 0 || !(x > 0.0f)) return base;
  if (x >= 1.0f) return base + range - 1;
  return base + std::min(static_cast<int>(x * static_cast<float>(range)), range - 1);
}

int BattleRandomProvider::getInt(int base, int range, int refill) {
  refillIfEmpty(refill);
  if (mPool.empty()) return base;
  return scale(getFloat(), base, range);
}

// May refill the pool, but leaves the number in front for the next getInt.
int BattleRandomProvider::peekInt(int base, int range, int refill) {
  refillIfEmpty(refill);
  if (mPool.empty()) return base;
  return scale(mPool.front(), base, range);
}
