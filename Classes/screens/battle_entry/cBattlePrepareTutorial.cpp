// Battle-prepare's tutorial hints: the speech popup or the blank veil of the step the
// screen opens at, with the one control the player is to tap lifted above it and an
// arrow pointing at it; and the league's first visit, which explains the rewards and
// then points at the friends panel.
#include "engine/scene/Director.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "screens/battle_entry/EntryGame.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/battle_entry/cBattlePrepare.h"

namespace battle_entry {

namespace {

constexpr int kHintZ = 120;
constexpr int kLiftedZ = 121;
constexpr int kArrowZ = 122;

engine::Size window() { return engine::Director::getInstance()->getVisibleSize(); }

}  // namespace

void cBattlePrepare::showTutorialHint() {
  // The league's first visit explains the rewards, then the friends panel, once per account.
  if (mMode == 1 && mGame->passTutorialTrigger(1, 1)) showLeagueHints();
  if (!mGame->tutorialMode()) return;
  if (mGame->isTutorialStep(36)) mGame->logTutorialStep("tutorial_24");
  if (mGame->isTutorialStep(51)) mGame->logTutorialStep("tutorial_29");
  if (mGame->passTutorialStep(23, false)) {
    mGame->logTutorialStep("tutorial_17");
    showHintPopup("UI_BATTLE_PREPARE_TUT_NEXT_BATTLE", 0.6f, 0.55f, 0.2f);
    liftForHint("btnBattle", true);
  } else if (mGame->passTutorialStep(33, true)) {
    showHintPopup("UI_BATTLE_PREPARE_TUT_ADD_TEAM", 0.4f, 0.35f, 0.2f);
    liftForHint("btnEditTeam", false);
    const engine::Size win = window();
    mTutorialArrow =
        cTutorialPopupArrow::create(engine::Vec2(win.width * 0.45f, win.height * 0.65f), cTutorialPopupArrow::kArrowUp);
    addChild(mTutorialArrow.get(), kArrowZ);
  } else if (mGame->passTutorialStep(36, true) || mGame->passTutorialStep(51, true)) {
    cTutorialPopupBlank* veil = cTutorialPopupBlank::create();
    veil->setPosition(windowCentre());
    addChild(veil, kHintZ);
    veil->open();
    mTutorialHint = veil;
    liftForHint("btnBattle", true);
  }
}

cTutorialPopup* cBattlePrepare::showHintPopup(const std::string& key, float x, float y, float height) {
  const engine::Size win = window();
  cTutorialPopup* popup = cTutorialPopup::create();
  popup->setString(uiText(key));
  popup->setPosition(windowCentre());
  popup->setDialogPos(engine::Vec2(win.width * x, win.height * y));
  popup->setDialogContent(engine::Size(win.width * 0.4f, win.height * height));
  popup->setTalkerSide(cTutorialPopup::kNoTalker);
  addChild(popup, kHintZ);
  popup->open();
  mTutorialHint = popup;
  return popup;
}

void cBattlePrepare::showLeagueHints() {
  cTutorialPopup* rewards = showHintPopup("UI_BATTLE_PREPARE_TUT_EARN_REWARD", 0.5f, 0.5f, 0.3f);
  rewards->setTalkerSide(cTutorialPopup::kTalkerLeft);
  rewards->setBtnCloseEnable(true);
  rewards->setOnCloseCallBack([this] {
    if (mTutorialHint) {
      mTutorialHint->setVisible(false);
      mTutorialHint->close();
    }
    cTutorialPopup* friends = showHintPopup("UI_BATTLE_PREPARE_TUT_FRIEND_PANEL", 0.3f, 0.8f, 0.3f);
    friends->setBtnCloseEnable(true);
    // By the friends button in the top-left corner.
    mTutorialArrow =
        cTutorialPopupArrow::create(engine::Vec2(80, window().height * 0.9f), cTutorialPopupArrow::kArrowDown);
    addChild(mTutorialArrow.get(), kArrowZ);
    friends->setOnCloseCallBack([this] {
      if (mTutorialHint) {
        mTutorialHint->setVisible(false);
        mTutorialHint->close();
      }
      mTutorialHint = nullptr;
      if (mTutorialArrow) mTutorialArrow->close();
      mTutorialArrow = nullptr;
    });
  });
}

void cBattlePrepare::liftForHint(const std::string& control, bool arrowOnIt) {
  engine::Node* button = tryGetNode(control);
  if (!button) return;
  // Lifted at the size it shows at: the panel may be scaled, the screen is not.
  float scale = 1.0f;
  for (engine::Node* up = button->getParent(); up && up != this; up = up->getParent()) scale *= up->getScaleX();
  WidgetHelper::ChangeParent(button, this);
  button->setScale(button->getScaleX() * scale);
  reorderChild(button, kLiftedZ);
  if (!arrowOnIt) return;
  // The arrow's tip rests on the middle of the button's top edge.
  mTutorialArrow = cTutorialPopupArrow::create(childPointOf(button, 0.5f, 1.0f), cTutorialPopupArrow::kArrowUp);
  button->addChild(mTutorialArrow.get(), kArrowZ);
}

}  // namespace battle_entry
