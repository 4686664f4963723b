/*
 * Builds the tutorial's speech-bubble popups, the player-name popup and the bouncing arrow out of
 * image files and engine nodes. The helpers at the top make the parts that the popups share: the
 * talker, the bubble's side pieces, and the name plate with its button and field. Each create()
 * builds the whole node tree before handing out an autoreleased object, and the setters then
 * adjust nodes that already exist. Button presses arrive in the on... handlers, which run the
 * game's callback and then hide the shield or close the popup.
 */
#include "framework/tutorial/cTutorialWidgets.h"

#include "engine/core/Format.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/core/cLocalization.h"
#include "framework/services/cGameServices.h"
#include "framework/widgets/cLabel.h"
#include "framework/widgets/cTextField.h"

namespace {

const engine::Color3B kDialogueBrown(74, 44, 11);

std::string asset(const char* folder, const char* name) { return engine::stringFormat("%s/%s", folder, name); }

// A sprite of the file, or an empty one when the image is missing.
engine::Sprite* spriteOf(const std::string& file) {
  engine::Sprite* sprite = engine::Sprite::create(file);
  return sprite ? sprite : engine::Sprite::create();
}

// Like spriteOf, never passes on a failed load: an empty patch takes its place, so the layout code
// can size it and add children without null checks.
engine::Scale9Sprite* patchOf(const std::string& file) {
  engine::Scale9Sprite* patch = engine::Scale9Sprite::createWithFrameNameOrFile(file);
  return patch ? patch : engine::Scale9Sprite::create();
}

// Neither pointer is owned; the node tree keeps both sprites alive.
struct Talker {
  engine::Sprite* background;
  engine::Sprite* portrait;
};

Talker addTalker(engine::Node* popup) {
  Talker talker{spriteOf(asset("image/Tutorial/characters", "bg_left.png")),
                spriteOf(asset("image/Tutorial/characters", "lightbringer.png"))};
  talker.background->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
  talker.portrait->setAnchorPoint(engine::Vec2::ANCHOR_BOTTOM_LEFT);
  // As a child of the background, the portrait moves, mirrors and hides with it.
  talker.background->addChild(talker.portrait);
  popup->addChild(talker.background);
  return talker;
}

// The two side pieces of a bubble, 60 wide and as tall as it.
void placeSides(engine::Scale9Sprite* bubble, engine::Scale9Sprite* left, engine::Scale9Sprite* right) {
  // The sides do not follow the bubble by themselves, so this has to run again after every change
  // of the bubble's size.
  const engine::Size size = bubble->getContentSize();
  for (engine::Scale9Sprite* side : {left, right}) {
    side->setContentSize(engine::Size(60, size.height));
    // The anchor lies 18 units into the 60-wide piece, so 18 overlap the bubble and 42 stick out.
    // The left piece is the same image mirrored about that anchor: it spans x -42 to 18, and on a
    // bubble 500 wide the right one spans 482 to 542.
    side->setAnchorPoint(engine::Vec2(0.3f, 0));
  }
  left->setScaleX(-1);
  left->setPosition(engine::Vec2::ZERO);
  right->setScaleX(1);
  right->setPosition(engine::Vec2(size.width, 0));
}

// The pointers are passed by reference so that the popup's own members are filled. The bubble
// needs its final size first, because the sides are placed from it.
void addSides(engine::Scale9Sprite* bubble, engine::Scale9Sprite*& left, engine::Scale9Sprite*& right) {
  left = patchOf(asset("image/Tutorial", "speechbubble_side.png"));
  right = patchOf(asset("image/Tutorial", "speechbubble_side.png"));
  bubble->addChild(left, 10);
  bubble->addChild(right, 10);
  placeSides(bubble, left, right);
}

// The name plate's OK button: 163 by 72, caption "OK".
cButton* plateButton(engine::Sprite* plate) {
  auto* ok = cButton::create(163, 72, true);
  ok->setSprite(asset("image/Option", "Edit_button.png"), asset("image/Option", "edit_ON.png"));
  ok->setLabel(cLocalization::sharedLocalization()->getText("userInterface", "OK"), "Bree Serif", 28,
               engine::Color3B::WHITE, 3, engine::Color3B::BLACK, 180, engine::Vec2::ZERO,
               engine::TextHAlignment::Center, engine::TextVAlignment::Center, true, 0);
  // The anchor puts the button's right edge on the plate's right edge: on a plate 600 wide it
  // covers x 437 to 600. No press handler is attached here; that is left to the caller.
  ok->setAnchorPoint(engine::Vec2(1, 0.5f));
  const engine::Size plateSize = plate->getContentSize();
  ok->setPosition(engine::Vec2(plateSize.width, plateSize.height / 2));
  plate->addChild(ok);
  return ok;
}

cTextField* plateField(engine::Sprite* plate) {
  cTextField* field = cTextField::create("Bree Serif", 28, engine::Size(600, 80));
  // Both popups get their field from here, so the same length limit holds for each.
  field->setMaxLength(cTutorialNamePopup::kMaxNameLength);
  field->setAnchorPoint(engine::Vec2(0, 0.5f));
  field->setPosition(engine::Vec2(20, plate->getContentSize().height / 2));
  field->setString("");
  plate->addChild(field);
  return field;
}

// Every blank removed.
std::string withoutSpaces(const std::string& text) {
  std::string out;
  for (char c : text) {
    // Only the space character is dropped; tabs and line breaks stay. "A b " becomes "Ab", and a
    // text of spaces alone becomes empty, which onConfirm treats as no name.
    if (c != ' ') out.push_back(c);
  }
  return out;
}

}  // namespace

