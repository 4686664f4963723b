// The turn protocol of an online match as a hostile opponent drives it, in two forms the
// first byte picks (bit 1):
//  - the protocol alone: each message is the opponent's merge of room properties (a
//    MessagePack value) and a custom event (code and content), fed to this side's protocol,
//    whose readers then read everything back; the own side plays its turns in between;
//  - a whole match: this device's battle rules with the online local and remote players,
//    and the opponent's device as a turn protocol of its own whose every write the input
//    chooses (ready with its random pool, decisions naming any cards, snapshots with any
//    hash, emotions, surrender, logs), beside raw property merges, raw events, dropped or
//    swapped deliveries and a lost opponent. This side plays by a simple policy when the
//    input says so. The rules' invariants must hold after every resolution.
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "FakeMatchRoom.h"
#include "FuzzSupport.h"
#include "battle/cards/SkillCard.h"
#include "battle/headless/BattleDriver.h"
#include "battle/headless/BattleInvariants.h"
#include "battle/headless/HeadlessBattle.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "framework/core/cEventDispatcher.h"
#include "game/GameLogicEvent.h"
#include "game/pvp/BattlePlayerOnline.h"
#include "game/pvp/OnlineBattleSetup.h"
#include "game/pvp/PVPOnlineContext.h"
#include "game/pvp/PVPRoomAccess.h"
#include "game/pvp/PVPTurnProtocol.h"
#include "model/HeroDef.h"
#include "services/realtime/ValueCodec.h"

namespace {

using realtime::Hashtable;
using realtime::Value;

// Drives the turn protocol from input bytes, either alone over a bare property table (HostileRoom)
// or inside a full battle (HostileMatch). In a match, step() turns an op byte and its arguments
// into one act of the opponent, the room or this side. frames() then advances the battle, checks
// the invariants, hands queued room events to this side's protocol and runs the delayed calls. The
// battle rules are a process-wide singleton, so one match has to be torn down before the next is
// built.
class HostileRoom final : public PVPRoomAccess {
 public:
  bool isConnected() const override { return true; }
  bool isOpponentConnected() const override { return true; }
  bool isMasterClient() const override { return master; }
  int localPlayerNumber() const override { return master ? 1 : 2; }
  Hashtable roomProperties() const override { return properties; }
  void updateRoomProperties(const Hashtable& changes) override { properties.merge(changes); }
  // What this side sends goes nowhere, so the input alone decides which messages arrive.
  void sendMessage(int, const Value&) override {}
  Value lastEventContent() const override { return content; }

