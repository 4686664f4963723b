/*
 * Decides whose names and teams the battle's loading overlay shows, hands them to a versus popup
 * and turns load progress into a percentage text. The data comes through the callbacks in
 * VsSources, which can be passed in or installed once in a shared static. A screen is built by
 * create through initBattle and from then on only reacts to onLoadingProgress.
 */
#include "battle_view/loading/cBattleLoadingScreen.h"

#include "engine/core/Format.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "framework/services/RecordingUtils.h"

// Both sides are cleared first, so a team type that is not handled leaves that side's team empty.
// Each source is tested because calling an empty std::function throws. setOpponentName also runs
// for an unhandled `theirs`, then with an empty name.
void resolveVersusSides(int mine, int theirs, const VsSources& sources, VsSide& my, VsSide& their) {
  my = {};
  their = {};
  if (sources.displayName) my.name = sources.displayName();
  if ((mine == 1 || mine == 2 || mine == 3 || mine == 5) && sources.storedTeam) my.heroIds = sources.storedTeam(mine);
  if (theirs == 6 && sources.onlineOpponent) {
    their = sources.onlineOpponent();
  } else if (theirs == 7) {
    their.name = "NPC";
    if (sources.storedTeam) their.heroIds = sources.storedTeam(7);
  }
  if (sources.setOpponentName) sources.setOpponentName(their.name);
}

namespace {

VsSources& sharedSources() {
  static VsSources sources;
  return sources;
}

}  // namespace

void cBattleLoadingScreen::installSources(VsSources sources) { sharedSources() = std::move(sources); }

const VsSources& cBattleLoadingScreen::installedSources() { return sharedSources(); }

cBattleLoadingScreen* cBattleLoadingScreen::create(int mine, int theirs, const VsSources& sources) {
  auto* screen = new cBattleLoadingScreen();
  if (!screen->init() || !screen->initBattle(mine, theirs, sources)) {
    delete screen;
    return nullptr;
  }
  screen->autorelease();
  return screen;
}

bool cBattleLoadingScreen::initBattle(int mine, int theirs, const VsSources& sources) {
  for (engine::Node* child : getChildren())
    if (auto* label = dynamic_cast<engine::Label*>(child)) mProgressLabel = label;
  // With either team type 0 no popup is built and the progress label stays visible.
  if (mine == 0 || theirs == 0) return true;
  VsSide my, their;
  resolveVersusSides(mine, theirs, sources, my, their);
  setColor(engine::Color3B(24, 22, 30));  // under the menu background, or alone without one
  if (sources.menuBackground)
    if (engine::Node* background = sources.menuBackground()) addChild(background, 0);
  mPopup = cVsPopup::create(my, their);
  if (!mPopup) return false;
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  mPopup->setPosition({window.width / 2, window.height / 2});
  addChild(mPopup, 99);
  if (mProgressLabel) mProgressLabel->setVisible(false);
  return true;
}

void cBattleLoadingScreen::onLoadingProgress(float progress) {
  // The cast truncates: 0.905 gives 90 and does not pause yet, 0.92 does. mPaused keeps later
  // calls from pausing again.
  const int percent = static_cast<int>(progress * 100.0f);
  mPercentText = engine::stringFormat("%d%%", percent);
  if (mProgressLabel) mProgressLabel->setString(mPercentText);
  if (percent > 90 && !mPaused) {
    RecordingUtils::pauseRecording();
    mPaused = true;
  }
}
