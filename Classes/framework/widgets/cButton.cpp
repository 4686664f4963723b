/*
 * Handles a button's pictures, label, children and touch events, plus the toggle and radio
 * variants. A touch goes through began, moved and ended or cancelled; each step first updates the
 * tracking flags, then calls updateSprite, which derives the picture from those flags, and only
 * then dispatches an event, so handlers see settled state. Beside this runs a short timed window,
 * opened by a press, that sorts presses into single tap, double tap and held. The listener exists
 * only between onEnter and onExit. The subclasses plug in through two virtual hooks, updateSprite
 * and onTouchUpInside.
 */
#include "framework/widgets/cButton.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/input/EventDispatcher.h"
#include "engine/scene/input/EventListener.h"
#include "engine/scene/input/Touch.h"
#include "engine/scene/ui/ScrollView.h"
#include "framework/widgets/cLabel.h"

namespace {
// Seconds from the first press in which a release and a second press make a double tap; when they
// run out, the press becomes a single tap or a hold.
constexpr float kTapWindow = 0.2f;
constexpr const char* kTapKey = "cButton.tap";

engine::EventDispatcher& inputDispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }
}  // namespace

bool cButton::sAllButtonsEnabled = true;
// A set, not a counter: an owner that holds twice is stored once, so one release frees its hold,
// while holds of other owners stay in force.
std::set<const void*> cButton::sHolders;

cButton* cButton::create(float width, float height, bool swallowTouches) {
  auto* button = new cButton();
  button->init(width, height, swallowTouches);
  button->autorelease();
  return button;
}

cButton::~cButton() = default;

bool cButton::init(float width, float height, bool swallowTouches) {
  engine::Layer::init();
  setContentSize(engine::Size(width, height));
  mEnabled = true;
  mSwallowsTouches = swallowTouches;
  setOpacityModifyRGB(true);
  setCascadeColorEnabled(true);
  setCascadeOpacityEnabled(true);
  // Makes setPosition place the button by its anchor point rather than by its corner.
  ignoreAnchorPointForPosition(false);
  return true;
}

void cButton::setAllButtonsEnabled(bool enabled) { sAllButtonsEnabled = enabled; }
void cButton::holdAllButtons(const void* owner) { sHolders.insert(owner); }
void cButton::releaseAllButtons(const void* owner) { sHolders.erase(owner); }

// ---- images

void cButton::releaseImages() {
  // The caller's sprites go first, clearing mCurrentImage when it is one of them. The sprite
  // pointers stay valid here because the owning references are reset only at the end.
  for (engine::Sprite* sprite : stateSprites()) {
    if (sprite == mCurrentImage) mCurrentImage = nullptr;
    sprite->removeFromParentAndCleanup(true);
  }
  // What is left now is a sprite that showTexture or showFrame made itself, which stateSprites
  // does not list.
  if (mCurrentImage) {
    mCurrentImage->removeFromParentAndCleanup(true);
    mCurrentImage = nullptr;
  }
  mNormalTexture = mDownTexture = mDisabledTexture = nullptr;
  mNormalFrame = mDownFrame = mDisabledFrame = nullptr;
  mNormalSprite = mDownSprite = mDisabledSprite = nullptr;
}

std::vector<engine::Sprite*> cButton::stateSprites() const {
  std::vector<engine::Sprite*> sprites;
  for (const auto& sprite : {mNormalSprite, mDownSprite, mDisabledSprite}) {
    if (sprite) sprites.push_back(sprite.get());
  }
  return sprites;
}

// Clearing everything first keeps textures, frames and sprites mutually exclusive; updateSprite
// relies on this when it picks the kind of image by asking which members are set.
void cButton::setSprite(engine::Texture2D* normal, engine::Texture2D* down, engine::Texture2D* disabled) {
  releaseImages();
  mNormalTexture = normal;
  mDownTexture = down;
  mDisabledTexture = disabled;
  updateSprite();
}

void cButton::setSprite(engine::SpriteFrame* normal, engine::SpriteFrame* down, engine::SpriteFrame* disabled) {
  releaseImages();
  mNormalFrame = normal;
  mDownFrame = down;
  mDisabledFrame = disabled;
  updateSprite();
}

