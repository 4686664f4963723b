/*
 * Each widget here has a static create(), and its text, talker, place and callbacks are set on the
 * finished object through setters. The two popups with buttons also derive from cEventListener,
 * and their button handlers take the sender as an engine::Ref. What a button press means to the
 * owner is kept as one std::function per button, so a popup needs no knowledge of the screen that
 * shows it. Child widgets are held as raw pointers that start null.
 */
#pragma once
// The widgets of guided first-run steps: a dialogue popup with a talker that slides in
// beside a speech bubble, a transparent blocker with one line of text, the popup in
// which the player types a display name, and a bobbing pointer arrow.

#include <functional>
#include <string>

#include "engine/render/Sprite.h"
#include "framework/dialogs/cPopupView.h"
#include "framework/widgets/cButton.h"

namespace engine {
class Label;
class Scale9Sprite;
}  // namespace engine
class cTextField;

class cTutorialPopup : public cPopupView, public cEventListener {
 public:
  // setTalkerSide() takes a plain int, so the compiler does not check that a caller passes one of
  // these values. cTutorialNamePopup declares the same three again; keep the numbers equal in
  // both.
  enum TalkerSide { kNoTalker = 0, kTalkerLeft = 1, kTalkerRight = 2 };

  static cTutorialPopup* create();
  void setString(const std::string& text);
  void setDialogPos(const engine::Vec2& position);
  void setDialogContent(const engine::Size& size);
  void setDialogVisible(bool visible);
  void setTalker(const std::string& imageFile);
  void setTalkerSide(int side);
  void setBtnBlueShieldVisible(bool visible);
  void setBtnCloseEnable(bool enabled);
  // Holds one callback: a second call replaces the first. Whatever the callback captures lives
  // until it is replaced or the popup is destroyed, so capturing a counted reference to the popup
  // itself would keep the popup alive.
  virtual void setOnBlueShieldCallBack(std::function<void()> callback) { mOnBlueShield = std::move(callback); }
  virtual void setOnCloseCallBack(std::function<void()> callback) { mOnClose = std::move(callback); }

  void onBlueShield(engine::Ref* sender);
  void onCloseButton(engine::Ref* sender);
  engine::Sprite* getTalkerBackground() const { return mTalkerBackground; }
  cButton* getBlueShieldButton() const { return mBlueShield; }
  cButton* getCloseButton() const { return mCloseButton; }
  engine::Label* getLabel() const { return mLabel; }

 private:
  bool initTutorial();
  // These raw pointers hold no reference of their own, and the getters above return them as they
  // are, null included.
  engine::Scale9Sprite* mBubble = nullptr;
  engine::Label* mLabel = nullptr;
  cButton* mBlueShield = nullptr;
  engine::Scale9Sprite* mLeftSide = nullptr;
  engine::Scale9Sprite* mRightSide = nullptr;
  cButton* mCloseButton = nullptr;
  engine::Sprite* mTalkerBackground = nullptr;
  engine::Sprite* mTalker = nullptr;
  // Empty until set. Calling an empty std::function throws std::bad_function_call, so test it
  // before the call.
  std::function<void()> mOnBlueShield;
  std::function<void()> mOnClose;
};

// Unlike the other two popups it is no event listener and stores no callbacks; its text is all
// that a caller can set here.
class cTutorialPopupBlank : public cPopupView {
 public:
  static cTutorialPopupBlank* create();
  void setString(const std::string& text);

 private:
  engine::Label* mLabel = nullptr;
};

class cTutorialNamePopup : public cPopupView, public cEventListener {
 public:
  enum TalkerSide { kNoTalker = 0, kTalkerLeft = 1, kTalkerRight = 2 };
  static constexpr int kMaxNameLength = 12;

  static cTutorialNamePopup* create();
  void setString(const std::string& text);
  void setBtnString(const std::string& text);
  void setTalker(const std::string& imageFile);
  void setTalkerSide(int side);
  void setDialogPos(const engine::Vec2& position);
  void setDialogContent(const engine::Size& size);
  void setDialogVisible(bool visible);
  virtual void setOnClickBtnConfirm(std::function<void()> callback) { mOnConfirm = std::move(callback); }

  void onConfirm(engine::Ref* sender);
  cTextField* getTextField() const { return mField; }
  cButton* getOKButton() const { return mOK; }

 private:
  bool initNamePopup();
  engine::Scale9Sprite* mBubble = nullptr;
  engine::Label* mLabel = nullptr;
  engine::Scale9Sprite* mLeftSide = nullptr;
  engine::Scale9Sprite* mRightSide = nullptr;
  cButton* mOK = nullptr;
  engine::Sprite* mTalkerBackground = nullptr;
  engine::Sprite* mTalker = nullptr;
  engine::Sprite* mPlate = nullptr;
  cTextField* mField = nullptr;
  std::function<void()> mOnConfirm;
};

class cTutorialPopupArrow : public engine::Sprite {
 public:
  // The numbers do not run around the circle: adding 1 to kArrowDown (0) gives kArrowUp (1), a
  // half turn, so derive no rotation from them by arithmetic.
  enum ArrowDirection { kArrowDown = 0, kArrowUp = 1, kArrowRight = 2, kArrowLeft = 3 };
  static cTutorialPopupArrow* create(const engine::Vec2& position, int direction);
  void setArrowDirection(int direction);
  void close();

 private:
  cTutorialPopupArrow() = default;
};
