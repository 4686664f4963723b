#pragma once
// Plays a tutorial battle frame by frame until the tutorial opens its first dialog that
// darkens the field, and returns that veil (null when none comes within a minute of play).

#include <functional>

#include "battle_view/tutorial/BattleTutorialDirector.h"
#include "engine/scene/Director.h"
#include "engine/scene/nodes/Scene.h"

namespace testsupport {

template <class Frames>
engine::Node* firstDarkeningDialog(BattleTutorialDirector& tutorial, Frames&& frames) {
  engine::Node* darken = nullptr;
  for (int frame = 0; frame < 60 * 60 && !darken; ++frame) {
    frames(1);
    if (!tutorial.isDialogOpen()) continue;
    std::function<void(engine::Node*)> look = [&](engine::Node* node) {
      if (node->getName() == "darken" && node->isVisible() && node->getParent()->isVisible()) darken = node;
      for (engine::Node* child : node->getChildren()) look(child);
    };
    look(static_cast<engine::Node*>(engine::Director::getInstance()->getRunningScene()));
  }
  return darken;
}

}  // namespace testsupport
