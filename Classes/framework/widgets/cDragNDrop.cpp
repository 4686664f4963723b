/*
 * Carries picked items along with the finger and settles them in a drop region or back where they
 * came from. The coordinator picks items into a drag layer, moves them by each touch delta, and on
 * release looks for one region for the whole group, asking the drop handler about each item. An
 * item then animates to its target while still under its current parent and changes parent only on
 * landing, which also ends its dragging state.
 */
#include "framework/widgets/cDragNDrop.h"

#include "engine/core/Log.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/layout/WidgetHelper.h"

// ---- regions

engine::Vec2 cDropRegion::getCenter() {
  engine::Node* container = getItemContainer();
  const engine::Size size = container ? container->getContentSize() : engine::Size::ZERO;
  return engine::Vec2(size.width / 2, size.height / 2);
}

engine::Vec2 cDropRegion::getCenterInWorld() {
  const engine::Size size = mRegion->getContentSize();
  return WidgetHelper::GetWorldPos(mRegion.get()) + engine::Vec2(size.width / 2, size.height / 2);
}

engine::Vec2 cDropRegion::getItemPosition(cDragDropItem* item) {
  // Centre mode takes precedence over a provider; in other modes a region without a provider puts
  // items at its container's origin.
  if (mDropMode == kDropCentre) return getCenter();
  return mProvider ? mProvider->getItemPosition(item) : engine::Vec2::ZERO;
}

bool cDropRegion::hitTest(const engine::Vec2& world) { return WidgetHelper::HitTest(mRegion.get(), world, false); }

// ---- items

cDragDropItem* cDragDropItem::create() {
  auto* item = new cDragDropItem();
  item->init();
  item->setCascadeOpacityEnabled(true);
  item->autorelease();
  return item;
}

void cDragDropItem::setDragLimit(bool on, const MinMaxFloat& x, const MinMaxFloat& y) {
  mLimitOn = on;
  mLimitX = x;
  mLimitY = y;
}

void cDragDropItem::translate(const engine::Vec2& delta, bool animate) {
  engine::Vec2 target = getPosition();
  if (mRestriction != kDragVertical) target.x += delta.x;
  if (mRestriction != kDragHorizontal) target.y += delta.y;
  // The limit applies to the resulting position, not to the delta: with x limited to 0..100, an
  // item at 90 moved by 30 stops at 100, and the surplus 20 is forgotten.
  if (mLimitOn) target = engine::Vec2(mLimitX.clamp(target.x), mLimitY.clamp(target.y));
  if (animate) {
    runAction(engine::MoveTo::create(0.4f, target));
  } else {
    setPosition(target);
  }
}

// Goes straight to the given position; the axis restriction and the limit are not applied here.
void cDragDropItem::translateTo(const engine::Vec2& position, float time) {
  runAction(engine::EaseOut::create(engine::MoveTo::create(time, position), 0.5f));
}

void cDragDropItem::onPick() {
  mDragging = true;
  // Position and parent belong together, as the position is in that parent's space. Both must be
  // saved before pickItem moves the item to the drag layer, or a failed drop could not return it.
  mStart = getPosition();
  mLastParent = getParent();
}

bool cDragDropItem::hitTest(const engine::Vec2& world) const {
  // An item in the air or still landing cannot be hit, so it is not picked twice; onDropEnd makes
  // it available again.
  if (mDragging || !mHitTarget) return false;
  return WidgetHelper::HitTest(mHitTarget.get(), world, false);
}

void cDragDropItem::onDropSuccess() {
  engine::Node* destination = mDropRegion ? mDropRegion->getItemContainer() : nullptr;
  if (!destination) {
    engine::log("error");
    onDropFailed();
    return;
  }
  const engine::Vec2 position = mDropAnimation == kDropShrink ? getPosition() : mDropRegion->getItemPosition(this);
  const bool fade = mDropWithFadeOut;
  // The fade request serves one drop only.
  mDropWithFadeOut = false;
  onDrop(destination, position, fade);
}

