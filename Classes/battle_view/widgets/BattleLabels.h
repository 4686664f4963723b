#pragma once
// Labels and pictures of the battle widgets. A bitmap font or image that is not there
// yet falls back to the system font or a plain coloured block, so the battle stays
// legible with partial content.

#include <string>

#include "engine/scene/Color.h"
#include "engine/scene/Geometry.h"

namespace engine {
class Label;
class Node;
}  // namespace engine

namespace BattleFonts {
constexpr const char* kNumbers = "KingthingsOrgaica/42s.fnt";
constexpr const char* kNames24 = "PlantagenetCherokee/24s.fnt";
constexpr const char* kNames26 = "PlantagenetCherokee/26s.fnt";
constexpr const char* kSmall = "BreeSerifRegular/26.fnt";
}  // namespace BattleFonts

// A label in the bitmap font "font/<fnt>", or in "Bree Serif" of `fallbackSize`.
engine::Label* makeBattleLabel(const std::string& fnt, const std::string& text, float fallbackSize);
// Shows `text` wrapped at blanks inside width x height, at `largest` scale at most: smaller
// when its widest word would not fit a line whole (a wrap never cuts a word) or its lines
// would not fit the height.
void fitWrappedLabel(engine::Label* label, const std::string& text, float width, float height, float largest);
// The sprite of "image/<path>" (a loaded sprite frame first), or null.
engine::Node* makeBattleSprite(const std::string& path);
// The picture, or a block of that colour and size with the anchor in its middle.
engine::Node* makeSpriteOrBlock(const std::string& path, const engine::Color4B& color, const engine::Size& size);
