/*
 * Builds and updates small parts of layouts that are already loaded: portraits, progress bars,
 * league emblems, slide-in moves and localized texts. The functions keep no state of their own;
 * they find their targets by child name or tag and replace what an earlier call put there, so a
 * screen can call them again to refresh. Missing nodes are mostly passed over, and missing
 * pictures fall back to a default one or leave the place empty. The emblem is the largest piece:
 * its layers go through one helper that swaps them by name.
 */
#include "screens/battle_entry/EntryWidgets.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/FileUtils.h"
#include "engine/core/Format.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/actions/ActionEase.h"
#include "engine/scene/actions/InstantActions.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/core/cLocalization.h"
#include "framework/services/TextFormat.h"
#include "framework/widgets/cButton.h"
#include "model/cGamePlayer.h"
#include "screens/battle_entry/EntryRules.h"

namespace battle_entry {

namespace {
constexpr int kPortraitTag = 700;
constexpr float kPortraitWidth = 104.0f;
constexpr float kEmblemScale = 0.6f;  // the emblem's pieces are drawn for a larger badge
constexpr float kPlateDrop = 42.0f;   // the numeral's plate below the emblem's middle
constexpr float kStarsRise = 66.0f;   // the star strip over the emblem's top
const char* const kLeagueFolder = "image/General_UI/LeagueIcon2/";
constexpr int kLeagueSheets = 8;

// Replaces the badge's child `name` by `sprite` (none when null), centred `dy` above the middle.
void placePiece(engine::Node* badge, const std::string& name, engine::Sprite* sprite, float dy, int z) {
  // The old piece goes before the null test, so a missing picture clears the place instead of
  // leaving the last league's piece there.
  if (engine::Node* old = badge->getChildByName(name)) old->removeFromParent();
  if (!sprite) return;
  sprite->setName(name);
  sprite->setScale(kEmblemScale);
  // On a badge of 200 by 100 with dy 66 the piece stands at (100, 116).
  sprite->setPosition(engine::Vec2(badge->getContentSize().width / 2, badge->getContentSize().height / 2 + dy));
  badge->addChild(sprite, z);
}
}  // namespace

void moveInFrom(engine::Node* node, const engine::Vec2& offset, float wait, float duration,
                std::function<void()> arrived) {
  if (!node) return;
  // The present position is taken as the goal, so a call while an earlier move is still running
  // would make a halfway point the resting place.
  const engine::Vec2 place = node->getPosition();
  node->setPosition(place + offset);
  node->runAction(engine::Sequence::create(engine::DelayTime::create(wait),
                                           engine::EaseExponentialOut::create(engine::MoveTo::create(duration, place)),
                                           arrived ? engine::CallFunc::create(arrived) : nullptr));
}

void loadLeagueSheets() {
  auto* frames = engine::SpriteFrameCache::getInstance();
  for (int n = 0; n < kLeagueSheets; ++n)
    frames->addSpriteFramesWithFile(kLeagueFolder + engine::stringFormat("Result_League_Icon_%d.plist", n));
}

std::string leagueTypeFrame(int type, const char* format, int number) {
  return std::to_string(type) + engine::stringFormat(format, number);
}

std::string uiText(const std::string& key, const std::vector<std::string>& arguments) {
  const std::string text = cLocalization::sharedLocalization()->getText("userInterface", key);
  // Without arguments the text skips formatText, so any placeholders in it stay as written.
  return arguments.empty() ? text : formatText(text, arguments);
}

void showPortraits(engine::Node* root, const std::string& prefix, const std::vector<int>& heroIds, int boxes) {
  if (!root) return;
  auto* files = engine::FileUtils::getInstance();
  for (int k = 0; k < boxes; ++k) {
    engine::Node* box = root->getChildByName(prefix + "-" + std::to_string(k));
    if (!box) continue;
    // Removed before the team's size is checked, which is what empties a box when the new team is
    // shorter: with 3 heroes and 5 boxes, boxes 3 and 4 lose their pictures.
    if (engine::Node* old = box->getChildByTag(kPortraitTag)) old->removeFromParent();
    if (k >= static_cast<int>(heroIds.size())) continue;
    std::string file = "image/Hero/Pic/Cut/" + std::to_string(heroIds[static_cast<std::size_t>(k)]) + ".jpg";
    if (!files->isFileExist(file)) file = "image/Hero/Pic/Cut/1001.jpg";
    engine::Sprite* picture = engine::Sprite::create(file);
    if (!picture) continue;
    const float width = picture->getContentSize().width;
    // Fits the width and keeps the proportions: a picture 208 wide is scaled by 0.5. A width of 0
    // is left unscaled, as it can't be divided by.
    if (width > 0) picture->setScale(kPortraitWidth / width);
    picture->setTag(kPortraitTag);
    box->addChild(picture, 1);
  }
}

engine::Vec2 windowCentre() {
  auto* director = engine::Director::getInstance();
  const engine::Size size = director->getVisibleSize();
  // The origin is added because the visible area need not begin at (0, 0).
  return director->getVisibleOrigin() + engine::Vec2(size.width / 2, size.height / 2);
}

void setBarFraction(engine::Node* bar, float fraction) {
  if (!bar) return;
  engine::Node* fill = bar->getChildByName(bar->getName() + "-fill");
  if (!fill) return;
  // With the anchor at the left edge, scaling shrinks the fill towards the left instead of towards
  // its middle.
  fill->setAnchorPoint({0, 0});
  fill->setScaleX(std::clamp(fraction, 0.0f, 1.0f));
}

void showLeagueEmblem(engine::Node* badge, engine::Node* tierLabel, int leagueId, int starFrame) {
  const int league = leagueId > 0 ? leagueId : 1;
  const int type = cGamePlayer::getLeagueType(league);
  const int tier = cGamePlayer::getLeagueTier(league);
  if (badge) {
    auto* files = engine::FileUtils::getInstance();
    const std::string folder = kLeagueFolder;
    // The pieces from the back: the tier's picture, the type's medal, its ribbon.
    const std::pair<const char*, std::string> pieces[] = {
        {"emblem", std::to_string(type) + "_" + std::to_string(tier) + ".png"},
        {"medal", std::to_string(type) + "_M.png"},
        {"ribbon", std::to_string(type) + "_ribbon.png"},
    };
    // Matched to pieces by index, so both lists must keep the same order and the loop's count of
    // three.
    const char* fallbacks[] = {"1_1.png", "1_M.png", "1_ribbon.png"};
    for (std::size_t k = 0; k < 3; ++k) {
      std::string file = folder + pieces[k].second;
      if (!files->isFileExist(file)) file = folder + fallbacks[k];
      // When even the fallback file is absent the piece is null, and placePiece just removes the
      // old one.
      engine::Sprite* piece = files->isFileExist(file) ? engine::Sprite::create(file) : nullptr;
      placePiece(badge, badge->getName() + "-" + pieces[k].first, piece, 0, static_cast<int>(k) + 1);
    }
    const std::string plate = folder + "level_bg.png";
    placePiece(badge, badge->getName() + "-plate", files->isFileExist(plate) ? engine::Sprite::create(plate) : nullptr,
               -kPlateDrop, 4);
    // The star frame is looked up by name in the cache, so its sheets have to be loaded first.
    loadLeagueSheets();
    // For type 2 and starFrame 0 the number is 2 * 2 + 1 = 5, which gives "2star_00005.png".
    const std::string stars = leagueTypeFrame(type, "star_000%02d.png", starFrame > 0 ? starFrame : 2 * type + 1);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(stars);
    placePiece(badge, badge->getName() + "-stars", frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr,
               kStarsRise, 5);
  }
  // Stands outside the badge's branch, so the numeral is set even when there is no badge.
  if (auto* label = dynamic_cast<engine::Label*>(tierLabel)) label->setString(leagueTierNumeral(tier));
}

}  // namespace battle_entry

namespace battle_entry {

// For a box of 200 by 100 and fractions (0.5, 0.5), a button anchored at its middle gives (0, 0),
// and a plain node gives (100, 50). The node must not be null.
engine::Vec2 childPointOf(const engine::Node* node, float x, float y) {
  const engine::Size size = node->getContentSize();
  const engine::Vec2 anchor = dynamic_cast<const cButton*>(node) ? node->getAnchorPoint() : engine::Vec2(0, 0);
  return engine::Vec2((x - anchor.x) * size.width, (y - anchor.y) * size.height);
}

}  // namespace battle_entry
