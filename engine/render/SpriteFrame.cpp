/*
 * Builds sprite frames. The shorter factories and clone pass through the five-argument
 * createWithTexture, the one place that rejects a null texture, fills the fields and autoreleases
 * the result.
 */
#include "engine/render/SpriteFrame.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  Size size = texture->getContentSize();
  return createWithTexture(texture, Rect(Vec2::ZERO, size), false, Vec2::ZERO, size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
  // Zero offset and an original size equal to the rectangle's describe an untrimmed frame.
  return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
  if (!texture) return nullptr;
  auto* frame = new SpriteFrame();
  frame->_texture = texture;
  frame->_rect = rect;
  frame->_rotated = rotated;
  frame->_offset = offset;
  frame->_originalSize = originalSize;
  frame->autorelease();
  return frame;
}

// The copy is a new frame over the same texture object; no pixels are copied.
SpriteFrame* SpriteFrame::clone() const {
  return createWithTexture(_texture.get(), _rect, _rotated, _offset, _originalSize);
}

}  // namespace engine
