/*
 * Builds the versus popup in one pass: a framed row of portraits and a name for each side with
 * heroes, then the layered emblem, whose parts run on timed action sequences. Heroes are ordered
 * by their row before their portraits are placed, and missing images or frames are replaced by
 * empty sprites or plain delays so that the popup still opens. The sound and the emblem share a
 * one-second delay, and the recording starts once everything is in place.
 */
#include "battle_view/loading/cVsPopup.h"

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/render/Animation.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/services/RecordingUtils.h"
#include "framework/services/cAudio.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"

namespace {

const std::string kVsFolder = "image/BattlePrepare/VsScreen/";
const std::string kCutFolder = "image/Hero/Pic/Cut/";

// A hero id without a definition sorts as row 2, between the front and the back.
int rowOf(int heroId) {
  const HeroDef* def = HeroDefInventory::Singleton()->find(heroId);
  return def ? def->getHeroPosition() : 2;
}

// Shows frame 1 of the pattern, so "vsicon_back_%05d.png" asks for "vsicon_back_00001.png".
// Without that frame it returns an empty sprite, never null, so callers can run actions on it
// unchecked. Opacity 0 hides it until its sequence fades it in.
engine::Sprite* emblemSprite(const std::string& pattern, const engine::Vec2& at) {
  engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(engine::stringFormat(pattern.c_str(), 1));
  if (!sprite) sprite = engine::Sprite::create();
  sprite->setAnchorPoint({0.5f, 0.5f});
  sprite->setPosition(at);
  sprite->setOpacity(0);
  return sprite;
}

}  // namespace

cVsPopup* cVsPopup::create(const VsSide& mine, const VsSide& theirs) {
  auto* popup = new cVsPopup();
  if (!popup->initVs(mine, theirs)) {
    delete popup;
    return nullptr;
  }
  popup->autorelease();
  return popup;
}

// Heroes in rows 1, 3, 2 come out as 3, 2, 1. The sort is stable, so heroes of the same row keep
// their team order, and it works on a copy, leaving the caller's list alone.
std::vector<int> cVsPopup::sortBackToFront(std::vector<int> heroIds) {
  std::stable_sort(heroIds.begin(), heroIds.end(), [](int a, int b) { return rowOf(a) > rowOf(b); });
  return heroIds;
}

std::vector<int> cVsPopup::sortFrontToBack(std::vector<int> heroIds) {
  std::stable_sort(heroIds.begin(), heroIds.end(), [](int a, int b) { return rowOf(a) < rowOf(b); });
  return heroIds;
}

// Falls back to the common 1001.jpg when the hero is unknown, names no cut image, or names one
// that does not exist on disk.
std::string cVsPopup::cutImageOf(int heroId) {
  const HeroDef* def = HeroDefInventory::Singleton()->find(heroId);
  const std::string cut = def ? def->getImageCut() : std::string();
  return !cut.empty() && engine::FileUtils::getInstance()->isFileExist(cut) ? cut : kCutFolder + "1001.jpg";
}

engine::Animation* cVsPopup::getAni(const std::string& pattern, int first, int last, float fps) {
  std::vector<engine::SpriteFrame*> frames;
  for (int number = first; number <= last; ++number) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(engine::stringFormat(pattern.c_str(), number));
    // One missing frame gives up the whole animation, so callers must handle null.
    if (!frame) return nullptr;
    frames.push_back(frame);
  }
  return engine::Animation::createWithSpriteFrames(frames, 1.0f / fps, 1);
}

// Relies on the node names addTeamFrame sets: "portrait:1001.jpg" yields "1001.jpg", the 9 being
// the prefix's length. The border has no such name and is skipped.
std::vector<std::string> cVsPopup::portraitImages(engine::Node* frame) {
  std::vector<std::string> images;
  if (!frame) return images;
  for (engine::Node* child : frame->getChildren())
    if (child->getName().rfind("portrait:", 0) == 0) images.push_back(child->getName().substr(9));
  return images;
}

