#pragma once
// A skill card of the battle, wherever it is: a draw stack, the hand, a flight, the
// resolving display or the other side's history. Front (art clipped to the card, class
// frame, cost on its stone at the top, damage panel at the bottom, the name over a card
// without art of its own, icons of the statuses that block it) or back (the owning hero's
// picture, or the general card back); dims, greys, shakes, floats and flies.

#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "battle_view/animation/AnimationItem.h"
#include "engine/scene/Node.h"

class SkillCard;

namespace engine {
class ClippingNode;
class Label;
}  // namespace engine

enum class CardSide : int { Front = 0, Back = 1 };

class SkillCardWidget : public engine::Node {
 public:
  static constexpr float kWidth = 110;
  static constexpr float kHeight = 140;
  // The statuses whose icons a card shows: stunned, silenced, weakened, one card per turn.
  static constexpr int kStatusIconTypes[] = {1, 2, 5, 27};

  // `generalCardBack`: the back shows the general card back instead of the owner's picture.
  static SkillCardWidget* create(SkillCard* card, bool opponent, bool generalCardBack = false);
  ~SkillCardWidget() override;

  SkillCard* getCard() const { return mCard; }
  bool isOpponent() const { return mOpponent; }
  bool getUseGeneralCardBack() const { return mGeneralCardBack; }
  // Re-reads the card's numbers and statuses as of `resolveStep` (-1: now).
  void refresh(int resolveStep = -1);
  // Which status icons show and whether the face is greyed, for the owner at `resolveStep`.
  void updateStatusVisual(int resolveStep = -1);
  engine::Node* findStatusIcon(int statusType) const;
  // Whether the card's content is greyed by its owner's state (not the whole-card dim).
  bool isContentGreyed() const { return mContentGreyed; }
  void setVisibleSide(bool front);
  void setVisibleSide(CardSide side) { setVisibleSide(side == CardSide::Front); }
  bool isFrontVisible() const { return mFrontVisible; }
  void setDim(bool dim);
  void setHistoryView(bool on);
  void setDamageValue(int damage);
  void shakeManaWidget();
  void playDisabledAnimation();
  // Front and back bob up and down until turned off (then both rest at their places).
  void setFloatAnimationEnabled(bool on);
  bool isFloating() const { return mFloating; }
  // Rises above the hand, then floats and calls `done`.
  void playFlyUpAnimation(std::function<void()> done, float risesBy = 160);
  void playAnimation_DrawCard(const engine::Vec2& offset, float duration, std::function<void()> done = {});
  // The hand card of a hero that fell for good drops away and leaves its parent.
  void removeByUnitDown();
  // A card discarded by a penalty slides by `offset`, then shakes and fades away and leaves its parent.
  void removeByPenelty(const engine::Vec2& offset);
  // Whether a world point lies on the card.
  bool hitTest(const engine::Vec2& world) const;
  int handIndex = -1;
  bool usedThisTurn = false;

  const std::string& getCostText() const;
  const std::string& getDamageText() const;
  bool isDamageVisible() const;
  engine::Label* getNameLabel() const { return mName; }
  engine::Label* getManaCostLabel() const { return mCost; }
  engine::Node* getFrontNode() const { return mFront; }
  engine::Node* getFrontContentNode() const { return mContent; }
  engine::Node* getBackNode() const { return mBack; }
  engine::Node* getBackFace() const { return mBackFace; }
  engine::ClippingNode* getImageClipper() const { return mClipper; }
  engine::Node* getManaStone() const { return mStone; }

  // The box a card's name must stay inside, around the name's centre (card units).
  static constexpr float kNameWidth = 96;
  static constexpr float kNameHeight = 44;

 private:
  SkillCardWidget(SkillCard* card, bool opponent, bool generalCardBack)
      : mCard(card), mOpponent(opponent), mGeneralCardBack(generalCardBack) {}
  void build();
  void buildStatusIcons();
  void buildBack();
  void greyContent(bool grey);

  SkillCard* mCard;
  bool mOpponent;
  bool mGeneralCardBack;
  bool mFrontVisible = true;
  bool mHistoryView = false;
  bool mFloating = false;
  bool mContentGreyed = false;
  engine::Node* mFront = nullptr;
  engine::Node* mContent = nullptr;
  engine::Node* mStatusIcons = nullptr;
  engine::ClippingNode* mClipper = nullptr;
  engine::Node* mBack = nullptr;
  engine::Node* mBackFace = nullptr;
  engine::Node* mStone = nullptr;
  engine::Label* mCost = nullptr;
  engine::Label* mDamage = nullptr;
  engine::Node* mDamagePanel = nullptr;
  engine::Label* mName = nullptr;
  std::map<int, engine::Node*> mIcons;
  std::vector<std::unique_ptr<AnimationItem>> mIconAnimations;
};