  bool master = true;
  Hashtable properties;
  Value content;
};

// Needs at least one byte, since data[0] is read at once; the entry point returns early on empty
// input.
void protocolOnly(const uint8_t* data, std::size_t size) {
  HostileRoom room;
  room.master = (data[0] & 1) != 0;
  PVPGameState state = PVPGameState::WaitingStartGame;
  int raised = 0;
  // The hooks hold references to room, state and raised, so these are declared first and outlive
  // the protocol.
  PVPTurnProtocol protocol(
      room, PVPTurnProtocol::Hooks{[&raised](int) { ++raised; }, [&state] { return state; },
                                   [&state](PVPGameState s) { state = s; }, [&room] { return room.master; }});
  protocol.ready("0.5 0.25");
  // Messages: [code][own][length: 2 bytes][properties value][length: 2 bytes][content value].
  std::size_t at = 1;
  // Reads a two-byte length, low byte first, then that many bytes. It fails only when the length
  // itself does not fit; a longer claim is cut to what is left, so 05 00 followed by three bytes
  // gives a three-byte string.
  auto take = [&](std::string& out) {
    if (at + 2 > size) return false;
    std::size_t length = static_cast<std::size_t>(data[at]) | static_cast<std::size_t>(data[at + 1]) << 8;
    at += 2;
    length = std::min(length, size - at);
    out.assign(reinterpret_cast<const char*>(data + at), length);
    at += length;
    return true;
  };
  int turn = 0;
  while (at + 2 <= size) {
    // Codes run from 50 to 62: a byte of 12 gives 62, and 13 wraps round to 50.
    const int code = 50 + data[at] % 13;
    const bool own = (data[at + 1] & 1) != 0;
    at += 2;
    std::string properties, content;
    if (!take(properties) || !take(content)) break;
    // Bytes that do not decode, or decode to something other than a table, leave the properties as
    // they were; the message is still processed.
    if (auto merged = realtime::decodeValue(properties); merged && merged->type() == Value::Type::Table)
      room.updateRoomProperties(merged->asTable());
    // Set before the message is processed, because the call below passes only the code and the
    // content has to be fetched from the room. Undecodable content becomes a default Value.
    room.content = realtime::decodeValue(content).value_or(Value());
    protocol.processPVPMessage(own, code);
    // This side's own part of the turn, so hashes and the table move on.
    switch (code % 4) {
      // The message code also picks the own side's act: 52, 56 and 60 land here, 50 in case 2.
      case 0:
        protocol.decisionDrawAndThrowCard({100101}, {}, false);
        break;
      case 1:
        protocol.animationCompleted();
        break;
      case 2:
        // The turn number rises with each recorded hash, not with each message.
        protocol.recordOwnStateHash(++turn, "0123456789abcdef");
        protocol.endTurn();
        break;
      default:
        protocol.recoverPlayingGame((code & 1) != 0);
        break;
    }
    protocol.getLastPVPDrawnCard();
    protocol.getLastPVPThrewCard();
    protocol.getLastPVPIsPenelty();
    protocol.getLastPVPResolvedDecision();
    protocol.getLastPVPUnitHpSnapShot();
    protocol.getRandomPool();
    protocol.isOpponentReady();
    protocol.isSelfReady();
  }
  protocol.reset();
}

// The input read front to back; past its end every read gives zeros.
class Input {
 public:
  // Keeps only a pointer, so the input bytes must outlive the reader.
  Input(const uint8_t* data, std::size_t size) : _data(data), _size(size) {}
  bool done() const { return _at >= _size; }
  uint8_t byte() { return _at < _size ? _data[_at++] : 0; }
  // High byte first: 00 00 01 02 gives 258. The bits are gathered unsigned and converted to signed
  // only at the end.
  int32_t int32() {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v = v << 8 | byte();
    return static_cast<int32_t>(v);
  }
  // Asking for more than is left gives just the rest, without the zero padding that byte() and
  // int32() apply: text(255) with ten bytes left returns ten.
  std::string text(std::size_t length) {
    length = std::min(length, _size - std::min(_at, _size));
    std::string out(reinterpret_cast<const char*>(_data + _at), length);
    _at += length;
    return out;
  }
  // Takes a two-byte length and then that much text. Callers must handle an empty result, which is
  // what undecodable bytes give.
  std::optional<Value> value() {
    const std::size_t length = static_cast<std::size_t>(byte()) | static_cast<std::size_t>(byte()) << 8;
    return realtime::decodeValue(text(length));
  }