// ---- cTutorialPopup

cTutorialPopup* cTutorialPopup::create() {
  auto* popup = new cTutorialPopup();
  popup->initTutorial();
  // Autorelease gives up the creator's reference, so the caller must add the popup to a parent or
  // retain it before the pool drains.
  popup->autorelease();
  return popup;
}

bool cTutorialPopup::initTutorial() {
  const engine::Size window = windowSize();
  cPopupView::init(engine::Color4B(0, 0, 0, 0), window.width, window.height, true);
  const Talker talker = addTalker(this);
  mTalkerBackground = talker.background;
  mTalker = talker.portrait;

  mBubble = patchOf(asset("image/Tutorial", "speechbubble_main.png"));
  // On a 1000 by 800 window the bubble is 500 by 400, centred at (500, 560), and the label's box
  // is 400 by 320.
  mBubble->setContentSize(engine::Size(window.width / 2, window.height / 2));
  mBubble->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mBubble->setPosition(engine::Vec2(window.width / 2, window.height * 0.7f));
  addChild(mBubble);
  // Runs after the bubble is sized, because the sides take their height and position from it.
  addSides(mBubble, mLeftSide, mRightSide);

  mLabel = cLabel::create("", "Bree Serif", 24, mBubble->getContentSize() * 0.8f, engine::TextHAlignment::Center,
                          engine::TextVAlignment::Center);
  mLabel->setColor(kDialogueBrown);
  mLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mLabel->setPosition(engine::Vec2(mBubble->getContentSize().width / 2, mBubble->getContentSize().height / 2));
  mBubble->addChild(mLabel, 10);

  // The name plate is built hidden and never shown here; its field names the player.
  engine::Sprite* plate = spriteOf(asset("image/Option", "playername.png"));
  plate->setPosition(engine::Vec2(mBubble->getContentSize().width * 0.5f, mBubble->getContentSize().height * 0.25f));
  plate->setVisible(false);
  mBubble->addChild(plate, 10);
  plateButton(plate);
  cTextField* field = plateField(plate);
  // The lambda holds a plain pointer to the field it is installed on, so it does not keep the
  // field alive.
  field->setEditCompleteHandler([field] {
    const std::string name = field->getString();
    cGameServices::shared()->setDisplayName(name);
    field->setString(name);
  });

  mBlueShield = cButton::create(796, 796, true);
  mBlueShield->setSprite(asset("image/SkillUnlock", "Draw_GemCard_00001.png"),
                         asset("image/SkillUnlock", "Draw_GemCard_00001.png"));
  mBlueShield->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mBlueShield->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  mBlueShield->addOneTimeEvent(kButtonTouchUpInside, this, event_handler(cTutorialPopup::onBlueShield));
  addChild(mBlueShield);
  // The shield starts hidden and disabled; the tutorial step that needs it switches it on.
  setBtnBlueShieldVisible(false);

  // A button without an image, as large as the window, so a tap anywhere can close the popup. It
  // starts disabled, and a step has to allow closing through setBtnCloseEnable.
  mCloseButton = cButton::create(window.width, window.height, true);
  mCloseButton->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mCloseButton->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  mCloseButton->addOneTimeEvent(kButtonTouchUpInside, this, event_handler(cTutorialPopup::onCloseButton));
  mCloseButton->setEnabled(false);
  addChild(mCloseButton);

  // Must come after the talker and the side pieces exist, since it touches all of them. The popup
  // therefore starts without a talker and with opacity 0.
  setTalkerSide(kNoTalker);
  return true;
}

