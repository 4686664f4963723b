#pragma once
// What the draw popups share: their labels, the window-sized confirm button, sprite-frame
// sequences and sheets, the light rays, and the hero picture both hero popups show.

#include <string>
#include <vector>

#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"
#include "framework/core/cEventDispatcher.h"
#include "screens/menu/DrawType.h"

namespace engine {
class Label;
class Node;
class Sprite;
class SpriteFrame;
}  // namespace engine
class HeroDef;
class cButton;

namespace draw_popup_parts {

constexpr int kFallbackCard = 100101;
constexpr int kFallbackHero = 1001;
constexpr int kRayCount = 10;
// The hero popup's description: a share of the window's width, and at most the height
// under the portrait's frame (at least a line's height on a short window), kept off the
// frame and the window's bottom by the margin.
constexpr float kDescriptionWidth = 0.9f;
constexpr float kDescriptionHeight = 72;
constexpr float kDescriptionMinHeight = 28;
constexpr float kDescriptionMargin = 3;
inline const engine::Color3B kHeroNameColour(248, 195, 81);

engine::Label* label(const std::string& text, float size, const engine::Color3B& colour,
                     const engine::Size& box = engine::Size::ZERO);
engine::Size window();
// A button the size of the window that confirms the popup.
cButton* windowButton(cEventListener* listener, EventHandler handler);
std::vector<engine::SpriteFrame*> frames(const std::string& pattern, int first, int last);
void loadSheets(const char* folder, const char* prefix, int count);

struct Effect {
  const char* rays;
  const char* rayPattern;
  const char* chestPrefix;
  int chestSheets;
  const char* chestPattern;
};
// The draw's rays and chest; null for a draw without an effect.
const Effect* effectOf(DrawType type);
std::vector<engine::Sprite*> rays(engine::Node* parent, const char* sheet, const char* pattern, const engine::Vec2& at,
                                  float scale);
const HeroDef* heroOr1001(int heroId);

// What the hero popups share: the rays, the hero's full picture (hero 1001's when it has
// none) and the portrait frame, centred on `at` in the popup.
struct HeroPicture {
  int heroId = 0;
  engine::Sprite* portrait = nullptr;
  engine::Sprite* frame = nullptr;
};
HeroPicture addHeroPicture(engine::Node* popup, int heroId, const engine::Vec2& at);

}  // namespace draw_popup_parts
