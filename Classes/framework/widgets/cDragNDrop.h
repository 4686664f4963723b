/*
 * Splits a drop into three roles that meet through interfaces and retained nodes. A region answers
 * whether a world point hits it, which node takes the item and where the item should sit; an item
 * carries the state of its own drag and the hooks for its pick and drop. The coordinator owns the
 * regions, retains the picked items and the drag layer, and takes touch input as a delta per move
 * and a point at the end. Links from an item to its region, and from a region to its position
 * provider, are plain pointers, so those lifetimes are the caller's to keep.
 */
#pragma once
// Dragging nodes with the finger and dropping them into named regions: cDragNDrop
// coordinates, cDragDropItem is a draggable node, cDropRegion a drop target.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "framework/core/ValueTypes.h"

class cDragDropItem;

// A region stores its provider as a plain pointer, so an implementation has to live as long as the
// region may ask it, or be taken out with setPosProvider(nullptr).
class IPositionProvider {
 public:
  virtual ~IPositionProvider() = default;
  virtual engine::Vec2 getItemPosition(cDragDropItem* item) = 0;
};

// Items know their target only through this interface, so a target need not be a cDropRegion. The
// coordinator's drop handler, by contrast, is typed to cDropRegion.
class IDragDropRegion {
 public:
  virtual ~IDragDropRegion() = default;
  virtual engine::Node* getItemContainer() = 0;
  virtual engine::Vec2 getItemPosition(cDragDropItem* item) = 0;
  virtual bool hitTest(const engine::Vec2& world) = 0;
};

class cDropRegion : public IDragDropRegion {
 public:
  // The mode is stored and passed as a plain int, and setDropMode keeps whatever it is given
  // without a range check.
  enum DropMode { kDropCentre = 0, kDropByProvider = 1 };

  // The region node is retained, while userData is only remembered and never freed here. No
  // container is set at first, so items go into the region node itself.
  cDropRegion(std::string name, engine::Node* regionNode, void* userData)
      : mName(std::move(name)), mRegion(regionNode), mUserData(userData) {}

  // Falls back to the region node, unlike getContainer, which answers null when no container was
  // set. Use this one to find a parent for an item.
  engine::Node* getItemContainer() override { return mContainer ? mContainer.get() : mRegion.get(); }
  engine::Vec2 getItemPosition(cDragDropItem* item) override;
  bool hitTest(const engine::Vec2& world) override;
  // Half the content size of the container (the region node when there is none).
  virtual engine::Vec2 getCenter();
  virtual engine::Vec2 getCenterInWorld();
  virtual int getDropMode() const { return mDropMode; }
  virtual void setDropMode(int mode) { mDropMode = mode; }
  // Answers a reference to the member, so a later setName changes what the caller reads through
  // it; copy the string to keep the old name.
  virtual const std::string& getName() const { return mName; }
  virtual void setName(const std::string& name) { mName = name; }
  virtual bool isName(const std::string& name) const { return mName == name; }
  virtual IPositionProvider* getPosProvider() const { return mProvider; }
  virtual void setPosProvider(IPositionProvider* provider) { mProvider = provider; }
  virtual engine::Node* getRegionNode() const { return mRegion.get(); }
  // Drops this region's hold on the old node, which may destroy it if nothing else retains it.
  // Without a container this also changes the node that items go into.
  virtual void setRegionNode(engine::Node* node) { mRegion = node; }
  virtual engine::Node* getContainer() const { return mContainer.get(); }
  virtual void setContainer(engine::Node* node) { mContainer = node; }
  virtual void* getUserData() const { return mUserData; }
  virtual void setUserData(void* data) { mUserData = data; }

 private:
  std::string mName;
  engine::RefPtr<engine::Node> mRegion;
  engine::RefPtr<engine::Node> mContainer;
  void* mUserData;
  int mDropMode = kDropCentre;
  IPositionProvider* mProvider = nullptr;
};

class cDragDropItem : public engine::Node {
 public:
  enum DragRestriction { kDragBoth = 0, kDragVertical = 1, kDragHorizontal = 2 };
  // The values are not consecutive: 2 is unused and kDropShrink is 3, so they don't serve as
  // indexes into a three-entry table.
  enum DropItemAnimation { kDropNone = 0, kDropMove = 1, kDropShrink = 3 };

