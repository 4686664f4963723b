/*
 * Draws a node's content through a mask, either the shape of a stencil node or a rectangle. The
 * stencil is held apart from the content, so ClippingNode retains it and passes on the enter, exit
 * and cleanup calls itself. Both visit methods combine the parent transform with the node's own
 * and bracket the content between renderer calls that have to stay paired.
 */
#include "engine/scene/nodes/ClippingNode.h"

#include "engine/core/Autorelease.h"
#include "engine/scene/Renderer.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* node = new ClippingNode();
  node->init();
  node->setStencil(stencil);
  return autoreleased(node);
}

ClippingNode::~ClippingNode() {
  if (_stencil) {
    if (_stencil->isRunning()) _stencil->onExit();
    _stencil->release();
  }
}

// Setting the current stencil again returns early, which also keeps it from being released before
// it is retained. Null removes the stencil.
void ClippingNode::setStencil(Node* stencil) {
  if (stencil == _stencil) return;
  if (_stencil) {
    if (_stencil->isRunning()) {
      _stencil->onExitTransitionDidStart();
      _stencil->onExit();
    }
    _stencil->release();
  }
  _stencil = stencil;
  if (_stencil) {
    _stencil->retain();
    // A stencil set on a running node has missed the enter calls, so it gets them here.
    if (isRunning()) {
      _stencil->onEnter();
      _stencil->onEnterTransitionDidFinish();
    }
  }
}

void ClippingNode::onEnter() {
  Node::onEnter();
  if (_stencil) _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish() {
  Node::onEnterTransitionDidFinish();
  if (_stencil) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
  // On the way out the stencil goes before the node, the reverse of the enter order.
  if (_stencil) _stencil->onExitTransitionDidStart();
  Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
  if (_stencil) _stencil->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  Node::cleanup();
  if (_stencil) _stencil->cleanup();
}

void ClippingNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!isVisible()) return;
  AffineTransform transform = parentTransform * getNodeToParentTransform();
  if (!_stencil || !_stencil->isVisible()) {
    // Nothing masks: an inverted clip shows everything, a plain one nothing.
    if (_inverted) visitContent(renderer, transform);
    return;
  }
  renderer.beginStencil({this, _alphaThreshold, _inverted});
  // Drawn with this node's transform, so the stencil's position is relative to the node and moves
  // with it. What is drawn up to beginClippedContent forms the mask, and what follows is cut by
  // it.
  _stencil->visit(renderer, transform);
  renderer.beginClippedContent();
  visitContent(renderer, transform);
  renderer.endStencilClip();
}

ClippingRectangleNode* ClippingRectangleNode::create() { return create(Rect::ZERO); }

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& region) {
  auto* node = new ClippingRectangleNode();
  node->init();
  node->setClippingRegion(region);
  return autoreleased(node);
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentTransform) {
  if (!isVisible()) return;
  AffineTransform transform = parentTransform * getNodeToParentTransform();
  if (!_enabled) {
    visitContent(renderer, transform);
    return;
  }
  // The region is in the node's own space. Under a plain shift by (50, 20), a 100 by 40 region at
  // (0, 0) becomes a scissor of the same size at (50, 20).
  renderer.pushScissor(transform.apply(_region));
  visitContent(renderer, transform);
  renderer.popScissor();
}

}  // namespace engine
