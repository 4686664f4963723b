#pragma once
// The root of a node tree that the director runs. It fills the window: its content
// size is the director's window size, and its position places its bottom-left corner.

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
 public:
  static Scene* create();
  bool init() override;

 protected:
  Scene() = default;
};

}  // namespace engine