 private:
  const uint8_t* _data;
  std::size_t _size;
  std::size_t _at = 0;
};

// With FUZZ_LOGS=1 the battle's moves are logged too, and the invariants checked every frame.
struct MoveTrace : BattleEventListener {
  // A null card is logged as a dash; otherwise the instance id follows the card's text.
  static std::string card(SkillCard* c) {
    return c ? c->toString() + " #" + std::to_string(c->getInstId()) : std::string("-");
  }
  static std::string who(BattlePlayer* p) { return p ? p->toString() : std::string("-"); }
  void line(const std::string& text) { engine::log("[trace] %s", text.c_str()); }
  void onTurnBegin(BattlePlayer* p) override { line("turn begin " + who(p)); }
  void onDrawCard(BattlePlayer* p, SkillCard* c) override { line("draw " + who(p) + " " + card(c)); }
  void onSelectCard(BattlePlayer* p, SkillCard* c) override { line("select " + who(p) + " " + card(c)); }
  void onUnselectCard(BattlePlayer* p, SkillCard* c) override { line("unselect " + who(p) + " " + card(c)); }
  void onUseCard(BattlePlayer* p, SkillCard* c) override { line("use " + who(p) + " " + card(c)); }
  void onUseCardComplete(BattlePlayer* p) override { line("use complete " + who(p)); }
  void onUseNoCardPenelty(BattlePlayer* p, SkillCard* c) override { line("penalty " + who(p) + " " + card(c)); }
  void onConfirmEndTurn(BattlePlayer* p) override { line("confirm end " + who(p)); }
  void onTurnEnd(BattlePlayer* p) override { line("turn end " + who(p)); }
  bool followsSimulations() override { return false; }
};

// Only the exact value 1 switches tracing on; an unset variable or any other text leaves it off.
bool tracing() {
  const char* logs = std::getenv("FUZZ_LOGS");
  return logs && std::string_view(logs) == "1";
}

using quellmoor::test::FakeMatchRoom;
using quellmoor::test::SentEvent;

// Caps the whole match, settling included. At the 1/60 second step used by frames() this is 100
// seconds of match time.
constexpr int kMaxFrames = 6000;

// One match: this device is side 1 of the fake room, the hostile opponent side 2.
class HostileMatch {
 public:
  // The hooks reach _room, _events and _state through this, and those members are declared ahead
  // of the two protocols. The opponent's hooks ignore events and state changes and report
  // MakingDecision whatever happens, so its state never follows the battle. The two last hooks
  // give opposite answers, so exactly one side is told that it starts.
  explicit HostileMatch(bool localStarts)
      : _localStarts(localStarts),
        _own(_room.a, PVPTurnProtocol::Hooks{[this](int e) { _events.dispatchEvent(e); }, [this] { return _state; },
                                             [this](PVPGameState s) { _state = s; }, [this] { return _localStarts; }}),
        _opponent(_room.b, PVPTurnProtocol::Hooks{[](int) {}, [] { return PVPGameState::MakingDecision; },
                                                  [](PVPGameState) {}, [this] { return !_localStarts; }}) {
    _context.protocol = &_own;
    _context.events = &_events;
    _context.isRealtimeConnected = [] { return true; };
    _context.isOpponentConnected = [this] { return _room.b.connected; };
    // Delayed calls wait in _later with a due time in match seconds and are run by frames(), not
    // by a real timer: a delay of 0.5 comes due after about 30 frames.
    _context.runLater = [this](double seconds, std::function<void()> call) {
      _later.emplace_back(_now + seconds, std::move(call));
    };
    PVPOnlineContext::install(&_context);
    BattleLogic& rules = BattleLogic::Singleton();
    // The singleton may have served an earlier match, so clock, replay settings and seed are set
    // again before initialize(). The constant seed gives every match the same random start.
    rules.setClock(&_clock);
    rules.setReplayDirectory({});
    rules.setSaveReplayData(false);
    rules.seedRandom(3);
    // The order matters: local() relies on index 0 being this side and remote() on index 1 being
    // the opponent.
    _players = buildPVPBattlePlayers(side("1001", {1008, 1005, 1018}), side("2002", {1016, 1010, 1006}), true);
    rules.initialize(_players, _localStarts);
    rules.addEventListener(&_invariants);
    if (tracing()) rules.addEventListener(&_trace);
    _driver = std::make_unique<BattleDriver>(rules, _clock);
    _driver->attach();
    // The callback only raises a flag; frames() does the check after the driver's frame has
    // returned and the frame lock is granted.
    _driver->afterResolution = [this] { _checkDue = true; };
  }
  // The driver goes first because it was built on the rules and the clock. The rules are released
  // while the listeners, clock and protocols still exist, and the context pointer is cleared
  // before _context itself is destroyed.
  ~HostileMatch() {
    _driver.reset();
    BattleLogic::Singleton().release();
    BattleLogic::Singleton().setClock(nullptr);
    PVPOnlineContext::install(nullptr);
  }

  void play(Input& in) {
    // Stops at the end of the input, after 512 steps or at the frame cap, whichever comes first.
    for (int ops = 0; !in.done() && ops < 512 && _frames < kMaxFrames; ++ops) step(in);
    // Up to ten more seconds of match time, but still under the cap: a match already at frame 5900
    // gets only 100 frames.
    frames(600);  // what was sent settles
  }

 private:
  static PVPSide side(const std::string& name, const std::vector<int>& heroIds) {
    PVPSide s{name, {}};
    for (int id : heroIds) s.heroes.emplace_back(id, std::vector<int>(kHeroCardSlotCount, 1));
    return s;
  }
  static BattleLogic& rules() { return BattleLogic::Singleton(); }
  BattlePlayer* remote() const { return _players.size() > 1 ? _players[1] : nullptr; }
  BattlePlayer* local() const { return _players.empty() ? nullptr : _players[0]; }

  // A card id the opponent names: mostly one of its hand or its units' cards, sometimes any.
  int card(Input& in) {
    const uint8_t pick = in.byte();
    // Bytes from 0xf8 up take the next four bytes as the id, which need not belong to any card.
    if (pick >= 0xf8) return in.int32();
    // Gathered afresh for each pick, since the hand changes during play. Duplicates stay in, so a
    // card found both in the hand and in a unit's slots is picked more often.
    std::vector<int> known;
    if (BattlePlayer* p = remote()) {
      for (SkillCard* c : p->getHandCards()) known.push_back(c->getCardId());
      for (int h = 0; h < p->getHeroCount(); ++h)
        if (const HeroDef* d = p->getHero(h)->getHeroDef())
          for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
            if (d->getCard(slot)) known.push_back(d->getCard(slot)->getCardId());
    }
    // With five known cards a byte of 12 picks index 2; with none known, the byte itself is the
    // id.
    return known.empty() ? pick : known[pick % known.size()];
  }
  std::vector<int> cards(Input& in, int count) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(card(in));
    return out;
  }

