/*
 * Makes autoreleased scenes that take the director's window size once, in init, so the director
 * needs its size set first.
 */
#include "engine/scene/nodes/Scene.h"

#include "engine/core/Autorelease.h"
#include "engine/scene/Director.h"

namespace engine {

Scene* Scene::create() {
  auto* scene = new Scene();
  scene->init();
  return autoreleased(scene);
}

bool Scene::init() {
  ignoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2::ANCHOR_MIDDLE);
  setContentSize(Director::getInstance()->getWinSize());
  return true;
}

}  // namespace engine
