/*
 * Small helpers that join asset paths, look up interface texts, and make labels, sprites and sound
 * effects in one common way.
 */
#include "screens/menu/MenuAssets.h"

#include "engine/core/Log.h"
#include "framework/core/cLocalization.h"
#include "framework/services/cAudio.h"
#include "framework/widgets/cLabel.h"

namespace menu_assets {

// Inserts the slash itself, so folders are passed without a trailing one: "audio/sfx" and "a.mp3"
// give "audio/sfx/a.mp3".
std::string path(const char* folder, const std::string& file) { return std::string(folder) + "/" + file; }

std::string ui(const std::string& key) { return cLocalization::sharedLocalization()->getText("userInterface", key); }

engine::Label* label(const std::string& text, float size, const engine::Size& box, engine::TextHAlignment align) {
  engine::Label* label = cLabel::create(text, "Bree Serif", size, box, align, engine::TextVAlignment::Center);
  cLabel::setOutline(label, 2, engine::Color3B(43, 43, 43), 255);
  return label;
}

engine::Sprite* sprite(const std::string& file) {
  if (engine::Sprite* made = engine::Sprite::create(file)) return made;
  engine::log("menu screens: %s is missing", file.c_str());
  // The empty sprite spares callers a null check before they position or add the result.
  return engine::Sprite::create();
}

void playSound(const char* file) { cAudio::sharedAudio()->playEffect(path("audio/sfx", file), false); }

}  // namespace menu_assets