  void step(Input& in) {
    // The low four bits pick the act and the high four tune it: 0x52 is case 2 with param 5, so
    // one drawn card (5 & 3) and one thrown card (5 >> 2).
    const uint8_t op = in.byte();
    const int param = op >> 4;
    switch (op & 15) {
      case 0:
        // From 8 frames for param 0 to 128 for param 15.
        frames((param + 1) * 8);
        break;
      case 1:
        // Param 0 sends a well-formed pool, so a match can get going without the input having to
        // spell one out.
        _opponent.ready(param == 0 ? std::string("0.5 0.25 0.75 0.125") : in.text(in.byte()));
        break;
      case 2: {
        // Reading the two lists in separate statements fixes which input bytes feed which list;
        // C++ does not fix the order in which call arguments are evaluated.
        std::vector<int> drawn = cards(in, param & 3);
        std::vector<int> thrown = cards(in, param >> 2);
        _opponent.decisionDrawAndThrowCard(drawn, thrown, (in.byte() & 1) != 0);
        break;
      }
      case 3:
        _opponent.decisionWaiting();
        break;
      case 4:
        _opponent.animationCompleted();
        break;
      case 5:
        _opponent.endTurn();
        break;
      case 6: {
        std::vector<int> drawn = cards(in, param & 3);
        _opponent.optionalDrawAndThrowCard(drawn, cards(in, param >> 2));
        break;
      }
      case 7: {
        std::vector<int> drawn = cards(in, param & 3);
        _opponent.optionalResolvedDrawAndThrow(drawn, cards(in, param >> 2), (in.byte() & 1) != 0);
        break;
      }
      case 8: {
        PVPUnitHpSnapShot snapshot;
        // Without bit 8 the turn lies between one before the current turn and two after it.
        snapshot.turn = (param & 8) ? in.int32() : rules().getCurrentTurn() + (param & 3) - 1;
        // Bit 4 sends the hash computed from this very battle; otherwise the text comes from the
        // input.
        snapshot.stateHash = (param & 4) ? matchStateHash() : in.text(in.byte());
        for (BattleHero* unit : remote() ? remote()->getHeroArray() : std::vector<BattleHero*>{}) {
          snapshot.selfUnitIds.push_back(unit->getDefId());
          // The bits overlap: param 5 names the current turn with the computed hash, yet reports
          // every unit one hit point low.
          snapshot.selfUnitHps.push_back(unit->getHP() - (param & 1));
        }
        _opponent.optionalUnitHpSnapShot(snapshot);
        break;
      }
      case 9:
        _opponent.optionalEmotion(param == 15 ? in.int32() : param);
        break;
      case 10:
        _opponent.optionalSurrender();
        break;
      case 11:
        _opponent.optionalLogging(in.text(in.byte()));
        break;
      case 12:
        if (auto merged = in.value(); merged && merged->type() == Value::Type::Table)
          _room.b.updateRoomProperties(merged->asTable());
        break;
      case 13: {
        const int code = in.byte();
        // Queued under the opponent's number without passing through its protocol, so any code
        // from 0 to 255 can arrive with any content. It waits for the next delivery.
        _room.queue.push_back(SentEvent{2, code, in.value().value_or(Value())});
        break;
      }
      case 14:
        if (param < 8) {
          localPolicy();
        } else if (BattlePlayer* p = local(); p && !rules().isGameOver() && rules().getActivePlayer() == p) {
          // Ends the turn without the policy's checks for phase, running tasks or pending draws.
          // If the lock is refused, nothing happens.
          BattleLogic::FrameLock lock(rules());
          if (lock) p->confirmUseCard();
        }
        break;
      default:
        switch (param % 6) {
          case 0:
            deliver();
            break;
          case 1:
            // Loses the oldest event that has not been delivered yet.
            if (!_room.queue.empty()) _room.queue.pop_front();
            break;
          case 2:
            if (_room.queue.size() > 1) std::swap(_room.queue[0], _room.queue[1]);
            break;
          case 3:
            // A toggle: a second use brings the opponent back. This side sees it through the
            // context's isOpponentConnected.
            _room.b.connected = !_room.b.connected;
            break;
          case 4:
            _own.recoverPlayingGame(false);
            break;
          default:
            _own.recoverPlayingGame(true);
            break;
        }
        break;
    }
  }