void cTutorialPopup::setString(const std::string& text) { mLabel->setString(text); }
void cTutorialPopup::setDialogPos(const engine::Vec2& position) { mBubble->setPosition(position); }
void cTutorialPopup::setDialogVisible(bool visible) { mBubble->setVisible(visible); }

void cTutorialPopup::setDialogContent(const engine::Size& size) {
  // The bubble is resized first because placeSides reads its size back. For 500 by 300 the label
  // gets a 400 by 240 box centred at (250, 150).
  mBubble->setContentSize(size);
  mLabel->setPosition(engine::Vec2(size.width / 2, size.height / 2));
  mLabel->setDimensions(size.width * 0.8f, size.height * 0.8f);
  placeSides(mBubble, mLeftSide, mRightSide);
}

void cTutorialPopup::setTalker(const std::string& imageFile) {
  // When the image cannot be loaded, the previous portrait stays.
  if (auto* texture = engine::TextureCache::getInstance()->addImage(imageFile)) {
    mTalker->setTexture(texture);
    // The rectangle is set along with the texture, since the new image may differ in size from the
    // old one and would otherwise be cropped by the old rectangle.
    mTalker->setTextureRect(
        engine::Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
  }
}

void cTutorialPopup::setTalkerSide(int side) {
  const float windowWidth = windowSize().width;
  const float width = mTalkerBackground->getContentSize().width;
  switch (side) {
    case kTalkerLeft:
    case kTalkerRight: {
      const bool left = side == kTalkerLeft;
      mTalkerBackground->setVisible(true);
      mTalkerBackground->setScaleX(left ? 1 : -1);
      // Starts just outside the window. With a window 1000 wide and a background 300 wide, the
      // left talker slides from x -300 to 0. The right one is mirrored about its left edge, so it
      // slides from 1300 to 1000 and ends up covering 700 to 1000.
      mTalkerBackground->setPosition(engine::Vec2(left ? -width : windowWidth + width, 0));
      // Ends a slide that is still running, so that two moves do not pull the talker to different
      // places.
      mTalkerBackground->stopAllActions();
      mTalkerBackground->runAction(
          engine::EaseExponentialOut::create(engine::MoveTo::create(0.5f, engine::Vec2(left ? 0 : windowWidth, 0))));
      mTalker->setVisible(true);
      mLeftSide->setVisible(left);
      mRightSide->setVisible(!left);
      setOpacity(150);
      break;
    }
    case kNoTalker:
      mTalkerBackground->setVisible(false);
      mTalker->setVisible(false);
      mLeftSide->setVisible(false);
      mRightSide->setVisible(false);
      setOpacity(0);
      break;
    // An unknown side changes nothing.
    default:
      break;
  }
}

void cTutorialPopup::setBtnBlueShieldVisible(bool visible) {
  // Visibility and touch are switched together, so a hidden shield is not left enabled.
  mBlueShield->setVisible(visible);
  mBlueShield->setEnabled(visible);
}

void cTutorialPopup::setBtnCloseEnable(bool enabled) { mCloseButton->setEnabled(enabled); }

void cTutorialPopup::onBlueShield(engine::Ref*) {
  // The callback may drop the last outside reference to this popup; the local one keeps it alive
  // for the call that follows.
  engine::RefPtr<cTutorialPopup> self(this);
  if (mOnBlueShield) mOnBlueShield();
  // Done after the callback, so the shield ends up hidden whatever the callback did with it.
  setBtnBlueShieldVisible(false);
}

void cTutorialPopup::onCloseButton(engine::Ref*) {
  // Holds the popup through the callback and close(), either of which may release it.
  engine::RefPtr<cTutorialPopup> self(this);
  if (mOnClose) mOnClose();
  close();
}

// ---- cTutorialPopupBlank

cTutorialPopupBlank* cTutorialPopupBlank::create() {
  auto* popup = new cTutorialPopupBlank();
  const engine::Size window = windowSize();
  // Fully transparent and without talker or bubble: the label is this popup's only visible
  // content.
  popup->cPopupView::init(engine::Color4B(0, 0, 0, 0), window.width, window.height, true);
  popup->mLabel = cLabel::create("", "Bree Serif", 24, engine::Size::ZERO, engine::TextHAlignment::Center,
                                 engine::TextVAlignment::Center);
  popup->mLabel->setColor(kDialogueBrown);
  popup->mLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  popup->mLabel->setPosition(engine::Vec2(window.width / 2, window.height / 2));
  popup->addChild(popup->mLabel, 10);
  popup->autorelease();
  return popup;
}

void cTutorialPopupBlank::setString(const std::string& text) { mLabel->setString(text); }

// ---- cTutorialNamePopup

cTutorialNamePopup* cTutorialNamePopup::create() {
  auto* popup = new cTutorialNamePopup();
  popup->initNamePopup();
  popup->autorelease();
  return popup;
}

bool cTutorialNamePopup::initNamePopup() {
  const engine::Size window = windowSize();
  cPopupView::init(engine::Color4B(0, 0, 0, 180), window.width, window.height, true);
  const Talker talker = addTalker(this);
  mTalkerBackground = talker.background;
  mTalker = talker.portrait;

  mBubble = patchOf(asset("image/Tutorial", "speechbubble_main.png"));
  mBubble->setContentSize(engine::Size(window.width * 0.7f, window.height * 0.5f));
  mBubble->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mBubble->setPosition(engine::Vec2(window.width * 0.4f, window.height * 0.4f));
  addChild(mBubble);
  addSides(mBubble, mLeftSide, mRightSide);
  // Needs the side pieces made by addSides, because it shows one and hides the other.
  setTalkerSide(kTalkerLeft);

  const engine::Size bubble = mBubble->getContentSize();
  // The label takes the upper part of the bubble and the plate the lower. In a bubble 700 by 400
  // the label's box is 560 by 240 centred at y 280, so it covers y 160 to 400, while the plate is
  // centred at y 120.
  mLabel = cLabel::create("", "Bree Serif", 24, engine::Size(bubble.width * 0.8f, bubble.height * 0.6f),
                          engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  mLabel->setColor(kDialogueBrown);
  mLabel->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
  mLabel->setPosition(engine::Vec2(bubble.width * 0.5f, bubble.height * 0.7f));
  mBubble->addChild(mLabel, 10);

  mPlate = spriteOf(asset("image/Option", "playername.png"));
  mPlate->setPosition(engine::Vec2(bubble.width * 0.5f, bubble.height * 0.3f));
  mPlate->setScale(0.9f);
  mBubble->addChild(mPlate, 10);
  mOK = plateButton(mPlate);
  // A lasting event rather than a one-time one: onConfirm ignores an empty name, and the button
  // must still work for the next try.
  mOK->addEvent(kButtonTouchUpInside, this, event_handler(cTutorialNamePopup::onConfirm), true);
  mField = plateField(mPlate);

  // Copied to a local so that the delayed call captures the field itself and not the popup. The
  // action runs on this popup, whose node tree holds the field.
  cTextField* field = mField;
  runAction(engine::Sequence::create(engine::DelayTime::create(0.2f),
                                     engine::CallFunc::create([field] { field->openKeyboard(); })));
  return true;
}

void cTutorialNamePopup::setString(const std::string& text) { mLabel->setString(text); }
void cTutorialNamePopup::setBtnString(const std::string& text) { mOK->setString(text); }
void cTutorialNamePopup::setDialogPos(const engine::Vec2& position) { mBubble->setPosition(position); }
void cTutorialNamePopup::setDialogVisible(bool visible) { mBubble->setVisible(visible); }

void cTutorialNamePopup::setTalker(const std::string& imageFile) {
  if (auto* texture = engine::TextureCache::getInstance()->addImage(imageFile)) {
    mTalker->setTexture(texture);
    // The full size of the new image replaces the old rectangle, as in cTutorialPopup::setTalker.
    mTalker->setTextureRect(
        engine::Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())));
  }
}