void cDragDropItem::onDropFailed() {
  if (mLastParent) onDrop(mLastParent.get(), mStart, false);
}

void cDragDropItem::onDrop(engine::Node* destination, const engine::Vec2& position, bool fadeOut) {
  engine::RefPtr<engine::Node> keepDestination(destination);
  engine::Vec2 target = position;
  // The position is given in the destination's space, but the item is still under its old parent
  // during the flight, so it is converted by way of world space.
  if (getParent()) target = getParent()->convertToNodeSpace(destination->convertToWorldSpace(position));
  stopAllActions();
  engine::log("pre-drop-ending...");
  // The callback holds a reference to the destination, so the node survives until the item lands
  // in it.
  auto land = engine::CallFunc::create([this, keepDestination] {
    // Changing parents may release the last other reference to the item before onDropEnd has run.
    engine::RefPtr<cDragDropItem> self(this);
    engine::log("drop-ending...");
    WidgetHelper::ChangeParent(this, keepDestination.get());
    onDropEnd();
  });
  if (mDropAnimation == kDropNone) {
    setPosition(target);
    land->execute();
    return;
  }
  engine::FiniteTimeAction* move = nullptr;
  if (mDropAnimation == kDropShrink) {
    move = engine::Spawn::create(engine::ScaleTo::create(0.2f, 0.0f), engine::FadeOut::create(0.1f));
  } else if (fadeOut) {
    move = engine::Spawn::create(engine::MoveTo::create(0.2f, target), engine::FadeOut::create(0.1f));
  } else {
    move = engine::MoveTo::create(0.2f, target);
  }
  runAction(engine::Sequence::create(move, land));
}

void cDragDropItem::onDropEnd() { mDragging = false; }

// ---- the coordinator

cDropRegion* cDragNDrop::addRegion(engine::Node* regionNode, const std::string& name, void* userData) {
  // Regions are held by pointer, so the returned address stays valid when the list grows.
  mRegions.push_back(std::make_unique<cDropRegion>(name, regionNode, userData));
  return mRegions.back().get();
}

cDropRegion* cDragNDrop::getRegion(const std::string& name) const {
  for (const auto& region : mRegions) {
    if (region->isName(name)) return region.get();
  }
  return nullptr;
}

cDropRegion* cDragNDrop::getRegionByUserData(const void* userData) const {
  for (const auto& region : mRegions) {
    if (region->getUserData() == userData) return region.get();
  }
  return nullptr;
}

void cDragNDrop::pickItem(cDragDropItem* item) {
  if (!item) return;
  // Must come before the change of parent, since it records the place to return to.
  item->onPick();
  if (mDragLayer) WidgetHelper::ChangeParent(item, mDragLayer.get());
  mPicked.emplace_back(item);
}

void cDragNDrop::onTouchMoved(const engine::Vec2& delta) {
  for (const auto& item : mPicked) item->translate(delta, false);
}

void cDragNDrop::onTouchEnded(const engine::Vec2&) {
  // Also keeps the average below from dividing by zero.
  if (mPicked.empty()) return;
  engine::Vec2 average;
  for (const auto& item : mPicked) average += item->getWorldPos();
  // The group is tested by its middle: items at (100, 50) and (140, 70) drop at (120, 60). Where
  // regions overlap, the one added first wins.
  average = average / static_cast<float>(mPicked.size());
  cDropRegion* target = nullptr;
  for (const auto& region : mRegions) {
    if (WidgetHelper::IsReallyVisible(region->getRegionNode()) && region->hitTest(average)) {
      target = region.get();
      break;
    }
  }
  // The list is emptied before handlers run, so one that picks a new item does not disturb this
  // loop.
  auto picked = std::move(mPicked);
  mPicked.clear();
  for (const auto& item : picked) {
    if (target && mDropHandler && mDropHandler(item.get(), target)) {
      // Has to precede onDropSuccess, which reads its destination from the region.
      item->setDropRegion(target);
      item->onDropSuccess();
    } else {
      item->onDropFailed();
    }
  }
}
