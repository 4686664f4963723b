/*
 * Runs the turn handshake of a two-player match over the room's properties and numbered events. A
 * writer notes its current action, stores its state under keys that end in this side's suffix and
 * then sends the event. Incoming events of both sides are checked against the sender's last
 * accepted step and turned into controller events, with a further event once both sides have
 * reached the same step. After a lost connection the kept actions are published again as the
 * controller's state requires. Optional events stay outside the step order, and state hashes are
 * compared per turn as soon as both are known.
 */
#include "game/pvp/PVPTurnProtocol.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "framework/services/CrashlyticsUtils.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/PVPReport.h"

using realtime::Hashtable;
using realtime::Value;
namespace Event = GameLogicEvent;

namespace {

const char* nameOf(PVPAction action) { return getPVPActionStr(static_cast<int>(action)); }

// Playing cards and waiting are the same step of a turn: one side may send 52 and the other 53,
// and both count as decided.
bool isDecision(PVPAction action) {
  return action == PVPAction::DecisionDrawAndThrow || action == PVPAction::DecisionWaiting;
}

// A waiting decision does not use this form. It holds just `waiting`, so a reader looking for one
// of these keys finds nothing in it.
Hashtable decisionTable(const PVPDecision& decision) {
  return Hashtable{{"drawnCardIds", Value(PVPTurnProtocol::toList(decision.drawnCardIds))},
                   {"threwCardIds", Value(PVPTurnProtocol::toList(decision.threwCardIds))},
                   {"isPenelty", Value(decision.isPenelty)}};
}

const Value* entry(const Hashtable& table, const char* key) { return table.find(std::string(key)); }

}  // namespace

PVPTurnProtocol::PVPTurnProtocol(PVPRoomAccess& room, Hooks hooks) : _room(room), _hooks(std::move(hooks)) {}

// Code 51 opens the match, then each turn runs 52 or 53, 54, 55 and starts over. A repeated step
// is refused: after 52 only 54 passes, so a second 52 or a late 53 is dropped. Recovery depends on
// this, because it publishes steps the other device may already have processed.
bool PVPTurnProtocol::accepts(PVPAction lastProcessed, int code) {
  switch (lastProcessed) {
    case PVPAction::None:
      return code == 51;
    case PVPAction::Ready:
      return code == 52 || code == 53;
    case PVPAction::DecisionDrawAndThrow:
    case PVPAction::DecisionWaiting:
      return code == 54;
    case PVPAction::AnimationCompleted:
      return code == 55;
    case PVPAction::TurnEndReset:
      return code == 52 || code == 53;
    default:
      return false;
  }
}

// Lists travel as tables keyed by position: {7, 9} becomes 0:7, 1:9, and an empty list becomes an
// empty table.
Hashtable PVPTurnProtocol::toList(const std::vector<int>& values) {
  Hashtable table;
  for (std::size_t i = 0; i < values.size(); ++i)
    table.put(static_cast<int32_t>(i), Value(static_cast<int32_t>(values[i])));
  return table;
}

std::vector<int> PVPTurnProtocol::fromList(const Value& value) {
  const Hashtable& table = value.asTable();
  // The length is the number of entries, not the highest key, so a large key from the peer cannot
  // grow the list. Positions nobody fills stay -1: a table 0:5, 3:8 has two entries and gives {5,
  // -1}, with key 3 dropped as out of range.
  std::vector<int> list(table.size(), -1);
  for (const auto& [key, element] : table) {
    const int32_t* index = std::get_if<int32_t>(&key);
    if (index && *index >= 0 && static_cast<std::size_t>(*index) < list.size())
      list[static_cast<std::size_t>(*index)] = element.asInt(-1);
  }
  return list;
}

// ---- writers ----

bool PVPTurnProtocol::canPublish() const { return _room.isConnected() && _room.isOpponentConnected(); }

std::string PVPTurnProtocol::side() const { return _room.isMasterClient() ? "_P1" : "_P2"; }

void PVPTurnProtocol::setCurrent(PVPAction action) {
  // Publishing the current action again leaves `_last` alone, so the step before it is not lost.
  // Recovery needs both: with Ready then a decision, sending both again ends with the same pair.
  if (_current != action) _last = _current;
  _current = action;
}

