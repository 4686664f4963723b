#pragma once
// The loading overlay of the battle screen: at least 5 seconds of the versus popup over a
// veil while the battle's images load. Past 90 % it pauses the recording the popup began.

#include <functional>
#include <string>
#include <vector>

#include "battle_view/loading/cVsPopup.h"
#include "framework/app/cLoadingLayer.h"

// Where the two sides' names and teams come from (the player model and the controller).
struct VsSources {
    std::function<std::string()> displayName;
    std::function<std::vector<int>(int teamType)> storedTeam;
    std::function<VsSide()> onlineOpponent;
    std::function<void(const std::string&)> setOpponentName;
};

// Team types: mine 1, 2, 3 or 5 take my stored team; theirs 6 is the online opponent,
// 7 the computer ("NPC") with my stored team 7; others show no one.
void resolveVersusSides(int mine, int theirs, const VsSources& sources, VsSide& my, VsSide& their);

class cBattleLoadingScreen : public cLoadingLayer {
public:
    static cBattleLoadingScreen* create(int mine, int theirs, const VsSources& sources);
    cDuration minAppearDuration() const override { return cDuration(5); }
    void onLoadingProgress(float progress) override;

    const std::string& getPercentText() const { return mPercentText; }
    cVsPopup* getPopup() const { return mPopup; }
    bool isRecordingPaused() const { return mPaused; }

private:
    cBattleLoadingScreen() = default;
    bool initBattle(int mine, int theirs, const VsSources& sources);

    engine::Label* mProgressLabel = nullptr;
    cVsPopup* mPopup = nullptr;
    std::string mPercentText;
    bool mPaused = false;
};
