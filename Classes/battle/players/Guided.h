#pragma once
// Scripted play from stage files: guided turns (which cards a side draws and uses in a
// turn), the tutorial script that holds them, the guided player, and per-hero settings.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/players/BattlePlayer.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// The items of a list text split at the separator ("" between two separators stays an
// item; an empty or null text has none).
std::vector<std::string> splitList(const char* text, char separator);
// Card and hero id lists as stage and replay files write them: "1,2,3" (saved states
// separate them by blanks). Empty items are skipped.
std::vector<int> parseIdList(const char* text, char separator = ',');
std::string joinIdList(const std::vector<int>& ids);

struct GuidedTurn {
  int turn = -1;
  int maxUseCount = 999;
  std::vector<int> draws;
  std::vector<int> uses;

  static GuidedTurn fromXml(const tinyxml2::XMLElement& element);
  tinyxml2::XMLElement* toXml(tinyxml2::XMLDocument& document) const;
};

// One coaching message of a tutorial battle: when it shows (a show time, in a turn and at
// a dialog index, -1 for any), what closes it and where the battle screen draws it. The
// tutorial scripts build them; the screen's dialog popup shows and closes them.
struct DialogItem {
  DialogItem(int dialogIndex, int turn, std::string textId, int showTime, int closeCondition, bool blocking,
             std::string nodeName)
      : dialogIndex(dialogIndex),
        turn(turn),
        blocking(blocking),
        showTime(showTime),
        closeCondition(closeCondition),
        nodeName(std::move(nodeName)),
        textId(std::move(textId)) {}

  int dialogIndex = -1;
  int turn = -1;
  bool blocking = false;  // the block button shows and a tap closes it
  bool done = false;      // set when the item closes
  int showTime = 0;
  int closeCondition = 0;
  int selectionsNeeded = 1;
  int secondCount = 1;
  int furtherId = -1;
  int heroId = -1;  // for close condition 5: the hero whose detail must open
  std::string nodeName;
  std::string textId;  // key in "tutorial_battle"
};

// The script holder of a tutorial battle: its guided turns and dialog items, and the checks
// the battle screen asks before a draw, a use or the end of a turn. The concrete tutorials
// (what they expect, preview and highlight) belong to the battle view.
class BattleTutorial {
 public:
  // Where tutorial progress goes as analytics events (the game installs it at start-up;
  // none by default): event name, then parameters as name and value pairs.
  using AnalyticsSink =
      std::function<void(const std::string& event, const std::vector<std::pair<std::string, std::string>>& params)>;
  static void setAnalyticsSink(AnalyticsSink sink);

  explicit BattleTutorial(int tutorialId) : mTutorialId(tutorialId) {}
  virtual ~BattleTutorial() = default;

  int getTutorialId() const { return mTutorialId; }
  virtual DialogItem* getCurrDialogItem() { return mCurrentDialogItem; }
  virtual void setCurrDialogItem(DialogItem* item) { mCurrentDialogItem = item; }
  // The concrete tutorial builds its dialog items here.
  virtual void init() {}
  virtual int getExpectedDrawHeroId() { return -1; }
  // 999 matches no card: no card may be used.
  virtual int getExpectedUseCardId() { return -1; }
  // The cards whose effect the screen previews now (none by default).
  virtual void getPreviewTargets(std::vector<SkillCard*>& /*out*/) {}
  virtual bool canUseCard(const SkillCard* card);
  virtual bool canDrawCard(int heroId);
  virtual bool canEndTurn() { return true; }
  // The hero ids the screen highlights now (none by default).
  virtual void getHighlightHeroes(std::vector<int>& /*out*/) {}
  virtual void onUseCard(SkillCard* /*card*/) {}
  virtual void onDrawCard(SkillCard* /*card*/) {}
  virtual void onEndTurn() {}
  virtual void onEndGame(bool /*won*/) {}
  virtual void onSummon(BattleHero* /*unit*/) {}

  void addGuidedTurn(const GuidedTurn& turn) { mGuidedTurns.push_back(turn); }
  const GuidedTurn* findGuidedTurn(int turn) const;
  // Items keep their place: the screen holds on to the one it shows.
  DialogItem& addDialogItem(DialogItem item);
  const std::vector<std::unique_ptr<DialogItem>>& getDialogItems() const { return mDialogItems; }
  // The first item of the show time for the rules' current turn (or any turn) and this
  // tutorial's dialog index (or any index); null when none.
  DialogItem* findDialogItem(int showTime) const;
  DialogItem* findDialogItemByTextId(const std::string& textId) const;
  int getDialogIndex() const { return mDialogIndex; }
  void nextDialogIndex() { ++mDialogIndex; }
  // Reports a tutorial step: the analytics event "TUTORIAL" with "Step" set to the text.
  void setAnalysitcData(const std::string& step);

 private:
  int mTutorialId;
  int mDialogIndex = 0;
  std::vector<GuidedTurn> mGuidedTurns;
  std::vector<std::unique_ptr<DialogItem>> mDialogItems;
  DialogItem* mCurrentDialogItem = nullptr;
};

class BattlePlayer_Guided : public BattlePlayer {
 public:
  explicit BattlePlayer_Guided(PlayerType type = PlayerType::Local) : BattlePlayer(type) {}
  BattleTutorial* getTutorial() const { return mTutorial; }
  void setTutorial(BattleTutorial* tutorial) { mTutorial = tutorial; }

  const GuidedTurn* getGuidedTurn() const;
  bool guidedDrawCards();
  bool guidedSelectCards();
  int guidedUseCardMaxCount() const;
  void doFirstTurnAutoDraw() override;

 private:
  BattleTutorial* mTutorial = nullptr;
};

// Start values of one hero of a stage file's side.
struct HeroInitParams {
  std::string playerName;
  int heroId = 0;
  int life = 0;
  std::vector<int> deckOrder;
  std::map<int, int> copies;

  static HeroInitParams create(const tinyxml2::XMLElement& element);
  int getCardQuantity(int cardId, int fallback) const;
  void setCardQuantity(int cardId, int count) { copies[cardId] = count; }
};
