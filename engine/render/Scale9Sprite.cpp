/*
 * Draws one sprite frame as a three by three grid that fills the node's content size. The
 * factories funnel into createWithSpriteFrame, which stores the insets and hands the frame to
 * setSpriteFrame for blending and a starting size. Nothing is sliced until draw, which works the
 * cuts out afresh from the current frame, insets and content size, so these can be changed in any
 * order between draws.
 */
#include "engine/render/Scale9Sprite.h"

#include <algorithm>

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/SpriteQuad.h"
#include "engine/render/TextureCache.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() {
  auto* sprite = new Scale9Sprite();
  sprite->init();
  sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return autoreleased(sprite);
}

Scale9Sprite* Scale9Sprite::create(const std::string& file) { return create(file, Rect::ZERO); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
  Texture2D* texture = TextureCache::getInstance()->addImage(file);
  return texture ? createWithSpriteFrame(SpriteFrame::createWithTexture(texture), capInsets) : nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
  if (!frame) return nullptr;
  Scale9Sprite* sprite = create();
  sprite->setCapInsets(capInsets);
  sprite->setSpriteFrame(frame);
  return sprite;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) ENGINE_LOGW("sprite", "no sprite frame named '%s'", name.c_str());
  return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithFrameNameOrFile(const std::string& name, const Rect& capInsets) {
  if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
    return createWithSpriteFrame(frame, capInsets);
  }
  return create(name, capInsets);
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame) {
  // The first frame sets the content size. Later frames keep the size the caller chose, unless it
  // is zero, so a panel can change its picture without changing its layout.
  bool first = !_frame;
  _frame = frame;
  if (!frame) return;
  bool premultiplied = frame->getTexture()->hasPremultipliedAlpha();
  setOpacityModifyRGB(premultiplied);
  setBlendFunc(premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED);
  if (first || getContentSize().isZero()) setContentSize(frame->getOriginalSize());
}

Size Scale9Sprite::getOriginalSize() const { return _frame ? _frame->getOriginalSize() : Size::ZERO; }

// Needs a frame, so draw checks for one before calling. With zero insets a 30 by 30 frame gives
// (10, 10, 10, 10).
Rect Scale9Sprite::effectiveInsets() const {
  Size size = _frame->getRect().size;
  if (_capInsets.size.isZero() && _capInsets.origin.isZero()) {
    return Rect(size.width / 3, size.height / 3, size.width / 3, size.height / 3);
  }
  // Keep the insets inside the frame whatever the caller gave.
  float left = std::clamp(_capInsets.origin.x, 0.0f, size.width);
  float top = std::clamp(_capInsets.origin.y, 0.0f, size.height);
  // The limit is what remains right of the left inset: in a frame 20 wide, left 15 and width 10
  // give a width of 5. This keeps the cuts in draw in rising order.
  float width = std::clamp(_capInsets.size.width, 0.0f, size.width - left);
  float height = std::clamp(_capInsets.size.height, 0.0f, size.height - top);
  return Rect(left, top, width, height);
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
  if (!_frame) return;
  Size frameSize = _frame->getRect().size;
  if (frameSize.width <= 0 || frameSize.height <= 0) return;
  Rect insets = effectiveInsets();
  Size content = getContentSize();

  // Source columns and rows in frame pixels (top-left origin), and where they go.
  float srcX[4] = {0, insets.getMinX(), insets.getMaxX(), frameSize.width};
  float srcY[4] = {0, insets.getMinY(), insets.getMaxY(), frameSize.height};
  // The fixed width is the left plus the right column. For a frame 30 wide cut at 10 and 20 it is
  // 20, so content 12 wide gives a scale of 0.6 and cuts at 0, 6, 6 and 12, which leaves no middle
  // column.
  float fixedW = srcX[1] + (srcX[3] - srcX[2]);
  float fixedH = srcY[1] + (srcY[3] - srcY[2]);
  // When the content is smaller than the corners, the corners shrink in proportion.
  float cornerScaleX = fixedW > content.width && fixedW > 0 ? content.width / fixedW : 1.0f;
  float cornerScaleY = fixedH > content.height && fixedH > 0 ? content.height / fixedH : 1.0f;
  float dstX[4] = {0, srcX[1] * cornerScaleX, content.width - (srcX[3] - srcX[2]) * cornerScaleX, content.width};
  // Node space is y up: the frame's top row goes to the top of the content.
  float dstY[4] = {content.height, content.height - srcY[1] * cornerScaleY, (srcY[3] - srcY[2]) * cornerScaleY, 0};

  QuadCommand command;
  command.node = this;
  command.texture = _frame->getTexture();
  command.program = getGLProgram();
  command.blend = getBlendFunc();
  command.transform = transform;
  FrameRegion region{_frame->getTexture(), _frame->getRect(), _frame->isRotated()};
  Color4B color = getDrawColor();
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      Rect part(srcX[column], srcY[row], srcX[column + 1] - srcX[column], srcY[row + 1] - srcY[row]);
      // dstY falls as the row grows, so row + 1 is the lower edge and the height comes out
      // positive.
      Rect bounds(dstX[column], dstY[row + 1], dstX[column + 1] - dstX[column], dstY[row] - dstY[row + 1]);
      // Columns or rows with no source pixels or no room in the content are left out, so fewer
      // than nine quads may be drawn.
      if (part.size.width <= 0 || part.size.height <= 0 || bounds.size.width <= 0 || bounds.size.height <= 0) {
        continue;
      }
      command.quad = makeFrameQuad(region, part, bounds, color);
      renderer.drawQuad(command);
    }
  }
}

}  // namespace engine
