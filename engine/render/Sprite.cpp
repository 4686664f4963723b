/*
 * Shows a rectangle of a texture as one quad, with support for trimmed, rotated and flipped
 * pictures. Whether the picture comes from a file, a texture or a sprite frame, it ends in the
 * three-argument setTextureRect, which stores the rectangle and derives the content size and the
 * quad's offset from it. That method reads the stored trim offset and flip flags, so they must be
 * set before it runs. Blending is settled separately when the texture changes, and draw only reads
 * the results.
 */
#include "engine/render/Sprite.h"

#include "engine/core/Autorelease.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteBatchNode.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/SpriteQuad.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
constexpr const char* kTag = "sprite";

// Takes a newly made sprite and runs its init step on it. On failure the creator's reference is
// dropped and the caller gets null; on success the sprite is returned autoreleased, so a caller
// who wants to keep it must retain it or add it to a parent.
template <class Init>
Sprite* makeSprite(Sprite* sprite, Init init) {
  if (!init(sprite)) {
    sprite->release();  // never handed out
    return nullptr;
  }
  return autoreleased(sprite);
}
}  // namespace

Sprite* Sprite::create() {
  return makeSprite(new Sprite(), [](Sprite* s) { return s->initEmpty(); });
}

Sprite* Sprite::create(const std::string& filename) {
  Texture2D* texture = TextureCache::getInstance()->addImage(filename);
  return texture ? createWithTexture(texture) : nullptr;
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
  Texture2D* texture = TextureCache::getInstance()->addImage(filename);
  return texture ? createWithTexture(texture, rect) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
  if (!texture) return nullptr;
  return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!texture) return nullptr;
  return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
  if (!frame) return nullptr;
  return makeSprite(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) {
    ENGINE_LOGW(kTag, "no sprite frame named '%s'", name.c_str());
    return nullptr;
  }
  return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithFrameNameOrFile(const std::string& name) {
  if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
    return createWithSpriteFrame(frame);
  }
  return create(name);
}

bool Sprite::initEmpty() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
  if (!initEmpty()) return false;
  _texture = texture;
  adoptTextureBlending();
  setTextureRect(rect, rotated, rect.size);
  return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
  if (!frame || !initEmpty()) return false;
  setSpriteFrame(frame);
  return true;
}

void Sprite::adoptTextureBlending() {
  // A sprite without a texture counts as premultiplied.
  bool premultiplied = !_texture || _texture->hasPremultipliedAlpha();
  setOpacityModifyRGB(premultiplied);
  // Normal blending follows the texture's kind; a blend chosen for the sprite (additive,
  // multiply) stays when its picture changes.
  const BlendFunc& blend = getBlendFunc();
  if (blend == BlendFunc::ALPHA_PREMULTIPLIED || blend == BlendFunc::ALPHA_NON_PREMULTIPLIED) {
    setBlendFunc(premultiplied ? BlendFunc::ALPHA_PREMULTIPLIED : BlendFunc::ALPHA_NON_PREMULTIPLIED);
  }
}

void Sprite::setTexture(Texture2D* texture) {
  // Setting the same texture again changes nothing, so a rectangle or frame chosen earlier stays.
  // A null texture empties the rectangle and the content size, and draw then skips the sprite.
  if (texture == _texture.get()) return;
  _texture = texture;
  _frame = nullptr;  // it would keep the old texture
  adoptTextureBlending();
  setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO);
}

