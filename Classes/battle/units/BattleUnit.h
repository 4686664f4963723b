#pragma once
// Units on the field: heroes and the creatures, totems and corpse placeholders that cards
// summon. A unit takes damage and heals, carries status effects whose boosts it derives,
// and a hero draws from its own shuffled deck.

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/ProtectedInt.h"
#include "battle/units/CardPlaces.h"
#include "model/HeroDef.h"
#include "model/ModelEnums.h"

class BattlePlayer;
class PassiveSkill;
class SkillCard;
class StatusEffectInstance;

// The outcome of one hit.
struct ImpactResult {
  bool barrierAbsorbed = false;
  bool physicallyImmune = false;
  int prevented = 0;
  int dealt = 0;
  StatusEffectInstance* counter = nullptr;  // the Counter status that answers the hit
};

class BattleHero;

class BattleUnit {
 public:
  virtual ~BattleUnit();

  virtual std::string toString() const = 0;
  virtual bool isUnitType(UnitType /*type*/) const { return false; }
  virtual int getStandingLocationValue() const = 0;

  int getHP() const { return mHP.get(); }
  void setHP(int hp) { mHP = hp; }
  int getMaxHP() const { return mMaxHP; }
  void setMaxHP(int hp) { mMaxHP = hp; }
  bool isDead() const { return mHP.get() <= 0; }
  int getHpMissing() const { return mMaxHP - mHP.get(); }

  int getIndex() const { return mIndex; }
  int getLocalStandingIndex() const { return mLocalStandingIndex; }
  void setLocalStandingIndex(int index) { mLocalStandingIndex = index; }
  int getStandingGroup() const { return mStandingGroup; }
  void setStandingGroup(int group) { mStandingGroup = group; }
  int getBirthTurn() const { return mBirthTurn; }
  void setBirthTurn(int turn) { mBirthTurn = turn; }
  int getDeathTurn() const { return mDeathTurn; }
  void setDeathTurn(int turn) { mDeathTurn = turn; }
  BattlePlayer* getOwner() const { return mOwner; }
  void setOwner(BattlePlayer* owner) { mOwner = owner; }
  BattleHero* getLastImpactSource() const { return mLastImpactSource; }
  void setLastImpactSource(BattleHero* source) { mLastImpactSource = source; }
  int getHpLost() const { return mHpLost; }
  int getHitTaken() const { return mHitTaken; }
  int getPDefBoost() const { return mPDefBoost; }
  int getMDefBoost() const { return mMDefBoost; }
  int getPhyAtkBoost() const { return mPhyAtkBoost; }
  int getMagAtkBoost() const { return mMagAtkBoost; }
  bool getImmunePhyAtk() const { return mImmunePhyAtk; }
  bool getRevivePending() const { return mRevivePending; }
  bool getLastBreathCountering() const { return mLastBreathCountering; }
  void setLastBreathCountering(bool on) { mLastBreathCountering = on; }
  bool getLastBreathCounterDisabled() const { return mLastBreathCounterDisabled; }
  void setLastBreathCounterDisabled(bool on) { mLastBreathCounterDisabled = on; }
  BattleHero* getUserData() const { return mUserData; }
  void setUserData(BattleHero* unit) { mUserData = unit; }
  int getLastTurnHpDelta() const { return mLastTurnHpDelta; }
  void setLastTurnHpDelta(int delta) { mLastTurnHpDelta = delta; }

  const std::vector<std::unique_ptr<PassiveSkill>>& getPassiveSkills() const { return mPassiveSkills; }
  const std::vector<SkillCard*>& getSkillCards() const { return mSkillCards; }
  // Names the list's content: equal stamps, the same cards in the same order.
  std::uint64_t getSkillCardsStamp() const { return mSkillCardsStamp; }
  // How many of the unit's cards are in hand and in the deck, and how many of those wait for
  // a revive: the side values read it after every simulated order. Kept as the listed cards
  // move (each tells the counts of the unit that lists it) and copied with the unit, so a
  // restore brings back the counts of the cards it brings back; counted again whenever the
  // card list changes.
  using CardPlaces = ::CardPlaces;
  const CardPlaces& countCardPlaces() const {
    if (sCheckCardPlaces) checkCardPlaces();
    return mCardPlaces;
  }
  // Tests: every count read is checked against the cards and a wrong one is counted.
  static inline bool sCheckCardPlaces = false;
  static inline int sWrongCardPlaces = 0;
  // Calls visit on each of the unit's cards in order until it returns true; true when one
  // did. A unit without cards of its own visits none.
  virtual bool forEachSkillCard(const std::function<bool(SkillCard*)>& /*visit*/) const { return false; }