void PVPTurnProtocol::publish(PVPAction action, Hashtable properties, const Value& content) {
  // Nothing is queued when a side is away. The public writers have already noted the action
  // through setCurrent, which lets recoverPlayingGame send it later.
  if (!canPublish()) return;
  const std::string suffix = side();
  Hashtable sided;
  // On the master client "Ready" becomes "Ready_P1", on the other device "Ready_P2". Keys that are
  // not strings pass unchanged.
  for (const auto& [key, value] : properties) {
    const std::string* name = std::get_if<std::string>(&key);
    // The random pool is shared; every other turn property belongs to the writer's side.
    sided.put(name && *name != "RandomPool" ? *name + suffix : key, value);
  }
  // The properties go out before the event, because whoever handles the event reads the state back
  // from the room.
  _room.updateRoomProperties(sided);
  _room.sendMessage(static_cast<int>(action), content);
  // Adding 1 skips the underscore, so "_P1" is logged as "P1".
  engine::log("[PVP]: opRaiseEvent - actor(%s), action(%s)", suffix.c_str() + 1, nameOf(action));
}

// Unlike publish, this adds no suffix to the keys, so a caller that wants one value per side has
// to add it. Neither `_current` nor `_last` changes, so recovery does not repeat these events.
void PVPTurnProtocol::publishOptional(PVPAction action, Hashtable properties, const Value& content) {
  if (!canPublish()) return;
  if (!properties.empty()) _room.updateRoomProperties(properties);
  _room.sendMessage(static_cast<int>(action), content);
  engine::log("[PVP]: opRaiseEvent - actor(%s), action(%s)", side().c_str() + 1, nameOf(action));
}

void PVPTurnProtocol::ready(const std::string& randomPool) {
  setCurrent(PVPAction::Ready);
  // The pool is kept on both devices, whoever starts, so that recovery can call this method again
  // with the same argument.
  _keptPool = randomPool;
  Hashtable properties;
  // Both sides share the one pool key, so only the starter writes it; a second writer would
  // replace the pool. Without the hook no pool is written.
  if (_hooks.isStarter && _hooks.isStarter()) properties.put("RandomPool", Value(randomPool));
  properties.put("Action", Value(int32_t(51)));
  properties.put("Ready", Value(true));
  properties.put("Decision", Value(Hashtable{}));
  properties.put("AnimationCompleted", Value(false));
  properties.put("TurnEndReset", Value(true));
  publish(PVPAction::Ready, std::move(properties), Value(int32_t(0)));
}

void PVPTurnProtocol::decisionDrawAndThrowCard(const std::vector<int>& drawn, const std::vector<int>& thrown,
                                               bool isPenelty) {
  setCurrent(PVPAction::DecisionDrawAndThrow);
  // Kept before publishing, so a decision made while a side is away can still be sent by recovery.
  _keptDecision = PVPDecision{drawn, thrown, isPenelty};
  publish(PVPAction::DecisionDrawAndThrow,
          Hashtable{{"Action", Value(int32_t(52))},
                    {"Decision", Value(decisionTable(_keptDecision))},
                    {"TurnEndReset", Value(false)}},
          Value(int32_t(0)));
}

// `_keptDecision` is left as it was. Recovery tells waiting from playing by the action, so an
// older kept decision is not sent in its place.
void PVPTurnProtocol::decisionWaiting() {
  setCurrent(PVPAction::DecisionWaiting);
  publish(PVPAction::DecisionWaiting,
          Hashtable{{"Action", Value(int32_t(53))},
                    {"Decision", Value(Hashtable{{"waiting", Value(true)}})},
                    {"TurnEndReset", Value(false)}},
          Value(int32_t(0)));
}

// The decision stays in the room through this step; endTurn is what clears it.
void PVPTurnProtocol::animationCompleted() {
  setCurrent(PVPAction::AnimationCompleted);
  publish(PVPAction::AnimationCompleted, Hashtable{{"Action", Value(int32_t(54))}, {"AnimationCompleted", Value(true)}},
          Value(int32_t(0)));
}

