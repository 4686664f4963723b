#pragma once
// One controller request the player waits for: a busy popup on the host while it runs,
// ended by the request's success event, by any of the failure events 1 to 5 (the screen
// base's popups say why; nothing may stay locked behind them), or at once when the
// controller sent nothing (tutorial or offline mode). Dropping the last reference ends
// the wait silently.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "framework/core/cEventDispatcher.h"

namespace engine {
class Node;
}
class cSpinningCardPopup;

class cRequestWait : public engine::Ref, public cEventListener {
 public:
  enum class Outcome { Succeeded, Failed, NotSent };
  using Done = std::function<void(Outcome)>;

  // `busyText` empty: no busy popup. `action` is the controller's running flag of the
  // request, read after `send` to tell a request on its way from a no-op.
  static engine::RefPtr<cRequestWait> start(engine::Node* host, int z, const std::string& busyText, int successEvent,
                                            std::string_view action, const std::function<void()>& send, Done done);
  ~cRequestWait() override;

  bool isWaiting() const { return mWaiting; }
  cSpinningCardPopup* getBusyPopup() const { return mBusy.get(); }
  // Ends the wait without calling its function.
  void cancel();

  void onSucceeded(engine::Ref* sender);
  void onFailed(engine::Ref* sender);

 private:
  cRequestWait() = default;
  void finish(Outcome outcome);
  void unregister();

  int mSuccessEvent = 0;
  bool mWaiting = false;
  engine::RefPtr<cSpinningCardPopup> mBusy;
  Done mDone;
};