void cButton::setSprite(engine::Sprite* normal, engine::Sprite* down, engine::Sprite* disabled) {
  releaseImages();
  mNormalSprite = normal;
  mDownSprite = down;
  mDisabledSprite = disabled;
  // All given state sprites become children at once; from then on showSprite only switches their
  // visibility.
  for (engine::Sprite* sprite : stateSprites()) addDirectChild(sprite);
  updateSprite();
}

void cButton::setSprite(const char* normal, const char* down, const char* disabled) {
  auto* cache = engine::TextureCache::getInstance();
  // A skipped file becomes a null texture, and textureFor later replaces it with the normal one.
  auto load = [&](const char* file) -> engine::Texture2D* { return file && *file ? cache->addImage(file) : nullptr; };
  setSprite(load(normal), load(down), load(disabled));
}

void cButton::setSprite(const std::string& normal, const std::string& down) {
  // With no disabled image, a disabled button of this form keeps its normal look.
  setSprite(normal.c_str(), down.c_str(), nullptr);
}

void cButton::setSprite(const std::string& normal, const std::string& down, const std::string& disabled) {
  setSprite(normal.c_str(), down.c_str(), disabled.c_str());
}

// Disabled wins over a press. Down needs both flags, because mPressedInside can stay true after a
// release while mTracking is already false, and a finger dragged outside is still tracked but
// shows the normal image.
cButton::Wanted cButton::wantedImage() const {
  if (!mEnabled) return Wanted::Disabled;
  if (mTracking && mPressedInside) return Wanted::Down;
  return Wanted::Normal;
}

engine::Texture2D* cButton::textureFor(Wanted wanted) const {
  engine::Texture2D* texture = wanted == Wanted::Disabled ? mDisabledTexture.get()
                               : wanted == Wanted::Down   ? mDownTexture.get()
                                                          : mNormalTexture.get();
  // A state without its own texture borrows the normal one. If that is missing too the result is
  // null, and showTexture then leaves the current picture as it is.
  return texture ? texture : mNormalTexture.get();
}

engine::SpriteFrame* cButton::frameFor(Wanted wanted) const {
  engine::SpriteFrame* frame = wanted == Wanted::Disabled ? mDisabledFrame.get()
                               : wanted == Wanted::Down   ? mDownFrame.get()
                                                          : mNormalFrame.get();
  return frame ? frame : mNormalFrame.get();
}

engine::Sprite* cButton::spriteFor(Wanted wanted) const {
  engine::Sprite* sprite = wanted == Wanted::Disabled ? mDisabledSprite.get()
                           : wanted == Wanted::Down   ? mDownSprite.get()
                                                      : mNormalSprite.get();
  return sprite ? sprite : mNormalSprite.get();
}

