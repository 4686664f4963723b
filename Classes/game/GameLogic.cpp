/*
 * Runs named online actions so that each named one has at most one request going at a time, and
 * drives the per-frame work. A caller passes an operation to startAction, and only on true calls
 * the send operation that fits; the attempt limit and pause come from the action table. The reply
 * first clears the running flag, then a cloud function's reply also passes the status check, which
 * may raise a failure event or set the game clock, before the caller's handler applies it.
 * Separately, the frame event calls update, which runs deferred calls that have come due and then
 * the installed steps.
 */
#include "game/GameLogic.h"

#include "engine/core/Autorelease.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "engine/core/Value.h"
#include "framework/app/cApplication.h"
#include "game/db/DBValues.h"
#include "game/db/PlayerIAPItemPaymentReceipt.h"
#include "game/packages/cResourcePackageDownloader.h"
#include "model/cGamePlayer.h"

using engine::Dictionary;
using engine::Ref;

namespace {

// The reply statuses that stop a reply, with the event each raises; first match wins.
struct FailureStatus {
  const char* replyStr;
  GameLogicEvent::Type event;
};
// Two statuses may share an event: "authenticationFail" raises Maintenance just as "maintenance"
// does. The event's number is also what handleCloudCodeHeader returns, so it must not be 0, which
// means the reply may be applied.
constexpr FailureStatus kFailureStatuses[] = {
    {"connectingError", GameLogicEvent::ConnectingError},
    {"forceUpdate", GameLogicEvent::ForceUpdate},
    {"maintenance", GameLogicEvent::Maintenance},
    {"authenticationFail", GameLogicEvent::Maintenance},
    {"simultaneouslyLogin", GameLogicEvent::SimultaneouslyLogin},
    {"actionFail", GameLogicEvent::ActionFail},
};

}  // namespace

GameLogic* GameLogic::Singleton() {
  static engine::RefPtr<GameLogic> shared = engine::RefPtr<GameLogic>::adopt(new GameLogic(cBackend::sharedBackend()));
  return shared.get();
}

GameLogic* GameLogic::create(cBackend* backend) { return engine::autoreleased(new GameLogic(backend)); }

GameLogic::GameLogic(cBackend* backend) : _backend(backend), _dirtyMarks(engine::makeRef<Dictionary>()) {
  // This registration is what makes update run; without it neither deferred calls nor frame steps
  // would happen.
  cApplication::sharedApplication()->addEvent(kAppEventFrame, this, event_handler(GameLogic::update), true);
  cDBTablePlayerIAPItemPaymentReceipt::sharedDBTablePlayerIAPItemPaymentReceipt()->createTable();
  _realtime = std::make_shared<cRealtimeAccess>();
  _lastFriendStatusReply = engine::wallClock().now();
  // The steps capture a plain this, which is enough because they are stored in this object's own
  // array.
  setFrameStep(FrameStep::ResourcePackageDownload, [this] { stepResourcePackage(); });
  setFrameStep(FrameStep::FriendStatusQuery, [this] { stepFriendStatus(); });
  setFrameStep(FrameStep::OpponentConfirmation, [this] { stepOpponentConfirmation(); });
  setFrameStep(FrameStep::ComputerReplacement, [this] { stepComputerReplacement(); });
}

GameLogic::~GameLogic() = default;

bool GameLogic::needSignUp() const {
  return engine::UserDefault::getInstance()->getStringForKey(kUsernameSetting).empty();
}

// ---- the action mechanism ----

const GameLogicAction& GameLogic::actionOf(std::string_view operation) const {
  const GameLogicAction* action = game_logic_actions::findByOperation(operation);
  if (!action) {
    // Operations are ours; a missing row is a programming error caught by the tests.
    engine::log("[GameLogic]: No action for operation %.*s.", static_cast<int>(operation.size()), operation.data());
    // Static, because the function returns a reference that must stay valid after it returns.
    static constexpr GameLogicAction kNone{"", "", GameLogicRequestKind::None, "", 0, 0, GameLogicModeRule::Runs};
    return kNone;
  }
  return *action;
}

