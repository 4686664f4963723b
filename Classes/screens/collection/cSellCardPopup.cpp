/*
 * Builds a popup in which a card view flies from a start point to the window's centre, fades out
 * under an additive break animation, and leaves glowing dust that rises off the top. All the work
 * is in init(): it loads the two frame sheets, adds the three nodes at rising z-orders, then
 * starts independent action sequences on them. Nothing links those sequences but their delays, so
 * a changed time in one has to be matched in the others.
 */
#include "screens/collection/cSellCardPopup.h"

#include <cstdio>

#include "engine/core/Autorelease.h"
#include "engine/render/Animation.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "model/CardDef.h"
#include "model/CardDefInventory.h"
#include "screens/menu/cCardDetail.h"

namespace {

constexpr int kFallbackCard = 100101;
constexpr const char* kBreakFrames = "DustCareBreakRender_%02d.jpg";
constexpr const char* kGlowFrames = "DustCareBreak_GlowDust_%02d.png";
constexpr float kFps = 15;

// The format takes one integer: "DustCareBreakRender_%02d.jpg" with 3 gives
// "DustCareBreakRender_03.jpg". Results over 127 characters are cut, and the lookup would then
// miss.
std::string frameName(const std::string& format, int number) {
  char name[128];
  std::snprintf(name, sizeof name, format.c_str(), number);
  return name;
}

// Falls back to an empty sprite when frame 0 is not in the cache, so init() can use the result
// without a null check.
engine::Sprite* firstFrame(const char* format) {
  engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName(format, 0));
  return frame ? engine::Sprite::createWithSpriteFrame(frame) : engine::Sprite::create();
}

}  // namespace

cSellCardPopup* cSellCardPopup::create(CardDef* card, const engine::Vec2& start) {
  auto* popup = new cSellCardPopup();
  if (!popup->init(card, start)) {
    // A popup whose init() failed was not handed to autorelease yet, so it is deleted here.
    delete popup;
    return nullptr;
  }
  return engine::autoreleased(popup);
}

// Numbers without a cached frame are skipped, which shortens the animation instead of failing it.
// The sheets must be loaded beforehand and fps must not be zero.
engine::Animation* cSellCardPopup::getAni(const std::string& format, int first, int last, float fps) {
  std::vector<engine::SpriteFrame*> frames;
  auto* cache = engine::SpriteFrameCache::getInstance();
  for (int n = first; n <= last; ++n)
    if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(frameName(format, n))) frames.push_back(frame);
  return frames.empty() ? nullptr : engine::Animation::createWithSpriteFrames(frames, 1.0f / fps);
}

bool cSellCardPopup::init(CardDef* card, const engine::Vec2& start) {
  // A null card is replaced by the fallback card; init() fails only if that is unknown too.
  if (!card) card = CardDefInventory::Singleton()->find(kFallbackCard);
  const engine::Size w = windowSize();
  if (!card || !cPopupView::init(engine::Color4B(0, 0, 0, 0), w.width, w.height, true)) return false;
  auto* cache = engine::SpriteFrameCache::getInstance();
  // Both sheets go into the cache before firstFrame() and getAni() look their frames up by name.
  cache->addSpriteFramesWithFile("image/CharacterDetail/DustCareBreakRender.plist");
  cache->addSpriteFramesWithFile("image/CharacterDetail/DustCareBreak_GlowDust.plist");
  const engine::Vec2 centre(w.width / 2, w.height / 2);

  mCardView = cCardDetail::createOneCopy(card, true);
  if (!mCardView) return false;
  mCardView->updateCard();
  mCardView->setPosition(start);
  addChild(mCardView, 1);

  mBreak = firstFrame(kBreakFrames);
  mBreak->setBlendFunc(engine::BlendFunc::ADDITIVE);
  mBreak->setPosition(centre);
  mBreak->setOpacity(0);
  addChild(mBreak, 2);
  mGlow = firstFrame(kGlowFrames);
  mGlow->setPosition(centre);
  mGlow->setOpacity(0);
  addChild(mGlow, 3);

  // Card timeline: it waits until 0.1 s, arrives at 0.4 s, and fades from 0.9 s to 1.0 s.
  mCardView->runAction(engine::Sequence::create(engine::DelayTime::create(0.1f), engine::MoveTo::create(0.3f, centre),
                                                engine::DelayTime::create(0.5f), engine::FadeOut::create(0.1f)));
  engine::Animation* breaking = getAni(kBreakFrames, 0, 5, kFps);
  const float breakTime = breaking ? breaking->getDuration() : 0;
  // The break starts to appear at 0.4 s, as the card arrives, and is opaque at 0.9 s. With all six
  // frames at 15 fps it plays for 0.4 s and is gone at 1.4 s.
  std::vector<engine::FiniteTimeAction*> breakSteps{engine::DelayTime::create(0.4f), engine::FadeIn::create(0.5f)};
  if (breaking) breakSteps.push_back(engine::Animate::create(breaking));
  breakSteps.push_back(engine::FadeOut::create(0.1f));
  mBreak->runAction(engine::Sequence::create(breakSteps));
  // The endless loop runs as its own action beside the sequence below, since a sequence could not
  // get past it.
  if (engine::Animation* dust = getAni(kGlowFrames, 0, 29, kFps))
    mGlow->runAction(engine::RepeatForever::create(engine::Animate::create(dust)));
  // Half the glow's height above the window's top edge, so the centred sprite ends fully outside:
  // a 640 high window and a 200 high glow give 740.
  const float rise = w.height + mGlow->getContentSize().height / 2;
  // The zero-length fade shows the glow at 0.9 s, when the card starts to fade. With breakTime 0.4
  // the rise runs from 1.8 s to 2.3 s.
  mGlow->runAction(engine::Sequence::create(engine::DelayTime::create(0.9f), engine::FadeTo::create(0, 255),
                                            engine::DelayTime::create(breakTime + 0.5f),
                                            engine::MoveTo::create(0.5f, engine::Vec2(centre.x, rise))));
  return true;
}
