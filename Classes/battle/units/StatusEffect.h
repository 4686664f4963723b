#pragma once
// Status effects: typed, timed conditions on a battle unit with text parameters, and the
// pool their instances come from.

#include <string>
#include <vector>

#include "model/ModelEnums.h"

constexpr int kStatusEffectTypeCount = 29;

namespace StatusEffectCategory {
enum : int { Other = 0, Harmful = 1, Helpful = 2, Instant = 3, NoCards = 4, Counter = 5 };
}

class StatusEffectInstance {
 public:
  StatusEffectInstance() = default;
  StatusEffectInstance(StatusEffectType type, int remainTurn, std::vector<std::string> params, int resolveStep);

  // Copies the parameters over the strings already held: a pooled instance taken again
  // allocates nothing for parameters that fit.
  void init(StatusEffectType type, int remainTurn, const std::vector<std::string>& params, int resolveStep);

  StatusEffectType getType() const { return mType; }
  void setType(StatusEffectType type) { mType = type; }
  int getRemainTurn() const { return mRemainTurn; }
  void setRemainTurn(int turns) { mRemainTurn = turns; }
  int getResolveStep() const { return mResolveStep; }
  void setResolveStep(int step) { mResolveStep = step; }
  const std::vector<std::string>& getParams() const { return mParams; }

  int getParamCount() const { return static_cast<int>(mParams.size()); }
  std::string getParam(int position) const;
  int getParamInt(int position) const;
  void addParam(const std::string& text) { mParams.push_back(text); }
  void addParam(int value) { mParams.push_back(std::to_string(value)); }
  void setParam(int position, const std::string& text);
  void setParam(int position, int value) { setParam(position, std::to_string(value)); }
  void clearParams() { mParams.clear(); }

  bool isNegativeStatus() const;
  bool isPositiveStatus() const;

  // Takes the other's type, turns, step and parameters, keeping this instance's storage.
  void assign(const StatusEffectInstance& other);
  // A copy taken from the pool; give it back with release().
  StatusEffectInstance* clone() const;
  void release();

 private:
  StatusEffectType mType = StatusEffectType::None;
  int mRemainTurn = 0;
  int mResolveStep = -1;
  std::vector<std::string> mParams;
};

// The instance pool. Instances are never deleted while the process runs; released ones
// are handed out again. One thread at a time drives a battle, so it needs no lock.
class StatusEffectInventory {
 public:
  static StatusEffectInventory& Singleton();
  StatusEffectInstance* obtain(StatusEffectType type, int remainTurn, const std::vector<std::string>& params,
                               int resolveStep);
  void giveBack(StatusEffectInstance* instance);
  int getInstanceCount() const { return static_cast<int>(mAll.size()); }
  int getFreeCount() const { return static_cast<int>(mFree.size()); }
  ~StatusEffectInventory();

 private:
  std::vector<StatusEffectInstance*> mAll;
  std::vector<StatusEffectInstance*> mFree;
};

bool IsHiddenStatusEffect(StatusEffectType type);
namespace StatusEffectUtils {
bool isStackable(StatusEffectType type);
}
int qeuryStatueEffectCategory(StatusEffectType type, int firstParam);
const char* StatusEffectType_ToString(StatusEffectType type);
// Reads a decimal integer; 0 when empty or unreadable.
int parseDecimal(const std::string& text);