void cTutorialNamePopup::setTalkerSide(int side) {
  switch (side) {
    case kTalkerLeft:
    case kTalkerRight: {
      const bool left = side == kTalkerLeft;
      mTalkerBackground->setVisible(true);
      mTalkerBackground->setScaleX(left ? 1 : -1);
      // Placed at once, without the slide of cTutorialPopup. The mirrored talker extends leftward
      // from the window's right edge.
      mTalkerBackground->setPosition(engine::Vec2(left ? 0 : windowSize().width, 0));
      mLeftSide->setVisible(left);
      mRightSide->setVisible(!left);
      setOpacity(150);
      break;
    }
    case kNoTalker:
      // The portrait is a child of the background, so it disappears with it and needs no call of
      // its own.
      mTalkerBackground->setVisible(false);
      mLeftSide->setVisible(false);
      mRightSide->setVisible(false);
      setOpacity(0);
      break;
    default:
      break;
  }
}

void cTutorialNamePopup::setDialogContent(const engine::Size& size) {
  mBubble->setContentSize(size);
  mLabel->setPosition(engine::Vec2(size.width / 2, size.height / 2));
  mLabel->setDimensions(size.width * 0.8f, size.height * 0.8f);
  placeSides(mBubble, mLeftSide, mRightSide);
  const float plateWidth = mPlate->getContentSize().width;
  // Stretches the plate to the bubble's width, replacing the earlier scale of 0.9: a 600-wide
  // plate in a 900-wide bubble gets 1.5. The width is 0 when the plate's image is missing, and the
  // check avoids dividing by it.
  if (plateWidth > 0) mPlate->setScale(size.width / plateWidth);
}