void cButton::showTexture(engine::Texture2D* texture) {
  if (!texture) return;
  if (mCurrentImage) {
    mCurrentImage->setTexture(texture);
    // The rectangle is set again with each texture because state images may differ in size: going
    // from 100x40 to 120x50 must show the full 120x50.
    mCurrentImage->setTextureRect(
        engine::Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
    return;
  }
  mCurrentImage = engine::Sprite::createWithTexture(texture);
  mCurrentImage->setAnchorPoint(getAnchorPoint());
  // The image's corner, not its anchor, sits on its position, so the picture covers the button
  // from its origin whatever anchor the two share.
  mCurrentImage->ignoreAnchorPointForPosition(true);
  reapplyColorAndOpacity();
  // Goes through addDirectChild because the public addChild would put the image into the container
  // for outside children.
  addDirectChild(mCurrentImage);
}

void cButton::showFrame(engine::SpriteFrame* frame) {
  if (!frame) return;
  if (mCurrentImage) {
    mCurrentImage->setSpriteFrame(frame);
    return;
  }
  mCurrentImage = engine::Sprite::createWithSpriteFrame(frame);
  mCurrentImage->setAnchorPoint(getAnchorPoint());
  mCurrentImage->ignoreAnchorPointForPosition(true);
  reapplyColorAndOpacity();
  addDirectChild(mCurrentImage);
}

// Hides every state sprite before showing the chosen one, so two are not visible together. The
// anchor is refreshed on all of them here, since setAnchorPoint itself reaches only the current
// image.
void cButton::showSprite(engine::Sprite* chosen) {
  for (engine::Sprite* sprite : stateSprites()) {
    sprite->setAnchorPoint(getAnchorPoint());
    sprite->ignoreAnchorPointForPosition(true);
    sprite->setVisible(false);
  }
  if (!chosen) return;
  mCurrentImage = chosen;
  chosen->setVisible(true);
}

void cButton::updateSprite() {
  const Wanted wanted = wantedImage();
  if (hasTextures()) {
    showTexture(textureFor(wanted));
  } else if (hasFrames()) {
    showFrame(frameFor(wanted));
  } else {
    showSprite(spriteFor(wanted));
  }
}

void cButton::setEnabled(bool enabled) {
  // Disabling during a press does not end the tracking: later moves are ignored because isUsable
  // fails, and the release then cleans up without sending an event.
  if (enabled == mEnabled) return;
  mEnabled = enabled;
  updateSprite();
}

void cButton::setStringPosition(const engine::Vec2& position) {
  // In texture or frame mode only the current image exists; in sprite mode the hidden states move
  // too, so a state change does not make the picture jump. The position is not stored, so call
  // this after setSprite.
  if (mCurrentImage) mCurrentImage->setPosition(position);
  for (engine::Sprite* sprite : stateSprites()) sprite->setPosition(position);
}

void cButton::reapplyColorAndOpacity() {
  setColor(getColor());
  setOpacity(getOpacity());
}

// ---- label and children

engine::Label* cButton::setLabel(const std::string& text, const std::string& logicalFont, float fontSize,
                                 const engine::Color3B& color, int outlineWidth, const engine::Color3B& outlineColor,
                                 uint8_t outlineOpacity, const engine::Vec2& position, engine::TextHAlignment hAlign,
                                 engine::TextVAlignment vAlign, bool fitToButton, float maxLineWidth) {
  // A new call replaces the old label, so a pointer returned by an earlier call must not be used
  // afterwards.
  if (mLabel) {
    mLabel->removeFromParentAndCleanup(true);
    mLabel = nullptr;
  }
  mLabelFollowsAnchor = fitToButton;
  const engine::Size size = getContentSize();
  mLabel = cLabel::create(text, logicalFont, fontSize, fitToButton ? size : engine::Size::ZERO, hAlign, vAlign);
  engine::Vec2 at = position;
  // A fitted label has the button's size, shares its anchor and is aligned inside that box, with
  // position as a plain offset from the origin. Setting mLabelFollowsAnchor keeps the anchors
  // equal later on.
  if (fitToButton) {
    mLabel->setAnchorPoint(getAnchorPoint());
    mLabel->ignoreAnchorPointForPosition(true);
  } else {
    // A free label is placed from the button's centre: on a 200x80 button, position (0, 10) puts
    // the label's middle at (100, 50). With maxLineWidth 0 its lines may be 200 wide.
    at += engine::Vec2(size.width / 2, size.height / 2);
    mLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    mLabel->setMaxLineWidth(maxLineWidth > 0 ? maxLineWidth : size.width);
  }
  mLabel->setColor(color);
  cLabel::setOutline(mLabel, outlineWidth, outlineColor, outlineOpacity);
  mLabel->setPosition(at);
  reapplyColorAndOpacity();
  addDirectChild(mLabel);
  return mLabel;
}

engine::Label* cButton::setLabel(const std::string& text, const std::string& logicalFont, float fontSize,
                                 const engine::Color3B& color, const engine::Vec2& position,
                                 engine::TextHAlignment hAlign, engine::TextVAlignment vAlign) {
  return setLabel(text, logicalFont, fontSize, color, 0, engine::Color3B::BLACK, 255, position, hAlign, vAlign, true,
                  0);
}

void cButton::setString(const std::string& text) {
  if (mLabel) mLabel->setString(text);
}

const std::string& cButton::getString() const {
  // Static, so the returned reference stays valid when there is no label.
  static const std::string empty;
  return mLabel ? mLabel->getString() : empty;
}

void cButton::addDirectChild(engine::Node* child, int z) { engine::Layer::addChild(child, z); }

// The null check is needed here already, since the child's own z-order is read before the other
// overload can reject null.
void cButton::addChild(engine::Node* child) { addChild(child, child ? child->getLocalZOrder() : 0); }

void cButton::addChild(engine::Node* child, int localZOrder) {
  if (!child) return;
  // The container is created with the first child and placed once, from the size and anchor of
  // that moment: 200x80 with anchor (0.5, 0.5) gives (100, 40). Set both before adding children.
  if (!mChildContainer) {
    mChildContainer = engine::Node::create();
    const engine::Size size = getContentSize();
    mChildContainer->setPosition(engine::Vec2(getAnchorPoint().x * size.width, getAnchorPoint().y * size.height));
    mChildContainer->setCascadeColorEnabled(true);
    mChildContainer->setCascadeOpacityEnabled(true);
    addDirectChild(mChildContainer);
  }
  mChildContainer->addChild(child, localZOrder);
}

// Searches the container only, so the button's own images and label are not found by tag or name.
engine::Node* cButton::getChildByTag(int tag) const {
  return mChildContainer ? mChildContainer->getChildByTag(tag) : nullptr;
}

engine::Node* cButton::getChildByName(const std::string& name) const {
  return mChildContainer ? mChildContainer->getChildByName(name) : nullptr;
}

void cButton::setAnchorPoint(const engine::Vec2& anchor) {
  engine::Layer::setAnchorPoint(anchor);
  if (mCurrentImage) mCurrentImage->setAnchorPoint(anchor);
  if (mLabel && mLabelFollowsAnchor) mLabel->setAnchorPoint(anchor);
}

// ---- touches

void cButton::onEnter() {
  engine::Layer::onEnter();
  // Each entry gets a fresh listener, as onExit removes and drops the old one. The lambdas hold a
  // bare this, which is why the listener must not outlive the button's time in the scene.
  mTouchListener = engine::EventListenerTouchOneByOne::create();
  mTouchListener->setSwallowTouches(mSwallowsTouches);
  mTouchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) { return onTouchBegan(t, e); };
  mTouchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) { onTouchMoved(t, e); };
  mTouchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) { onTouchEnded(t, e); };
  mTouchListener->onTouchCancelled = [this](engine::Touch* t, engine::Event* e) { onTouchCancelled(t, e); };
  inputDispatcher().addEventListenerWithSceneGraphPriority(mTouchListener.get(), this);
}

