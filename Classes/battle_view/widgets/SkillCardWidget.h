#pragma once
// A skill card of the battle, wherever it is: a draw stack, the hand, a flight, the
// resolving display or the other side's history. Front (art, class frame, cost, damage,
// name) or back; dims, shakes its cost and flies up when selected.

#include <functional>

#include "engine/scene/Node.h"

class SkillCard;

namespace engine {
class Label;
}

class SkillCardWidget : public engine::Node {
 public:
  static constexpr float kWidth = 110;
  static constexpr float kHeight = 140;

  static SkillCardWidget* create(SkillCard* card, bool opponent);

  SkillCard* getCard() const { return mCard; }
  bool isOpponent() const { return mOpponent; }
  void refresh();
  void setVisibleSide(bool front);
  bool isFrontVisible() const { return mFrontVisible; }
  void setDim(bool dim);
  void setHistoryView(bool on);
  void shakeManaWidget();
  void playDisabledAnimation();
  // Rises above the hand, then `done`.
  void playFlyUpAnimation(std::function<void()> done);
  void playAnimation_DrawCard(const engine::Vec2& offset, float duration);
  // The hand card of a hero that fell for good drops away and leaves its parent.
  void removeByUnitDown();
  // Whether a world point lies on the card.
  bool hitTest(const engine::Vec2& world) const;
  int handIndex = -1;
  bool usedThisTurn = false;

  const std::string& getCostText() const;
  const std::string& getDamageText() const;
  bool isDamageVisible() const;

 private:
  SkillCardWidget(SkillCard* card, bool opponent) : mCard(card), mOpponent(opponent) {}
  void build();

  SkillCard* mCard;
  bool mOpponent;
  bool mFrontVisible = true;
  bool mHistoryView = false;
  engine::Node* mFront = nullptr;
  engine::Node* mBack = nullptr;
  engine::Label* mCost = nullptr;
  engine::Label* mDamage = nullptr;
  engine::Node* mDamagePanel = nullptr;
  engine::Label* mName = nullptr;
};
