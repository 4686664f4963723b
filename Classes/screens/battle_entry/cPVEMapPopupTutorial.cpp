// The campaign popup's reward hint: at tutorial step 57 it points at the prize card, then
// veils the popup and points at the battle button; battle 2 explains its prize once per
// account (trigger 5).
#include "engine/scene/Director.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/screen/cSceneBase.h"
#include "framework/tutorial/cTutorialWidgets.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/battle_entry/cPVEMapPopup.h"

namespace battle_entry {

namespace {

constexpr int kHintZ = 120;
constexpr int kRewardLiftedZ = 130;
constexpr int kRewardZ = 10;
constexpr int kVeilZ = 150;
constexpr int kLiftedButtonZ = 155;
constexpr int kArrowZ = 160;
constexpr int kRewardHintStep = 57;
constexpr int kRewardHintTrigger = 5;
constexpr int kSecondBattle = 2;

// The reward's parts in the order they stack: card, mark, label, checkbox.
const char* const kRewardParts[] = {"map-popup-reward-card", "map-popup-reward-mark", "map-popup-reward",
                                    "map-popup-checkbox"};

// A point of the node's box, as fractions of its size, in its parent's coordinates (the
// card view lays its parts out around its centre, so its own coordinates would not do).
engine::Vec2 pointOfBox(const engine::Node* node, float x, float y) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 anchor = node->getAnchorPoint();
  return node->getPosition() + engine::Vec2((x - anchor.x) * size.width * node->getScaleX(),
                                            (y - anchor.y) * size.height * node->getScaleY());
}

}  // namespace

void cPVEMapPopup::showTutorialHint(EntryGame& game) {
  if (game.tutorialMode() && game.passTutorialStep(kRewardHintStep, false)) {
    showRewardHint("UI_ADVENTURE_TUT_REWARD_CARD", true);
  } else if (mBattle.id == kSecondBattle && game.passTutorialTrigger(kRewardHintTrigger, 1)) {
    showRewardHint("UI_ADVENTURE_TUT_REWARD_CARD_2", false);
  }
}

void cPVEMapPopup::setRewardPartsZ(int firstZ) {
  int z = firstZ;
  for (const char* name : kRewardParts) {
    if (engine::Node* part = mScreen->tryGetNode(name, this)) {
      WidgetHelper::ChangeParent(part, this);
      reorderChild(part, z);
    }
    ++z;
  }
}

void cPVEMapPopup::showRewardHint(const std::string& key, bool thenBattle) {
  const engine::Size win = engine::Director::getInstance()->getVisibleSize();
  mHint = cTutorialPopup::create();
  mHint->setString(uiText(key));
  mHint->setPosition(windowCentre());
  mHint->setDialogPos(engine::Vec2(win.width * 0.55f, win.height * 0.2f));
  mHint->setDialogContent(engine::Size(win.width * 0.5f, win.height * 0.3f));
  mHint->setTalkerSide(cTutorialPopup::kTalkerLeft);
  mHint->setBtnCloseEnable(true);
  mHint->setOnCloseCallBack([this, thenBattle] { closeRewardHint(thenBattle); });
  addChild(mHint.get(), kHintZ);
  mHint->open();
  setRewardPartsZ(kRewardLiftedZ);
  // Over the card when there is one, else over the reward's label.
  engine::Node* target = mRewardCard ? mRewardCard : mScreen->tryGetNode("map-popup-reward", this);
  if (!target || !target->getParent()) return;
  mArrow = cTutorialPopupArrow::create(pointOfBox(target, 0.5f, 0.9f), cTutorialPopupArrow::kArrowUp);
  target->getParent()->addChild(mArrow.get(), kArrowZ);
}

void cPVEMapPopup::closeRewardHint(bool thenBattle) {
  if (mHint) {
    mHint->setVisible(false);
    mHint->close();
  }
  mHint = nullptr;
  if (mArrow) mArrow->close();
  mArrow = nullptr;
  setRewardPartsZ(kRewardZ);
  if (!thenBattle) return;
  mVeil = cTutorialPopupBlank::create();
  mVeil->setPosition(windowCentre());
  addChild(mVeil.get(), kVeilZ);
  mVeil->open();
  engine::Node* button = mScreen->tryGetNode("btnMapBattle", this);
  if (!button) return;
  WidgetHelper::ChangeParent(button, this);
  reorderChild(button, kLiftedButtonZ);
  mArrow = cTutorialPopupArrow::create(childPointOf(button, 0.5f, 1.0f), cTutorialPopupArrow::kArrowUp);
  button->addChild(mArrow.get(), kArrowZ);
}

}  // namespace battle_entry
