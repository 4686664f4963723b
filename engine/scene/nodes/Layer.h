#pragma once
// A plain container the size of the window, positioned by its bottom-left corner.
// LayerColor fills its content with a colour and opacity.

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
 public:
  static Layer* create();
  bool init() override;

 protected:
  Layer() = default;
};

class LayerColor : public Layer {
 public:
  // The window's size.
  static LayerColor* create(const Color4B& color);
  static LayerColor* create(const Color4B& color, float width, float height);
  static LayerColor* create();
  bool initWithColor(const Color4B& color, float width, float height);
  bool init() override;

  void changeWidth(float width);
  void changeHeight(float height);
  void changeWidthAndHeight(float width, float height);

  void draw(Renderer& renderer, const AffineTransform& transform) override;

 protected:
  LayerColor();
};

}  // namespace engine