bool GameLogic::startAction(std::string_view operation) {
  const GameLogicAction& action = actionOf(operation);
  // Tested before the flag is set, so a call refused by the mode leaves nothing to be ended later.
  if (action.modes != GameLogicModeRule::Runs && isInControllerMode()) return false;
  // An operation without an action name is not tracked: it starts every time, and several may
  // overlap.
  if (action.name.empty()) return true;
  if (isActionInProgress(action.name)) return false;
  _actionInProgress[std::string(action.name)] = true;
  engine::log("[GameLogic]: Start Action(%.*s).", static_cast<int>(action.name.size()), action.name.data());
  return true;
}

// Unlike startAction, this takes the action's name rather than an operation, and checks neither
// the table nor the controller mode.
void GameLogic::beginAction(std::string_view name) {
  if (isActionInProgress(name)) return;
  _actionInProgress[std::string(name)] = true;
  engine::log("[GameLogic]: Start Action(%.*s).", static_cast<int>(name.size()), name.data());
}

void GameLogic::endAction(std::string_view name) {
  // The entry stays in the map with the value false, so a name that was never started and one that
  // has ended both count as not running.
  auto found = _actionInProgress.find(name);
  if (found == _actionInProgress.end() || !found->second) return;
  found->second = false;
  engine::log("[GameLogic]: End Action(%.*s).", static_cast<int>(name.size()), name.data());
}

bool GameLogic::isActionInProgress(std::string_view name) const {
  auto found = _actionInProgress.find(name);
  return found != _actionInProgress.end() && found->second;
}

bool GameLogic::isDirty(const std::string& key) const { return _dirtyMarks->getBool(key, true); }

// The reply handler's first step, before anything else, so a failed reply also ends it.
template <class Reply>
auto GameLogic::endingThen(const GameLogicAction& action, Reply reply) {
  // The handler holds a reference, so the controller stays alive until the backend lets go of the
  // handler, even if everyone else has released it.
  engine::RefPtr<GameLogic> self(this);
  return [self, name = std::string(action.name), reply](auto... values) {
    // Cleared before the reply is applied, so the handler can start the same action again; a
    // handler whose action goes on must set the flag anew with resumeAction.
    self->endAction(name);
    if (reply) reply(values...);
  };
}

void GameLogic::sendCloudFunction(std::string_view operation, Dictionary* params, CloudFunctionReply apply) {
  const GameLogicAction& action = actionOf(operation);
  // The operation's own keys win over the header's (login and sign-up send their own
  // user name and session).
  engine::RefPtr<Dictionary> sent(mergeCloudCodeHeader(Dictionary::create()));
  // The entries are copied into a new dictionary, so the caller's own is not changed; null params
  // send the header alone.
  if (params)
    for (const auto& entry : *params) sent->setObject(entry.value.get(), entry.key);
  // A plain pointer is enough here, since the wrapper made by endingThen holds the reference while
  // this runs.
  GameLogic* self = this;
  std::function<void(Dictionary*, Ref*)> checked = [self, apply](Dictionary* params, Ref* result) {
    if (self->handleCloudCodeHeader(result) != 0) return;
    // A reply that is not a dictionary has no failing status and passes the check, so apply must
    // be ready for a null result.
    if (apply) apply(params, dynamic_cast<Dictionary*>(result));
  };
  _backend->parseCloudFunction(std::string(action.request), sent.get(), endingThen(action, std::move(checked)),
                               action.attempts, action.pause);
}

// The results go straight to apply without handleCloudCodeHeader, so a query neither raises a
// status event here nor moves the game clock.
void GameLogic::sendClassQuery(std::string_view operation, Dictionary* query, QueryReply apply) {
  const GameLogicAction& action = actionOf(operation);
  _backend->parseQuery(std::string(action.request), query, endingThen(action, std::move(apply)), action.attempts,
                       action.pause);
}

