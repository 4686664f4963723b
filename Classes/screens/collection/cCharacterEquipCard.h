#pragma once
// A hero roster tile: the hero's portrait, name and level, and thumbnails of the cards in
// its deck, four at a time (more than four cycle in pages). Locked heroes draw gray.

#include <vector>

#include "framework/widgets/cButton.h"
#include "model/PlayerHero.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

class cCharacterEquipCard : public cButton {
 public:
  static constexpr float kWidth = 480, kHeight = 163;
  static cCharacterEquipCard* create(cHero* hero, bool swallowTouches);

  cHero* getHero() const { return mHero; }
  void setHero(cHero* hero) { mHero = hero; }
  void updateHero();
  void setState(HeroActiveState state);
  void graySprite();
  void normalColorSprite();
  void fadeOutHeroIcon(float seconds);

  engine::Label* getNameLabel() const { return mName; }
  engine::Label* getLevelLabel() const { return mLevel; }
  const std::vector<int>& getDeckCardIndexes() const { return mDeckCards; }
  bool isGray() const { return mGray; }

 private:
  cCharacterEquipCard() = default;
  bool build(cHero* hero, bool swallowTouches);

  cHero* mHero = nullptr;
  engine::Sprite* mPortrait = nullptr;
  engine::Node* mLevelPlate = nullptr;
  engine::Label* mLevel = nullptr;
  engine::Label* mName = nullptr;
  std::vector<int> mDeckCards;
  std::vector<engine::Node*> mPictures;
  std::vector<engine::Label*> mCounts;
  bool mGray = false;
};