  // This side's move, as the two-device tests play it: a draw while draws are pending, then
  // an affordable card, then the end of the turn.
  void localPolicy() {
    BattlePlayer* p = local();
    BattleLogic::FrameLock lock(rules());
    BattleLogic& r = rules();
    if (!lock || !p || r.isGameOver() || r.getActivePlayer() != p || r.getCurrentPhase() != BattlePhase::ActionTime)
      return;
    // Holds back until the previous move has fully played out, with no task, selected card or
    // queued resolution left.
    if (r.getTaskCount() > 0 || !r.selectedCards().empty() || !r.getResolveQueue().empty()) return;
    if (p->getDrawCardPending() > 0) {
      // One draw per call, from the first living unit that has cards and whose draw is accepted.
      for (BattleHero* unit : p->getHeroArray())
        if (!unit->isDead() && unit->getAvailableCardCount() > 0 &&
            p->drawCard(unit->getIndex(), true, true) == DrawResult::Ok)
          return;
      // No unit could supply the draw; the turn is left open rather than confirmed with draws
      // pending.
      return;
    }
    std::vector<SkillCard*> usable;
    p->getUsableHandCard(usable);
    for (SkillCard* c : usable)
      if (c->getManaCost() <= p->getRemainMana() && p->selectCard(c) == SelectResult::Ok) return;
    // Reached only when no usable card is both affordable and accepted.
    p->confirmUseCard();
  }

  // Each event is copied and removed before it is handled, so events queued by the handling join
  // the same loop. Only this side's protocol is fed here, never _opponent.
  void deliver() {
    while (!_room.queue.empty()) {
      SentEvent event = _room.queue.front();
      _room.queue.pop_front();
      FakeMatchRoom::deliver(_own, _room.a, event);
    }
  }

  // Frames of the battle, each followed by the room's events and the calls that are due.
  void frames(int count) {
    for (int i = 0; i < count && _frames < kMaxFrames; ++i, ++_frames) {
      // A finished battle keeps looping while events are queued, so the last messages still
      // arrive. On this return the frame is not counted and delayed calls stay unrun.
      if (_driver->frame() != BattleDriver::Outcome::Running && _room.queue.empty()) return;
      if (_checkDue || tracing()) {
        BattleLogic::FrameLock lock(rules());
        // If the lock is refused, _checkDue stays set and the check is tried again next frame.
        if (lock) {
          _checkDue = false;
          if (const std::string broken = _invariants.check(); !broken.empty()) {
            std::fprintf(stderr, "invariant broken: %s\n", broken.c_str());
            // Aborting makes the fuzzer record the input as a crash.
            std::abort();
          }
        }
      }
      deliver();
      // A fixed step, independent of how long the frame really took.
      _now += 1.0 / 60.0;
      for (auto it = _later.begin(); it != _later.end();) {
        if (it->first > _now) {
          ++it;
          continue;
        }
        auto call = std::move(it->second);
        it = _later.erase(it);
        call();
      }
    }
  }

  bool _localStarts;
  FakeMatchRoom _room;
  cEventDispatcher _events;
  PVPGameState _state = PVPGameState::WaitingStartGame;
  PVPTurnProtocol _own;
  PVPTurnProtocol _opponent;
  PVPOnlineContext _context;
  LockstepBattleClock _clock;
  std::vector<BattlePlayer*> _players;
  BattleInvariants _invariants{BattleLogic::Singleton()};
  MoveTrace _trace;
  std::unique_ptr<BattleDriver> _driver;
  bool _checkDue = false;
  double _now = 0;
  int _frames = 0;
  // Kept in the order of the requests, not sorted by due time.
  std::vector<std::pair<double, std::function<void()>>> _later;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  if (size < 1) return 0;
  // The first byte holds the options. 1 runs the protocol alone as master; 6 plays a match (bit 2)
  // in which the local side starts (bit 4).
  if ((data[0] & 2) == 0) {
    protocolOnly(data, size);
    return 0;
  }
  // Loading and registration happen once per process, at the first match input. A failed load
  // aborts instead of letting matches run without their cards and heroes.
  static const bool loaded = [] {
    std::string error;
    if (!loadBattleContent(QUELLMOOR_RESOURCES_DIR, error)) std::abort();
    registerOnlineBattlePlayers();
    return true;
  }();
  (void)loaded;
  Input in(data + 1, size - 1);
  {
    // The inner scope destroys the match, releasing the rules and clearing the context, before
    // endRun() is called.
    HostileMatch match((data[0] & 4) != 0);
    match.play(in);
  }
  fuzz::endRun();
  return 0;
}
