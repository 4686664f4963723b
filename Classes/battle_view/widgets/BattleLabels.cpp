#include "battle_view/widgets/BattleLabels.h"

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
  if (!label) label = engine::Label::createWithSystemFont(text, "Bree Serif", fallbackSize);
  label->setAnchorPoint({0.5f, 0.5f});
  return label;
}

engine::Node* makeBattleSprite(const std::string& path) {
  if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(path))
    return engine::Sprite::createWithSpriteFrameName(path);
  const std::string file = "image/" + path;
  if (!engine::FileUtils::getInstance()->isFileExist(file)) return nullptr;
  return engine::Sprite::create(file);
}

engine::Node* makeSpriteOrBlock(const std::string& path, const engine::Color4B& color, const engine::Size& size) {
  if (engine::Node* sprite = makeBattleSprite(path)) return sprite;
  auto* block = engine::LayerColor::create(color, size.width, size.height);
  block->setIgnoreAnchorPointForPosition(false);
  block->setAnchorPoint({0.5f, 0.5f});
  return block;
}