void cTutorialNamePopup::onConfirm(engine::Ref*) {
  const std::string name = withoutSpaces(mField->getString());
  // A blank name leaves the popup open and reports nothing.
  if (name.empty()) return;
  // Keeps the popup alive until close() has returned, even if the callback releases it.
  engine::RefPtr<cTutorialNamePopup> self(this);
  // The name is handed over before the callback runs, so the callback can already count on it.
  cGameServices::shared()->setDisplayName(name);
  if (mOnConfirm) mOnConfirm();
  close();
}

// ---- cTutorialPopupArrow

cTutorialPopupArrow* cTutorialPopupArrow::create(const engine::Vec2& position, int direction) {
  auto* arrow = new cTutorialPopupArrow();
  engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(asset("image/Tutorial", "arrow.png"));
  if (texture) {
    arrow->initWithTexture(
        texture,
        engine::Rect(0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())),
        false);
  } else {
    // Without the image the arrow is an empty sprite that can still be placed, animated and
    // closed.
    arrow->initEmpty();
  }
  arrow->setAnchorPoint(engine::Vec2(0.5f, 0));
  arrow->setPosition(position);
  // The two moves cancel out, 30 up and 30 down in one second, so the arrow does not drift however
  // long it repeats. They act on the position, so the bounce stays vertical whatever the rotation.
  arrow->runAction(engine::RepeatForever::create(
      engine::Sequence::create(engine::EaseOut::create(engine::MoveBy::create(0.5f, engine::Vec2(0, 30)), 1.0f),
                               engine::EaseIn::create(engine::MoveBy::create(0.5f, engine::Vec2(0, -30)), 1.0f))));
  arrow->setArrowDirection(direction);
  arrow->autorelease();
  return arrow;
}

void cTutorialPopupArrow::setArrowDirection(int direction) {
  switch (direction) {
    case kArrowDown:
      setRotation(180);
      break;
    case kArrowUp:
      // Unrotated means up, so the other directions are turns from there. The arrow turns about
      // its anchor at the bottom middle, which stays on the position given to create().
      setRotation(0);
      break;
    case kArrowRight:
      setRotation(90);
      break;
    case kArrowLeft:
      setRotation(-90);
      break;
    default:
      break;
  }
}

void cTutorialPopupArrow::close() {
  // Hidden first, so it disappears even if something else still holds a reference.
  setVisible(false);
  // Cleanup also ends the endless bounce. The parent may have held the last reference, so no
  // member may be touched after this call.
  removeFromParentAndCleanup(true);
}
