/*
 * Stateless helpers for scene nodes: clipping regions, visibility and hit checks, moves between
 * parents, and fitting label text into a space. The position helpers rely on a node's position
 * being expressed in its parent's space, so they convert through the parent, whereas hit checks
 * use the node's own space.
 */
#include "framework/layout/WidgetHelper.h"

#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/nodes/ClippingNode.h"
#include "engine/scene/nodes/DrawNode.h"

void WidgetHelper::UpdateClippingNodeRegion(engine::ClippingNode* clipper, const engine::Vec2& origin,
                                            const engine::Size& size) {
  // The corners run around the rectangle in order, since the polygon is drawn along consecutive
  // points.
  UpdateClippingNodeRegion(
      clipper, {origin, origin + engine::Vec2(size.width, 0), origin + engine::Vec2(size.width, size.height),
                origin + engine::Vec2(0, size.height)});
}

void WidgetHelper::UpdateClippingNodeRegion(engine::ClippingNode* clipper, const std::vector<engine::Vec2>& points) {
  if (!clipper) return;
  auto* stencil = dynamic_cast<engine::DrawNode*>(clipper->getStencil());
  if (!stencil) {
    stencil = engine::DrawNode::create();
    clipper->setStencil(stencil);
  }
  // An existing stencil is reused, so the old shape has to be cleared or the clipper would go on
  // showing the former region as well.
  stencil->clear();
  const engine::Color4F white(1, 1, 1, 1);
  stencil->drawPolygon(points, white, 1, white);
}

// The origin shifts only the visible region inside the clipper; the content size is the plain
// size, and the clipper itself is not moved.
engine::ClippingNode* WidgetHelper::CreateRectClippingNode(const engine::Vec2& origin, const engine::Size& size) {
  auto* clipper = engine::ClippingNode::create();
  clipper->setContentSize(size);
  UpdateClippingNodeRegion(clipper, origin, size);
  return clipper;
}

// One hidden ancestor is enough to make the result false. A null node passes the loop untouched
// and counts as visible, which is why HitTest checks for null first.
bool WidgetHelper::IsReallyVisible(const engine::Node* node) {
  for (; node; node = node->getParent()) {
    if (!node->isVisible()) return false;
  }
  return true;
}

bool WidgetHelper::HitTest(const engine::Node* node, const engine::Vec2& world, bool checkVisibility) {
  if (!node || (checkVisibility && !IsReallyVisible(node))) return false;
  const engine::Size size = node->getContentSize();
  // The point is brought into the node's own space, so the node's position, scale and rotation are
  // accounted for and the rectangle can start at (0, 0).
  return engine::Rect(0, 0, size.width, size.height).containsPoint(node->convertToNodeSpace(world));
}

// Keeps the node at the same place on screen by carrying its position through world space. Scale
// and rotation are not converted, and a node without a parent is added with its position
// unchanged.
void WidgetHelper::ChangeParent(engine::Node* node, engine::Node* newParent) {
  if (!node || !newParent) return;
  engine::Node* oldParent = node->getParent();
  if (!oldParent) {
    newParent->addChild(node);
    return;
  }
  if (oldParent == newParent) return;
  const engine::Vec2 world = oldParent->convertToWorldSpace(node->getPosition());
  // Removal drops the old parent's reference, which may be the last one; this one keeps the node
  // alive until the new parent holds it.
  engine::RefPtr<engine::Node> keep(node);
  node->setPosition(newParent->convertToNodeSpace(world));
  // Passing false keeps the node's running actions and scheduled callbacks, which a cleanup would
  // stop.
  node->removeFromParentAndCleanup(false);
  newParent->addChild(node);
}

// The walk starts at the parent, so a node is not a sub-node of itself; a null argument gives
// false.
bool WidgetHelper::IsSubNode(const engine::Node* ancestor, const engine::Node* node) {
  for (const engine::Node* up = node ? node->getParent() : nullptr; up; up = up->getParent()) {
    if (up == ancestor) return true;
  }
  return false;
}

engine::Vec2 WidgetHelper::GetWorldPos(const engine::Node* node) {
  if (!node) return engine::Vec2::ZERO;
  const engine::Node* parent = node->getParent();
  return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

engine::Sprite* WidgetHelper::CreateSpriteEx(const std::string& name) {
  return engine::Sprite::createWithFrameNameOrFile(name);
}

// Sprite frames take precedence over image files of the same name. If neither is found, the sprite
// keeps its present picture.
void WidgetHelper::UpdateSpriteTexture(engine::Sprite* sprite, const std::string& name) {
  if (!sprite) return;
  if (auto* frame = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
    sprite->setSpriteFrame(frame);
  } else if (auto* texture = engine::TextureCache::getInstance()->addImage(name)) {
    sprite->setTexture(texture);
  }
}

void WidgetHelper::SetLabelText(engine::Label* label, int number) {
  if (label) label->setString(std::to_string(number));
}

void WidgetHelper::SetLabelFontSize(engine::Label* label, float size) {
  if (!label) return;
  if (label->getKind() == engine::Label::Kind::TTF) {
    engine::TTFConfig config = label->getTTFConfig();
    config.fontSize = size;
    label->setTTFConfig(config);
  } else {
    label->setSystemFontSize(size);
  }
}

// Lowers the font size by 1 per pass and measures again until the text fits. A limit of zero or
// less leaves that direction unchecked. The size floor ends the loop even when the text is still
// too big.
void WidgetHelper::AdjustFontSizeByBoundingBox(engine::Label* label, float maxWidth, float maxHeight) {
  if (!label) return;
  const std::string text = label->getString();
  engine::Size size = label->getContentSize();
  auto tooBig = [&] { return (maxWidth > 0 && size.width > maxWidth) || (maxHeight > 0 && size.height > maxHeight); };
  while (tooBig()) {
    const float current = label->getFontSize();
    if (label->getKind() == engine::Label::Kind::TTF) {
      if (current <= 1) break;
    } else if (current - 1 <= 0) {
      break;
    }
    SetLabelFontSize(label, current - 1);
    label->setString(text);
    size = label->getContentSize();
  }
}

void WidgetHelper::AdjustFontSizeByMaxLines(engine::Label* label, int lines) {
  if (!label || label->getKind() != engine::Label::Kind::TTF) return;
  const std::string text = label->getString();
  // The limit is fixed from the line height at the starting size. With a height of 30 and 2 lines
  // it stays at 60 while the font shrinks, so three lines of 20 would also pass.
  const float limit = label->getLineHeight() * static_cast<float>(lines);
  while (label->getContentSize().height > limit) {
    const float current = label->getFontSize();
    if (current <= 1) break;
    SetLabelFontSize(label, current - 1);
    label->setString(text);
  }
}