void Sprite::setTexture(const std::string& filename) {
  // When the image cannot be loaded, the present picture stays.
  if (Texture2D* texture = TextureCache::getInstance()->addImage(filename)) setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) { setTextureRect(rect, false, rect.size); }

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
  _rect = rect;
  _rectRotated = rotated;
  setContentSize(untrimmedSize);
  // The frame's offset is measured between centres, while the quad needs its lower left corner.
  // For a 40 by 60 rectangle in a 100 by 100 picture with offset (10, -5), the gap is (30, 20) and
  // the corner (40, 15).
  Vec2 centreGap((untrimmedSize.width - rect.size.width) / 2, (untrimmedSize.height - rect.size.height) / 2);
  _offsetPosition = centreGap + _unflippedOffset;
  // Flipping mirrors the margins as well as the pixels: in that example x becomes 100 - 40 - 40 =
  // 20, and y becomes 100 - 15 - 60 = 25.
  if (_flippedX) _offsetPosition.x = untrimmedSize.width - _offsetPosition.x - rect.size.width;
  if (_flippedY) _offsetPosition.y = untrimmedSize.height - _offsetPosition.y - rect.size.height;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
  if (!frame) return;
  // Stored before setTextureRect runs, because the quad's position is computed from it.
  _unflippedOffset = frame->getOffset();
  if (frame->getTexture() != _texture.get()) {
    _texture = frame->getTexture();
    adoptTextureBlending();
  }
  setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
  _frame = frame;
}

void Sprite::setSpriteFrame(const std::string& name) {
  SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
  if (!frame) {
    ENGINE_LOGW(kTag, "no sprite frame named '%s'", name.c_str());
    return;
  }
  setSpriteFrame(frame);
}

// The stored frame is returned while it still matches what is shown. After a change of rectangle,
// texture or content size, a new frame is built from the current state and kept, so repeated calls
// return the same object.
SpriteFrame* Sprite::getSpriteFrame() const {
  if (!_frame || !isFrameDisplayed(_frame.get()) || _frame->getOriginalSize() != getContentSize())
    _frame = SpriteFrame::createWithTexture(_texture.get(), _rect, _rectRotated, _unflippedOffset, getContentSize());
  return _frame.get();
}

// Compares the cut itself rather than the pointer, so a different frame object with the same
// texture, rectangle, rotation and offset also counts as displayed. The untrimmed size is not
// compared here; getSpriteFrame checks that itself.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
  return frame && frame->getTexture() == _texture.get() && frame->getRect() == _rect &&
         frame->isRotated() == _rectRotated && frame->getOffset() == _unflippedOffset;
}

void Sprite::setFlippedX(bool flipped) {
  if (flipped == _flippedX) return;
  _flippedX = flipped;
  // Runs the layout again with unchanged values to recompute the offset. It starts from the
  // unflipped offset each time, so flipping twice restores the first position.
  setTextureRect(_rect, _rectRotated, getContentSize());
}

void Sprite::setFlippedY(bool flipped) {
  if (flipped == _flippedY) return;
  _flippedY = flipped;
  setTextureRect(_rect, _rectRotated, getContentSize());
}

// Looks at the direct parent only; a sprite nested under another sprite in a batch gets null and
// draws with its own blend and program.
const SpriteBatchNode* Sprite::getBatchNode() const { return dynamic_cast<const SpriteBatchNode*>(getParent()); }

void Sprite::draw(Renderer& renderer, const AffineTransform& transform) {
  if (!_texture || _rect.size.width <= 0 || _rect.size.height <= 0) return;
  QuadCommand command;
  command.node = this;
  command.texture = _texture.get();
  // Inside a batch the batch's blend and program (when it has one) apply.
  const SpriteBatchNode* batch = getBatchNode();
  command.program = batch && batch->getGLProgram() ? batch->getGLProgram() : getGLProgram();
  command.blend = batch ? batch->getBlendFunc() : getBlendFunc();
  command.transform = transform;
  FrameRegion region{_texture.get(), _rect, _rectRotated};
  // The quad covers just the trimmed rectangle, placed inside the content at the computed offset,
  // so transparent margins cut away by the sheet still count for layout but are not drawn.
  Rect bounds(_offsetPosition, _rect.size);
  command.quad = makeFrameQuad(region, Rect(Vec2::ZERO, _rect.size), bounds, getDrawColor(), _flippedX, _flippedY);
  renderer.drawQuad(command);
}

}  // namespace engine