void cButton::onExit() {
  inputDispatcher().removeEventListenersForTarget(this, true);
  mTouchListener = nullptr;
  // Cancels the timer as well, so no tap or hold is reported for a button that has left the scene.
  // The interrupted touch ends without an event.
  closeTapWindow();
  mTracking = false;
  engine::Layer::onExit();
}

void cButton::setSwallowsTouches(bool swallow) {
  mSwallowsTouches = swallow;
  // Changes a live listener at once; otherwise the stored flag is applied at the next onEnter.
  if (mTouchListener) mTouchListener->setSwallowTouches(swallow);
}

bool cButton::isParentVisible() const {
  for (const engine::Node* node = getParent(); node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

// Asked again at every step except cancel, so a press that began well can still be silenced by a
// switch, a hold or a hidden ancestor.
bool cButton::isUsable() const {
  return sAllButtonsEnabled && sHolders.empty() && mEnabled && isVisible() && isParentVisible();
}

bool cButton::isInside(const engine::Vec2& world) const {
  const engine::Vec2 local = convertToNodeSpace(world);
  // Node space ignores the button's own scale while the bounding box includes it, so the point is
  // scaled to match. At scale 0.5 a 200x80 button has a 100x40 box, and local (150, 60) becomes
  // (75, 30), which is inside.
  const engine::Vec2 scaled(local.x * getScaleX(), local.y * getScaleY());
  const engine::Rect box = getBoundingBox();
  return engine::Rect(0, 0, box.size.width, box.size.height).containsPoint(scaled);
}

bool cButton::isInsideScreen(const engine::Vec2& world) const {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  return engine::Rect(0, 0, window.width, window.height).containsPoint(world);
}

bool cButton::isInsideParent(const engine::Vec2& world) const {
  for (const engine::Node* node = getParent(); node; node = node->getParent()) {
    // Visibility of the ancestors counts even when the bounds check is switched off.
    if (!node->isVisible()) return false;
    // A scroll view counts with the part of its content it shows.
    const auto* view = dynamic_cast<const engine::ScrollView*>(node);
    const engine::Size size = view ? view->getViewSize() : node->getContentSize();
    // Ancestors of zero size are mere grouping nodes and would otherwise reject every point.
    if (size.isZero() || !mCheckInsideParent) continue;
    if (view) {
      if (!view->getViewRect().containsPoint(world)) return false;
      continue;
    }
    if (!engine::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(world))) return false;
  }
  return true;
}

bool cButton::isInsideAll(const engine::Vec2& world) const {
  return isInside(world) && isInsideScreen(world) && isInsideParent(world);
}

void cButton::closeTapWindow() {
  mTapWindowOpen = false;
  mTapReleased = false;
  unschedule(kTapKey);
}

bool cButton::onTouchBegan(engine::Touch* touch, engine::Event*) {
  if (!isUsable()) return false;
  const engine::Vec2 location = touch->getLocation();
  if (!isInsideScreen(location) || !isInsideParent(location) || !isInside(location)) return false;
  mTracking = true;
  mPressedInside = true;
  updateSprite();
  engine::RefPtr<cButton> self(this);  // a handler may remove the button
  dispatchEvent(kButtonTouchDown);
  mMoved = false;
  if (!mTapWindowOpen) {
    mTapReleased = false;
    mTapWindowOpen = true;
    scheduleOnce([this](float) { onTapTimeEnded(); }, kTapWindow, kTapKey);
  } else if (mTapReleased) {
    // Closing the window first stops the timer from adding a single tap, and the second release
    // then reports only the touch-up.
    closeTapWindow();
    dispatchEvent(kButtonDoubleTap);
  }
  return true;
}

void cButton::onTouchMoved(engine::Touch* touch, engine::Event*) {
  if (!mTracking || !isUsable()) return;
  mMoved = true;
  engine::RefPtr<cButton> self(this);
  if (isInsideAll(touch->getLocation())) {
    if (!mPressedInside) {
      mPressedInside = true;
      updateSprite();
      // On re-entry the enter event comes first and a drag-inside event follows for the same move.
      dispatchEvent(kButtonDragEnter);
    }
    dispatchEvent(kButtonDragInside);
  } else {
    if (mPressedInside) {
      mPressedInside = false;
      updateSprite();
      dispatchEvent(kButtonDragExit);
    }
    // Leaving the button gives up tap detection for this press, even if the finger comes back.
    closeTapWindow();
  }
}

void cButton::onTouchEnded(engine::Touch* touch, engine::Event*) {
  if (!mTracking) return;
  engine::RefPtr<cButton> self(this);
  // A button that became unusable during the press resets itself and reports nothing.
  if (!isUsable()) {
    mTracking = false;
    updateSprite();
    closeTapWindow();
    return;
  }
  mTracking = false;
  updateSprite();
  // After a drag the release is judged by the touch's previous point, so a last jump off the
  // button while lifting still counts as inside.
  const engine::Vec2 location = mMoved ? touch->getPreviousLocation() : touch->getLocation();
  if (isInsideAll(location)) {
    const bool countsAsTap = mTapWindowOpen && !mTapReleased;
    // The hook runs before the event, so a handler of a toggle or radio button already reads the
    // new selected state.
    onTouchUpInside();
    dispatchEvent(kButtonTouchUpInside);
    // The window is checked again because a handler may have closed it, for instance by removing
    // the button, which runs onExit.
    if (countsAsTap && mTapWindowOpen) mTapReleased = true;
  } else {
    dispatchEvent(kButtonTouchUpOutside);
    closeTapWindow();
  }
}

void cButton::onTouchCancelled(engine::Touch*, engine::Event*) {
  engine::RefPtr<cButton> self(this);
  mTracking = false;
  mPressedInside = false;
  updateSprite();
  dispatchEvent(kButtonTouchCancel);
  closeTapWindow();
}

void cButton::onTapTimeEnded() {
  const bool usable = isUsable();
  // Read before closeTapWindow, which clears it. After a hold the release still sends its usual
  // touch-up event.
  const bool released = mTapReleased;
  closeTapWindow();
  if (!usable) return;
  engine::RefPtr<cButton> self(this);
  dispatchEvent(released ? kButtonSingleTap : kButtonHeld);
}

void cButton::onTouchUpInside() {}

// ---- toggle and radio buttons

cToggleButton* cToggleButton::create(float width, float height, bool swallowTouches) {
  auto* button = new cToggleButton();
  button->init(width, height, swallowTouches);
  button->autorelease();
  return button;
}

// Changes state and picture only; no event is sent, so callers that select from code must inform
// others themselves.
void cToggleButton::setSelected(bool selected) {
  mSelected = selected;
  updateSprite();
}

// While selected, the down image stands for the state and hides the disabled and pressed looks. If
// there is none, the picture stays as it was.
void cToggleButton::updateSprite() {
  if (!mSelected) {
    cButton::updateSprite();
    return;
  }
  if (hasTextures() || hasFrames()) {
    if (mDownTexture) {
      showTexture(mDownTexture.get());
    } else if (mDownFrame) {
      showFrame(mDownFrame.get());
    }
  } else if (mDownSprite) {
    showSprite(mDownSprite.get());
  }
}

void cToggleButton::onTouchUpInside() { setSelected(!mSelected); }

cRadioButton* cRadioButton::create(float width, float height, bool swallowTouches) {
  auto* button = new cRadioButton();
  button->init(width, height, swallowTouches);
  button->autorelease();
  return button;
}

bool cRadioButton::init(float width, float height, bool swallowTouches) {
  // The group holds the button itself from the start, so linking and selecting need no special
  // case for an unlinked button.
  mGroup = {this};
  return cToggleButton::init(width, height, swallowTouches);
}

cRadioButton::~cRadioButton() {
  // Works because membership is mutual: whoever is in this list also has this button in its own,
  // and would otherwise keep a dangling pointer.
  for (cRadioButton* member : mGroup) {
    if (member != this) std::erase(member->mGroup, this);
  }
}

void cRadioButton::linkButton(cRadioButton* other) {
  if (!other) return;
  // Built as a copy, since the last loop overwrites the lists it was read from. Linking {A, B}
  // with {C, D} gives all four A, B, C, D; known members are skipped, so linking again is
  // harmless. Selection is left alone.
  std::vector<cRadioButton*> merged = mGroup;
  for (cRadioButton* member : other->mGroup) {
    if (std::find(merged.begin(), merged.end(), member) == merged.end()) merged.push_back(member);
  }
  for (cRadioButton* member : merged) member->mGroup = merged;
}

// Unlike the toggle button, a selected radio button shows the disabled image, so the third image
// given to setSprite is the selected look.
void cRadioButton::updateSprite() {
  if (!mSelected) {
    cButton::updateSprite();
    return;
  }
  if (hasTextures() || hasFrames()) {
    if (mDisabledTexture) {
      showTexture(mDisabledTexture.get());
    } else if (mDisabledFrame) {
      showFrame(mDisabledFrame.get());
    }
  } else if (mDisabledSprite) {
    showSprite(mDisabledSprite.get());
  }
}

void cRadioButton::onTouchUpInside() {
  // Pressing the selected button does not clear it, so a group cannot be emptied by touch. Only
  // this path deselects the others; setSelected called from code does not.
  if (mSelected) return;
  for (cRadioButton* member : mGroup) {
    if (member->isSelected()) member->setSelected(false);
  }
  setSelected(true);
}
