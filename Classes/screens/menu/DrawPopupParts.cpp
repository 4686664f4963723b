/*
 * Supplies the building blocks of the draw popups: labels, a full-window button, frame sequences,
 * light rays and the hero picture. Frames come from the shared sprite frame cache, so a sheet must
 * be loaded before frames() is asked for its names; rays() does this for its own sheet, while
 * other callers can use loadSheets(). Missing frames or pictures lead to fallbacks, so a popup can
 * still be built.
 */
#include "screens/menu/DrawPopupParts.h"

#include "engine/core/FileUtils.h"
#include "engine/render/Animation.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/actions/IntervalActions.h"
#include "framework/widgets/cLabel.h"
#include "model/HeroDefInventory.h"
#include "screens/menu/MenuAssets.h"
#include "screens/menu/cCardDetail.h"

using menu_assets::path;

namespace draw_popup_parts {

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour, const engine::Size& box) {
  engine::Label* label =
      cLabel::create(text, "Bree Serif", size, box, engine::TextHAlignment::Center, engine::TextVAlignment::Center);
  label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  label->setColor(colour);
  cLabel::setOutline(label, 2, engine::Color3B::BLACK, 255);
  return label;
}

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

// The button comes back without a position or parent; being anchored at its middle, it covers the
// window when placed at the window's centre.
cButton* windowButton(cEventListener* listener, EventHandler handler) {
  const engine::Size size = window();
  cButton* button = cButton::create(size.width, size.height, true);
  button->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
  button->addEvent(kButtonTouchUpInside, listener, handler, true);
  return button;
}

// Works in both directions and includes both ends: first 3 and last 1 look up 3, 2, 1. Names not
// in the cache are left out, so the result may be shorter or empty.
std::vector<engine::SpriteFrame*> frames(const std::string& pattern, int first, int last) {
  std::vector<engine::SpriteFrame*> found;
  auto* cache = engine::SpriteFrameCache::getInstance();
  const int step = first <= last ? 1 : -1;
  for (int n = first;; n += step) {
    char name[128];
    std::snprintf(name, sizeof name, pattern.c_str(), n);
    if (engine::SpriteFrame* frame = cache->getSpriteFrameByName(name)) found.push_back(frame);
    // The end test follows the lookup, so equal bounds still yield one frame.
    if (n == last) break;
  }
  return found;
}

// Sheets are numbered from 0: prefix "Draw_GemCard" and count 6 load Draw_GemCard0.plist to
// Draw_GemCard5.plist.
void loadSheets(const char* folder, const char* prefix, int count) {
  for (int i = 0; i < count; ++i)
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        path(folder, std::string(prefix) + std::to_string(i) + ".plist"));
}

const Effect* effectOf(DrawType type) {
  // The effects are static, so the returned pointer stays valid and must not be freed.
  static const Effect gold{"BgEfxGold", "Light Flare_gold_render_%02d.png", "Draw_GoldCard", 4,
                           "Draw_GoldCard_000%02d.png"};
  static const Effect gem{"BgEfxGem", "Light Flare_Gem_render_%02d.png", "Draw_GemCard", 6, "Draw_GemCard_000%02d.png"};
  if (type == DrawType::Gold) return &gold;
  if (type == DrawType::Gem) return &gem;
  return nullptr;
}

std::vector<engine::Sprite*> rays(engine::Node* parent, const char* sheet, const char* pattern, const engine::Vec2& at,
                                  float scale) {
  engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(path("image/Draw", std::string(sheet) + ".plist"));
  const auto loop = frames(pattern, 0, 14);
  std::vector<engine::Sprite*> made;
  for (int i = 0; i < kRayCount; ++i) {
    engine::Sprite* ray = loop.empty() ? engine::Sprite::create() : engine::Sprite::createWithSpriteFrame(loop[0]);
    // Anchored at the middle of its lower edge, a ray turns about `at` and points outward from it.
    ray->setAnchorPoint(engine::Vec2(0.5f, 0));
    ray->setPosition(at);
    // Ten rays at 36 degree steps (0, 36, up to 324) close the circle; changing kRayCount means
    // changing this angle too.
    ray->setRotation(36.0f * static_cast<float>(i));
    ray->setBlendFunc(engine::BlendFunc::ADDITIVE);
    ray->setScale(scale);
    // All 15 frames at 15 per second make a one second loop. Without frames the ray stays an empty
    // sprite, because createWithSpriteFrame(loop[0]) and the animation need at least one.
    if (!loop.empty())
      ray->runAction(engine::RepeatForever::create(
          engine::Animate::create(engine::Animation::createWithSpriteFrames(loop, 1.0f / 15.0f))));
    parent->addChild(ray, 1);
    made.push_back(ray);
  }
  return made;
}

// Can still return null, when the fallback hero is unknown as well, so callers have to check.
const HeroDef* heroOr1001(int heroId) {
  const HeroDef* hero = HeroDefInventory::Singleton()->find(heroId);
  return hero ? hero : HeroDefInventory::Singleton()->find(kFallbackHero);
}

HeroPicture addHeroPicture(engine::Node* popup, int heroId, const engine::Vec2& at) {
  const HeroDef* hero = heroOr1001(heroId);
  HeroPicture built;
  // Reports the hero found, which may differ from the id asked for. It is not changed when only
  // the picture falls back below.
  built.heroId = hero ? hero->getId() : kFallbackHero;
  rays(popup, "BgEfxNewHero", "Light Flare_newCharacter_render_%02d.png", at, 5);
  std::string picture = hero && !hero->getImageFull().empty() ? path("image/Hero/Pic/Full", hero->getImageFull()) : "";
  // Covers a hero without a picture name and a named file that does not exist.
  if (picture.empty() || !engine::FileUtils::getInstance()->isFileExist(picture))
    picture = path("image/Hero/Pic/Full", "1001.jpg");
  built.portrait = menu_assets::sprite(picture);
  built.portrait->setPosition(at);
  // Z-orders stack the parts: rays at 1, portrait at 5, frame at 6 over the portrait's edge.
  popup->addChild(built.portrait, 5);
  built.frame = menu_assets::sprite(path("image/Draw", "protrait_frame.png"));
  built.frame->setPosition(at);
  popup->addChild(built.frame, 6);
  return built;
}

}  // namespace draw_popup_parts
