#pragma once
// One side of a battle: its units, rows, cards and hand, its per-turn mana, and its
// reactions to the rules' notifications. Kinds of player decide how moves are made.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/BattleEventListener.h"
#include "battle/rules/CardList.h"
#include "battle/units/BattleUnit.h"
#include "model/ModelEnums.h"

class BattleLogic;
class SkillCard;

class BattlePlayer : public BattleEventListener {
 public:
  explicit BattlePlayer(PlayerType type);
  virtual ~BattlePlayer();
  BattlePlayer(const BattlePlayer&) = delete;
  BattlePlayer& operator=(const BattlePlayer&) = delete;

  void init(int index, const std::string& name);

  int getId() const { return mId; }
  void setId(int id) { mId = id; }
  int getIndex() const { return mIndex; }
  const std::string& getName() const { return mName; }
  int getManaUsed() const { return mManaUsed; }
  void setManaUsed(int mana) { mManaUsed = mana; }
  int getManaBoost() const { return mManaBoost; }
  void setManaBoost(int mana) { mManaBoost = mana; }
  void increaseManaBoost(int mana) { mManaBoost += mana; }
  PlayerType getType() const { return mType; }
  bool getStartGameReady() const { return mStartGameReady; }
  void setStartGameReady(bool ready) { mStartGameReady = ready; }
  int getDeadHeroCount() const { return mDeadHeroCount; }
  int getDrawCardPending() const { return mDrawCardPending; }
  void setDrawCardPending(int draws) { mDrawCardPending = draws; }
  int getFirstTurnTotalDraw() const { return mFirstTurnTotalDraw; }
  void setFirstTurnTotalDraw(int draws) { mFirstTurnTotalDraw = draws; }
  int getLogicListenPriority() const { return mLogicListenPriority; }
  void setLogicListenPriority(int priority) { mLogicListenPriority = priority; }
  int getAILevel() const { return mAILevel; }
  void setAILevel(int level) { mAILevel = level; }
  float getAIPermutationTime() const { return mAIPermutationTime; }
  void setAIPermutationTime(float seconds) { mAIPermutationTime = seconds; }
  float getAIThinkingTime() const { return mAIThinkingTime; }
  void setAIThinkingTime(float seconds) { mAIThinkingTime = seconds; }

  // Kinds of player.
  virtual SkillCard* getPeneltyHandCard();
  virtual void confirmUseCard();
  virtual void doFirstTurnAutoDraw();
  virtual std::string toString() const;
  std::string description() const;
  bool isLocalPlayer() const { return mType == PlayerType::Local || mType == PlayerType::OnlineLocal; }
  bool isAIPlayer() const { return static_cast<int>(mType) >= 4 && static_cast<int>(mType) <= 8; }

  // Units and rows.
  void addHero(BattleHero* unit);
  void removeHero(BattleHero* unit);
  void removeSimulatedSummons();
  void removeCardsFromHero(BattleHero* unit);
  int getHeroCount() const { return static_cast<int>(mUnits.size()); }
  BattleHero* getHero(int unitIndex) const;
  const std::vector<BattleHero*>& getHeroArray() const { return mUnits; }
  int getAliveHeroCount() const;
  int countHeroAlive(UnitType type) const;
  void getSummonedHero(std::vector<BattleHero*>& out) const;
  // A summoned unit (creature, totem, trap and their kin), not a hero.
  static bool isSummoned(const BattleHero& unit);
  int getAvailableHeroCardCount() const;
  int popNextHeroId() { return mNextUnitIndex++; }
  void killAllUnits();
  BattleStageRegion* getRegion(int region) const;
  BattleStageRegion* getRegion_FrontMostOccupied() const;
  BattleStageRegion* getRegion_BackMostOccupied() const;
  bool hasAliveHeroOrVardin() const;

  // Hand and cards.
  void addHandCard(SkillCard* card);
  // Puts a card that left the hand without being played back where it stood.
  void returnHandCard(SkillCard* card);
  bool removeHandCard(SkillCard* card);
  const CardList& getHandCards() const { return mHand; }
  int getHandCardCount() const { return static_cast<int>(mHand.size()); }
  SkillCard* getHandCard(int position) const;
  std::string getHandCardString() const;
  SkillCard* findHandCardById(int cardId, bool skipSelected) const;
  SkillCard* findCard(int cardId, int location) const;
  void findHandCards(int cardId, std::vector<SkillCard*>& out) const;
  // Up to n cards in the location, walking the card list once from a random place.
  void getRandomCards(int n, std::vector<SkillCard*>& out, int location);
  SkillCard* getCard(int position) const;
  const std::vector<SkillCard*>& getCards() const { return mCards; }
  void getCards(int location, std::vector<SkillCard*>& out) const;
  SkillCard* getRandomHandCard();
  void getUsableHandCard(std::vector<SkillCard*>& out) const;
  const CardList& getUsedCards() const { return mUsedCards; }
  CardList& usedCardList() { return mUsedCards; }
  int getUsedCardCount() const { return static_cast<int>(mUsedCards.size()); }
  bool canUseCardWithMana(int mana) const;
  bool isRunningOutOfCard() const;
  void maintain();
  CardList& handList() { return mHand; }

