#pragma once
// The pool of random numbers that targeting draws from. Both clients of an online match
// hold the same pool (one side fills it and sends it as text), so their random picks agree.

#include <deque>
#include <string>
#include <vector>

class Rand48;

class BattleRandomProvider {
 public:
  // Appends numbers drawn from the generator until the pool holds count.
  void populate(int count, bool reset, Rand48& generator);
  void populate(const std::vector<float>& values);

  // Blank-separated "%g" numbers; the pool then holds exactly what the text reads back
  // as, so the exporting side and every importing side agree to the last bit.
  std::string exportPool();
  // Replaces the pool by the numbers of the text; returns their count.
  int import(const std::string& text);

  int getPoolSize() const { return static_cast<int>(mPool.size()); }
  float getFloat();
  float peekFloat() const;
  // base + int(x * range) with x from the front of the pool, never beyond base+range-1.
  int getInt(int base, int range, int refill = 0);
  int peekInt(int base, int range, int refill = 0);

  // Where refills draw from; set by the battle that owns the generator.
  void setGenerator(Rand48* generator) { mGenerator = generator; }
  void clear() { mPool.clear(); }

  static std::string formatNumber(float value);

 private:
  void refillIfEmpty(int refill);
  static int scale(float x, int base, int range);

  std::deque<float> mPool;
  Rand48* mGenerator = nullptr;
};
