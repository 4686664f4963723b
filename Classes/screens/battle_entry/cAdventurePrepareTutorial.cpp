// The adventure screen's tutorial hint: at step 56 the map is veiled but for its first
// battle, which an arrow points at.
#include "framework/layout/WidgetHelper.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "screens/battle_entry/EntryGame.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/battle_entry/cAdventurePrepare.h"

namespace battle_entry {

namespace {

constexpr int kVeilZ = 120;
constexpr int kLiftedZ = 121;
constexpr int kArrowZ = 122;

}  // namespace

void cAdventurePrepare::showTutorialHint() {
  if (!mGame->tutorialMode() || !mGame->passTutorialStep(56, false)) return;
  mGame->logTutorialStep("tutorial_33");
  cTutorialPopupBlank* veil = cTutorialPopupBlank::create();
  veil->setPosition(windowCentre());
  addChild(veil, kVeilZ);
  veil->open();
  mTutorialVeil = veil;
  engine::Node* slot = tryGetNode("btnSlot-0");
  if (!slot) return;
  WidgetHelper::ChangeParent(slot, this);
  reorderChild(slot, kLiftedZ);
  slot->addChild(cTutorialPopupArrow::create(childPointOf(slot, 0.5f, 0.5f), cTutorialPopupArrow::kArrowUp), kArrowZ);
}

}  // namespace battle_entry
