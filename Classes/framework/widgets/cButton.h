#pragma once
// The touch button of every screen: a sized, touchable layer showing one of three
// state images (normal, down, disabled), optionally with a text label. It follows one
// touch at a time and reports what the finger does as ButtonEvent ids on its own
// dispatcher. cToggleButton adds a selected state that each release inside flips;
// cRadioButton makes toggle buttons exclusive within a linked group.
//
// No button accepts a touch while the all-buttons switch is off (screens turn it off
// while a request runs) or while any scroll view holds the buttons during a drag.

#include <set>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/render/Label.h"
#include "engine/scene/LabelProtocol.h"
#include "engine/scene/input/EventListener.h"
#include "engine/scene/nodes/Layer.h"
#include "framework/core/cEventDispatcher.h"

namespace engine {
class Event;
class Sprite;
class SpriteFrame;
class Texture2D;
class Touch;
}  // namespace engine

enum ButtonEvent {
  kButtonTouchDown = 0,
  kButtonDragInside = 1,
  kButtonDragEnter = 2,
  kButtonDragExit = 3,
  kButtonTouchUpInside = 4,
  kButtonTouchUpOutside = 5,
  kButtonTouchCancel = 6,
  kButtonSingleTap = 7,
  kButtonDoubleTap = 8,
  kButtonHeld = 9,
};

class cButton : public engine::Layer, public cEventDispatcher, public engine::LabelProtocol {
 public:
  static cButton* create(float width, float height, bool swallowTouches);
  virtual bool init(float width, float height, bool swallowTouches);

  // State images; every form replaces all images set before.
  void setSprite(engine::Texture2D* normal, engine::Texture2D* down, engine::Texture2D* disabled);
  void setSprite(engine::SpriteFrame* normal, engine::SpriteFrame* down, engine::SpriteFrame* disabled);
  void setSprite(engine::Sprite* normal, engine::Sprite* down, engine::Sprite* disabled);
  // Image files through the texture cache; null (or empty) skips one.
  void setSprite(const char* normal, const char* down, const char* disabled);
  void setSprite(const std::string& normal, const std::string& down);
  void setSprite(const std::string& normal, const std::string& down, const std::string& disabled);

  virtual void setEnabled(bool enabled);
  bool isEnabled() const { return mEnabled; }
  // The screens' switch (off while a request runs).
  static void setAllButtonsEnabled(bool enabled);
  static bool areAllButtonsEnabled() { return sAllButtonsEnabled; }
  // A drag in a scroll view holds every button until its owner lets go; the screens'
  // switch is not touched, so a drag never re-enables buttons a request turned off.
  static void holdAllButtons(const void* owner);
  static void releaseAllButtons(const void* owner);
  static bool areButtonsHeld() { return !sHolders.empty(); }

  void setCheckInsideParent(bool check) { mCheckInsideParent = check; }
  void setSwallowsTouches(bool swallow);
  bool isSwallowsTouches() const { return mSwallowsTouches; }
  // Moves the images (not the label) inside the button.
  void setStringPosition(const engine::Vec2& position);

  engine::Label* setLabel(const std::string& text, const std::string& logicalFont, float fontSize,
                          const engine::Color3B& color, int outlineWidth, const engine::Color3B& outlineColor,
                          uint8_t outlineOpacity, const engine::Vec2& position, engine::TextHAlignment hAlign,
                          engine::TextVAlignment vAlign, bool fitToButton, float maxLineWidth);
  engine::Label* setLabel(const std::string& text, const std::string& logicalFont, float fontSize,
                          const engine::Color3B& color, const engine::Vec2& position, engine::TextHAlignment hAlign,
                          engine::TextVAlignment vAlign);
  engine::Label* getLabel() const { return mLabel; }
  void setString(const std::string& text) override;
  const std::string& getString() const override;

