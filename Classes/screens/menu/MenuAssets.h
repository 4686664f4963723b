#pragma once
// Paths and texts of the menu screens: "folder/file" asset paths, the "userInterface"
// texts (a missing key reads as the key, never as null) and the shared label style.

#include <string>

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"

namespace menu_assets {

std::string path(const char* folder, const std::string& file);
std::string ui(const std::string& key);
// "Bree Serif", white with a 2 px outline in (43, 43, 43): the game's ordinary label.
engine::Label* label(const std::string& text, float size, const engine::Size& box = engine::Size::ZERO,
                     engine::TextHAlignment align = engine::TextHAlignment::Center);
void playSound(const char* file);
// The picture of a file; an empty sprite (and a log line) when the file is missing, so a
// screen still builds around a picture the content lacks.
engine::Sprite* sprite(const std::string& file);

}  // namespace menu_assets
