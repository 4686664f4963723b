#pragma once
// The tutorial's side of the battle screen: owns the script and its dialog for a tutorial
// battle, answers the screen's gates (logging each refusal), opens the script's item for a
// show time, and on entering or leaving an item lights the named heroes and points the
// tutorial arrow at the cards the script expects.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_view/tutorial/BattleTutorialDialog.h"
#include "battle_view/tutorial/BattleTutorials.h"

class BattlePlayer;
class HeroWidget;
class SkillCard;
class SkillCardWidget;
struct GuidedTurn;

// What the director reads of the screen.
struct BattleTutorialStage {
  std::function<std::vector<SkillCardWidget*>()> ownHandCards;
  std::function<std::vector<HeroWidget*>()> unitWidgets;
  std::function<bool()> ownTurn;
  std::function<bool()> detailOrPreviewOpen;
  // The world rectangle of what a dialog's arrow names ("hand", "deck", "end-turn", "stage",
  // "enemy-stage"); `heroes` narrows the decks and the stages to those heroes' when it names
  // some of them. None while the target is not on the screen.
  std::function<std::optional<engine::Rect>(const std::string& target, const std::vector<int>& heroes)> locate;
};

class BattleTutorialDirector {
 public:
  // Null for an index that names no tutorial. The script takes over the guided turns and
  // becomes the guided players' tutorial.
  static std::unique_ptr<BattleTutorialDirector> create(int tutorialIndex, const std::vector<GuidedTurn>& guidedTurns,
                                                        const std::vector<BattlePlayer*>& players,
                                                        BattleTutorialStage stage, bool forceTouchAvailable = false);

  BattleTutorial& script() const { return *mScript; }
  BattleTutorialDialog& dialog() const { return *mDialog; }

  // The gates; a refusal logs the screen's line.
  bool allowDraw(int heroId);
  bool allowUse(const SkillCard* card);
  bool allowEndTurn();

  // Opens the script's item for the show time; true when one opened (or was skipped as
  // an end-turn item after the turn's actions).
  bool checkPopUp(DialogShowTime showTime, bool show);
  bool isDialogOpen() const;
  // A blocking item is open: touches wait for its tap.
  bool blocksInput() const;
  // Hooks 17 and 18. Leaving answers whether a follow-up item opened.
  void onEnterDialog(const DialogItem* item);
  bool onExitDialog(const DialogItem* item);
  // The follow-up of an item that closed on the detail or the preview, once it is down.
  void onDetailOrPreviewClosed(int closeCondition);
  void onDrawCard(int drawsPending);
  // The arrows follow the expected card as the selections move it on; the dialog's arrow,
  // highlight and counter follow what they name (the lit heroes', else the hero to draw from).
  void refreshArrows();

 private:
  BattleTutorialDirector(std::unique_ptr<BattleTutorial> script, int tutorialIndex, BattleTutorialStage stage);
  void clearHighlights();
  // What a refused move shows the player.
  void refuse();

  std::unique_ptr<BattleTutorial> mScript;
  std::unique_ptr<BattleTutorialDialog> mDialog;
  BattleTutorialStage mStage;
  bool mOpening = false;
  // A card-detail item that came while the hand was empty: it opens in the use phase.
  DialogItem* mWaitsForCards = nullptr;
};
