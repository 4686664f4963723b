#pragma once
// The card views of the meta-game screens: cCardDetail, the large card with frame, art,
// mana cost, name, description, skill nature, counts and a note line; and
// cCardDetailSmall, the deck slots' tile. Both are buttons; callers set the counts and
// the note kind, then call updateCard.

#include "engine/core/RefPtr.h"
#include "framework/widgets/cButton.h"

namespace engine {
class ClippingNode;
class Label;
class ShaderProgram;
class Sprite;
}  // namespace engine
class CardDef;

enum class CardDetailNote2 { Count = 0, Infinite = 1, UnlockLevel = 2, CustomLevel = 3 };
enum class CardDetailTheme { Normal = 0, Dust = 1, Gold = 2, Blue = 3 };

class cCardDetail : public cButton {
 public:
  static cCardDetail* create(CardDef* card, bool swallowTouches);
  // One copy of `card` as the draw and sale popups show it: no quantity plate, the note
  // "infinite" for a default card and a count of one otherwise. Call updateCard() to draw it.
  static cCardDetail* createOneCopy(CardDef* card, bool swallowTouches);

  virtual CardDef* getCardDef() const { return mCard; }
  virtual void setCardDef(CardDef* card) { mCard = card; }
  virtual int getEquipCardCount() const { return mEquip; }
  virtual void setEquipCardCount(int count) { mEquip = count; }
  virtual int getMaxEquipCardCount() const { return mMaxEquip; }
  virtual void setMaxEquipCardCount(int count) { mMaxEquip = count; }
  virtual int getUnequipCardCount() const { return mUnequip; }
  virtual void setUnequipCardCount(int count) { mUnequip = count; }
  virtual int getUnlockLevel() const { return mUnlockLevel; }
  virtual void setUnlockLevel(int level) { mUnlockLevel = level; }
  virtual int getCustomNote2() const { return mCustomNote; }
  virtual void setCustomNote2(int value) { mCustomNote = value; }
  virtual bool getIsGray() const { return mGray; }
  virtual void setIsGray(bool gray) { mGray = gray; }
  virtual bool getIsSummonCard() const { return mSummon; }
  virtual void setIsSummonCard(bool summon) { mSummon = summon; }
  virtual bool getIsEnableCardmaxLock() const { return mMaxLock; }
  virtual void setIsEnableCardmaxLock(bool on) { mMaxLock = on; }
  virtual engine::ClippingNode* getImageClipper() const { return mClipper; }
  virtual CardDetailNote2 getNote2Type() const { return mNoteType; }
  virtual void setNote2Type(CardDetailNote2 type) { mNoteType = type; }

  void updateCard();
  void setVisibleNote2(bool visible);
  void setShowInfinity(bool show);
  void setVisibleCardQuantityBG(bool visible);
  void setGrowCoverOpacity(int opacity);
  void aniGrowCover(float seconds);
  void initCardMaxLock();
  void removeCardMaxLock();
  void updateCardMaxLock();
  void setDim(bool dim);
  void setGray(bool gray);
  void setCardTheme(CardDetailTheme theme);
  // Shows another card on the same view: the old card's elements go first.
  void setCardDefAndUpdateUI(CardDef* card);

  engine::Label* getNameLabel() const { return mName; }
  engine::Label* getManaLabel() const { return mMana; }
  engine::Label* getDescriptionLabel() const { return mDescription; }
  engine::Label* getTypeLabel() const { return mType; }
  engine::Label* getNoteLabel() const { return mNote; }
  engine::Label* getCountLabel() const { return mCount; }
  engine::Sprite* getArt() const { return mArt; }
  engine::Sprite* getTopFrame() const { return mTopFrame; }
  engine::Sprite* getStars() const { return mStars; }
  engine::Sprite* getInfinity() const { return mInfinity; }
  engine::Sprite* getMaxBadge() const { return mMaxBadge; }
  engine::Node* getSummonBlock() const { return mSummonBlock; }
  engine::Node* getNewCardMark() const { return mNewMark; }
  const std::string& getArtFile() const { return mArtFile; }
  const std::string& getFrameFile() const { return mFrameFile; }

 protected:
  cCardDetail() = default;
  bool build(CardDef* card, bool swallowTouches);
  void buildSummonBlock(float width, float height);
  void fitDescription();

  CardDef* mCard = nullptr;
  int mEquip = 0, mMaxEquip = 0, mUnequip = 0, mUnlockLevel = 0, mCustomNote = 0;
  bool mGray = false, mSummon = false, mMaxLock = false;
  CardDetailNote2 mNoteType = CardDetailNote2::Count;
  engine::RefPtr<engine::ShaderProgram> mGrayProgram;
  std::string mArtFile, mFrameFile;
  engine::Node* mElements = nullptr;  // every element of the current card, removed as one
  engine::ClippingNode* mClipper = nullptr;
  engine::Sprite* mArt = nullptr;
  engine::Sprite* mTopFrame = nullptr;
  engine::Sprite* mStars = nullptr;
  engine::Sprite* mManaIcon = nullptr;
  engine::Label* mMana = nullptr;
  engine::Label* mName = nullptr;
  engine::Node* mSummonBlock = nullptr;
  engine::Label* mDescription = nullptr;
  engine::Label* mType = nullptr;
  engine::Sprite* mMaxBadge = nullptr;
  engine::Label* mCount = nullptr;
  engine::Sprite* mQuantityBG = nullptr;
  engine::Label* mNote = nullptr;
  engine::Sprite* mInfinity = nullptr;
  engine::Sprite* mGlowCover = nullptr;
  engine::Node* mNewMark = nullptr;
};

class cCardDetailSmall : public cButton {
 public:
  static cCardDetailSmall* create(CardDef* card, bool swallowTouches);

  virtual CardDef* getCardDef() const { return mCard; }
  virtual void setCardDef(CardDef* card) { mCard = card; }
  virtual bool getIsNewEquip() const { return mNewEquip; }
  virtual void setIsNewEquip(bool on) { mNewEquip = on; }
  virtual int getOldVectorIndex() const { return mOldIndex; }
  virtual void setOldVectorIndex(int index) { mOldIndex = index; }
  virtual int getNewVectorIndex() const { return mNewIndex; }
  virtual void setNewVectorIndex(int index) { mNewIndex = index; }
  void updateCard() {}
  const std::string& getArtFile() const { return mArtFile; }

 protected:
  cCardDetailSmall() = default;
  bool build(CardDef* card, bool swallowTouches);

  CardDef* mCard = nullptr;
  bool mNewEquip = true;
  int mOldIndex = -1, mNewIndex = -1;
  std::string mArtFile;
};

// "image/Cards/SkillCard/<id>.jpg" when it exists, else the default art.
std::string cardArtFile(int cardId);
