/*
 * Asks the player about a stamina refill and carries it out. Both refill questions go through ask,
 * whose yes runs purchase; that either offers the gem shop or has the game refill behind a busy
 * popup. Dialogs and refreshes go out through the host's callbacks. mBusy marks a refill under
 * way, and mAlive lets a late answer see that this object is gone.
 */
#include "screens/battle_entry/EntryStaminaRefill.h"

#include "engine/scene/Node.h"
#include "framework/dialogs/LeavableBusy.h"
#include "framework/dialogs/cDialogs.h"
#include "screens/battle_entry/EntryGame.h"
#include "screens/battle_entry/EntryWidgets.h"
#include "screens/menu/cMenuCurrency.h"

namespace battle_entry {

namespace {
constexpr int kBusyZ = 100;
}

// The host's own teardown takes the busy popup with it.
StaminaRefill::~StaminaRefill() = default;

void StaminaRefill::offer(EntryGame& game) {
  // With a maximum of 10, a stamina of 9 brings the question, while 10 or more brings the message.
  if (game.stamina() < game.maxStamina()) {
    ask("UI_BATTLE_PREPARE_REFILL_STAMINA", game);
    return;
  }
  cPopupOK* message = cPopupOK::create();
  message->setString(uiText("UI_BATTLE_PREPARE_STAMINA_FULL"));
  message->setOnOKCallBack([] {}, true);
  if (mHost.showDialog) mHost.showDialog(message);
}

void StaminaRefill::askOutOfStamina(EntryGame& game) { ask("UI_BATTLE_PREPARE_NOT_ENOUGH_STAMINA", game); }

void StaminaRefill::ask(const char* key, EntryGame& game) {
  cPopupYesNo* question = cPopupYesNo::create("Bree Serif");
  question->setString(uiText(key, {std::to_string(game.refillPrice())}));
  // The answer comes later and uses this object and the game by reference, so both must outlive
  // the question.
  question->setOnYesCallBack([this, &game] { purchase(game); });
  question->setOnNoCallBack([] {});
  if (mHost.showDialog) mHost.showDialog(question);
}

void StaminaRefill::purchase(EntryGame& game) {
  if (mBusy) return;  // one refill at a time
  if (game.gems() < game.refillPrice()) {
    cPopupYesNo* question = cPopupYesNo::create("Bree Serif");
    question->setString(uiText("UI_NOT_ENOUGH_GEM"));
    question->setOnYesCallBack([this] {
      if (cMenuCurrency* bar = mHost.currency ? mHost.currency() : nullptr) bar->onClickBtnBuyDiamond(nullptr);
    });
    question->setOnNoCallBack([] {});
    if (mHost.showDialog) mHost.showDialog(question);
    return;
  }
  std::weak_ptr<bool> alive = mAlive;
  // Left, the wait's answer only refreshes the labels (they show what the model holds).
  if (mHost.busyParent)
    mBusy = showLeavableBusy(mHost.busyParent, kBusyZ, uiText("UI_CONNECTING"), [this, alive] {
      if (!alive.expired()) mBusy = nullptr;
    });
  // A failure's popup (the screen base's) says why; the busy popup goes either way.
  game.refillStamina([this, alive](bool refilled) {
    // Must come before any member is touched: once the destructor has released mAlive, the members
    // are gone too.
    if (alive.expired()) return;
    // Runs before the result is tested, so a failed refill also clears mBusy and can be tried
    // again.
    closeBusy();
    if (!refilled) return;
    if (cMenuCurrency* bar = mHost.currency ? mHost.currency() : nullptr) bar->updateUI(false);
    if (mHost.refilled) mHost.refilled();
  });
}

void StaminaRefill::closeBusy() {
  if (mBusy && mBusy->getParent()) mBusy->close();
  mBusy = nullptr;
}

}  // namespace battle_entry
