#pragma once
// The rules' side of a card preview: the battle as it would be after the card, computed
// on the live rules in simulation mode (as computer players look ahead) and put back from
// the snapshot "preview" when the finger lifts. While a preview runs the rules stay in
// simulation mode, so the screen's frames leave them alone.

#include <vector>

class BattleHero;
class BattleLogic;
class SkillCard;

// One unit as a preview shows it: its HP now and after the card ("?" when the card is not
// simulated: `simulated` false).
struct PreviewUnit {
  BattleHero* unit = nullptr;
  int hpBefore = 0;
  int hpAfter = 0;
  bool simulated = false;
};

// A snapshot keeps neither queued tasks nor cards waiting to resolve: a preview may only
// begin while the rules have none (the screen refuses it as animations not done).
bool rulesSettled(const BattleLogic& logic);

class CardPreviewSession {
 public:
  explicit CardPreviewSession(BattleLogic& logic) : mLogic(logic) {}
  ~CardPreviewSession() { end(); }

  // Saves the battle and, for a card that may be previewed, selects it on the
  // simulating rules. Answers whether the outcome was simulated (false: HP shows "?").
  bool begin(SkillCard* card);
  // Brings the battle back as it was at begin; nothing when no preview runs.
  void end();
  bool isActive() const { return mActive; }
  bool isSimulated() const { return mSimulated; }

  static constexpr const char* kSnapshotName = "preview";

  // The units a preview of the card shows (alive, or heroes that died this turn), read
  // between begin and end; the battle is left as it was. Empty when it may not begin.
  static std::vector<PreviewUnit> predict(BattleLogic& logic, SkillCard* card);

 private:
  BattleLogic& mLogic;
  bool mActive = false;
  bool mSimulated = false;
};
