/*
 * Carries one request from sending to a single outcome. start listens for the success event and
 * the failure events, calls send, then asks the controller whether the action is running. The
 * handlers, cancel and start itself all end the wait through finish, where mWaiting lets only the
 * first one through.
 */
#include "screens/menu/cRequestWait.h"

#include "engine/scene/Director.h"
#include "framework/dialogs/cDialogs.h"
#include "game/GameLogic.h"
#include "game/GameLogicEvent.h"

namespace Event = GameLogicEvent;

engine::RefPtr<cRequestWait> cRequestWait::start(engine::Node* host, int z, const std::string& busyText,
                                                 int successEvent, std::string_view action,
                                                 const std::function<void()>& send, Done done) {
  auto wait = engine::RefPtr<cRequestWait>::adopt(new cRequestWait());
  wait->mSuccessEvent = successEvent;
  wait->mDone = std::move(done);
  wait->mWaiting = true;
  if (host && !busyText.empty()) {
    wait->mBusy = cSpinningCardPopup::create();
    wait->mBusy->setString(busyText);
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    wait->mBusy->setPosition(host->convertToNodeSpace(engine::Vec2(win.width / 2, win.height / 2)));
    host->addChild(wait->mBusy.get(), z);
  }
  GameLogic* logic = GameLogic::Singleton();
  // Listening starts before send, so an event raised inside send still ends this wait. The done
  // function has then already run when start returns, before the caller holds the reference.
  logic->addEvent(successEvent, wait.get(), event_handler(cRequestWait::onSucceeded), true, true);
  for (int failure = Event::ConnectingError; failure <= Event::ActionFail; ++failure)
    logic->addEvent(failure, wait.get(), event_handler(cRequestWait::onFailed), true, true);
  send();
  // An answer that came during send has cleared mWaiting, so it is not reported a second time as
  // NotSent.
  if (wait->mWaiting && !logic->isActionInProgress(action)) wait->finish(Outcome::NotSent);
  return wait;
}

cRequestWait::~cRequestWait() {
  // A host torn down takes its busy popup with it; one still on show goes.
  if (mBusy && mBusy->isRunning()) mBusy->close();
}

void cRequestWait::cancel() {
  // Cleared first, so finish has no function left to call.
  mDone = nullptr;
  if (mWaiting) finish(Outcome::Failed);
}

void cRequestWait::onSucceeded(engine::Ref*) { finish(Outcome::Succeeded); }

void cRequestWait::onFailed(engine::Ref*) { finish(Outcome::Failed); }

void cRequestWait::unregister() {
  GameLogic* logic = GameLogic::Singleton();
  logic->removeEvent(mSuccessEvent, this, event_handler(cRequestWait::onSucceeded));
  for (int failure = Event::ConnectingError; failure <= Event::ActionFail; ++failure)
    logic->removeEvent(failure, this, event_handler(cRequestWait::onFailed));
}

void cRequestWait::finish(Outcome outcome) {
  if (!mWaiting) return;
  mWaiting = false;
  engine::RefPtr<cRequestWait> self(this);  // the function may drop the owner's reference
  unregister();
  if (mBusy) mBusy->close();
  mBusy = nullptr;
  // The member is emptied before the call, so the function runs once and after the listeners and
  // the busy popup are gone.
  Done done = std::move(mDone);
  mDone = nullptr;
  if (done) done(outcome);
}