// Emptying the decision matters for the readers: decisionEntry takes the first side that holds a
// key, so a decision left over from an ended turn could hide the other side's new one.
void PVPTurnProtocol::endTurn() {
  setCurrent(PVPAction::TurnEndReset);
  publish(PVPAction::TurnEndReset,
          Hashtable{{"Action", Value(int32_t(55))},
                    {"Ready", Value(true)},
                    {"Decision", Value(Hashtable{})},
                    {"AnimationCompleted", Value(false)},
                    {"TurnEndReset", Value(true)}},
          Value(int32_t(0)));
}

void PVPTurnProtocol::optionalDrawAndThrowCard(const std::vector<int>& drawn, const std::vector<int>& thrown) {
  if (!canPublish()) return;
  // This writes the same key as a real decision but leaves the side's action and flags alone. The
  // suffix is added by hand because the room is updated directly here, not through publish.
  _room.updateRoomProperties(Hashtable{{"Decision" + side(), Value(decisionTable(PVPDecision{drawn, thrown, false}))}});
  _room.sendMessage(static_cast<int>(PVPAction::OptionalDrawAndThrow), Value(int32_t(0)));
  engine::log("[PVP]: opRaiseEvent - actor(%s), action(%s)", side().c_str() + 1,
              nameOf(PVPAction::OptionalDrawAndThrow));
}

void PVPTurnProtocol::optionalResolvedDrawAndThrow(const std::vector<int>& drawn, const std::vector<int>& thrown,
                                                   bool isPenelty) {
  // The key carries no suffix, and getLastPVPResolvedDecision looks it up in the same form, so the
  // two must change together.
  publishOptional(PVPAction::OptionalResolvedDrawAndThrow,
                  Hashtable{{"ResolvedDecision", Value(decisionTable(PVPDecision{drawn, thrown, isPenelty}))}},
                  Value(int32_t(0)));
}

void PVPTurnProtocol::optionalUnitHpSnapShot(const PVPUnitHpSnapShot& s) {
  Hashtable table{{"selfUnitIds", Value(toList(s.selfUnitIds))},
                  {"selfUnitHps", Value(toList(s.selfUnitHps))},
                  {"oppUnitIds", Value(toList(s.oppUnitIds))},
                  {"oppUnitHps", Value(toList(s.oppUnitHps))}};
  // Turn and hash are sent together or not at all. A reader that finds no hash skips the
  // comparison and still gets the unit lists.
  if (!s.stateHash.empty()) {
    table.put("turn", Value(static_cast<int32_t>(s.turn)));
    table.put("stateHash", Value(s.stateHash));
  }
  // Each side's snapshot under its own key: one shared key would let a reader that wrote its
  // own snapshot meanwhile compare the battle with itself.
  publishOptional(PVPAction::UnitHpSnapShot, Hashtable{{"UnitHpSnapShot" + side(), Value(std::move(table))}},
                  Value(int32_t(0)));
}

void PVPTurnProtocol::optionalEmotion(int emotionId) {
  // The id travels as the event's content, not as a property, so it is read with lastEventContent
  // while the event is handled.
  publishOptional(PVPAction::OptionalEmotion, {}, Value(static_cast<int32_t>(emotionId)));
}

void PVPTurnProtocol::optionalSurrender() { publishOptional(PVPAction::OptionalSurrender, {}, Value(int32_t(0))); }

void PVPTurnProtocol::optionalLogging(const std::string& text) {
  publishOptional(PVPAction::OptionalLogging, {}, Value(text));
}

// ---- readers ----

bool PVPTurnProtocol::isSelfReady() const {
  // The table is copied into a local because entry returns a pointer into it; the copy has to
  // outlive that pointer. The other readers do the same.
  const Hashtable properties = _room.roomProperties();
  const Value* ready = entry(properties, ("Ready" + side()).c_str());
  return ready && ready->asBool();
}

bool PVPTurnProtocol::isOpponentReady() const {
  const Hashtable properties = _room.roomProperties();
  const Value* ready = entry(properties, _room.isMasterClient() ? "Ready_P2" : "Ready_P1");
  return ready && ready->asBool();
}

namespace {
// The entry of one side's decision that holds `key`, P1's first.
const Value* decisionEntry(const Hashtable& properties, const char* key) {
  // If P1 waits, its table holds just `waiting`, so the search goes on and returns P2's drawn
  // cards. An emptied decision is passed over in the same way.
  for (const char* side : {"Decision_P1", "Decision_P2"}) {
    const Value* decision = entry(properties, side);
    if (!decision) continue;
    if (const Value* found = entry(decision->asTable(), key)) return found;
  }
  return nullptr;
}
}  // namespace