bool cVsPopup::initVs(const VsSide& mine, const VsSide& theirs) {
  const engine::Size window = windowSize();
  const float w = window.width, h = window.height;
  if (!init(engine::Color4B(0, 0, 0, 180), w, h, true)) return false;

  // A side without heroes gets neither frame nor name, so its getters return null even when it has
  // a name.
  if (!mine.heroIds.empty()) {
    mMyFrame = addTeamFrame(sortBackToFront(mine.heroIds), {0, 0}, {0.1f * w, 0.5f * h + 100});
    // The name hangs on the frame's position, so the frame must exist first. With a window 640
    // high my frame's bottom edge is at 420 and my name's at 370, while their frame's top edge is
    // at 220 and their name's at 270.
    mMyName = addName(mine.name, "Bree Serif", {0, 0}, {0.1f * w, mMyFrame->getPositionY() - 50});
    mMyName->setHorizontalAlignment(engine::TextHAlignment::Left);
  }
  if (!theirs.heroIds.empty()) {
    mTheirFrame = addTeamFrame(sortFrontToBack(theirs.heroIds), {1, 1}, {0.9f * w, 0.5f * h - 100});
    mTheirName = addName(theirs.name, "Arial", {1, 1}, {0.9f * w, mTheirFrame->getPositionY() + 50});
    mTheirName->setHorizontalAlignment(engine::TextHAlignment::Right);
  }
  buildEmblem(w, h);

  cAudio::sharedAudio()->stopAllEffects();
  // The same 1.0 s delay as the emblem's start in buildEmblem; change both together or the sound
  // drifts from the picture.
  runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::CallFunc::create([] {
                                       cAudio::sharedAudio()->playEffect("audio/sfx/Vs_animation.mp3", false);
                                     })));
  RecordingUtils::startRecording();
  RecordingUtils::setTitle(mine.name, theirs.name);
  return true;
}

engine::Node* cVsPopup::addTeamFrame(const std::vector<int>& heroIds, const engine::Vec2& anchor,
                                     const engine::Vec2& at) {
  engine::Sprite* frame = engine::Sprite::create(kVsFolder + "team_frame_BG.png");
  if (!frame) frame = engine::Sprite::create();
  frame->setAnchorPoint(anchor);
  frame->setPosition(at);
  addChild(frame, 1);
  const engine::Size size = frame->getContentSize();
  for (std::size_t i = 0; i < heroIds.size(); ++i) {
    const std::string image = cutImageOf(heroIds[i]);
    engine::Sprite* portrait = engine::Sprite::create(image);
    if (!portrait) continue;
    // Five slots are counted back from 2 units inside the right edge. In a frame 789 wide, hero 0
    // is centred at 789 - 2 - 157 * 4.5 = 80.5 and hero 4 at 708.5. A smaller team fills from the
    // left and leaves the right slots empty; a sixth hero would land beyond the edge.
    const float x = size.width - 2 - kPortraitWidth * (4 - static_cast<float>(i) + 0.5f);
    portrait->setAnchorPoint({0.5f, 0.5f});
    portrait->setPosition({x, size.height / 2});
    const float imageWidth = portrait->getContentSize().width;
    // Scales every cut to one slot's width whatever its own size; the test avoids dividing by zero
    // for an empty image.
    if (imageWidth > 0) portrait->setScale(kPortraitWidth / imageWidth);
    // The tag portraitImages reads back. For a path without a slash, find_last_of returns npos,
    // npos + 1 wraps to 0 and the whole name is kept.
    portrait->setName("portrait:" + image.substr(image.find_last_of('/') + 1));
    frame->addChild(portrait);
  }
  if (engine::Sprite* border = engine::Sprite::create("image/BattlePrepare/protrait_frame.png")) {
    // Child order 1 draws the border over the portraits, which are added at the default order.
    border->setAnchorPoint({0.5f, 0.5f});
    border->setPosition({size.width / 2, size.height / 2});
    frame->addChild(border, 1);
  }
  return frame;
}

