#pragma once
// The hand, the draw stacks, the card flights and the lower panel.
// A part of the battle screen owned by `cBattleScene`, which keeps the screen's public
// operations and the rules' notifications and hands them on; the parts reach each other
// and the layout through the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle_view/scene/cBattleScene.h"
#include "battle_view/widgets/LargeCardPool.h"
#include "battle_view/widgets/SkillCardWidget.h"

// The hand's order after a card left it: by place, then cost, then card id.
void sortHandRow(std::vector<SkillCardWidget*>& row);

class BattleHandCards {
 public:
  explicit BattleHandCards(cBattleScene& scene) : mScene(scene) {}
  BattleHandCards(const BattleHandCards&) = delete;
  BattleHandCards& operator=(const BattleHandCards&) = delete;

  void onDrawCard(BattlePlayer* player, SkillCard* card);
  void onUseCardReady(BattlePlayer* active);
  void onUseCard(BattlePlayer* active, SkillCard* card);
  void onPreSelectCard(BattlePlayer* active, SkillCard* card);
  void onSelectCard(BattlePlayer* active, SkillCard* card);
  void onUnselectCard(BattlePlayer* active, SkillCard* card);
  void onUseNoCardPenelty(BattlePlayer* active, SkillCard* card);
  SkillCardWidget* findCardWidget(const SkillCard* card) const;
  void preallocateCardWidgets();
  // The lower panel slides with the stage's tilt; the history row slides in and out.
  void setLowerPanelVisible(bool shown, std::function<void()> arrived = {});
  void toggleHistory();
  void playFirstTurnDraw(SkillCardWidget* widget, int index, int count);
  SkillCardWidget* cardWidget(SkillCard* card);
  void prepareHandCardUI(bool keepVisible);
  void prepareDrawCardUI();
  void rearrangeHandCards(BattlePlayer* player, float distance, float duration);
  void layoutHandRow(float duration);
  void updateHeroCardRemainCount();
  // Where the alive heroes' draw stacks stand (the first one's x in the panel, the distance
  // between them): the layout's place and distance; with more heroes than that leaves room
  // for, the row moves left (not past the draw slots) and only then closes up, so that the
  // last stack stays whole on the screen.
  struct DeckRow {
    float firstX = 0;
    float distance = 0;
  };
  DeckRow deckRow();
  void updateManaPool();
  // Each frame: the gauge's liquid reaches from its surface down to the gauge's bottom.
  void fitManaFill();
  void onTapAt(const engine::Vec2& at);
  void onTapCard(SkillCardWidget* widget);
  void onTapCard_InDeck(SkillCardWidget* widget);
  void onTapCard_InHand(SkillCardWidget* widget);
  void onDrawCard_Opponent(BattlePlayer* player, SkillCard* card);
  bool tryQueuedCard();
  void onUseCardFailed(SkillCardWidget* widget);
  void showBattleStepCardWidget(SkillCard* card);
  // The resolving display: the card over its owner between glows, then into the history.
  void showUseCardWidget(SkillCardWidget* widget);
  void onShowUseCardComplete(engine::Node* holder);
  void hideUseCardWidget(engine::Node* holder);
  void addHistoryCard(SkillCardWidget* widget);
  // The other side's history cards rise away (its next turn begins).
  void clearHistory();
  void flashLitSlot(engine::Node* lit);
  void refreshCardWidgets(bool handOnly);
  // The hand card widgets of a unit that fell for good drop out of the hand.
  void removeHandCardWidgets(BattleHero* unit);
  // The rules keep a fallen hero's cards in the hand: the hand row leaves out those of a
  // hero down for good and keeps those of a hero waiting to be revived dimmed.
  static bool cardOwnerGone(const SkillCard* card);
  static bool cardOwnerAwaitsRevive(const SkillCard* card);
  // The own draws after the first round: the drawn card shows large above the stage, then
  // settles in the hand. Large cards are clones of "detail-card".
  void playOwnDrawAnimation(SkillCardWidget* widget);
  engine::Node* makeLargeCard();
  engine::Node* largeCardFor(SkillCard* card);
  engine::Vec2 largeCardPosition(int index, int count) const;

  SkillCard* mShownStepCard = nullptr;
  bool mHistoryShown = false;
  float mDeckHomeX = -1;  // the layout's x of the first stack, once read
  std::vector<engine::RefPtr<SkillCardWidget>> mCardWidgets;
  std::vector<SkillCardWidget*> mHandRow;
  std::vector<SkillCardWidget*> mFlyingCards;
  std::vector<SkillCardWidget*> mQueuedCards;
  std::vector<engine::RefPtr<engine::Node>> mResolvingHolders;
  std::vector<SkillCardWidget*> mDrawnCardAnimations;
  int mOwnDrawFlights = 0;
  int mDrawIndex = 0;
  std::unique_ptr<LargeCardPool> mLargeCards;
  int mLargeDrawTurn = -1;
  int mLargeDrawsThisTurn = 0;

 private:
  cBattleScene& mScene;
};