std::vector<int> PVPTurnProtocol::getLastPVPDrawnCard() const {
  const Hashtable properties = _room.roomProperties();
  const Value* found = decisionEntry(properties, "drawnCardIds");
  // An empty result can mean that neither side has a decision with cards or that the decision's
  // list is empty; the caller cannot tell which.
  return found ? fromList(*found) : std::vector<int>();
}

std::vector<int> PVPTurnProtocol::getLastPVPThrewCard() const {
  const Hashtable properties = _room.roomProperties();
  const Value* found = decisionEntry(properties, "threwCardIds");
  return found ? fromList(*found) : std::vector<int>();
}

bool PVPTurnProtocol::getLastPVPIsPenelty() const {
  const Hashtable properties = _room.roomProperties();
  const Value* found = decisionEntry(properties, "isPenelty");
  return found && found->asBool();
}

PVPDecision PVPTurnProtocol::getLastPVPResolvedDecision() const {
  const Hashtable properties = _room.roomProperties();
  const Value* resolved = entry(properties, "ResolvedDecision");
  // Without a resolved decision the result is a default one, and a single missing entry likewise
  // leaves its field at the default.
  if (!resolved) return {};
  const Hashtable& table = resolved->asTable();
  PVPDecision decision;
  if (const Value* v = entry(table, "drawnCardIds")) decision.drawnCardIds = fromList(*v);
  if (const Value* v = entry(table, "threwCardIds")) decision.threwCardIds = fromList(*v);
  if (const Value* v = entry(table, "isPenelty")) decision.isPenelty = v->asBool();
  return decision;
}

PVPUnitHpSnapShot PVPTurnProtocol::getLastPVPUnitHpSnapShot() const {
  const Hashtable properties = _room.roomProperties();
  // The master client is P1, so it reads P2's key, and the other device reads P1's. The self and
  // opponent lists are returned as the sender wrote them, not swapped to this device's view.
  const Value* snapshot = entry(properties, _room.isMasterClient() ? "UnitHpSnapShot_P2" : "UnitHpSnapShot_P1");
  if (!snapshot) return {};
  const Hashtable& table = snapshot->asTable();
  PVPUnitHpSnapShot s;
  if (const Value* v = entry(table, "selfUnitIds")) s.selfUnitIds = fromList(*v);
  if (const Value* v = entry(table, "selfUnitHps")) s.selfUnitHps = fromList(*v);
  if (const Value* v = entry(table, "oppUnitIds")) s.oppUnitIds = fromList(*v);
  if (const Value* v = entry(table, "oppUnitHps")) s.oppUnitHps = fromList(*v);
  if (const Value* v = entry(table, "turn")) s.turn = v->asInt();
  if (const Value* v = entry(table, "stateHash")) s.stateHash = v->asString();
  return s;
}

std::string PVPTurnProtocol::getRandomPool() const {
  const Hashtable properties = _room.roomProperties();
  const Value* pool = entry(properties, "RandomPool");
  return pool ? pool->asString() : std::string();
}

void PVPTurnProtocol::printProperties(int actor) const {
  const Hashtable properties = _room.roomProperties();
  engine::log("[PVP]: Current Properties:");
  engine::log("[PVP]:   - Actor: P%d", actor);
  engine::log("[PVP]:   - RandomPool: %s", getRandomPool().c_str());
  for (const char* suffix : {"_P1", "_P2"}) {
    const std::string s(suffix);
    const Value* action = entry(properties, ("Action" + s).c_str());
    // A side that has not published an action yet is left out of both the log and the crash report
    // values.
    if (!action) continue;
    auto flag = [&](const char* name) {
      const Value* v = entry(properties, (name + s).c_str());
      return v && v->asBool() ? "true" : "false";
    };
    const Value* decision = entry(properties, ("Decision" + s).c_str());
    const std::string decisionText = decision ? decision->toString() : "{}";
    engine::log("[PVP]: ########################################");
    engine::log("[PVP]:   - Action%s:             %s", suffix, getPVPActionStr(action->asInt()));
    engine::log("[PVP]:   - Ready%s:              %s", suffix, flag("Ready"));
    engine::log("[PVP]:   - Decision%s:           %s", suffix, decisionText.c_str());
    engine::log("[PVP]:   - AnimationCompleted%s: %s", suffix, flag("AnimationCompleted"));
    engine::log("[PVP]:   - TurnEndReset%s:       %s", suffix, flag("TurnEndReset"));
    // Adding 2 skips "_P", leaving the digit, since the key text already ends in P.
    CrashlyticsUtils::sharedCrashlytics()->setStringValue(
        std::string("Game Logic PVP Properies P") + (suffix + 2),
        "Action" + s + "(" + getPVPActionStr(action->asInt()) + "), Ready" + s + "(" + flag("Ready") + "), Decision" +
            s + "(" + decisionText + "), AnimationCompleted" + s + "(" + flag("AnimationCompleted") +
            "), TurnEndReset" + s + "(" + flag("TurnEndReset") + ")");
  }
}

