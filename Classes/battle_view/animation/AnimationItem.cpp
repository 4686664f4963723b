/*
 * Builds a playable sprite from an animation definition and reports its progress to one listener.
 * create() loads the sheet, looks up the frames and assembles the nodes. play() then runs the
 * frames as actions on the sprite and the event timers as actions on the batch node, so stop()
 * ends the former and clearAnimationEvents() the latter. Pooled items are deleted by the pool,
 * others by their owner.
 */
#include "battle_view/animation/AnimationItem.h"

#include <algorithm>

#include "battle_view/animation/AnimationDef.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"

int AnimationItem::InstanceCount = 0;

namespace {

// "ui.plist" becomes "ui.pvr.ccz" if that file exists, otherwise "ui.png". The png is not checked
// here; create() finds out when it loads the texture.
std::string textureFor(const std::string& sheet) {
  std::string texture = sheet;
  const auto dot = texture.rfind(".plist");
  if (dot != std::string::npos) texture.replace(dot, 6, ".pvr.ccz");
  if (!engine::FileUtils::getInstance()->isFileExist(texture)) {
    const auto pvr = texture.rfind(".pvr.ccz");
    if (pvr != std::string::npos) texture.replace(pvr, 8, ".png");
  }
  return texture;
}

}  // namespace

AnimationItem::AnimationItem(const AnimationDef* def) : mDef(def) { ++InstanceCount; }

AnimationItem::~AnimationItem() {
  release();
  listener = nullptr;
  --InstanceCount;
}

AnimationItem* AnimationItem::create(const AnimationDef* def, bool pooled) {
  if (!def) return nullptr;
  auto* frames = engine::SpriteFrameCache::getInstance();
  const std::string sheet = "image/" + def->plist;
  const std::string texture = textureFor(sheet);
  // The sheet must be in the frame cache before frames are looked up by name.
  if (!frames->addSpriteFramesWithFile(sheet, texture)) {
    engine::log("Animation %d: sheet %s cannot be read", def->id, sheet.c_str());
    return nullptr;
  }
  std::vector<engine::SpriteFrame*> list;
  for (const std::string& name : def->frameNames()) {
    engine::SpriteFrame* frame = frames->getSpriteFrameByName(name);
    if (!frame) {
      engine::log("Animation %d: frame %s is not in %s", def->id, name.c_str(), sheet.c_str());
      return nullptr;
    }
    list.push_back(frame);
  }
  // A range that runs against its step yields no frames, and both list.front() below and play()
  // need one.
  if (list.empty()) return nullptr;
  engine::SpriteBatchNode* batch = engine::SpriteBatchNode::create(texture, 29);
  if (!batch) {
    engine::log("Animation %d: texture %s cannot be read", def->id, texture.c_str());
    return nullptr;
  }
  // Allocated only after the last check that can fail, so the early returns above leave no item
  // behind.
  auto* item = new AnimationItem(def);
  item->mBatch = batch;
  batch->setCascadeOpacityEnabled(true);
  batch->setCascadeColorEnabled(true);
  item->mSprite = engine::Sprite::createWithSpriteFrame(list.front());
  item->mSprite->setAnchorPoint({def->anchorX, def->anchorY});
  item->mSprite->setFlippedX(def->flip);
  batch->addChild(item->mSprite.get());
  // Clamped before the cast: 300 becomes 255, where the bare cast would wrap to 44.
  batch->setOpacity(static_cast<uint8_t>(std::clamp(def->alpha, 0, 255)));
  if (def->blend == "add") batch->setBlendFunc(engine::BlendFunc::ADDITIVE);
  item->mAnimation = engine::Animation::createWithSpriteFrames(list, 1.0f / static_cast<float>(def->fps));
  if (pooled) AnimationItemPool::Singleton().add(item);
  return item;
}

float AnimationItem::getDuration() const {
  // Length of one pass: 8 frames at 12 fps last about 0.67 seconds.
  return mDef ? static_cast<float>(mDef->frameNumbers().size()) / static_cast<float>(mDef->fps) : 0.0f;
}

void AnimationItem::play(bool loop) {
  if (!mSprite || !mAnimation) return;
  mEnded = false;
  mBatch->setVisible(true);
  mSprite->setVisible(true);
  mSprite->stopAllActions();
  // Shows the first frame at once, so a replay does not start on the frame where the last run
  // stopped.
  mSprite->setSpriteFrame(mAnimation->getFrames().front()->getSpriteFrame());
  auto* animate = engine::Animate::create(mAnimation.get());
  if (loop) {
    mSprite->runAction(engine::RepeatForever::create(animate));
  } else {
    mSprite->runAction(engine::Sequence::create(animate, engine::CallFunc::create([this] {
                                                  if (!listener) return;
                                                  // Set before the listener runs, so a stop() called
                                                  // from inside "end" sends no "force-end".
                                                  mEnded = true;
                                                  listener(this, "end", nullptr);
                                                })));
  }
  // Called once per play(), so a looping animation does not schedule its events again for each
  // round.
  scheduleAnimEvents();
}

void AnimationItem::scheduleAnimEvents() {
  if (!listener || !mDef || !mBatch) return;
  for (const AnimationEvent& event : mDef->events) {
    const float at = mDef->eventTime(event.frame);
    // Points into the definition, which must outlive the timers below.
    const AnimationEvent* fired = &event;
    // An event at frame 0 fires right inside this call; one at frame 6 with 12 fps fires after 0.5
    // seconds.
    if (at <= 0) {
      listener(this, fired->name, &fired->args);
    } else {
      mBatch->runAction(engine::Sequence::create(engine::DelayTime::create(at), engine::CallFunc::create([this, fired] {
                                                   if (listener) listener(this, fired->name, &fired->args);
                                                 })));
    }
  }
}

void AnimationItem::stop(bool hide) {
  // mEnded starts false, so stopping an item that never played also sends "force-end".
  if (!mEnded && listener) listener(this, "force-end", nullptr);
  if (mSprite) mSprite->stopAllActions();
  if (hide) this->hide();
}

void AnimationItem::show() {
  if (mBatch) mBatch->setVisible(true);
  if (mSprite) mSprite->setVisible(true);
}

void AnimationItem::hide() {
  if (mBatch) mBatch->setVisible(false);
  if (mSprite) mSprite->setVisible(false);
}

void AnimationItem::clearAnimationEvents() {
  if (mBatch) mBatch->stopAllActions();
}

void AnimationItem::release() {
  if (mBatch) {
    // The callbacks hold `this`, and another owner may keep the node alive, so they are cancelled
    // before the references are dropped.
    mBatch->stopAllActions();
    if (mSprite) mSprite->stopAllActions();
    mBatch->removeFromParent();
  }
  mSprite = nullptr;
  mAnimation = nullptr;
  mBatch = nullptr;
}

AnimationItemPool& AnimationItemPool::Singleton() {
  static AnimationItemPool pool;
  return pool;
}

void AnimationItemPool::destroy(AnimationItem* item) {
  auto it = std::find(mItems.begin(), mItems.end(), item);
  // A pointer the pool does not hold, such as an item clear() already freed, is left alone.
  if (it == mItems.end()) return;
  mItems.erase(it);
  delete item;
}

int AnimationItemPool::clear() {
  const int count = static_cast<int>(mItems.size());
  for (AnimationItem* item : mItems) delete item;
  mItems.clear();
  return count;
}