  // Children from outside go into a container at the anchor point.
  void addChild(engine::Node* child) override;
  void addChild(engine::Node* child, int localZOrder) override;
  engine::Node* getChildByTag(int tag) const override;
  engine::Node* getChildByName(const std::string& name) const override;
  void setAnchorPoint(const engine::Vec2& anchor) override;

  void onEnter() override;
  void onExit() override;

  virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
  virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
  virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
  virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

  virtual void onTapTimeEnded();
  virtual void updateSprite();
  virtual bool isInside(const engine::Vec2& world) const;
  virtual bool isInsideParent(const engine::Vec2& world) const;
  virtual bool isInsideScreen(const engine::Vec2& world) const;
  virtual bool isParentVisible() const;
  virtual void onTouchUpInside();

  bool isTracking() const { return mTracking; }
  bool isPressedInside() const { return mPressedInside; }
  engine::Sprite* getCurrentImage() const { return mCurrentImage; }
  std::string getDescription() const override { return "cButton"; }

 protected:
  cButton() = default;
  ~cButton() override;

  bool isUsable() const;
  bool isInsideAll(const engine::Vec2& world) const;
  void closeTapWindow();
  void releaseImages();
  void reapplyColorAndOpacity();
  void addDirectChild(engine::Node* child, int z = 0);
  // The image of the state: disabled, down (tracking and pressed inside) or normal.
  enum class Wanted { Normal, Down, Disabled };
  Wanted wantedImage() const;
  void showTexture(engine::Texture2D* texture);
  void showFrame(engine::SpriteFrame* frame);
  void showSprite(engine::Sprite* sprite);
  engine::Texture2D* textureFor(Wanted wanted) const;
  engine::SpriteFrame* frameFor(Wanted wanted) const;
  engine::Sprite* spriteFor(Wanted wanted) const;
  bool hasTextures() const { return mNormalTexture || mDownTexture || mDisabledTexture; }
  bool hasFrames() const { return mNormalFrame || mDownFrame || mDisabledFrame; }
  std::vector<engine::Sprite*> stateSprites() const;

  bool mTracking = false;
  bool mPressedInside = false;
  bool mEnabled = true;
  bool mSwallowsTouches = true;
  bool mMoved = false;
  bool mTapWindowOpen = false;
  bool mTapReleased = false;
  bool mLabelFollowsAnchor = false;
  bool mCheckInsideParent = false;
  engine::Sprite* mCurrentImage = nullptr;  // a child
  engine::Label* mLabel = nullptr;          // a child
  engine::Node* mChildContainer = nullptr;  // a child
  engine::RefPtr<engine::EventListenerTouchOneByOne> mTouchListener;
  engine::RefPtr<engine::Texture2D> mNormalTexture, mDownTexture, mDisabledTexture;
  engine::RefPtr<engine::SpriteFrame> mNormalFrame, mDownFrame, mDisabledFrame;
  engine::RefPtr<engine::Sprite> mNormalSprite, mDownSprite, mDisabledSprite;

 private:
  static bool sAllButtonsEnabled;
  static std::set<const void*> sHolders;
};

class cToggleButton : public cButton {
 public:
  static cToggleButton* create(float width, float height, bool swallowTouches);
  void setSelected(bool selected);
  bool isSelected() const { return mSelected; }
  void updateSprite() override;
  void onTouchUpInside() override;

 protected:
  cToggleButton() = default;
  bool mSelected = false;
};

class cRadioButton : public cToggleButton {
 public:
  static cRadioButton* create(float width, float height, bool swallowTouches);
  bool init(float width, float height, bool swallowTouches) override;
  // Merges the two groups; every member then has the same ordered list.
  void linkButton(cRadioButton* other);
  const std::vector<cRadioButton*>& getGroup() const { return mGroup; }
  void updateSprite() override;
  void onTouchUpInside() override;

 protected:
  cRadioButton() = default;
  ~cRadioButton() override;

 private:
  // Members in order, this one included. Not owning: a member that goes leaves every
  // other member's group, so linked buttons never keep each other alive.
  std::vector<cRadioButton*> mGroup;
};
