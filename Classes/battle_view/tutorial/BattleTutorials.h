#pragma once
// The four tutorial battles' scripts: the dialog items that coach the player and the gates
// on the player's moves (which hero's card may be drawn, which card used, when the turn
// may end, which heroes are highlighted and which cards previewed). The stage file of each
// supplies the guided turns; the battle screen asks the gates and shows the items.

#include <memory>
#include <string>
#include <vector>

#include "battle/players/Guided.h"

enum class DialogShowTime : int {
  BeforeTurnBanner = 0,
  DrawPhase = 1,
  UsePhase = 2,  // also after a skill
  NoCardAffordable = 3,
  UseMoreCards = 4,
  Defeat = 6,
};

enum class DialogCloseCondition : int {
  Tap = 0,
  Draws = 1,
  CardSelections = 2,
  EndTurn = 3,
  CardDetail = 4,
  HeroDetail = 5,
  Preview = 6,
};

// The card the gates expect when none may be used.
constexpr int kNoCardUsable = 999;

// Tutorial index 0 to 3; null for any other.
std::unique_ptr<BattleTutorial> createBattleTutorial(int tutorialIndex, bool forceTouchAvailable);
std::string tutorialStageFile(int tutorialIndex);

class BattleTutorialScript : public BattleTutorial {
 public:
  using BattleTutorial::BattleTutorial;
  // A closed item of that text, for the gates that wait on one.
  bool isDone(const std::string& textId) const;
  bool isCurrent(const std::string& textId);

 protected:
  DialogItem& add(int index, int turn, const char* textId, DialogShowTime show, DialogCloseCondition close,
                  bool blocking, const char* node);
  // The two items tutorials 1 to 3 end their list with.
  void addGeneralItems();
  static int turn();
  static int selected();
  // The person's hand holds a card of that id: a card played earlier than the script
  // expected is no longer asked for.
  static bool handHolds(int cardId);
};

class BattleTutorial01 : public BattleTutorialScript {
 public:
  BattleTutorial01() : BattleTutorialScript(0) {}
  void init() override;
  int getExpectedDrawHeroId() override;
  int getExpectedUseCardId() override;
  bool canUseCard(const SkillCard* card) override;
  bool canEndTurn() override;
  void getHighlightHeroes(std::vector<int>& out) override;
  void onUseCard(SkillCard* card) override;
  void onDrawCard(SkillCard* card) override;
  void onEndTurn() override;
  void onEndGame(bool won) override;
  void onSummon(BattleHero* unit) override;
};

class BattleTutorial02 : public BattleTutorialScript {
 public:
  BattleTutorial02() : BattleTutorialScript(1) {}
  void init() override;
  int getExpectedDrawHeroId() override;
  int getExpectedUseCardId() override;
  bool canEndTurn() override;
  void getHighlightHeroes(std::vector<int>& out) override;
  void onEndGame(bool won) override;
};

class BattleTutorial03 : public BattleTutorialScript {
 public:
  explicit BattleTutorial03(bool forceTouch) : BattleTutorialScript(2), mForceTouch(forceTouch) {}
  void init() override;
  int getExpectedUseCardId() override;
  bool canEndTurn() override;
  void getPreviewTargets(std::vector<SkillCard*>& out) override;
  void onEndGame(bool won) override;

 private:
  bool previewItemPending() const;
  bool mForceTouch;
};

class BattleTutorial04 : public BattleTutorialScript {
 public:
  BattleTutorial04() : BattleTutorialScript(3) {}
  void init() override;
  void onEndGame(bool won) override;
};