void GameLogic::sendUserQuery(std::string_view operation, Dictionary* query, QueryReply apply) {
  const GameLogicAction& action = actionOf(operation);
  // The request name in the table is not used for this kind; only the attempt limit and pause are.
  _backend->parseQueryUser(query, endingThen(action, std::move(apply)), action.attempts, action.pause);
}

void GameLogic::sendConfigRequest(std::string_view operation, ConfigReply apply) {
  const GameLogicAction& action = actionOf(operation);
  _backend->parseRequestConfig(endingThen(action, std::move(apply)), action.attempts, action.pause);
}

// ---- reply check and game clock ----

Dictionary* GameLogic::mergeCloudCodeHeader(Dictionary* params, bool) {
  if (!params) return params;
  const cGamePlayer* player = cGamePlayer::singleton();
  params->setString("version", cApplication::sharedApplication()->getProjectVersion());
  params->setString("platform", "Android");
  params->setString("username", player->getUsername());
  params->setString("loginSession", player->getLoginSession());
  return params;
}

int GameLogic::handleCloudCodeHeader(Ref* reply) {
  const auto* result = dynamic_cast<Dictionary*>(reply);
  const std::string status = result ? result->getString("replyStr") : std::string();
  // For example, a reply with replyStr "forceUpdate" raises ForceUpdate, returns that event's
  // number and never reaches the clock below. An empty or unlisted status falls through the loop
  // as success.
  for (const FailureStatus& failure : kFailureStatuses) {
    if (status == failure.replyStr) {
      engine::log("[GameLogic]: Reply status %s.", failure.replyStr);
      dispatchEvent(failure.event);
      return failure.event;
    }
  }
  // Only a reply that names the server's time moves the clock: a missing one would
  // read as the year 0.
  const std::string serverTime = result ? result->getString("serverTime") : std::string();
  if (serverTime.empty()) {
    engine::log("[GameLogic]: Reply without serverTime; the game clock stays as it is.");
  } else {
    syncDate(convertParseStrToDateTime(serverTime));
  }
  return 0;
}

cDateTime GameLogic::convertParseStrToDateTime(std::string_view text) { return parseBackendDate(text); }

cDateTime GameLogic::convertParseObjToDateTime(const Ref* dateObject) {
  const auto* object = dynamic_cast<const Dictionary*>(dateObject);
  if (!object || !object->containsKey("iso")) return cDateTime();
  return parseBackendDate(object->getString("iso"));
}

// ---- the frame step ----

void GameLogic::setFrameStep(FrameStep step, std::function<void()> function) {
  // The enumerator is the array index and so also the running order; a new FrameStep needs the
  // array in the header to grow with it.
  _frameSteps[static_cast<std::size_t>(step)] = std::move(function);
}

void GameLogic::runLater(double delay, std::function<void()> call) {
  // Stored as an absolute time: a call queued at 100.0 with delay 1.0 stays queued at 100.9 and
  // runs in the first update at or after 101.0.
  _deferred.emplace_back(engine::wallClock().now() + delay, std::move(call));
}

void GameLogic::update(Ref*) {
  if (!_deferred.empty()) {
    const double now = engine::wallClock().now();
    // Due calls are moved out before any of them runs, because a call may use runLater, and
    // growing the list during the loop would invalidate the iterator. Such a new entry waits for a
    // later update, even with delay 0.
    std::vector<std::function<void()>> due;
    for (auto it = _deferred.begin(); it != _deferred.end();) {
      if (it->first <= now) {
        due.push_back(std::move(it->second));
        it = _deferred.erase(it);
      } else {
        ++it;
      }
    }
    // Calls due in the same frame run in the order they were queued, not by their due times.
    for (auto& call : due) call();
  }
  for (std::size_t index = 0; index < _frameSteps.size(); ++index) {
    // The friend-status query is online bookkeeping that neither mode does.
    if (index == static_cast<std::size_t>(FrameStep::FriendStatusQuery) && isInControllerMode()) continue;
    // A step that was removed or never installed is an empty function, and calling it would throw.
    if (_frameSteps[index]) _frameSteps[index]();
  }
}
