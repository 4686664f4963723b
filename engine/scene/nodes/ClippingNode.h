#pragma once
// Shows its children only where its stencil node draws (or only where it does not,
// when inverted). With an image stencil, pixels whose alpha is at or below the alpha
// threshold do not count (1, the default, counts every pixel the stencil draws). The
// stencil is not shown; it is visited with the clipping node's transform, like a child.
//
// ClippingRectangleNode clips its children to a rectangle of its own space instead.

#include "engine/scene/Node.h"

namespace engine {

class ClippingNode : public Node {
 public:
  static ClippingNode* create();
  static ClippingNode* create(Node* stencil);

  // Retained; the stencil enters and exits with the clipping node.
  void setStencil(Node* stencil);
  Node* getStencil() const { return _stencil; }
  void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
  float getAlphaThreshold() const { return _alphaThreshold; }
  void setInverted(bool inverted) { _inverted = inverted; }
  bool isInverted() const { return _inverted; }

  void onEnter() override;
  void onEnterTransitionDidFinish() override;
  void onExitTransitionDidStart() override;
  void onExit() override;
  void cleanup() override;
  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

 protected:
  ClippingNode() = default;
  ~ClippingNode() override;

 private:
  Node* _stencil = nullptr;
  float _alphaThreshold = 1.0f;
  bool _inverted = false;
};

class ClippingRectangleNode : public Node {
 public:
  static ClippingRectangleNode* create();
  static ClippingRectangleNode* create(const Rect& region);

  void setClippingRegion(const Rect& region) { _region = region; }
  const Rect& getClippingRegion() const { return _region; }
  void setClippingEnabled(bool enabled) { _enabled = enabled; }
  bool isClippingEnabled() const { return _enabled; }

  void visit(Renderer& renderer, const AffineTransform& parentTransform) override;

 protected:
  ClippingRectangleNode() = default;

 private:
  Rect _region;
  bool _enabled = true;
};

}  // namespace engine
