/*
 * Makes a battle's steps and impacts, keeps them alive until a bulk release, and queues steps for
 * the reader. Each create call constructs the object in a spare or fresh block and lists it in a
 * pool. The pools own the objects; steps, impacts and the recorder hold plain pointers. The two
 * ReleaseAllocations calls destroy what the pools list and do not touch the recorder, so steps
 * still queued there must be dropped with clear, not read.
 */
#include "battle/rules/BattleStep.h"

#include <new>

#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"

namespace {
std::vector<BattleStep*>& stepPool() {
  static std::vector<BattleStep*> pool;
  return pool;
}
std::vector<BattleImpact*>& impactPool() {
  static std::vector<BattleImpact*> pool;
  return pool;
}

// The memory of released steps and impacts, made into new ones by the next battle: a
// battle records tens of thousands of them and releases them all at its end.
class SpareMemory {
 public:
  explicit SpareMemory(std::size_t bytes) : mBytes(bytes) {}
  // Returns raw memory of mBytes: the caller constructs the object with placement new, and runs
  // its destructor before passing the block to give.
  void* take() {
    if (mFree.empty()) return ::operator new(mBytes);
    void* memory = mFree.back();
    mFree.pop_back();
    return memory;
  }
  void give(void* memory) {
    if (mFree.size() < kKept)
      mFree.push_back(memory);
    else
      ::operator delete(memory);
  }

 private:
  static constexpr std::size_t kKept = 1 << 16;
  std::size_t mBytes;
  std::vector<void*> mFree;
};
// Never destroyed: a battle may be released while the program exits.
SpareMemory& spareSteps() {
  static SpareMemory& spare = *new SpareMemory(sizeof(BattleStep));
  return spare;
}
SpareMemory& spareImpacts() {
  static SpareMemory& spare = *new SpareMemory(sizeof(BattleImpact));
  return spare;
}
// The room of released steps' impact lists, handed to new steps: most steps hold an impact
// or two, and each list would otherwise allocate again.
constexpr std::size_t kKeptImpactLists = 1 << 16;
std::vector<std::vector<BattleImpact*>>& spareImpactLists() {
  static auto& lists = *new std::vector<std::vector<BattleImpact*>>();
  return lists;
}
}  // namespace

// Registers the impact in the pool only; createImpact also lists it in the step. Each call takes a
// number from BattleLogic, so creating impacts in another order changes their resolveStep.
BattleImpact* BattleImpact::create(BattleStep* step) {
  auto* impact = new (spareImpacts().take()) BattleImpact();
  impact->mStep = step;
  impact->resolveStep = BattleLogic::Singleton().popResolveStep();
  impactPool().push_back(impact);
  return impact;
}

// The steps' lists still point at the destroyed impacts afterwards. BattleStep::ReleaseAllocations
// never follows those pointers, so either release may run first, but no step's impacts may be read
// in between.
void BattleImpact::ReleaseAllocations() {
  for (BattleImpact* impact : impactPool()) {
    impact->~BattleImpact();
    spareImpacts().give(impact);
  }
  impactPool().clear();
}

BattleStep* BattleStep::create(SkillCard* card) {
  auto* step = new (spareSteps().take()) BattleStep();
  if (!spareImpactLists().empty()) {
    step->mImpacts = std::move(spareImpactLists().back());
    spareImpactLists().pop_back();
    // The list still holds the pointers of the released step it came from; clear drops them and
    // keeps the capacity.
    step->mImpacts.clear();
  }
  step->mCard = card;
  stepPool().push_back(step);
  return step;
}

BattleStep* BattleStep::create(int stepNum) {
  BattleStep* step = create(static_cast<SkillCard*>(nullptr));
  step->mStepNum = stepNum;
  return step;
}

void BattleStep::ReleaseAllocations() {
  for (BattleStep* step : stepPool()) {
    // A list that never allocated has no room worth keeping. Moving the list out first leaves the
    // destructor nothing to free.
    if (step->mImpacts.capacity() > 0 && spareImpactLists().size() < kKeptImpactLists)
      spareImpactLists().push_back(std::move(step->mImpacts));
    step->~BattleStep();
    spareSteps().give(step);
  }
  stepPool().clear();
}

int BattleStep::getInstanceCount() { return static_cast<int>(stepPool().size()); }

BattleImpact* BattleStep::createImpact(const CardAction* action) {
  BattleImpact* impact = BattleImpact::create(this);
  impact->action = action;
  mImpacts.push_back(impact);
  return impact;
}

BattleImpact* BattleStep::addStatusImpact(const CardAction* action, BattleHero* target, int statusType, int value) {
  BattleImpact* impact = createImpact(action);
  impact->setTarget(target);
  impact->setEffect(statusType, value);
  return impact;
}

BattleImpact* BattleStep::addDirectImpact(const CardAction* action, BattleHero* source, BattleHero* target,
                                          int damageType, int amount) {
  BattleImpact* impact = createImpact(action);
  impact->setSource(source);
  impact->setTarget(target);
  impact->setDamageHeal(damageType, amount);
  // Read at recording time, so later changes to the target don't alter it; a missing target counts
  // as not immune.
  impact->targetImmune = target && target->getImmunePhyAtk();
  return impact;
}

BattleImpact* BattleStep::addSummonImpact(const CardAction* action, BattleHero* unit) {
  BattleImpact* impact = createImpact(action);
  impact->setSummonUnit(unit);
  return impact;
}

BattleImpact* BattleStep::addTransformImpact(const CardAction* action, BattleHero* unit) {
  BattleImpact* impact = createImpact(action);
  impact->setTransformUnit(unit);
  return impact;
}

BattleImpact* BattleStep::addReviveImpact(const CardAction* action, BattleHero* unit) {
  BattleImpact* impact = createImpact(action);
  impact->setReviveUnit(unit);
  return impact;
}

bool BattleStep::isKillingBlow() const {
  for (BattleImpact* impact : mImpacts)
    if (impact->killingBlow) return true;
  return false;
}

BattleRecorder& BattleRecorder::Singleton() {
  static BattleRecorder recorder;
  return recorder;
}

// Returns null when nothing waits. Taken slots stay in the list for a while: with 600 steps added
// up front, the 300th pop finds 300 * 2 >= 600 and erases 300 slots, leaving 300. The floor of 256
// spares short lists that move.
BattleStep* BattleRecorder::pop() {
  if (!available()) return nullptr;
  BattleStep* step = mSteps[mFirst++];
  if (mFirst == mSteps.size()) {
    clear();  // caught up: the list starts over in the same memory
  } else if (mFirst >= 256 && mFirst * 2 >= mSteps.size()) {
    // A reader that never catches up: the taken half goes, so the list stays bounded.
    mSteps.erase(mSteps.begin(), mSteps.begin() + static_cast<std::ptrdiff_t>(mFirst));
    mFirst = 0;
  }
  return step;
}

// Searches only the steps not yet taken, oldest first, so the older one wins if two share both
// numbers.
BattleStep* BattleRecorder::find(int resolveSeq, int stepNum) const {
  for (std::size_t i = mFirst; i < mSteps.size(); ++i)
    if (mSteps[i]->getResolveSeq() == resolveSeq && mSteps[i]->getStepNum() == stepNum) return mSteps[i];
  return nullptr;
}