  // Forwarders to the rules.
  void confirmStartGameReady();
  int selectCard(SkillCard* card);
  int selectCard(int cardId);
  int unselectCard(SkillCard* card);
  // The first of this side's selected cards with the id; 1 when none is selected.
  int unselectCard(int cardId);
  int drawCard(int unitIndex, bool queued, bool lock);
  void leave();
  void chat(int lineId);
  void swapSelectedCards(int /*a*/, int /*b*/) {}  // has no effect in these rules
  int getRemainMana() const;

  // Notifications every player handles.
  void onStartGame() override;
  void onPreTurnBegin() override;
  void onUnitDown(BattleUnit* unit) override;
  void onUseNoCardPenelty(BattlePlayer* player, SkillCard* card) override;
  void onCustomEvent(const std::string& name) override;
  void onBattleEvent(BattleCustomEvent event) override;
  void onPostTurnEnd() override;
  int getListenPriority() override { return mLogicListenPriority; }

  // Snapshot copies (see BattlePlayerFactory).
  void copyStateFrom(const BattlePlayer& other);
  std::uint64_t hashState(std::uint64_t seed) const;
  // Destroys this player's cards and recycles its units.
  void release();

  static int getInstanceTotal();

 protected:
  // Refreshes the attributes of the cards in hand and deck that keep any.
  void refreshCardAttributes();
  bool isActive() const;
  bool isOwnTurnEnd(BattlePlayer* active) const { return active == this; }
  void askNextTurn();

  int mId = -1;
  int mIndex = -1;
  std::string mName;
  int mManaUsed = 0;
  int mManaBoost = 0;
  PlayerType mType;
  bool mStartGameReady = false;
  int mDeadHeroCount = 0;
  int mDrawCardPending = 0;
  int mFirstTurnTotalDraw = -1;
  int mLogicListenPriority = 0;
  int mAILevel = 100;
  float mAIPermutationTime = 18.0f;
  float mAIThinkingTime = 36.0f;
  std::vector<SkillCard*> mCards;
  CardList mHand;
  CardList mUsedCards;
  std::vector<BattleHero*> mUnits;
  std::vector<std::unique_ptr<BattleStageRegion>> mRows;
  int mNextUnitIndex = 0;
  long mNextHandStamp = 0;
  // Set on snapshot copies: they own duplicated cards that are in no factory store.
  bool mIsCopy = false;
  std::vector<std::unique_ptr<SkillCard>> mOwnedCopies;
  std::vector<int> mCopyHandOrder;
  std::vector<int> mCopyUsedOrder;
  struct UnitCardCopy {
    BattleHero* unit;  // the live unit and its card, as saved
    SkillCard* card;
    std::unique_ptr<SkillCard> copy;
  };
  std::vector<UnitCardCopy> mCopyUnitCards;

  friend class BattlePlayerFactory;
};

// The human player on this device; its moves come from the battle view.
class BattlePlayerLocal : public BattlePlayer {
 public:
  BattlePlayerLocal() : BattlePlayer(PlayerType::Local) {}
  std::string toString() const override;
  void onTurnEnd(BattlePlayer* active) override;
};

class BattlePlayerFactory {
 public:
  static BattlePlayerFactory& Singleton();
  // A new stored player of the type (ids from 1001), or null for an unknown type.
  BattlePlayer* create(PlayerType type, bool online = false);
  // A snapshot copy. The caller owns it; it is in no store and subscribes to nothing.
  std::unique_ptr<BattlePlayer> duplicate(const BattlePlayer& player);
  // What duplicate gives, written into the copy's own objects (no allocation): for a copy
  // duplicate made of the player while it held the same units and cards in the same lists.
  void duplicateInto(BattlePlayer& copy, const BattlePlayer& player);
  // Brings a player back to the state of its copy, copying into its own objects.
  void restoreDirect(BattlePlayer& player, const BattlePlayer& copy);
  // Brings a player back to a copy by taking the copy's own objects over (its cards, hand,
  // used cards and units); the copy is left empty and the player's former units go.
  void restore(BattlePlayer& player, BattlePlayer& copy);
  // A new stored player of the type, restored from the copy that way.
  BattlePlayer* recreate(PlayerType type, BattlePlayer& copy);
  void clear(bool destroy);
  const std::vector<std::unique_ptr<BattlePlayer>>& getPlayers() const { return mPlayers; }

  // Makes an unstored player of a type.
  static std::unique_ptr<BattlePlayer> make(PlayerType type);
  // Kinds of player defined above the battle rules (the online players) register here.
  using Maker = std::unique_ptr<BattlePlayer> (*)();
  static void registerType(PlayerType type, Maker maker);

 private:
  std::vector<std::unique_ptr<BattlePlayer>> mPlayers;
};
