#pragma once
// The large cards that the draw displays show beside the small ones: nodes made on demand
// (one more whenever none is free), handed back after each display and kept until the
// screen that owns the pool goes.

#include <functional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

class LargeCardPool {
 public:
  using Maker = std::function<engine::Node*()>;
  explicit LargeCardPool(Maker maker) : mMaker(std::move(maker)) {}

  // A free node, or a new one from the maker (null when it cannot make one).
  engine::Node* acquire();
  // The node is free again; it stays where it is, hidden.
  void giveBack(engine::Node* node);
  std::size_t size() const { return mAll.size(); }
  std::size_t freeCount() const { return mFree.size(); }
  // Forgets every node (the screen is released).
  void clear();

 private:
  Maker mMaker;
  std::vector<engine::RefPtr<engine::Node>> mAll;
  std::vector<engine::Node*> mFree;
};
