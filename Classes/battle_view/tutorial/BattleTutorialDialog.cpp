/*
 * Shows a tutorial's items in one popup and reports when each begins and ends. showDialog opens
 * the popup, nextDialog swaps the item in a popup that is already up, and close fades it out; they
 * lead to onEnterDialog and onExitDialog, which tell the script, mark the item done and call the
 * view hooks. Player events close the item whose condition they meet. mItem stays set after
 * closing, so the item's done flag, not a null pointer, tells whether it is still open.
 */
#include "battle_view/tutorial/BattleTutorialDialog.h"

#include <algorithm>
#include <vector>

#include "battle/players/Guided.h"
#include "battle_view/scene/BattleViewHooks.h"
#include "battle_view/tutorial/BattleTutorials.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/core/cLocalization.h"
#include "framework/layout/WidgetHelper.h"
#include "framework/layout/WidgetInfo.h"
#include "framework/widgets/cActions.h"

namespace {

constexpr int kShakeTag = 8901;

// Index 0 gives "Battle_Tutorial_01_Dialog"; the layout file in init() has no padding,
// "layout/Battle_Tutorial_1.xml".
std::string dialogName(int index) { return engine::stringFormat("Battle_Tutorial_%02d_Dialog", index + 1); }

}  // namespace

BattleTutorialDialog::BattleTutorialDialog(int tutorialIndex)
    : PopUpBase(dialogName(tutorialIndex)), mTutorialIndex(tutorialIndex) {}

// Loads the layout once. After a failed load mLoaded stays false, so the next open() tries again.
void BattleTutorialDialog::init() {
  if (mLoaded) return;
  const std::string file = engine::stringFormat("layout/Battle_Tutorial_%d.xml", mTutorialIndex + 1);
  setDataAccessPrefix(engine::stringFormat("Battle_Tutorial_%d", mTutorialIndex + 1));
  mLoaded = initWithXML(kRootName, file, 100);
  if (mLoaded) mBlock = tryGetNode("btnTutorialBlock", getRootNode());
}

void BattleTutorialDialog::open() {
  init();
  PopUpBase::open();
}

void BattleTutorialDialog::setBlockInput(bool on) {
  if (mBlock) mBlock->setVisible(on);
}

void BattleTutorialDialog::setText(engine::Node* node, const std::string& textId) {
  auto* label = dynamic_cast<engine::Label*>(tryGetNode("dialogText", node));
  if (!label) return;
  // The label serves several items, so its size goes back to 24 before it is fitted to the frame;
  // a size fitted to an earlier text would otherwise carry over.
  label->setSystemFontSize(24);
  label->setString(cLocalization::sharedLocalization()->getText("tutorial_battle", textId));
  if (engine::Node* frame = tryGetNode("frame", node))
    WidgetHelper::AdjustFontSizeByBoundingBox(label, 0, frame->getContentSize().width - 6);
}

void BattleTutorialDialog::showDialog(DialogItem* item) {
  if (!item) return;
  mItem = item;
  open();
  // Selections made under an earlier item must not count towards this one's selectionsNeeded.
  mDraws = mSelections = 0;
  setBlockInput(item->blocking);
  if (mCharacter) hideCharacter(mCharacter);
  if (engine::Node* root = getRootNode()) {
    // close() leaves a fade on the root that ends in Hide. If a new item opens within those 0.3
    // seconds, the old fade would hide the popup again.
    root->stopAllActions();
    root->setVisible(true);
    root->setOpacity(0);
    root->runAction(engine::FadeIn::create(0.2f));
  }
  mCharacter = tryGetNode(item->nodeName, getRootNode());
  if (mCharacter) {
    mCharacter->setVisible(true);
    setText(mCharacter, item->textId);
    showCharacter(mCharacter);
    animateArrow(mCharacter, *item);
    showDarkenBackground(mCharacter);
  }
  // Comes last because onEnterDialog and the hook's listeners look into mItem and mCharacter,
  // which must already be the new ones.
  onEnterDialog(item);
}

