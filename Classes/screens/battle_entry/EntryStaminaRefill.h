#pragma once
// The stamina refill of battle-prepare and the campaign popup: the plus button's question
// (or the full-stamina message), the out-of-stamina question of a battle start, and the
// purchase itself: a busy popup while the backend refills, or the offer to buy gems.

#include <functional>
#include <memory>

#include "engine/core/RefPtr.h"
#include "framework/dialogs/cDialogs.h"

namespace engine {
class Node;
}
class cMenuCurrency;

namespace battle_entry {

class EntryGame;

class StaminaRefill {
 public:
  struct Host {
    std::function<void(cPopupView*)> showDialog;  // a question or message at z-order 99
    engine::Node* busyParent = nullptr;           // the busy popup's parent (z-order 100)
    std::function<cMenuCurrency*()> currency;     // the gem shop's way in, refreshed after
    std::function<void()> refilled;               // the host's own labels after the refill
  };
  explicit StaminaRefill(Host host) : mHost(std::move(host)) {}
  ~StaminaRefill();
  StaminaRefill(const StaminaRefill&) = delete;
  StaminaRefill& operator=(const StaminaRefill&) = delete;

  // The plus button: below the maximum the refill question, else the stamina is full.
  void offer(EntryGame& game);
  // A battle start without the stamina it costs.
  void askOutOfStamina(EntryGame& game);
  // Yes to either question: the refill when the gems are there, else the gem shop's offer.
  void purchase(EntryGame& game);
  cSpinningCardPopup* getBusyPopup() const { return mBusy.get(); }

 private:
  void ask(const char* key, EntryGame& game);
  void closeBusy();
  Host mHost;
  engine::RefPtr<cSpinningCardPopup> mBusy;
  // The controller's answer may come after the host is gone.
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace battle_entry
