#pragma once
// The label maker: a text label in the current locale's font for a logical font name.
// It answers an ordinary engine label.

#include <string>

#include "engine/render/Label.h"

class cLabel {
 public:
  // A TrueType label from the font registry's path for the logical name; a system-font
  // label of that name when the path names no font file. 0 dimensions are unbounded.
  static engine::Label* create(const std::string& text, const std::string& logicalFont, float fontSize,
                               const engine::Size& dimensions = engine::Size::ZERO,
                               engine::TextHAlignment hAlign = engine::TextHAlignment::Left,
                               engine::TextVAlignment vAlign = engine::TextVAlignment::Top);
  static void setOutline(engine::Label* label, int width, const engine::Color3B& color, uint8_t opacity);
};
