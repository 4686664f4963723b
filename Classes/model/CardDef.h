#pragma once
// One skill card's definition, read from the card file and shared read-only by the
// battle rules and every screen. The backend's per-card overrides use the setters.

#include <set>
#include <string>
#include <vector>

#include "model/CardAction.h"
#include "model/ModelEnums.h"

class CardDef {
 public:
  CardDef() = default;
  ~CardDef();

  CardDef(const CardDef&) = delete;
  CardDef& operator=(const CardDef&) = delete;

  static CardDef* create() { return new CardDef(); }

  int getOwnerHeroId() const { return mOwnerHeroId; }
  void setOwnerHeroId(int id) { mOwnerHeroId = id; }
  // Slot 0..7 of the card among its hero's eight.
  int getCardIndex() const { return mCardIndex; }
  void setCardIndex(int index) { mCardIndex = index; }
  int getCardId() const { return mCardId; }
  // The designer's name; shown texts come from the text bundles.
  const std::string& getName() const { return mName; }
  int getManaCost() const { return mManaCost; }
  // The card's number 1..8 within its hero's set; decides the stars.
  int getSlotNum() const { return mSlotNum; }
  bool getRequireSafeSelect() const { return mRequireSafeSelect; }
  void setRequireSafeSelect(bool value) { mRequireSafeSelect = value; }
  SkillType getSkillType() const { return mSkillType; }
  CardDamagePresent getDamagePresent() const { return mDamagePresent; }
  // An automatically cast card of a summoned unit; never owned by players.
  bool isSystemCard() const { return mSystemCard; }
  UseCardMoment getShowTime() const { return mShowTime; }
  bool getCanPreview() const { return mCanPreview; }

  // Backend overrides.
  bool getIsDefault() const { return mIsDefault; }
  void setIsDefault(bool value) { mIsDefault = value; }
  bool getIsDustShop() const { return mIsDustShop; }
  void setIsDustShop(bool value) { mIsDustShop = value; }
  bool getIsFake() const { return mIsFake; }
  void setIsFake(bool value) { mIsFake = value; }
  bool getIsGoldDraw() const { return mIsGoldDraw; }
  void setIsGoldDraw(bool value) { mIsGoldDraw = value; }
  bool getIsGemDraw() const { return mIsGemDraw; }
  void setIsGemDraw(bool value) { mIsGemDraw = value; }
  int getDustBuy() const { return mDustBuy; }
  void setDustBuy(int value) { mDustBuy = value; }
  int getDustSell() const { return mDustSell; }
  void setDustSell(int value) { mDustSell = value; }
  int getUnlockLevel() const { return mUnlockLevel; }
  void setUnlockLevel(int value) { mUnlockLevel = value; }

  // Read in place: valid while the definition lives (the battle rules walk it every turn).
  const std::vector<CardActionGroup*>& getActionGroups() const { return mActionGroups; }

  // Questions about the card's actions: groups in order, actions in order, first match.
  CardDirectAction* getDirectAction() const;
  // The first direct action dealing physical, magical or poison damage.
  CardDirectAction* getDirectDamageAction() const;
  CardEffectAction* getEffectAction() const;
  CardSummonAction* getSummonAction() const;
  bool isSummonCard() const { return getSummonAction() != nullptr; }
  // The first action of `type` (Any matches every type) named `name`.
  CardAction* findAction(CardActionType type, const std::string& name) const;
  // The damage of the action named "main" when it is direct, else of the direct damage action.
  int getDamage() const;
  // The direct damage action's type; None when the card has none.
  DamageType getDamageType() const;
  bool hasMagicDamage() const;
  // Adds the status types the card applies (a negative Armored counts as ArmorBreak,
  // a negative Haste as Slow); returns the set's size.
  int getActionStatusEffects(std::set<StatusEffectType>& effects) const;
  bool isDamageEnemyCard() const;
  bool isBlockAsyncResolve() const;
  bool canBeSilenced() const;
  int getStarCount(HeroClassType classType) const;
  // Stars by the class of the card's owner hero; 0 when the owner is unknown.
  int getStarCount() const;

  // Filling a record: used by the card file reader and by test fixtures.
  void setCardId(int id) { mCardId = id; }
  void setName(std::string name) { mName = std::move(name); }
  void setManaCost(int cost) { mManaCost = cost; }
  void setSlotNum(int num) { mSlotNum = num; }
  void setSkillType(SkillType type) { mSkillType = type; }
  void setDamagePresent(CardDamagePresent present) { mDamagePresent = present; }
  void setSystemCard(bool value) { mSystemCard = value; }
  void setShowTime(UseCardMoment moment) { mShowTime = moment; }
  void setCanPreview(bool value) { mCanPreview = value; }
  // Takes ownership.
  void addActionGroup(CardActionGroup* group) { mActionGroups.push_back(group); }

 private:
  template <typename Predicate>
  CardAction* firstAction(Predicate predicate) const;

  int mOwnerHeroId = -1;
  int mCardIndex = -1;
  int mCardId = -1;
  std::string mName;
  int mManaCost = -1;
  int mSlotNum = 0;
  bool mRequireSafeSelect = false;
  SkillType mSkillType = SkillType::Unknown;
  CardDamagePresent mDamagePresent = CardDamagePresent::Fixed;
  bool mSystemCard = false;
  UseCardMoment mShowTime = UseCardMoment::Normal;
  bool mCanPreview = true;
  bool mIsDefault = false;
  bool mIsDustShop = false;
  bool mIsFake = false;
  bool mIsGoldDraw = false;
  bool mIsGemDraw = false;
  int mDustBuy = 0;
  int mDustSell = 0;
  int mUnlockLevel = 0;
  std::vector<CardActionGroup*> mActionGroups;
};
