/*
 * Registers itself as the scroll view's delegate, so that each scroll or zoom recomputes the bar's
 * height and position from the view's sizes and offset. The same pass refreshes the clipping
 * region. If the track or the bar is set to fade, scrolling also shows it and schedules the
 * hiding, with mShown keeping the fade-in from restarting on every event.
 */
#include "framework/widgets/cScrollBar.h"

#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/WidgetHelper.h"

namespace {
constexpr const char* kFadeOutKey = "cScrollBar.fadeOut";
}

cScrollBar* cScrollBar::create(engine::ScrollView* view, const std::string& trackFile, const std::string& barFile,
                               const engine::Size& size) {
  auto* bar = new cScrollBar();
  bar->init();
  bar->mView.reset(view);
  bar->mTrack = engine::Sprite::create(trackFile);
  if (!bar->mTrack) bar->mTrack = engine::Sprite::create();
  bar->mBar = engine::Sprite::create(barFile);
  if (!bar->mBar) bar->mBar = engine::Sprite::create();
  const engine::Size track = bar->mTrack->getContentSize();
  // Stretches the track image to the requested size; an empty sprite has size 0 and must not be
  // divided by.
  if (track.width > 0 && track.height > 0) bar->mTrack->setScale(size.width / track.width, size.height / track.height);
  for (engine::Sprite* sprite : {bar->mTrack, bar->mBar}) {
    sprite->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setPosition(engine::Vec2::ZERO);
    bar->addChild(sprite);
  }
  bar->setCascadeColorEnabled(true);
  bar->setCascadeOpacityEnabled(true);
  if (view) view->setDelegate(bar);
  bar->updateUI();
  bar->autorelease();
  return bar;
}

cScrollBar::~cScrollBar() {
  // Without this the view could call a destroyed delegate. The check leaves a delegate that has
  // since taken over in place.
  if (mView && mView->getDelegate() == this) mView->setDelegate(nullptr);
}

void cScrollBar::setScissor(bool scissor) {
  mScissor = scissor;
  updateUI();
}

void cScrollBar::setScrollTrackAutoFadeInOut(bool fade) {
  mTrackFades = fade;
  mTrack->setOpacity(fade ? 0 : 255);
}

void cScrollBar::setScrollBarAutoFadeInOut(bool fade) {
  mBarFades = fade;
  mBar->setOpacity(fade ? 0 : 255);
}

void cScrollBar::updateUI() {
  if (!mView) return;
  const engine::Size view = mView->getViewSize();
  const engine::Size content = mView->getContentSize();
  const engine::Vec2 offset = mView->getContentOffset();
  // The track is measured after scaling and the bar before it, since the bar's new scale is wanted
  // height over image height.
  const engine::Size track = mTrack->getBoundingBox().size;
  const engine::Size bar = mBar->getContentSize();
  if (bar.width > 0 && bar.height > 0) {
    // Content that fits gets a bar as long as the track, which also keeps the division by the
    // height difference below away from zero.
    if (content.height <= view.height) {
      mBar->setPositionY(0);
      mBar->setScale(track.width / bar.width, track.height / bar.height);
    } else {
      // With a view of 200, content of 800 and a track of 100, the bar is 25 high. Offset -600,
      // the top of the content, puts it at 75, -300 at 37.5, and 0, the bottom, at 0.
      const float scaledHeight = view.height / content.height * track.height;
      mBar->setScale(track.width / bar.width, scaledHeight / bar.height);
      mBar->setPositionY(-offset.y * (track.height - scaledHeight) / (content.height - view.height));
    }
  }
  if (mScissor) {
    // Cuts off a bar pushed past the track's ends: in the example above, an offset of 40 places it
    // at -5. The width of 999 leaves the sides uncut for narrower tracks.
    WidgetHelper::UpdateClippingNodeRegion(this, engine::Vec2(0, mTrack->getPositionY()),
                                           engine::Size(999, track.height));
  } else {
    const engine::Size design = engine::Director::getInstance()->getDesignResolutionSize();
    // Covers the design area from the world's origin, expressed in this node's space. It is worked
    // out from where the node stands now, so it follows a move only at the next updateUI.
    WidgetHelper::UpdateClippingNodeRegion(this, convertToNodeSpace(engine::Vec2::ZERO), design);
  }
}

void cScrollBar::scrollViewDidScroll(engine::ScrollView*) { onScrolled(); }
void cScrollBar::scrollViewDidZoom(engine::ScrollView*) { onScrolled(); }

void cScrollBar::onScrolled() {
  updateUI();
  if (!mTrackFades && !mBarFades) return;
  if (!mShown) {
    if (mTrackFades) mTrack->runAction(engine::EaseIn::create(engine::FadeIn::create(0.3f), 1.0f));
    if (mBarFades) mBar->runAction(engine::EaseIn::create(engine::FadeIn::create(0.3f), 1.0f));
    mShown = true;
  }
  scheduleOnce(
      [this](float) {
        if (mTrackFades) mTrack->runAction(engine::EaseOut::create(engine::FadeOut::create(0.3f), 1.0f));
        if (mBarFades) mBar->runAction(engine::EaseOut::create(engine::FadeOut::create(0.3f), 1.0f));
        // Cleared as the fade-out starts, so the next scroll event runs the fade-in again.
        mShown = false;
      },
      1.0f, kFadeOutKey);
}
