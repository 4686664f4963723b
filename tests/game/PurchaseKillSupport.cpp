/*
 * Ends the running process with SIGKILL at a chosen point of a purchase and, for the earliest
 * point, hands the purchase to the next process through a text file of three lines per receipt.
 * One listener is attached per purchase, and its handler does not return.
 */
#include "PurchaseKillSupport.h"

#include <signal.h>

#include <fstream>

#include "framework/app/cApplication.h"
#include "framework/services/cIAPItem.h"
#include "game/GameLogic.h"
#include "platform/desktop/cDesktopApplication.h"

namespace quellmoor::test {

void PurchaseKiller::rememberAndDie(engine::Ref*) {
  std::ofstream out(_storeMemory);
  for (const auto& value : *cApplication::sharedApplication()->getNewIAPItemPaymentReceipts())
    if (auto* receipt = dynamic_cast<cIAPItemPaymentReceipt*>(value.get()))
      out << receipt->productId << '\n' << receipt->receipt << '\n' << receipt->signature << '\n';
  // Closing writes the buffer out; after SIGKILL no destructor would do it and the file could stay
  // empty.
  out.close();
  raise(SIGKILL);
}

void PurchaseKiller::die(engine::Ref*) { raise(SIGKILL); }

void buyWithKiller(GameLogic& buyer, PurchaseKiller& killer, KillPoint point, const std::string& productId) {
  cApplication* app = cApplication::sharedApplication();
  // Heard before the controller files the receipt, or after it has filed and sent it.
  if (point == KillPoint::AfterStoreAnswer)
    app->addEvent(kAppEventReceiptAdded, &killer, event_handler(PurchaseKiller::rememberAndDie), true);
  // Both receipt points listen to the same event, so being attached before or after this call is
  // what tells them apart.
  buyer.buyIAP(productId);
  if (point == KillPoint::AfterFiling)
    app->addEvent(kAppEventReceiptAdded, &killer, event_handler(PurchaseKiller::die), true);
  if (point == KillPoint::AfterReply)
    buyer.addEvent(GameLogicEvent::BuyIAPSuccess, &killer, event_handler(PurchaseKiller::die), true);
}

bool requeueKeptPurchase(const std::string& storeMemory) {
  std::ifstream in(storeMemory);
  platform::desktop::StorePurchase kept;
  // A missing file or fewer than three lines returns false before the store is touched.
  if (!(std::getline(in, kept.productId) && std::getline(in, kept.receipt) && std::getline(in, kept.signature)))
    return false;
  platform::desktop::cDesktopApplication::shared()->services().store.queuedPurchases = {kept};
  cApplication::sharedApplication()->retrieveQueuedIAPItemPaymentReceipt();
  return true;
}

}  // namespace quellmoor::test