  ImpactResult takeDamage(int amount, DamageType type);
  int heal(int amount, bool allowAboveMax);
  void takeStatusEffect(StatusEffectType type, int turns, const std::vector<std::string>& params, int resolveStep);
  void removeStatusEffect(StatusEffectInstance* instance);
  void removeStatusEffect(StatusEffectType type);
  int removeStatusEffects(bool positive, bool negative);
  void updateStatusEfect();
  void postTurnEnd();
  // Replaces every status with the listed ones as they stand (a saved state's), without
  // the stacking rules of takeStatusEffect.
  struct SavedStatus {
    StatusEffectType type;
    int remainTurn;
    std::vector<std::string> params;
    int resolveStep;
  };
  void setStatusEffects(const std::vector<SavedStatus>& statuses);

  const std::vector<StatusEffectInstance*>& getStatusEffects() const { return mStatusEffects; }
  StatusEffectInstance* findStatusEffect(StatusEffectType type, int resolveStep = -1) const;
  bool isTakenStatusEffect(StatusEffectType type, int resolveStep = -1) const;
  bool hasStatus(StatusEffectType type) const { return findStatusEffect(type) != nullptr; }
  int getStatusEffectDuration(StatusEffectType type) const;
  int getStatusEffectCount(bool visibleOnly) const;
  int getTotalArmor() const { return queryDefBonus(); }
  int queryPhyAtkBonus() const;
  int queryMagAtkBonus() const;
  int queryDefBonus() const;

  void onUnitDown(bool checkRevive);
  // HP 0 without any reaction.
  void killBySystem() { mHP = 0; }
  virtual void revive(int hp);

  std::uint64_t hashState(std::uint64_t seed) const;

 protected:
  void resetUnit();
  void clearStatuses();
  // Takes the state a snapshot restores (statuses replaced, not appended).
  void copyUnitState(const BattleUnit& other);

  std::vector<StatusEffectInstance*> mStatusEffects;
  ProtectedInt mHP{1};  // masked against memory editors
  int mMaxHP = 1;
  int mIndex = -1;
  int mLocalStandingIndex = -1;
  int mStandingGroup = 2;
  int mBirthTurn = 0;
  int mDeathTurn = -1;
  BattlePlayer* mOwner = nullptr;
  BattleHero* mLastImpactSource = nullptr;
  int mHpLost = 0;
  int mHitTaken = 0;
  int mPDefBoost = 0;
  int mMDefBoost = 0;
  int mPhyAtkBoost = 0;
  int mMagAtkBoost = 0;
  bool mImmunePhyAtk = false;
  bool mRevivePending = false;
  bool mLastBreathCountering = false;
  bool mLastBreathCounterDisabled = false;
  BattleHero* mUserData = nullptr;
  int mLastTurnHpDelta = 0;
  std::vector<std::unique_ptr<PassiveSkill>> mPassiveSkills;
  std::vector<SkillCard*> mSkillCards;
  // Names the list's content: every change takes a new stamp and a copy takes the
  // other's, so a restore copies the list only when the stamps differ (it rarely changes).
  static std::uint64_t newListStamp();
  std::uint64_t mSkillCardsStamp = 0;
  void changedSkillCards();
  // Appends a card to the list, counted in without walking the list again.
  void listedCard(SkillCard* card);
  // The listed cards hold a pointer to it (SkillCard::countIn): the unit never moves.
  CardPlaces mCardPlaces;
  CardPlaces walkCardPlaces() const;
  void checkCardPlaces() const;
};

class BattleHero : public BattleUnit {
 public:
  // A ready unit with a shuffled deck; copies gives the number of cards per slot for
  // heroes (unit type 0); other units get one card per filled slot.
  static BattleHero* create(const HeroDef* definition, int unitIndex, const std::vector<int>& copies);
  // Detaches the unit; it is destroyed with the battle (see emptyRecycleBin).
  void recycle();
  // Destroys every recycled unit. Units are not reused within a battle: stale links
  // (last damage dealer, previous targets, corpse links) must never land on a new unit.
  static void emptyRecycleBin();
  static int getInstanceCount();
  ~BattleHero() override;

  std::string toString() const override;
  std::string description() const;
  bool isUnitType(UnitType type) const override { return getUnitType() == type; }
  UnitType getUnitType() const { return mHeroDef ? mHeroDef->getUnitType() : UnitType::Unknown; }
  int getStandingLocation() const { return mStandingGroup; }
  int getStandingLocationValue() const override { return mStandingGroup * 1000 + mLocalStandingIndex; }

  const HeroDef* getHeroDef() const { return mHeroDef; }
  int getDefId() const { return mHeroDef ? mHeroDef->getId() : -1; }
  bool getSimulationOnly() const { return mSimulationOnly; }
  void setSimulationOnly(bool on) { mSimulationOnly = on; }
  int getCurrentTurnUsedCardCount() const { return mCurrentTurnUsedCardCount; }
  void setCurrentTurnUsedCardCount(int count) { mCurrentTurnUsedCardCount = count; }
  bool getSpiritForm() const { return mSpiritForm; }
  void setSpiritForm(bool on) { mSpiritForm = on; }

