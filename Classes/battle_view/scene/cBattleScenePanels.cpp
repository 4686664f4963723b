// The sliding lower panel with the stage's tilt, the history toggle and the screen's opening.
#include "battle_view/scene/cBattleScene.h"
#include "battle_view/widgets/ActionHelper.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"

namespace {

constexpr float kPanelSlideTime = 0.5f;
constexpr float kPanelEaseRate = 0.5f;
constexpr float kCanvasLiftY = 120.0f;
constexpr float kHistorySlideTime = 0.3f;

// Shared by the panel, the canvas and the background layers, so that they travel with the same
// time and easing.
engine::FiniteTimeAction* slide(const engine::Vec2& to) {
  return engine::EaseOut::create(engine::MoveTo::create(kPanelSlideTime, to), kPanelEaseRate);
}

}  // namespace

// Slides the panel and tilts the stage together; the callback comes once, when the panel has
// arrived. A call during a running slide takes over from the present position.
void cBattleScene::setLowerPanelVisible(bool shown, std::function<void()> arrived) {
  if (mCanvas) {
    // Ends a slide still under way, which would pull against the new one. A shake running on the
    // canvas ends with it.
    mCanvas->stopAllActions();
    mCanvas->runAction(slide({0, shown ? kCanvasLiftY : 0.0f}));
    if (engine::Node* fore = tryGetNode("foreLayer", mCanvas)) {
      fore->stopAllActions();
      fore->runAction(engine::Spawn::create(
          slide({0, shown ? tunable("FORE_TILT_Y") : 0.0f}),
          engine::EaseOut::create(engine::ScaleTo::create(kPanelSlideTime, shown ? tunable("FORE_TILT_SCALE") : 1.0f),
                                  kPanelEaseRate)));
    }
    if (engine::Node* back = tryGetNode("backLayer", mCanvas)) {
      back->stopAllActions();
      back->runAction(slide({0, shown ? tunable("BACK_TILT_Y") : 0.0f}));
    }
  }
  // An empty callback is allowed and is tested here, since calling an empty std::function throws.
  // After release or while quitting the callback is dropped.
  auto done = engine::CallFunc::create([this, arrived = std::move(arrived)] {
    if (!mReleased && !mQuitting && arrived) arrived();
  });
  // Without a panel the callback still comes after the same time, so a caller that waits for it
  // goes on.
  if (!mLowerPanel) {
    runDelayedAction(kPanelSlideTime, done);
    return;
  }
  const float y = tunable(shown ? "HAND_CARD_PANEL_SHOW_Y" : "HAND_CARD_PANEL_HIDE_Y");
  // A call that changes nothing makes no sound, but its callback still follows after the slide
  // time.
  if (mLowerPanel->getPositionY() != y)
    playSound(shown ? "battle/Bottom_panel_slide_up.mp3" : "battle/Bottom_panel_slide_down.mp3", false);
  mLowerPanel->stopAllActions();
  mLowerPanel->runAction(engine::Sequence::create(slide({mLowerPanel->getPositionX(), y}), done));
}

void cBattleScene::toggleHistory() {
  engine::Node* enemyLayer = tryGetNode("enemy-layer");
  engine::Node* content = enemyLayer ? tryGetNode("history-content", enemyLayer) : nullptr;
  if (!content) return;
  // Flipped only once the content node is found, so the flag doesn't drift from what is on screen.
  mHistoryShown = !mHistoryShown;
  content->stopAllActions();
  content->runAction(engine::MoveTo::create(
      kHistorySlideTime, {content->getPositionX(), tunable(mHistoryShown ? "HISTORY_SHOW_Y" : "HISTORY_HIDE_Y")}));
}

// Each part looks up its own node and is left out when the layout doesn't have it, so the opening
// works with differing backgrounds.
void cBattleScene::playOpening() {
  // The busy-card icons turn over and over, greying as they show their edge.
  for (int i = 1; i <= 3; ++i) {
    engine::Node* icon = tryGetNode("busy-card-icon-" + std::to_string(i));
    if (!icon) continue;
    // On the way between 1 and -1 the horizontal scale passes 0 after 0.4 s, just when the tint
    // reaches its darkest, 64.
    auto half = [](float scaleX) {
      return engine::Spawn::create(engine::ScaleTo::create(0.8f, scaleX, 1.0f),
                                   engine::Sequence::create(engine::TintTo::create(0.4f, 64, 64, 64),
                                                            engine::TintTo::create(0.4f, 255, 255, 255)));
    };
    icon->runAction(engine::RepeatForever::create(engine::Sequence::create(half(1.0f), half(-1.0f))));
  }
  // Set without a slide, at the same height toggleHistory uses for the hidden state.
  if (engine::Node* enemyLayer = tryGetNode("enemy-layer"))
    if (engine::Node* content = tryGetNode("history-content", enemyLayer))
      content->setPositionY(tunable("HISTORY_HIDE_Y"));
  if (engine::Node* cover = tryGetNode("black-cover")) {
    cover->setVisible(true);
    cover->setOpacity(255);
    ActionHelper::FadeOutAndHide(cover, 0.3f, 0.0f);
  }
  if (mArgs && mArgs->backgroundIndex == 0) ActionHelper::Flash(tryGetNode("bg01_eyeGlow"), 1.5f, 0.5f, 255, 192);
}
