#pragma once
// A node showing a texture rectangle or a sprite frame. Its content size is the frame's
// untrimmed size; a trimmed frame is drawn at its offset inside it. Sprites of a
// premultiplied texture fold opacity into their colour and blend premultiplied.
// Inside a SpriteBatchNode a sprite draws with the batch's blend function and program.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode;

class Sprite : public Node {
 public:
  // An empty sprite (no texture, draws nothing until given one).
  static Sprite* create();
  // From an image file (through the texture cache); null when the image is missing.
  static Sprite* create(const std::string& filename);
  static Sprite* create(const std::string& filename, const Rect& rect);
  static Sprite* createWithTexture(Texture2D* texture);
  static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
  static Sprite* createWithSpriteFrame(SpriteFrame* frame);
  // From the sprite-frame cache; null when no frame has that name.
  static Sprite* createWithSpriteFrameName(const std::string& name);
  // The sprite frame of that name when there is one, else the image file of that name.
  static Sprite* createWithFrameNameOrFile(const std::string& name);

  bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
  bool initWithSpriteFrame(SpriteFrame* frame);

  // A new texture shows whole (its full rectangle).
  virtual void setTexture(Texture2D* texture);
  // Loads the image through the texture cache; a missing image leaves the sprite as it is.
  void setTexture(const std::string& filename);
  Texture2D* getTexture() const { return _texture.get(); }

  void setTextureRect(const Rect& rect);
  void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
  const Rect& getTextureRect() const { return _rect; }
  bool isTextureRectRotated() const { return _rectRotated; }

  virtual void setSpriteFrame(SpriteFrame* frame);
  // A frame of the cache by name; an unknown name leaves the sprite as it is (one log line).
  void setSpriteFrame(const std::string& name);
  // The frame the sprite shows: the one it was given while it still shows that one, else
  // one made of what it shows now and kept, so that asking again gives the same frame.
  SpriteFrame* getSpriteFrame() const;
  bool isFrameDisplayed(const SpriteFrame* frame) const;

  void setFlippedX(bool flipped);
  void setFlippedY(bool flipped);
  bool isFlippedX() const { return _flippedX; }
  bool isFlippedY() const { return _flippedY; }

  // The offset of the shown rectangle inside the content (trimmed frames).
  const Vec2& getOffsetPosition() const { return _offsetPosition; }

  void draw(Renderer& renderer, const AffineTransform& transform) override;

 protected:
  Sprite() = default;
  bool initEmpty();
  // The batch node the sprite is in, or null.
  const SpriteBatchNode* getBatchNode() const;

 private:
  void adoptTextureBlending();

  RefPtr<Texture2D> _texture;
  Rect _rect;
  bool _rectRotated = false;
  Vec2 _unflippedOffset;  // frame offset from the centre, y up
  Vec2 _offsetPosition;   // bottom-left of the shown rectangle in the content
  bool _flippedX = false;
  bool _flippedY = false;
  mutable RefPtr<SpriteFrame> _frame;  // see getSpriteFrame()
};

}  // namespace engine
