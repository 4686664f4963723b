/*
 * Groups operations on scene nodes that callers would otherwise repeat. The class has no fields,
 * so no call depends on an earlier one and no object of it is needed. The XML element parsers use
 * it to give a new clipper its rectangle and to fit a text label to a width limit.
 */
#pragma once
// Static node utilities: clipping regions, hit tests, reparenting, sprites by name and
// fitting a label's font size to a box or a number of lines.

#include <string>
#include <vector>

#include "engine/scene/Geometry.h"

namespace engine {
// Forward declarations are enough because these types appear below only as pointers; a source file
// that calls their methods must include their own headers.
class ClippingNode;
class Label;
class Node;
class Sprite;
}  // namespace engine

class WidgetHelper {
 public:
  static void UpdateClippingNodeRegion(engine::ClippingNode* clipper, const engine::Vec2& origin,
                                       const engine::Size& size);
  static void UpdateClippingNodeRegion(engine::ClippingNode* clipper, const std::vector<engine::Vec2>& points);
  static engine::ClippingNode* CreateRectClippingNode(const engine::Vec2& origin, const engine::Size& size);
  static bool IsReallyVisible(const engine::Node* node);
  static bool HitTest(const engine::Node* node, const engine::Vec2& world, bool checkVisibility);
  static void ChangeParent(engine::Node* node, engine::Node* newParent);
  static bool IsSubNode(const engine::Node* ancestor, const engine::Node* node);
  static engine::Vec2 GetWorldPos(const engine::Node* node);
  static engine::Sprite* CreateSpriteEx(const std::string& name);
  static void UpdateSpriteTexture(engine::Sprite* sprite, const std::string& name);
  static void SetLabelText(engine::Label* label, int number);
  static void SetLabelFontSize(engine::Label* label, float size);
  // The text parser passes 0 as maxHeight when it has only a width to limit.
  static void AdjustFontSizeByBoundingBox(engine::Label* label, float maxWidth, float maxHeight);
  static void AdjustFontSizeByMaxLines(engine::Label* label, int lines);
};
