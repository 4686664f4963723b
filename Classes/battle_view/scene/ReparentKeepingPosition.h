#pragma once
// Moves a node under another parent without moving it on screen: the draw flights and the hand
// rows hand cards between layers mid-animation.

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

inline void reparentKeepingPosition(engine::Node* node, engine::Node* parent) {
  if (!parent || node->getParent() == parent) return;
  const engine::Vec2 world =
      node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
  engine::RefPtr<engine::Node> keep(node);
  node->removeFromParent();
  parent->addChild(node);
  node->setPosition(parent->convertToNodeSpace(world));
}
