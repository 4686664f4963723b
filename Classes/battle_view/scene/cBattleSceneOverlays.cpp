// What lies over and behind the battle besides the stage: the device camera's overlay, for
// which the pause button and menu make room, and the second background's birds, which fly
// up and breathe fire at every turn's begin.
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/widgets/LayoutAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/actions/InstantActions.h"
#include "framework/app/cApplication.h"

namespace {

constexpr float kBirdFireDelay = 0.5f;

}  // namespace

void cBattleScene::openCameraOverlay() {
  cApplication* app = cApplication::sharedApplication();
  if (!app || !engine::UserDefault::getInstance()->getBoolForKey("CAMERA_ON", false) || !app->isCreateCameraSuccess())
    return;
  engine::log("[Scene] Opening the camera overlay.");
  app->openCamera();
  const float offset = tunable("common.camera-screen-offset");
  if (mPauseButton) mPauseButton->setPositionX(tunable("MENU_BUTTON_X") + offset);
  if (engine::Node* menu = tryGetNode("popUpMenuLayer")) menu->setPositionX(offset);
}

void cBattleScene::playBackgroundBirds() {
  if (!mArgs || mArgs->backgroundIndex != 1) return;
  engine::Node* bird = tryGetNode("aniBird");
  if (bird && !playLayoutAnimation(bird)) engine::log("[Scene] The bird of the background cannot play.");
  engine::Node* fire = tryGetNode("aniBirdFire");
  if (!fire) return;
  // The fire shows only while it burns.
  engine::RefPtr<engine::Node> keep(fire);
  runDelayedAction(kBirdFireDelay, engine::CallFunc::create([this, keep] {
                     if (mReleased) return;
                     keep->setVisible(true);
                     if (!playLayoutAnimation(keep.get(), [keep] { keep->setVisible(false); })) keep->setVisible(false);
                   }));
}
