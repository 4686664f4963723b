#pragma once
// Scripted play from stage files: guided turns (which cards a side draws and uses in a
// turn), the tutorial script that holds them, the guided player, and per-hero settings.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/players/BattlePlayer.h"

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// Card and hero id lists as stage and replay files write them: "1,2,3".
std::vector<int> parseIdList(const char* text);
std::string joinIdList(const std::vector<int>& ids);

struct GuidedTurn {
    int turn = -1;
    int maxUseCount = 999;
    std::vector<int> draws;
    std::vector<int> uses;

    static GuidedTurn fromXml(const tinyxml2::XMLElement& element);
    tinyxml2::XMLElement* toXml(tinyxml2::XMLDocument& document) const;
};

// The script holder of a tutorial battle; the concrete tutorials with their dialogs
// belong to the battle view.
class BattleTutorial {
public:
    explicit BattleTutorial(int tutorialId) : mTutorialId(tutorialId) {}
    virtual ~BattleTutorial() = default;

    int getTutorialId() const { return mTutorialId; }
    virtual int getExpectedDrawHeroId() { return -1; }
    virtual int getExpectedUseCardId() { return -1; }
    virtual bool canUseCard(const SkillCard* card);
    virtual bool canDrawCard(int heroId);
    virtual bool canEndTurn() { return true; }
    virtual void onUseCard(SkillCard* /*card*/) {}
    virtual void onDrawCard(SkillCard* /*card*/) {}
    virtual void onEndTurn() {}
    virtual void onEndGame(bool /*won*/) {}
    virtual void onSummon(BattleHero* /*unit*/) {}

    void addGuidedTurn(const GuidedTurn& turn) { mGuidedTurns.push_back(turn); }
    const GuidedTurn* findGuidedTurn(int turn) const;
    int getDialogIndex() const { return mDialogIndex; }
    void nextDialogIndex() { ++mDialogIndex; }

private:
    int mTutorialId;
    int mDialogIndex = 0;
    std::vector<GuidedTurn> mGuidedTurns;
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