// Moves on to another item without reopening the popup. When both items use the same node, the
// character stays where it is and just the speech bubble fades in again; otherwise the old node
// leaves and the new one enters.
void BattleTutorialDialog::nextDialog(DialogItem* item) {
  if (!item) return;
  mDraws = mSelections = 0;
  setBlockInput(item->blocking);
  engine::Node* node = tryGetNode(item->nodeName, getRootNode());
  if (node && node == mCharacter) {
    if (engine::Node* bubble = tryGetNode("speech_bubble", node)) {
      bubble->setOpacity(0);
      bubble->runAction(engine::FadeIn::create(0.3f));
    }
  } else {
    if (mCharacter) hideCharacter(mCharacter);
    mCharacter = node;
    if (mCharacter) showCharacter(mCharacter);
  }
  if (mCharacter) {
    setText(mCharacter, item->textId);
    animateArrow(mCharacter, *item);
  }
  // The old item's exit runs while mItem still points to it, and the new item's enter runs after
  // the switch, so a listener asking for the current item gets the one it is told about.
  DialogItem* previous = mItem;
  if (previous) onExitDialog(previous);
  mItem = item;
  onEnterDialog(item);
}

// Marks the item done before anything can ask whether a dialog is open. The exit hook may open a
// follow-up through showDialog, which sets mItem and mCharacter anew, so it runs last: the
// teardown above would otherwise undo the follow-up.
void BattleTutorialDialog::close() {
  PopUpBase::close();
  DialogItem* item = mItem;
  if (item) item->done = true;
  if (mCharacter) hideCharacter(mCharacter);
  mCharacter = nullptr;
  if (engine::Node* root = getRootNode()) {
    root->stopAllActions();
    root->runAction(engine::Sequence::create(engine::FadeOut::create(0.3f), engine::Hide::create()));
  }
  if (item) onExitDialog(item);
}

bool BattleTutorialDialog::onButtonPress(WidgetInfo* widget) {
  // The done test lets a second tap during the fade-out go to the base class instead of closing
  // the item twice.
  if (widget && widget->getName() == "btnTutorialBlock" && mItem && mItem->blocking && !mItem->done) {
    close();
    return true;
  }
  return PopUpBase::onButtonPress(widget);
}

void BattleTutorialDialog::onEnterDialog(DialogItem* item) {
  // The script must know the item before the hook runs, since its getHighlightHeroes compares the
  // current item's text id.
  if (mTutorial) mTutorial->setCurrDialogItem(item);
  // The first tutorial's cards to draw from glow while their step speaks of them.
  if (mTutorialIndex == 0 && mCharacter && (item->nodeName == "step6b" || item->nodeName == "step6c"))
    if (engine::Node* glow = tryGetNode("card-highlight", mCharacter))
      glow->runAction(engine::RepeatForever::create(
          engine::Sequence::create(engine::FadeTo::create(0.5f, 128), engine::FadeTo::create(0.5f, 255))));
  BattleViewHooks::call(BattleViewHooks::Singleton().onEnterDialog, item);
}

void BattleTutorialDialog::onExitDialog(DialogItem* item) {
  // close() has set this already; for an item replaced by nextDialog this is where it becomes
  // done.
  item->done = true;
  BattleViewHooks::call(BattleViewHooks::Singleton().onExitDialog, item);
}

// Fades the node in while its character slides from x -200 to 0; the speech bubble appears once
// the slide has ended, or at once when the node has no character.
void BattleTutorialDialog::showCharacter(engine::Node* node) {
  node->setVisible(true);
  node->setOpacity(0);
  node->runAction(engine::FadeIn::create(0.1f));
  engine::Node* bubble = tryGetNode("speech_bubble", node);
  if (bubble) bubble->setOpacity(0);
  auto bubbleIn = [bubble] {
    if (bubble) bubble->runAction(engine::FadeIn::create(0.3f));
  };
  if (engine::Node* character = tryGetNode("character", node)) {
    // Despite its name this is a duration in seconds: a larger value makes the slide slower.
    const float speed = getData_Float("CHARACTER_TRANS_SPEED", 0.3f);
    // A slide-out from hideCharacter may still be running and would pull the character back to
    // -200.
    character->stopAllActions();
    character->setPosition({-200, 0});
    character->setOpacity(0);
    character->runAction(engine::Sequence::create(
        engine::Spawn::create(engine::FadeIn::create(speed), engine::MoveTo::create(speed, {0, 0})),
        engine::CallFunc::create(bubbleIn)));
  } else {
    bubbleIn();
  }
}