// ---- the acceptance table ----

int PVPTurnProtocol::actorNumber(bool ownMessage) const {
  // Any player number other than 1 counts as player 2, and 3 - own gives the other side: 1 becomes
  // 2 and 2 becomes 1.
  const int own = _room.localPlayerNumber() == 1 ? 1 : 2;
  return ownMessage ? own : 3 - own;
}

void PVPTurnProtocol::processPVPMessage(bool ownMessage, int code) {
  const int actor = actorNumber(ownMessage);
  // Actor 1 is taken to be the master client. On that device actor 1 is this side and actor 2 the
  // opponent; on the other device, where isMasterClient is false, actor 1 is the opponent.
  const bool opponent = (actor == 1) != _room.isMasterClient();
  auto raise = [this](int event) {
    if (_hooks.raise) _hooks.raise(event);
  };
  auto pick = [opponent](int own, int other) { return opponent ? other : own; };

  // Codes 56 to 61 return from this switch, before the step check. They may arrive at any point of
  // a turn and leave both sides' progress untouched.
  switch (code) {
    case 56:
      raise(pick(Event::PVPSelfOptionalDrawnAndThrewCard, Event::PVPOpponentOptionalDrawnAndThrewCard));
      return;
    case 57:
      raise(pick(Event::PVPSelfOptionalResolvedDrawAndThrowCard, Event::PVPOpponentOptionalResolvedDrawAndThrowCard));
      return;
    case 58: {
      // The hash is taken from the opponent's snapshot only; this side's own comes in through
      // recordOwnStateHash, so the event for its own snapshot has nothing to add.
      if (opponent) {
        const PVPUnitHpSnapShot snapshot = getLastPVPUnitHpSnapShot();
        if (!snapshot.stateHash.empty()) acceptRemoteHash(snapshot.turn, snapshot.stateHash);
      }
      raise(pick(Event::PVPSelfOptionalUnitHpSnapShot, Event::PVPOpponentOptionalUnitHpSnapShot));
      return;
    }
    case 59:
      // Stored before raising, because the raised event carries nothing but its id.
      _emotionId = _room.lastEventContent().asInt();
      raise(pick(Event::PVPSelfOptionalEmotion, Event::PVPOpponentOptionalEmotion));
      return;
    case 60:
      raise(pick(Event::PVPSelfOptionalSurrender, Event::PVPOpponentOptionalSurrender));
      return;
    case 61:
      // This side's own log text coming back is dropped without an event.
      if (!opponent) return;
      _lastRemoteLog = _room.lastEventContent().asString();
      // The peer's text is an argument, never a format.
      pvpReport("Remote Logging: %s", _lastRemoteLog.c_str());
      raise(Event::PVPOpponentOptionalLogging);
      return;
    default:
      break;
  }

  // A reference to the sender's progress, so the assignment after the check moves that side alone.
  // An event out of order returns with no event raised and no state changed.
  PVPAction& processed = opponent ? _opponentProcessed : _ownProcessed;
  if (!accepts(processed, code)) {
    engine::log("[PVP]: %s customEventAction is returned.", opponent ? "Opponent" : "Self");
    return;
  }
  printProperties(actor);
  processed = static_cast<PVPAction>(code);
  // Counted before the turns are compared, so a turn end is judged with its own turn included.
  // With both at 2, this side's 55 makes it 3 against 2 and nothing is completed; the opponent's
  // 55 then makes 3 against 3 and the turn ends for both.
  if (code == 55) ++(opponent ? _opponentTurnEnds : _ownTurnEnds);
  engine::log("[PVP]: ** P%d %s, %s Processed", actor, getPVPActionStr(code), opponent ? "Opponent" : "Self");
  // A "both" event needs both sides at the same step of the same turn: an opponent that runs
  // a whole turn ahead alone would otherwise complete it with this side's step of the last.
  const bool sameTurn = _ownTurnEnds == _opponentTurnEnds;
  // The state is set before the event is raised, so a listener that asks the controller for it
  // already sees the new one. Either hook may be absent.
  auto both = [&](PVPGameState state, int event) {
    engine::log("[PVP]: ** P%d %s, Both Processed", actor, getPVPActionStr(code));
    if (_hooks.setState) _hooks.setState(state);
    raise(event);
  };
  switch (code) {
    case 51:
      raise(pick(Event::PVPSelfReady, Event::PVPOpponentReady));
      // No turn comparison is needed here: Ready is accepted from None alone, so a side standing
      // at Ready has ended no turn since the reset.
      if (_ownProcessed == PVPAction::Ready && _opponentProcessed == PVPAction::Ready)
        both(PVPGameState::MakingDecision, Event::PVPBothReady);
      break;
    case 52:
    case 53:
      raise(code == 52 ? pick(Event::PVPSelfDecisionDrawAndThrow, Event::PVPOpponentDecisionDrawAndThrow)
                       : pick(Event::PVPSelfDecisionWaiting, Event::PVPOpponentDecisionWaiting));
      // The two actions need not be equal, one side may play while the other waits. Whichever
      // decision is accepted second completes the pair, so the order of arrival does not matter.
      if (isDecision(_ownProcessed) && isDecision(_opponentProcessed) && sameTurn)
        both(PVPGameState::PlayingAnimation, Event::PVPBothDecisionMade);
      break;
    case 54:
      raise(pick(Event::PVPSelfAnimationCompleted, Event::PVPOpponentAnimationCompleted));
      if (_ownProcessed == PVPAction::AnimationCompleted && _opponentProcessed == PVPAction::AnimationCompleted &&
          sameTurn)
        both(PVPGameState::WaitingNextTurn, Event::PVPBothAnimationCompleted);
      break;
    case 55:
      raise(pick(Event::PVPSelfTurnEndReset, Event::PVPOpponentTurnEndReset));
      if (_ownProcessed == PVPAction::TurnEndReset && _opponentProcessed == PVPAction::TurnEndReset && sameTurn)
        both(PVPGameState::MakingDecision, Event::PVPBothTurnEnded);
      break;
    default:
      break;
  }
}

