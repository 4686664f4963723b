/*
 * Reuses nodes instead of making new ones: mAll holds a reference to each node made, while mFree
 * lists, without owning, those not in use.
 */
#include "battle_view/widgets/LargeCardPool.h"

#include <algorithm>

#include "engine/core/Log.h"

engine::Node* LargeCardPool::acquire() {
  if (!mFree.empty()) {
    engine::Node* node = mFree.back();
    mFree.pop_back();
    return node;
  }
  engine::Node* node = mMaker ? mMaker() : nullptr;
  if (!node) return nullptr;
  engine::log("[Scene][Memory] Large Card allocated.");
  mAll.emplace_back(node);
  return node;
}

void LargeCardPool::giveBack(engine::Node* node) {
  if (!node) return;
  const bool ours = std::any_of(mAll.begin(), mAll.end(), [node](const auto& held) { return held.get() == node; });
  // Foreign nodes and repeated returns are ignored; a duplicate in mFree would hand one node to
  // two displays.
  if (!ours || std::find(mFree.begin(), mFree.end(), node) != mFree.end()) return;
  node->stopAllActions();
  node->setVisible(false);
  mFree.push_back(node);
}

void LargeCardPool::clear() {
  mFree.clear();
  mAll.clear();
}
