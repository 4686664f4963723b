/*
 * Makes the battle's labels and pictures, testing for each asset before using it, and scales
 * wrapped text by measuring it on the label itself. A null from makeBattleSprite is what makes
 * makeSpriteOrBlock draw a block.
 */
#include "battle_view/widgets/BattleLabels.h"

#include <algorithm>
#include <sstream>

#include "engine/core/FileUtils.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/nodes/Layer.h"

engine::Label* makeBattleLabel(const std::string& fnt, const std::string& text, float fallbackSize) {
  const std::string file = "font/" + fnt;
  engine::Label* label = nullptr;
  if (engine::FileUtils::getInstance()->isFileExist(file))
    label = engine::Label::createWithBMFont(file, text, engine::TextHAlignment::Center);
  // Also reached when the font file exists but no label could be made from it.
  if (!label) label = engine::Label::createWithSystemFont(text, "Bree Serif", fallbackSize);
  label->setAnchorPoint({0.5f, 0.5f});
  return label;
}

void fitWrappedLabel(engine::Label* label, const std::string& text, float width, float height, float largest) {
  float scale = largest;
  // Wrapping is off while single words are measured, so each reports its full width.
  label->setMaxLineWidth(0);
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    label->setString(word);
    scale = std::min(scale, width / std::max(1.0f, label->getContentSize().width));
  }
  // The line width applies before scaling, hence the division. For a width of 200 and a widest
  // word of 250, scale is 0.8 and lines may be 250 long; if the wrapped text is then 300 high in a
  // height of 120, the final scale drops to 0.4.
  label->setMaxLineWidth(width / scale);
  label->setString(text);
  const engine::Size size = label->getContentSize();
  label->setScale(std::min({scale, width / std::max(1.0f, size.width), height / std::max(1.0f, size.height)}));
}

engine::Node* makeBattleSprite(const std::string& path) {
  // Frames are looked up by the bare path; only the file gets the "image/" prefix.
  if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(path))
    return engine::Sprite::createWithSpriteFrameName(path);
  const std::string file = "image/" + path;
  if (!engine::FileUtils::getInstance()->isFileExist(file)) return nullptr;
  return engine::Sprite::create(file);
}

engine::Node* makeSpriteOrBlock(const std::string& path, const engine::Color4B& color, const engine::Size& size) {
  if (engine::Node* sprite = makeBattleSprite(path)) return sprite;
  auto* block = engine::LayerColor::create(color, size.width, size.height);
  // A colour layer ignores its anchor when positioned unless told otherwise, and would sit
  // off-centre where a sprite is centred.
  block->setIgnoreAnchorPointForPosition(false);
  block->setAnchorPoint({0.5f, 0.5f});
  return block;
}