// ---- recovery ----

void PVPTurnProtocol::recoverPlayingGame(bool ownRejoined) {
  // `ownRejoined` changes just the log line; the same steps are sent whichever side came back.
  const int actor = actorNumber(true);
  const PVPGameState state = _hooks.state ? _hooks.state() : PVPGameState::NoGame;
  engine::log("[PVP]: recoverPlayingGame - playerNr(%d)%s", actor, ownRejoined ? "" : ", opponent rejoined");
  printProperties(actor);
  engine::log("[PVP]: Property - actionSelf     = %s", nameOf(_ownProcessed));
  engine::log("[PVP]: Property - actionOpponent = %s", nameOf(_opponentProcessed));
  engine::log("[PVP]: m_LastAction              = %s", nameOf(_last));
  engine::log("[PVP]: m_CurrentAction           = %s", nameOf(_current));
  engine::log("[PVP]: m_PVPGameState            = %s", getPVPGameStateStr(static_cast<int>(state)));
  // Copies, because the writers called below go through setCurrent and change `_current` and
  // `_last`, and one of them assigns `_keptDecision`. The later tests must see the values from
  // before the first resend.
  const PVPAction current = _current;
  const PVPAction last = _last;
  const PVPDecision decision = _keptDecision;
  switch (state) {
    case PVPGameState::WaitingStartGame:
      if (current == PVPAction::Ready) ready(_keptPool);
      break;
    case PVPGameState::MakingDecision:
      // The step before the decision goes first, since the peer refuses a decision without it. If
      // the peer had handled 51 but missed 52, the repeated 51 is dropped and 52 is accepted.
      if (last == PVPAction::Ready) ready(_keptPool);
      if (last == PVPAction::TurnEndReset) endTurn();
      if (current == PVPAction::DecisionWaiting) decisionWaiting();
      if (current == PVPAction::DecisionDrawAndThrow)
        decisionDrawAndThrowCard(decision.drawnCardIds, decision.threwCardIds, decision.isPenelty);
      break;
    case PVPGameState::PlayingAnimation:
      // The decision is the current action until the animation completes, then the last.
      if ((isDecision(current) ? current : last) == PVPAction::DecisionWaiting)
        decisionWaiting();
      else
        decisionDrawAndThrowCard(decision.drawnCardIds, decision.threwCardIds, decision.isPenelty);
      // Sent after the decision, because the peer accepts 54 only once it has processed 52 or 53.
      if (current == PVPAction::AnimationCompleted) animationCompleted();
      break;
    case PVPGameState::WaitingNextTurn:
      // This side has completed its animation by now, so that step is repeated first, and the turn
      // end follows if it was already published or attempted.
      animationCompleted();
      if (current == PVPAction::TurnEndReset) endTurn();
      break;
    default:
      break;
  }
}

