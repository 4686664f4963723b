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
  // The dimmed menu background behind the popup (none when empty).
  std::function<engine::Node*()> menuBackground;
};

// Team types: mine 1, 2, 3 or 5 take my stored team; theirs 6 is the online opponent,
// 7 the computer ("NPC") with my stored team 7; others show no one.
void resolveVersusSides(int mine, int theirs, const VsSources& sources, VsSide& my, VsSide& their);

class cBattleLoadingScreen : public cLoadingLayer {
 public:
  static cBattleLoadingScreen* create(int mine, int theirs, const VsSources& sources);
  // With the sources the game installed at start-up (the player model and the controller).
  static cBattleLoadingScreen* create(int mine, int theirs) { return create(mine, theirs, installedSources()); }
  static void installSources(VsSources sources);
  static const VsSources& installedSources();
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