void BattleTutorialDialog::hideCharacter(engine::Node* node) {
  if (engine::Node* character = tryGetNode("character", node)) {
    const float speed = getData_Float("CHARACTER_TRANS_SPEED", 0.3f);
    character->runAction(
        engine::Spawn::create(engine::MoveTo::create(speed, {-200, 0}), engine::FadeOut::create(speed)));
  }
  node->runAction(engine::Sequence::create(engine::FadeOut::create(0.1f), engine::Hide::create()));
}

namespace {

// An arrow of a node several items share may show for some of them only.
bool arrowShownFor(const engine::Node* arrow, const DialogItem& item) {
  const WidgetInfo* info = WidgetInfo::of(arrow);
  const std::string list = info ? info->getAttribute("shown-for") : std::string();
  // Without a list the arrow belongs to every item of its node.
  if (list.empty()) return true;
  const std::vector<std::string> texts = splitList(list.c_str(), ',');
  return std::find(texts.begin(), texts.end(), item.textId) != texts.end();
}

}  // namespace

void BattleTutorialDialog::animateArrow(engine::Node* node, const DialogItem& item) {
  engine::Node* arrow = tryGetNode("arrowIndicator", node);
  if (!arrow) return;
  mArrowDone = false;
  arrow->setVisible(arrowShownFor(arrow, item));
  // The bob consists of relative moves, so an arrow stopped midway may stand up to 30 too high.
  // Restarting from the stored rest keeps it from drifting upwards; before its first placement the
  // layout's position stands.
  const auto rest = mArrowRest.find(arrow);
  if (rest != mArrowRest.end()) arrow->setPosition(rest->second);
  bobArrow(arrow);
}

// Bobs 30 up and back once a second around the current position, so callers place the arrow first.
void BattleTutorialDialog::bobArrow(engine::Node* arrow) {
  arrow->stopAllActions();
  arrow->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::EaseOut::create(engine::MoveBy::create(0.5f, {0, 30}), 1.0f),
                               engine::EaseIn::create(engine::MoveBy::create(0.5f, {0, -30}), 1.0f))));
}

// Follows the target named by the arrow's points-at attribute; an arrow without one stays where
// the layout put it.
void BattleTutorialDialog::placePointers(const TargetLocator& locate) {
  if (!locate || !mCharacter || !mItem || mItem->done) return;
  engine::Node* arrow = tryGetNode("arrowIndicator", mCharacter);
  const WidgetInfo* info = arrow ? WidgetInfo::of(arrow) : nullptr;
  const std::string target = info ? info->getAttribute("points-at") : std::string();
  if (target.empty() || !arrow->getParent()) return;
  std::optional<engine::Rect> box;
  if (arrowShownFor(arrow, *mItem)) box = locate(target);
  // Once the draws are made the arrow stays hidden, even though its target is still on the screen.
  if (!mArrowDone) arrow->setVisible(box.has_value());
  // The highlight and the counter go with the arrow: none of them stands over nothing.
  engine::Node* glow = tryGetNode("card-highlight", mCharacter);
  engine::Node* counter = tryGetNode("counter-text", mCharacter);
  for (engine::Node* extra : {glow, counter})
    if (extra) extra->setVisible(box.has_value());
  if (!box) return;
  engine::Node* parent = arrow->getParent();
  // The arrow points down: its tip a little above the target's top edge.
  constexpr float kGap = 6;
  // An arrow 60 high at scale 1 gives half 30, so over a target whose top edge is at y 200 it
  // rests at world y 236.
  const float half = arrow->getContentSize().height * arrow->getScaleY() / 2;
  const engine::Vec2 rest = parent->convertToNodeSpace({box->getMidX(), box->getMaxY() + half + kGap});
  const auto placed = mArrowRest.find(arrow);
  // Placing the arrow restarts its bob, so it is done just for the first placement or a move of
  // more than half a unit. Restarting on each call would keep the arrow from ever rising.
  if (placed == mArrowRest.end() || placed->second.distance(rest) > 0.5f) {
    mArrowRest[arrow] = rest;
    arrow->setPosition(rest);
    bobArrow(arrow);
  }
  if (glow) {
    constexpr float kMargin = 8;
    // Both corners are converted, rather than a corner and a size, so the parent's scale applies
    // to the size too. In world units a target 100 wide gets a highlight 116 wide.
    const engine::Vec2 low = parent->convertToNodeSpace({box->getMinX() - kMargin, box->getMinY() - kMargin});
    const engine::Vec2 high = parent->convertToNodeSpace({box->getMaxX() + kMargin, box->getMaxY() + kMargin});
    glow->setPosition(low);
    glow->setContentSize({high.x - low.x, high.y - low.y});
  }
  // The 30 is the height of the bob in bobArrow: the counter leaves that much room for the arrow
  // at its highest. Change the two together.
  if (counter) counter->setPosition({rest.x, rest.y + half + 30 + counter->getContentSize().height / 2});
}