engine::Label* cVsPopup::addName(const std::string& name, const char* font, const engine::Vec2& anchor,
                                 const engine::Vec2& at) {
  engine::Label* label = engine::Label::createWithSystemFont(name, font, 30);
  label->setTextColor(engine::Color4B(255, 255, 255, 255));
  label->enableOutline(engine::Color4B(0, 0, 0, 180), 2);
  label->setAnchorPoint(anchor);
  label->setPosition(at);
  addChild(label, 2);
  return label;
}

void cVsPopup::buildEmblem(float w, float h) {
  for (int sheet = 0; sheet < 3; ++sheet) {
    const std::string stem = kVsFolder + engine::stringFormat("VS_%d", sheet);
    engine::TextureCache::getInstance()->addImage(stem + ".pvr.ccz");
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(stem + ".plist");
  }
  const engine::Vec2 centre{0.5f * w, 0.5f * h};
  const engine::Vec2 upper{0.5f * w, 0.55f * h};
  engine::Sprite* back = emblemSprite("vsicon_back_%05d.png", centre);
  engine::Sprite* wheel = engine::Sprite::create(kVsFolder + "wheel_rotate.png");
  if (!wheel) wheel = engine::Sprite::create();
  wheel->setAnchorPoint({0.5f, 0.5f});
  wheel->setPosition(centre);
  wheel->setOpacity(0);
  // Ten degrees each second, a full turn in 36 s. It already turns while the wheel is invisible.
  wheel->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 10.0f)));
  engine::Sprite* wheelGlow = emblemSprite("vsicon_wheelglow_%05d.png", centre);
  mStart = emblemSprite("vsicon_start_%05d.png", upper);
  engine::Sprite* glow = emblemSprite("vsicon_glow_%05d.png", upper);
  // Orders 3 to 7, from back up to glow, keep the emblem above the team frames at 1 and the names
  // at 2.
  int z = 3;
  for (engine::Sprite* node : {back, wheel, wheelGlow, mStart, glow}) addChild(node, z++);

  // At 1.0 s the start shows and plays, holding its last frame, and the wheel fades in;
  // at 1.5 s the glows and the back flash once with their frames.
  auto animate = [](const char* pattern, int last) -> engine::FiniteTimeAction* {
    // When frames are missing, a delay of equal length takes the animation's place, so the
    // sequence never receives null and the later fades keep their timing: 7 frames at 12 per
    // second last about 0.58 s.
    engine::Animation* animation = getAni(pattern, 1, last, kEmblemFps);
    return animation ? static_cast<engine::FiniteTimeAction*>(engine::Animate::create(animation))
                     : engine::DelayTime::create(last / kEmblemFps);
  };
  // FadeTo with duration 0 makes the sprite appear at once instead of fading in.
  mStart->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeTo::create(0, 255),
                                             animate("vsicon_start_%05d.png", 7)));
  wheel->runAction(engine::Sequence::create(engine::DelayTime::create(1.0f), engine::FadeIn::create(0.5f)));
  const std::pair<engine::Sprite*, std::pair<const char*, int>> flashes[] = {
      {wheelGlow, {"vsicon_wheelglow_%05d.png", 4}},
      {glow, {"vsicon_glow_%05d.png", 4}},
      {back, {"vsicon_back_%05d.png", 8}}};
  // Each flash fades in for 0.5 s, plays, then fades out for 0.5 s. The two glows, with 4 frames,
  // are gone at about 2.83 s and the back, with 8, at about 3.17 s.
  for (const auto& [node, frames] : flashes)
    node->runAction(engine::Sequence::create(engine::DelayTime::create(1.5f), engine::FadeIn::create(0.5f),
                                             animate(frames.first, frames.second), engine::FadeOut::create(0.5f)));
}
