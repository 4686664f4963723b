/*
 * Runs a popup's life as timed actions on the layer itself. init builds the veil and an empty
 * content node, onEnter and onExit add and remove the input listeners, and open and close animate
 * the veil and the content node side by side. Both end in a callback that dispatches an event, and
 * the one in close also stops the remaining actions and takes the popup out of its parent. The
 * first close sets mClosing, and only init clears it again.
 */
#include "framework/dialogs/cPopupView.h"

#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "engine/scene/input/EventDispatcher.h"
#include "framework/services/cAudio.h"

namespace {
engine::EventDispatcher& inputDispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
// An ease-in-out curve at rate 1 is a straight line, so the motion is even; a new rate here
// changes open and close together.
engine::ActionInterval* eased(engine::ActionInterval* action) { return engine::EaseInOut::create(action, 1.0f); }
}  // namespace

// The popup comes back autoreleased, so the caller must add it to a parent or retain it before the
// pool drains.
cPopupView* cPopupView::create(const engine::Color4B& color, float width, float height, bool swallowTouches) {
  auto* popup = new cPopupView();
  popup->init(color, width, height, swallowTouches);
  popup->autorelease();
  return popup;
}

engine::Size cPopupView::windowSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Vec2 cPopupView::windowCentre() {
  const engine::Size size = windowSize();
  return engine::Vec2(size.width / 2, size.height / 2);
}

bool cPopupView::init(const engine::Color4B& color, float width, float height, bool swallowTouches) {
  initWithColor(color, width, height);
  mSwallowsTouches = swallowTouches;
  setOpacityModifyRGB(true);
  // The veil's fading never fades the content.
  setCascadeColorEnabled(false);
  setCascadeOpacityEnabled(false);
  // The layer is placed by its anchor point instead of by its lower-left corner.
  ignoreAnchorPointForPosition(false);
  setVisible(true);
  mContent = engine::Node::create();
  mContent->setPosition(engine::Vec2(width / 2, height / 2));
  addChild(mContent);
  mClosing = false;
  return true;
}

void cPopupView::onEnter() {
  engine::LayerColor::onEnter();
  mTouchListener = engine::EventListenerTouchOneByOne::create();
  mTouchListener->setSwallowTouches(mSwallowsTouches);
  // Returning true claims the touch. With swallowing on, it goes no further to the nodes beneath,
  // while children drawn above the layer are offered it first.
  mTouchListener->onTouchBegan = [](engine::Touch*, engine::Event*) { return true; };
  mTouchListener->onTouchMoved = [](engine::Touch*, engine::Event*) {};
  mTouchListener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
  mTouchListener->onTouchCancelled = [](engine::Touch*, engine::Event*) {};
  inputDispatcher().addEventListenerWithSceneGraphPriority(mTouchListener.get(), this);
  auto* keys = engine::EventListenerKeyboard::create();
  keys->onKeyReleased = [](engine::KeyCode, engine::Event*) {};
  inputDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
}

void cPopupView::onExit() {
  // The flag extends the removal to the listeners of child nodes. onEnter adds a new pair on each
  // entry, so without this step a popup that is taken off and shown again would collect
  // duplicates.
  inputDispatcher().removeEventListenersForTarget(this, true);
  mTouchListener = nullptr;
  engine::LayerColor::onExit();
}

void cPopupView::open() {
  setOpacity(0);
  // The fade ends at 220 whatever alpha init was given.
  runAction(eased(engine::FadeTo::create(0.15f, 220)));
  engine::Node* content = mContent;
  runAction(engine::Sequence::create(engine::CallFunc::create([this, content] {
                                       setOpacity(0);
                                       content->setScale(0);
                                       content->runAction(
                                           engine::Sequence::create(eased(engine::ScaleTo::create(0.15f, 1.0f)),
                                                                    eased(engine::ScaleTo::create(0.075f, 1.0f)),
                                                                    eased(engine::ScaleTo::create(0.1f, 1.0f))));
                                     }),
                                     engine::DelayTime::create(0.325f), engine::CallFunc::create([this] {
                                       engine::RefPtr<cPopupView> self(this);
                                       dispatchEvent(kPopupViewOpened);
                                     })));
}

void cPopupView::close() {
  if (mClosing) return;
  mClosing = true;
  runAction(eased(engine::FadeOut::create(0.15f)));
  const float shrink = mContent ? 0.15f : 0.0f;
  if (mContent) mContent->runAction(eased(engine::ScaleTo::create(0.15f, 0.0f)));
  // The closed event goes out while the popup still has its parent, and the local reference keeps
  // the object alive through listeners and removal. stopAllActions also drops an opened event that
  // is still due: a close 0.1 seconds after open ends at 0.25, before the 0.325 mark, so that
  // event is never sent.
  runAction(engine::Sequence::create(engine::DelayTime::create(shrink), engine::CallFunc::create([this] {
                                       engine::RefPtr<cPopupView> self(this);
                                       stopAllActions();
                                       dispatchEvent(kPopupViewClosed);
                                       removeFromParentAndCleanup(true);
                                     })));
}

void cPopupView::playSound(const std::string& file) { cAudio::sharedAudio()->playEffect(file, false); }
