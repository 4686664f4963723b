#pragma once
// Killing a purchasing process at a chosen step: a listener that dies when it hears its
// event, leaving behind (for the first step) what the store stand-in keeps of an
// unconsumed purchase; and the next start's store, which hands that purchase back.

#include <string>

#include "engine/core/Ref.h"
#include "framework/core/cEventDispatcher.h"

class GameLogic;

namespace quellmoor::test {

// The steps of the purchase path a process dies at, in turn.
enum class KillPoint { AfterStoreAnswer, AfterFiling, AfterSending, AfterReply };

class PurchaseKiller : public engine::Ref, public cEventListener {
 public:
  explicit PurchaseKiller(std::string storeMemory) : _storeMemory(std::move(storeMemory)) {}
  void rememberAndDie(engine::Ref* sender);
  void die(engine::Ref* sender);

 private:
  std::string _storeMemory;
};

// Starts the purchase of `productId` on `buyer` with `killer` listening where `point`
// says (the sending step is the caller's, who knows when the backend has the request).
void buyWithKiller(GameLogic& buyer, PurchaseKiller& killer, KillPoint point, const std::string& productId);

// Queues the purchase the killed process left in `storeMemory` and lets the store hand it
// back; false when there is none.
bool requeueKeptPurchase(const std::string& storeMemory);

}  // namespace quellmoor::test
