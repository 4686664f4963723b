#pragma once
// A rectangle of a texture that a sprite shows: where it lies in the texture (in pixels,
// top-left origin), whether the sheet stored it turned 90° clockwise, and how the
// trimmed rectangle sits inside the untrimmed source image (offset of its centre from
// the source's centre, y up).

#include "engine/core/RefPtr.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Geometry.h"

namespace engine {

class SpriteFrame : public Ref {
 public:
  // The whole texture, or a rectangle of it; autoreleased, null without a texture.
  static SpriteFrame* createWithTexture(Texture2D* texture);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
  static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                        const Size& originalSize);

  Texture2D* getTexture() const { return _texture.get(); }
  // The size of the rectangle as shown (width and height as the image stands upright).
  const Rect& getRect() const { return _rect; }
  bool isRotated() const { return _rotated; }
  const Vec2& getOffset() const { return _offset; }
  const Size& getOriginalSize() const { return _originalSize; }

  SpriteFrame* clone() const;

 protected:
  SpriteFrame() = default;

 private:
  RefPtr<Texture2D> _texture;
  Rect _rect;
  bool _rotated = false;
  Vec2 _offset;
  Size _originalSize;
};

}  // namespace engine