  static cDragDropItem* create();

  virtual void setSwappingBack(bool swapping) { mSwappingBack = swapping; }
  virtual bool isSwappingBack() const { return mSwappingBack; }
  virtual void setHitTestTarget(engine::Node* node) { mHitTarget = node; }
  virtual engine::Node* getHitTestTarget() const { return mHitTarget.get(); }
  // Held strongly, so the former parent stays alive while the item names it, even once it has left
  // the scene. Passing null lets it go.
  virtual void setLastParent(engine::Node* node) { mLastParent = node; }
  virtual engine::Node* getLastParent() const { return mLastParent.get(); }
  virtual void setDropAnimation(int animation) { mDropAnimation = animation; }
  virtual int getDropAnimation() const { return mDropAnimation; }
  // Not owned. A region made by addRegion belongs to the coordinator, so this pointer must be
  // cleared or replaced before that region is destroyed.
  virtual void setDropRegion(IDragDropRegion* region) { mDropRegion = region; }
  virtual IDragDropRegion* getDropRegion() const { return mDropRegion; }
  virtual void setDragRestriction(int restriction) { mRestriction = restriction; }
  virtual int getDragRestriction() const { return mRestriction; }
  virtual void setDragLimit(bool on, const MinMaxFloat& x, const MinMaxFloat& y);
  virtual engine::Vec2 getWorldPos() const { return engine::Vec2::ZERO; }
  virtual void translateTo(const engine::Vec2& position, float time);
  virtual void translate(const engine::Vec2& delta, bool animate);
  virtual void onPick();
  virtual void onDrop(engine::Node* destination, const engine::Vec2& position, bool fadeOut);
  virtual void onDropEnd();
  virtual void onDropFailed();
  virtual void onDropSuccess();
  virtual bool hitTest(const engine::Vec2& world) const;

  bool isDragging() const { return mDragging; }
  void setDropWithFadeOut(bool fade) { mDropWithFadeOut = fade; }
  // A reference into the item, valid only while the item lives; copy it to compare positions
  // across drags.
  const engine::Vec2& getStartPosition() const { return mStart; }

 protected:
  // Protected, so outside code goes through create while subclasses can still be derived.
  cDragDropItem() = default;

 private:
  int mState = 1;
  bool mLimitOn = false;
  MinMaxFloat mLimitX, mLimitY;
  bool mSwappingBack = false;
  bool mDragging = false;
  bool mDropWithFadeOut = false;
  engine::RefPtr<engine::Node> mHitTarget;
  engine::RefPtr<engine::Node> mLastParent;
  int mDropAnimation = kDropMove;
  IDragDropRegion* mDropRegion = nullptr;
  int mRestriction = kDragBoth;
  engine::Vec2 mStart;
};

class cDragNDrop {
 public:
  using DropHandler = std::function<bool(cDragDropItem*, cDropRegion*)>;

  // The pointer is borrowed from mRegions. Each region is its own heap object, so the address
  // stays good while the list grows, until the region itself is removed or the coordinator dies.
  cDropRegion* addRegion(engine::Node* regionNode, const std::string& name, void* userData);
  cDropRegion* getRegion(const std::string& name) const;
  cDropRegion* getRegionByUserData(const void* userData) const;
  void setDrapDropLayer(engine::Node* layer) { mDragLayer = layer; }
  void setDropHandler(DropHandler handler) { mDropHandler = std::move(handler); }

  void pickItem(cDragDropItem* item);
  void onTouchMoved(const engine::Vec2& delta);
  void onTouchEnded(const engine::Vec2& point);
  std::size_t getPickedCount() const { return mPicked.size(); }

 private:
  std::vector<std::unique_ptr<cDropRegion>> mRegions;
  // Strong references keep a picked item alive through a drag even when it has been taken out of
  // its parent.
  std::vector<engine::RefPtr<cDragDropItem>> mPicked;
  engine::RefPtr<engine::Node> mDragLayer;
  DropHandler mDropHandler;
};