void BattleTutorialDialog::showDarkenBackground(engine::Node* node) {
  engine::Node* darken = tryGetNode("darken", node);
  if (!darken) return;
  // The layout's own opacity, read before the first fade: the field stays visible beneath.
  const auto kept = mDarkenOpacity.try_emplace(darken, darken->getOpacity()).first;
  darken->stopAllActions();
  darken->setVisible(true);
  darken->setOpacity(0);
  darken->runAction(engine::FadeTo::create(0.3f, kept->second));
}

void BattleTutorialDialog::shakeDialog() {
  engine::Node* bubble = mCharacter ? tryGetNode("speech_bubble", mCharacter) : nullptr;
  if (!bubble) return;
  // A shake already running ends first, so the bubble shakes round its resting place.
  bubble->stopActionByTag(kShakeTag);
  engine::Action* shake = cShakeAnimate::createWithStrength(0.2f, 5, 5);
  shake->setTag(kShakeTag);
  bubble->runAction(shake);
}

// An item stays in mItem after it closes, so the done test keeps a later event from closing it
// again.
void BattleTutorialDialog::closeIf(int closeCondition) {
  if (mItem && !mItem->done && mItem->closeCondition == closeCondition) close();
}

// Counts from the moment the item was shown. With selectionsNeeded 3, as in BATTLE_1_DIALOG_7B,
// two selections leave the item open and the third closes it.
void BattleTutorialDialog::onSelectCard() {
  ++mSelections;
  if (mItem && mSelections >= mItem->selectionsNeeded) closeIf(static_cast<int>(DialogCloseCondition::CardSelections));
}

// Updates the counter and arrow of the two draw steps: two draws left read "X 2", and at 0 the
// arrow goes down for good through mArrowDone. Closing the item is left to the director's
// onDrawCard.
void BattleTutorialDialog::onDrawCard(int drawsPending) {
  ++mDraws;
  if (!mItem || !mCharacter) return;
  const bool counted =
      (mTutorialIndex == 0 && mItem->nodeName == "step6d") || (mTutorialIndex == 1 && mItem->nodeName == "step5");
  if (!counted) return;
  if (drawsPending > 0) {
    if (auto* counter = dynamic_cast<engine::Label*>(tryGetNode("counter-text", mCharacter)))
      counter->setString(engine::stringFormat("X %d", drawsPending));
  } else if (engine::Node* arrow = tryGetNode("arrowIndicator", mCharacter)) {
    mArrowDone = true;
    arrow->setVisible(false);
  }
}

void BattleTutorialDialog::onPreviewBegin() { closeIf(static_cast<int>(DialogCloseCondition::Preview)); }
void BattleTutorialDialog::onEndTurn() { closeIf(static_cast<int>(DialogCloseCondition::EndTurn)); }
void BattleTutorialDialog::onOpenCardDetail() { closeIf(static_cast<int>(DialogCloseCondition::CardDetail)); }

bool BattleTutorialDialog::onOpenHeroDetail(int heroId) {
  // Unlike the other events, this one also has to match the hero the item names; otherwise the
  // item stays open.
  if (!mItem || mItem->done || mItem->closeCondition != static_cast<int>(DialogCloseCondition::HeroDetail) ||
      mItem->heroId != heroId)
    return false;
  close();
  return true;
}
