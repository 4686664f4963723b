#pragma once
// A unit definition: a player's hero or any other unit (summons, totems, corpses), with
// its eight card slots and the deck rules of its variations.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/ModelEnums.h"

class CardDef;

constexpr int kHeroCardSlotCount = 8;

// The deck rule of one hero variation: the maximum copies of each slot's card.
class cHeroVariationDef {
 public:
  cHeroVariationDef(int index, std::vector<int> maxima) : mIndex(index), mMaxQuantities(std::move(maxima)) {}
  virtual ~cHeroVariationDef() = default;

  static cHeroVariationDef* create(int index, std::vector<int> maxima) {
    return new cHeroVariationDef(index, std::move(maxima));
  }

  int getIndex() const { return mIndex; }
  // A slot the `max` list does not reach allows one copy, like a hero without rules.
  int getCardMaxQuantity(int slot) const;
  // Read in place: valid while the definition lives.
  const std::vector<int>& getCardMaxQuantities() const { return mMaxQuantities; }

 private:
  int mIndex = -1;
  std::vector<int> mMaxQuantities;
};

class HeroDef {
 public:
  HeroDef() {
    mCards.fill(nullptr);
    mDefaultEquipCounts.fill(0);
  }
  ~HeroDef() = default;

  HeroDef(const HeroDef&) = delete;
  HeroDef& operator=(const HeroDef&) = delete;

  static HeroDef* create() { return new HeroDef(); }

  int getId() const { return mId; }
  UnitType getUnitType() const { return mUnitType; }
  HeroClassType getClassType() const { return mClassType; }
  const std::string& getName() const { return mName; }
  int getLife() const { return mLife; }
  // Standing row: 1 front, 2 middle, 3 back.
  int getHeroPosition() const { return mHeroPosition; }
  int getHeroLocalStandingIndex() const { return mLocalStandingIndex; }
  // "type:turns[:params]", applied when the unit is built.
  const std::string& getStatusEffect() const { return mStatusEffect; }
  int getMaxExp() const { return 7777; }
  bool getActUponAppear() const { return mActUponAppear; }
  const std::string& getImageFull() const { return mImageFull; }
  const std::string& getImageCut() const { return mImageCut; }
  const std::string& getImageIcon() const { return mImageIcon; }
  std::vector<int> getPassiveSkillIds() const { return mPassiveSkillIds; }

  // The card in slot 0..7, or null for an empty slot or a slot outside the range.
  CardDef* getCard(int slot) const;
  bool containsCard(int cardId) const;
  // The slot holding exactly `card`, else -1 (null finds the first empty slot).
  int getCardIndex(const CardDef* card) const;
  int getCardCount() const;

  int getHeroVariationDefCount() const { return static_cast<int>(mVariations.size()); }
  // Null for a position outside the list.
  cHeroVariationDef* getHeroVariationDef(int position) const;
  int getCardMaxQuantity(int slot, int variationIndex) const;
  // 0 when the card is not one of the hero's.
  int getCardMaxQuantity(const CardDef* card, int variationIndex) const;
  // Copies of each slot's card in a new player's deck.
  const std::array<int, kHeroCardSlotCount>& getDefaultEquipCounts() const { return mDefaultEquipCounts; }

  // Filling a record: used by the hero file reader and by test fixtures.
  void setId(int id) { mId = id; }
  void setUnitType(UnitType type) { mUnitType = type; }
  void setClassType(HeroClassType type) { mClassType = type; }
  void setName(std::string name) { mName = std::move(name); }
  void setLife(int life) { mLife = life; }
  void setHeroPosition(int position) { mHeroPosition = position; }
  void setHeroLocalStandingIndex(int index) { mLocalStandingIndex = index; }
  void setStatusEffect(std::string text) { mStatusEffect = std::move(text); }
  void setActUponAppear(bool value) { mActUponAppear = value; }
  void setImages(std::string full, std::string cut, std::string icon);
  void setPassiveSkillIds(std::vector<int> ids) { mPassiveSkillIds = std::move(ids); }
  void setCard(int slot, CardDef* card);
  void addHeroVariationDef(std::unique_ptr<cHeroVariationDef> variation) {
    mVariations.push_back(std::move(variation));
  }
  void setDefaultEquipCount(int slot, int count);

 private:
  int mId = -1;
  UnitType mUnitType = UnitType::Unknown;
  HeroClassType mClassType = HeroClassType::Unknown;
  std::string mName;
  int mLife = 0;
  int mHeroPosition = 2;
  int mLocalStandingIndex = 0;
  std::string mStatusEffect;
  bool mActUponAppear = false;
  std::string mImageFull;
  std::string mImageCut;
  std::string mImageIcon;
  std::vector<int> mPassiveSkillIds;
  std::array<CardDef*, kHeroCardSlotCount> mCards;
  std::vector<std::unique_ptr<cHeroVariationDef>> mVariations;
  std::array<int, kHeroCardSlotCount> mDefaultEquipCounts;
};
