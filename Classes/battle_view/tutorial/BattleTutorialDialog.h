#pragma once
// The dialog popup of a tutorial battle: one dialog item at a time, its character node
// from the tutorial's layout with the speech bubble and text, the bobbing arrow and the
// darkened background, and the full-screen block button while the item wants a tap. It
// closes the item on what its close condition names and tells the screen through the
// view hooks 17 and 18.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/Geometry.h"

#include "framework/screen/PopUpBase.h"

class BattleTutorial;
struct DialogItem;

class BattleTutorialDialog : public PopUpBase {
 public:
  static constexpr const char* kRootName = "battle_tutorial_content";

  // Tutorial index 0 to 3: the popup "Battle_Tutorial_0N_Dialog" over "Battle_Tutorial_N.xml".
  explicit BattleTutorialDialog(int tutorialIndex);

  void init() override;
  void open() override;
  void close() override;
  bool onButtonPress(WidgetInfo* widget) override;

  BattleTutorial* getTutorial() const { return mTutorial; }
  void setTutorial(BattleTutorial* tutorial) { mTutorial = tutorial; }
  DialogItem* getCurrentItem() const { return mItem; }
  engine::Node* getCharacterNode() const { return mCharacter; }

  void showDialog(DialogItem* item);
  void nextDialog(DialogItem* item);
  void setBlockInput(bool on);

  // What the player does, as the battle screen reports it.
  void onSelectCard();
  void onDrawCard(int drawsPending);
  void onPreviewBegin();
  void onPreviewEnd() {}
  void onEndTurn();
  void onOpenCardDetail();
  // False when the open item waits for another hero's detail (or for none).
  bool onOpenHeroDetail(int heroId);

  // A move the tutorial refused: the open item's speech bubble shakes (0.2 s, 5 by 5).
  void shakeDialog();

  // Where the thing an arrow names ("points-at" in the layout: "hand", "deck", "end-turn",
  // "stage", "enemy-stage") stands on the screen, in world coordinates; none while it is not shown.
  using TargetLocator = std::function<std::optional<engine::Rect>(const std::string& target)>;
  // The open item's arrow floats just above its target, its highlight surrounds the target
  // and its draw counter sits over the arrow. A target not on the screen, or an arrow that
  // the layout's "shown-for" keeps for other items, hides all three.
  void placePointers(const TargetLocator& locate);

 private:
  void onEnterDialog(DialogItem* item);
  void onExitDialog(DialogItem* item);
  void showCharacter(engine::Node* node);
  void hideCharacter(engine::Node* node);
  void setText(engine::Node* node, const std::string& textId);
  void animateArrow(engine::Node* node, const DialogItem& item);
  void bobArrow(engine::Node* arrow);
  void showDarkenBackground(engine::Node* node);
  void closeIf(int closeCondition);

  int mTutorialIndex;
  BattleTutorial* mTutorial = nullptr;
  DialogItem* mItem = nullptr;
  engine::Node* mCharacter = nullptr;
  engine::Node* mBlock = nullptr;
  int mDraws = 0;
  int mSelections = 0;
  bool mLoaded = false;
  std::map<engine::Node*, std::uint8_t> mDarkenOpacity;
  // The arrow's resting place (below its bob), once placed over its target.
  std::map<engine::Node*, engine::Vec2> mArrowRest;
  bool mArrowDone = false;  // the draws it asked for are made: it stays down
};
