/*
 * Turns a logical font name into the current locale's path through the shared font registry,
 * builds the label from that path, and then applies size and alignment the same way whichever kind
 * of label came out.
 */
#include "framework/widgets/cLabel.h"

#include "engine/core/FileUtils.h"
#include "framework/services/cFont.h"

engine::Label* cLabel::create(const std::string& text, const std::string& logicalFont, float fontSize,
                              const engine::Size& dimensions, engine::TextHAlignment hAlign,
                              engine::TextVAlignment vAlign) {
  const std::string path = cFont::sharedFont()->fontPathForCurrentLocale(logicalFont);
  engine::Label* label = nullptr;
  if (engine::FileUtils::getInstance()->isFileExist(path)) {
    label = engine::Label::createWithTTF(text, path, fontSize);
  }
  // Also catches a font file that exists but yields no TrueType label, so the calls below have a
  // label to work on.
  if (!label) label = engine::Label::createWithSystemFont(text, path, fontSize);
  label->setDimensions(dimensions.width, dimensions.height);
  label->setAlignment(hAlign, vAlign);
  return label;
}

void cLabel::setOutline(engine::Label* label, int width, const engine::Color3B& color, uint8_t opacity) {
  if (label) label->enableOutline(engine::Color4B(color, opacity), width);
}