// Both sides' progress and both turn counts go back together; clearing one side alone would keep
// the later steps from ever pairing up. The kept pool stays until the next ready call, and turns
// already noted as mismatched stay too.
void PVPTurnProtocol::reset() {
  _current = _last = _ownProcessed = _opponentProcessed = PVPAction::None;
  _ownTurnEnds = _opponentTurnEnds = 0;
  _keptDecision = {};
  _ownHashes.clear();
  _remoteHashes.clear();
  _ownTurn = 0;
}

// ---- state hashes ----

void PVPTurnProtocol::recordOwnStateHash(int turn, const std::string& hash) {
  _ownHashes[turn] = hash;
  // Recording an earlier turn again does not move the counter back, which acceptRemoteHash uses as
  // the middle of its accepted range.
  _ownTurn = std::max(_ownTurn, turn);
  // The opponent's hash may have come first. If this side is at turn 3, a hash for turn 4 waits
  // until this call records turn 4.
  compareHashes(turn);
}

bool PVPTurnProtocol::isStateHash(const std::string& hash) {
  // The length is checked as well as the digits. The cast is needed because isxdigit is undefined
  // for negative char values.
  return hash.size() == kStateHashLength &&
         std::all_of(hash.begin(), hash.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

// Both devices end the same turns in step, so the opponent's hash is for the turn this side
// ended last or for the one it is playing: anything else (or of another size) is never
// compared and is not kept, whatever the opponent sends.
void PVPTurnProtocol::acceptRemoteHash(int turn, const std::string& hash) {
  // With this side at turn 5, hashes for turns 5 and 6 pass, and those for 4 or 7 are reported and
  // dropped.
  if (!isStateHash(hash) || (turn != _ownTurn && turn != _ownTurn + 1)) {
    pvpReport("[PVP]   - Ignored the opponent's state hash for turn %d (this side is at turn %d).", turn, _ownTurn);
    return;
  }
  // One turn ahead at most: a newer hash replaces an older one not yet compared.
  std::erase_if(_remoteHashes, [turn](const auto& item) { return item.first != turn; });
  // After this the map holds a single entry, so the opponent cannot make it grow. A second hash
  // for the same turn replaces the first.
  _remoteHashes[turn] = hash;
  compareHashes(turn);
}

void PVPTurnProtocol::compareHashes(int turn) {
  auto own = _ownHashes.find(turn);
  auto remote = _remoteHashes.find(turn);
  // Called whenever either hash arrives, so the first call for a turn normally ends here and the
  // second does the comparison.
  if (own == _ownHashes.end() || remote == _remoteHashes.end()) return;
  if (own->second != remote->second) {
    pvpReport("[PVP]   - Compare State Hash False!! Turn:%d Local:%s <!=> Remote:%s", turn, own->second.c_str(),
              remote->second.c_str());
    // A difference is reported and its turn noted; the match is not stopped here.
    _hashMismatches.push_back(turn);
  }
  // Dropping the opponent's hash keeps one arrival from being compared and reported twice. It
  // comes last because the report above still reads through the iterator.
  _remoteHashes.erase(remote);
}
