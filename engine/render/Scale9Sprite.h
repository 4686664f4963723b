#pragma once
// A nine-patch sprite: the frame is cut by its cap insets into corners that keep their
// size, edges that stretch along one axis and a centre that stretches both ways, so
// panels and bubbles take any content size. Without cap insets the middle third of
// each axis stretches.

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Scale9Sprite : public Node {
 public:
  // An empty nine-patch (draws nothing; edit boxes use it as a blank background).
  static Scale9Sprite* create();
  // Null when the image or frame is missing.
  static Scale9Sprite* create(const std::string& file);
  static Scale9Sprite* create(const std::string& file, const Rect& capInsets);
  static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
  static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect::ZERO);
  // The sprite frame of that name when there is one, else the image file.
  static Scale9Sprite* createWithFrameNameOrFile(const std::string& name, const Rect& capInsets = Rect::ZERO);

  void setSpriteFrame(SpriteFrame* frame);
  SpriteFrame* getSpriteFrame() const { return _frame.get(); }
  // Insets in the frame's pixels: origin from the left/top edge, size of the stretched
  // middle. A zero rectangle stands for the middle third.
  void setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }
  const Rect& getCapInsets() const { return _capInsets; }
  // The frame's own size.
  Size getOriginalSize() const;
  void setPreferredSize(const Size& size) { setContentSize(size); }

  void draw(Renderer& renderer, const AffineTransform& transform) override;

 protected:
  Scale9Sprite() = default;

 private:
  Rect effectiveInsets() const;

  RefPtr<SpriteFrame> _frame;
  Rect _capInsets;
};

}  // namespace engine
