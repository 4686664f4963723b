#pragma once
// A tutorial battle's script and dialog wired to the screen: its gates, pop-ups and the banner that waits for a dialog.
// A part of the battle screen owned by `cBattleScene`, which keeps the screen's public
// operations and the rules' notifications and hands them on; the parts reach each other
// and the layout through the scene.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle_view/scene/cBattleScene.h"
#include "battle_view/tutorial/BattleTutorialDirector.h"

class BattleTutorialWiring {
 public:
  explicit BattleTutorialWiring(cBattleScene& scene) : mScene(scene) {}
  BattleTutorialWiring(const BattleTutorialWiring&) = delete;
  BattleTutorialWiring& operator=(const BattleTutorialWiring&) = delete;

  // Tutorial battles: the script's gates and dialog; the turn banner waits for a dialog.
  void createTutorial(const CustomBattleFile& file, const std::vector<BattlePlayer*>& players);
  bool tutorialPopUp(int showTime);
  void onTutorialDialogExit(const DialogItem* item);
  void onSceneSkillEnded();
  // A refused end of turn, or one that waits for the tutorial's "use more cards".
  bool tutorialHoldsEndTurn();
  // Where a target of the dialog's arrows stands (see BattleTutorialStage::locate).
  std::optional<engine::Rect> locate(const std::string& target, const std::vector<int>& heroes) const;

  std::unique_ptr<BattleTutorialDirector> mTutorial;
  bool mBannerPending = false;
  int mUseMoreCardsTurn = -1;

 private:
  cBattleScene& mScene;
};
