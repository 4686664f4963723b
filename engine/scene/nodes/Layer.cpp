/*
 * Sets up window-sized containers and draws the coloured kind as one quad. Every way of creating a
 * colour layer ends in initWithColor, which runs the plain layer's set-up and then replaces the
 * size. The colour lives in the node's own colour and opacity, so changing those later changes
 * what draw sends.
 */
#include "engine/scene/nodes/Layer.h"

#include "engine/core/Autorelease.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"

namespace engine {

Layer* Layer::create() {
  auto* layer = new Layer();
  layer->init();
  return autoreleased(layer);
}

bool Layer::init() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  // The window size is read once; nothing in this class follows a later change.
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

LayerColor::LayerColor() { _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED; }

LayerColor* LayerColor::create() {
  auto* layer = new LayerColor();
  layer->init();
  return autoreleased(layer);
}

LayerColor* LayerColor::create(const Color4B& color) {
  const Size& size = Director::getInstance()->getWinSize();
  return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
  auto* layer = new LayerColor();
  layer->initWithColor(color, width, height);
  return autoreleased(layer);
}

bool LayerColor::init() {
  const Size& size = Director::getInstance()->getWinSize();
  // Starts as fully transparent black, which draw skips under the default blend until the opacity
  // is raised.
  return initWithColor(Color4B(0, 0, 0, 0), size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
  // The qualified call matters: a plain init() would reach LayerColor::init, which calls back here
  // without end. It also has to come before setContentSize below, because it sets the window's
  // size.
  Layer::init();
  setColor(Color3B(color));
  setOpacity(color.a);
  setContentSize(Size(width, height));
  return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(getContentSize().width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform) {
  Color4B color = getDrawColor();
  // A local copy, so the switch to premultiplied blending does not alter the node's own setting.
  BlendFunc blend = _blendFunc;
  // Premultiplied colour blends as premultiplied.
  if (isOpacityModifyRGB() && blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) blend = BlendFunc::ALPHA_PREMULTIPLIED;
  // A see-through layer (the usual touch layer of a button) adds nothing to the picture.
  bool alphaBlend = blend == BlendFunc::ALPHA_NON_PREMULTIPLIED || blend == BlendFunc::ALPHA_PREMULTIPLIED ||
                    blend == BlendFunc::ADDITIVE;
  // Other blend functions may change the picture even at zero alpha, so those layers are still
  // drawn.
  if (color.a == 0 && alphaBlend) return;

  const Size& size = getContentSize();
  QuadCommand command;
  command.node = this;
  command.program = getGLProgram();
  command.blend = blend;
  command.transform = transform;
  command.quad.bottomLeft = {Vec2(0, 0), color, {0, 1}};
  command.quad.bottomRight = {Vec2(size.width, 0), color, {1, 1}};
  command.quad.topLeft = {Vec2(0, size.height), color, {0, 0}};
  command.quad.topRight = {Vec2(size.width, size.height), color, {1, 0}};
  renderer.drawQuad(command);
}

}  // namespace engine
