#pragma once
// The rules' side of a card preview: the battle as it would be after the card, computed
// on the live rules in simulation mode (as computer players look ahead) and put back from
// the snapshot "preview" when the finger lifts. While a preview runs the rules stay in
// simulation mode, so the screen's frames leave them alone.

class BattleLogic;
class SkillCard;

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

private:
    BattleLogic& mLogic;
    bool mActive = false;
    bool mSimulated = false;
};
