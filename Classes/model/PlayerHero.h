#pragma once
// The heroes the local player owns: experience and levels, and one deck of at most ten
// cards per variation of the hero.

#include <array>
#include <vector>

#include "model/HeroDef.h"
#include "model/Inventory.h"

class CardDef;

constexpr int kMaxDeckCards = 10;

// 0 no card of the hero owned, 1 fewer than ten, 2 ten or more (the hero can play).
enum class HeroActiveState : int { Locked = 0, Incomplete = 1, Active = 2 };

// Which stored team: the three league teams, campaign, practice, the opponents, the
// tutorial and the campaign map.
enum class HeroTeamType : int {
  League1 = 1,
  League2 = 2,
  League3 = 3,
  Campaign = 4,
  Practice = 5,
  Opponent = 6,
  PracticeOpponent = 7,
  Tutorial = 8,
  CampaignMap = 10,
};

// Heroes by the row their definition stands in; All keeps every hero.
enum class HeroPositionFilter : int { All = 0, Front = 1, Middle = 2, Back = 3 };

// One deck: cards in equip order, copies repeated.
class cHeroVariation {
 public:
  explicit cHeroVariation(const cHeroVariationDef* def) : mDef(def) {}
  static cHeroVariation* create(const cHeroVariationDef* def) { return new cHeroVariation(def); }

  const cHeroVariationDef* getHeroVariationDef() const { return mDef; }
  // False when the deck is full. Copy limits per slot are the deck editor's to check.
  bool equipCard(CardDef* card);
  // Removes the first copy of exactly this definition; false when there is none.
  bool unequipCard(const CardDef* card);
  void unequipCardAll() { mCards.clear(); }
  int getEquipCardCount() const { return static_cast<int>(mCards.size()); }
  // Null for a position outside the deck.
  CardDef* getEquipCard(int position) const;
  // Read in place: valid until the deck is next equipped or unequipped.
  const std::vector<CardDef*>& getEquipCards() const { return mCards; }
  int getEquippedCardCount(int cardId) const;
  int getEquippedCardCount(const CardDef* card) const;
  // Orders the deck by card slot; copies of one card stay together.
  void sortEquipCard();

 private:
  const cHeroVariationDef* mDef;
  std::vector<CardDef*> mCards;
};

class cHero {
 public:
  explicit cHero(const HeroDef* def);
  virtual ~cHero() = default;

  cHero(const cHero&) = delete;
  cHero& operator=(const cHero&) = delete;

  // A hero with no experience and one empty deck per variation definition.
  static cHero* create(const HeroDef* def) { return new cHero(def); }

  const HeroDef* getHeroDef() const { return mHeroDef; }
  float getCurrentTotalExp() const { return mTotalExp; }
  int getCurrentLevel() const { return mLevel; }
  float getCurrentExp() const { return mExp; }
  float getCurrentRequireExp() const { return mRequireExp; }
  float getLastTotalExp() const { return mLastTotalExp; }
  int getLastLevel() const { return mLastLevel; }
  float getLastExp() const { return mLastExp; }
  float getLastRequireExp() const { return mLastRequireExp; }
  // Null for a position outside the list; variation 0 is the battle deck.
  cHeroVariation* getVariation(int position);
  const cHeroVariation* getVariation(int position) const;
  int getVariationCount() const { return static_cast<int>(mVariations.size()); }

  // The experience that completes every configured level.
  static int getMaxExpCap();
  // Level, experience in level and requirement from the total and the level table.
  void updateHeroLevel();
  void updateLastHeroExp();
  // Adds experience within 0 .. the cap; reports a level-up to analytics.
  void addHeroExp(int amount);
  void resetHeroExp();

  int getHeroEquipCardCount(int variation) const;
  // 0 unless the hero is a player hero and the variation exists.
  int getHeroEquippedCardCountByCardID(int variation, int cardId) const;
  int getHeroEquippedCardCountByCardIndex(int variation, int slot) const;
  std::array<int, kHeroCardSlotCount> getHeroEquipCardCounts(int variation) const;
  std::array<int, kHeroCardSlotCount> getHeroEquipCardVector(int variation) const;
  // The definition's default deck; the variation is not used.
  std::array<int, kHeroCardSlotCount> getDefaultHeroEquipCardVector(int variation) const;
  void showHeroCurrLog() const {}
  void showHeroLastLog() const {}

 private:
  const HeroDef* mHeroDef;
  float mTotalExp = 0;
  int mLevel = 0;
  float mExp = 0;
  float mRequireExp = 0;
  float mLastTotalExp = 0;
  int mLastLevel = 0;
  float mLastExp = 0;
  float mLastRequireExp = 0;
  std::vector<cHeroVariation> mVariations;
};

// Keyed by hero id; owned by the player model.
class cPlayerHeroInventory : public Inventory<cHero> {
 public:
  ~cPlayerHeroInventory() override { clear(true); }
  // One hero for every player hero definition (unit type 0, ids 1000..1999).
  void initPlayerHeroInventory();
};