  bool forEachSkillCard(const std::function<bool(SkillCard*)>& visit) const override;
  // Every card of the hero, wherever it is (deck, hand, used).
  const std::vector<SkillCard*>& getHeroCardArray() const { return mSkillCards; }
  // A copy of the deck as it stands, to walk or keep while the deck changes.
  std::vector<SkillCard*> cloneCurrentAvailableCards() const { return mDeck; }

  // The deck, bottom first, top last.
  // Taken to change the deck: the deck counts as changed (see mDeckStamp).
  std::vector<SkillCard*>& getAvailableCardArray() {
    changedDeck();
    return mDeck;
  }
  const std::vector<SkillCard*>& getAvailableCardArray() const { return mDeck; }
  int getAvailableCardCount() const { return static_cast<int>(mDeck.size()); }
  SkillCard* getAvailableCard(int position) const;
  SkillCard* drawCardPreview(int fromTop) const;
  SkillCard* drawCard();
  SkillCard* drawCard(int cardId);
  bool isCardDepleted() const;
  std::string toCardListString() const;
  // Adds a card to the unit's cards and on top of its deck.
  void addCard(SkillCard* card, bool toDeck);
  // Swaps the unit's cards (card list and deck) for their replacements and makes this
  // unit the owner of all of them: how a side takes over a snapshot copy's objects.
  void adoptCards(const std::function<SkillCard*(SkillCard*)>& replacement);

  void revive(int hp) override;
  void applyNativeStatus();

  // Snapshot copies: a copy refers to the same card objects as the original.
  BattleHero* duplicate() const;
  void copyFrom(const BattleHero& other);

  std::uint64_t hashState(std::uint64_t seed) const;

 private:
  BattleHero();
  void init(const HeroDef* definition, int unitIndex, const std::vector<int>& copies);
  void shuffleDeck();

  std::vector<SkillCard*> mDeck;
  // As mSkillCardsStamp, for the deck.
  std::uint64_t mDeckStamp = 0;
  void changedDeck();
  const HeroDef* mHeroDef = nullptr;
  bool mSimulationOnly = false;
  int mCurrentTurnUsedCardCount = 0;
  bool mSpiritForm = false;
};

// One of a side's three rows; its units are kept sorted by standing place.
class BattleStageRegion {
 public:
  explicit BattleStageRegion(int region) : mRegion(region) {}
  int getRegion() const { return mRegion; }
  BattleStageRegion* getPrev() const { return mPrev; }
  void setPrev(BattleStageRegion* row) { mPrev = row; }
  BattleStageRegion* getNext() const { return mNext; }
  void setNext(BattleStageRegion* row) { mNext = row; }
  std::vector<BattleHero*>& getUnits() { return mUnits; }
  const std::vector<BattleHero*>& getUnits() const { return mUnits; }

  void addHero(BattleHero* unit);
  bool removeHero(BattleHero* unit);
  void sort();
  BattleHero* getFrontMostAliveUnit() const;
  BattleHero* getBackMostAliveUnit() const;
  bool hasAliveHero() const { return getAliveHeroCount() > 0; }
  int getAliveHeroCount() const;
  int getTotalLife() const;
  int getIndexOf(const BattleHero* unit, bool aliveOnly) const;

 private:
  int mRegion;
  BattleStageRegion* mPrev = nullptr;
  BattleStageRegion* mNext = nullptr;
  std::vector<BattleHero*> mUnits;
};

// FNV-1a steps used by every state hash of the battle: the eight bytes of a value, low
// byte first.
constexpr std::uint64_t kHashPrime = 1099511628211ull;
inline std::uint64_t hashMixBytewise(std::uint64_t h, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= (v >> (i * 8)) & 0xFF;
    h *= kHashPrime;
  }
  return h;
}
// The same steps, where the zero bytes above the value's highest set byte (most of them:
// the values are small) only multiply, all at once by the prime's matching power.
inline constexpr std::array<std::uint64_t, 9> kHashPrimePowers = [] {
  std::array<std::uint64_t, 9> powers{1};
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * kHashPrime;
  return powers;
}();
inline std::uint64_t hashMix(std::uint64_t h, std::uint64_t v) {
  const int bytes = (std::bit_width(v) + 7) / 8;
  for (int i = 0; i < bytes; ++i) {
    h ^= (v >> (i * 8)) & 0xFF;
    h *= kHashPrime;
  }
  return h * kHashPrimePowers[static_cast<std::size_t>(8 - bytes)];
}
inline std::uint64_t hashText(std::uint64_t h, const std::string& text) {
  for (unsigned char c : text) {
    h ^= c;
    h *= kHashPrime;
  }
  return hashMix(h, text.size());
}
constexpr std::uint64_t kHashSeed = 1469598103934665603ull;
