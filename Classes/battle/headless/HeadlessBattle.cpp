/*
 * Plays a custom battle from set-up to result in one call and reports it as numbers that two runs
 * can compare. runHeadlessBattle() prepares the shared BattleLogic with clock, seed and players,
 * then lets the driver step frame by frame while listeners hash the notifications, log the turns
 * and check the rules. The logic, the content inventories and the replay steps are singletons, so
 * battles have to run one after another.
 */
#include "battle/headless/HeadlessBattle.h"

#include <cstdio>

#include "battle/cards/SkillCard.h"
#include "battle/headless/BattleDriver.h"
#include "battle/headless/BattleInvariants.h"
#include "battle/players/BattlePlayer.h"
#include "battle/replay/ReplayStepInventory.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"

bool loadBattleContent(const std::string& resourcesDir, std::string& error) {
  // Both have to be filled to skip the reading; with just one filled, both files are read again.
  if (!CardDefInventory::Singleton()->empty() && !HeroDefInventory::Singleton()->empty()) return true;
  const std::string cards = resourcesDir + "/data/Card.xml";
  const std::string heroes = resourcesDir + "/data/Hero.xml";
  if (!CardDefInventory::Singleton()->fromXml(cards)) {
    error = "cannot read " + cards;
    return false;
  }
  // Less strict than the card file: a failed read still passes if the inventory holds heroes
  // afterwards.
  if (!HeroDefInventory::Singleton()->fromXml(heroes) && HeroDefInventory::Singleton()->empty()) {
    error = "cannot read " + heroes;
    return false;
  }
  return true;
}

namespace {

// Hashes the notifications of a battle (outside simulation) so two runs can be compared.
class TraceHasher : public BattleEventListener {
 public:
  explicit TraceHasher(BattleLogic& logic) : mLogic(logic) {}
  std::uint64_t hash = kHashSeed;

  void onPreTurnBegin() override { add(1, mLogic.getCurrentTurn()); }
  void onTurnBegin(BattlePlayer* p) override { add(2, index(p)); }
  void onDrawCard(BattlePlayer* p, SkillCard* c) override { add(3, index(p), c->getCardId()); }
  void onSelectCard(BattlePlayer* p, SkillCard* c) override { add(4, index(p), c->getCardId()); }
  void onUseCard(BattlePlayer* p, SkillCard* c) override { add(5, index(p), c->getCardId()); }
  void onUseNoCardPenelty(BattlePlayer* p, SkillCard* c) override { add(6, index(p), c->getCardId()); }
  void onTurnEnd(BattlePlayer* p) override { add(7, index(p)); }
  void onSummonUnit(BattlePlayer* p, BattleHero* u) override { add(8, index(p), u->getDefId()); }
  void onUnitTakeDamage(BattleUnit* u, int dealt, int before) override { add(9, u->getIndex(), dealt, before); }
  void onUnitDown(BattleUnit* u) override { add(10, u->getIndex()); }
  void onGameOver(BattlePlayer* p) override { add(11, index(p)); }
  bool followsSimulations() override { return false; }

 private:
  // -1 keeps a game over without a winner apart from one won by player 0.
  static int index(const BattlePlayer* p) { return p ? p->getIndex() : -1; }
  // Mixes four numbers for each notification, unused ones as 0, so the hash depends on the kind,
  // the values and their order. Simulated moves are left out, as they are not part of the battle
  // itself.
  void add(int kind, int a = 0, int b = 0, int c = 0) {
    if (mLogic.getSimulationEnabled()) return;
    hash = hashMix(hash, static_cast<std::uint64_t>(kind));
    hash = hashMix(hash, static_cast<std::uint64_t>(a));
    hash = hashMix(hash, static_cast<std::uint64_t>(b));
    hash = hashMix(hash, static_cast<std::uint64_t>(c));
  }
  BattleLogic& mLogic;
};

// One line per turn: who played what.
class TurnLogger : public BattleEventListener {
 public:
  TurnLogger(BattleLogic& logic, std::function<void(const std::string&)> sink)
      : mLogic(logic), mSink(std::move(sink)) {}
  void onTurnBegin(BattlePlayer* p) override {
    mLine = "turn " + std::to_string(mLogic.getCurrentTurn()) + " " + p->toString() + " mana " +
            std::to_string(mLogic.getCurrentMana()) + ":";
  }
  void onUseCard(BattlePlayer*, SkillCard* c) override {
    if (!mLogic.getSimulationEnabled() && c->getLocation() != CardLocation::AutoCast) mLine += " " + c->toString();
  }
  void onTurnEnd(BattlePlayer*) override {
    std::string hp;
    for (BattlePlayer* player : mLogic.getPlayers()) {
      int total = 0;
      for (BattleHero* unit : player->getHeroArray()) total += unit->isDead() ? 0 : unit->getHP();
      hp += " " + std::to_string(total);
    }
    // Sixteen hex digits and the closing zero take 17 of these bytes.
    char state[24];
    std::snprintf(state, sizeof state, "%016llx", static_cast<unsigned long long>(mLogic.hashState()));
    mSink(mLine + " | hp" + hp + " | state " + state);
  }
  bool followsSimulations() override { return false; }

 private:
  BattleLogic& mLogic;
  std::function<void(const std::string&)> mSink;
  std::string mLine;
};

}  // namespace

HeadlessBattleResult runHeadlessBattle(const CustomBattleFile& file, const HeadlessBattleOptions& options) {
  HeadlessBattleResult result;
  BattleLogic& logic = BattleLogic::Singleton();
  LockstepBattleClock lockstep;
  BattleClock& clock = options.clock ? *options.clock : lockstep;
  // `lockstep` is local to this call while the rules outlive it, so every return below must first
  // set the clock to null.
  logic.setClock(&clock);
  const bool replaying = !options.replayIn.empty();
  std::uint64_t seed = options.seed;
  result.seed = seed;
  ReplayStepInventory& replay = ReplayStepInventory::Singleton();
  if (replaying) {
    if (!replay.fromXmlString(options.replayIn, "replay")) {
      result.failure = "unreadable replay";
      logic.setClock(nullptr);
      return result;
    }
    // The replay's own seed has to be in place before seedRandom(), or the battle would leave the
    // recorded course.
    if (replay.hasSeed()) seed = replay.getSeed();
    if (!replay.getPool().empty()) logic.setPoolOverride(replay.getPool());
  }
  logic.seedRandom(seed);
  result.seed = seed;
  logic.setReplayDirectory({});
  logic.setSaveReplayData(true);

  // Owns the script of guided turns, so it has to live until release() below has ended the battle.
  CustomBattleSetup setup;
  std::string error;
  if (!setup.build(file, replaying, error)) {
    result.failure = error;
    logic.release();
    logic.setClock(nullptr);
    return result;
  }
  logic.initialize(setup.getPlayers(), true);
  BattleDriver::Options driverOptions;
  driverOptions.maxTurns = options.maxTurns;
  // Idle seconds mean something only on a real clock; in lockstep the driver keeps its default.
  if (options.clock) driverOptions.maxIdleSeconds = options.maxIdleSeconds;
  BattleDriver driver(logic, clock, driverOptions);
  BattleInvariants invariants(logic);
  TraceHasher trace(logic);
  std::unique_ptr<TurnLogger> turnLogger;
  logic.addEventListener(&invariants);
  logic.addEventListener(&trace);
  if (options.turnLog) {
    turnLogger = std::make_unique<TurnLogger>(logic, options.turnLog);
    logic.addEventListener(turnLogger.get());
  }
  driver.attach();
  std::string broken;
  // Set by a resolution and cleared only after a check has run, so a check put off by a busy lock
  // is tried again after the next frame.
  bool checkDue = false;
  driver.afterResolution = [&] {
    checkDue = true;
    if (options.afterResolution) options.afterResolution();
  };
  // Checked under the frame's lock, never waiting for it: while a computer player's worker
  // holds the rules (only on a real clock) the check waits for the next frame.
  auto check = [&] {
    // Stops at the first broken rule, so the report names that one and not what followed from it.
    if (!options.checkInvariants || !broken.empty()) return;
    BattleLogic::FrameLock frame(logic);
    if (!frame) return;
    broken = invariants.check();
    checkDue = false;
  };
  while (driver.frame() == BattleDriver::Outcome::Running && broken.empty())
    if (checkDue || options.checkEveryFrame) check();
  // On a real clock a worker may still be finishing its turn: the final check and the
  // results wait until every worker has stopped. Lockstep workers run only between frames.
  if (options.clock) logic.stopWorkers();
  // The loop leaves without a check when the last frame ends the battle, so the final resolution
  // is looked at here.
  check();
  result.frames = driver.getFrameCount();
  result.turns = logic.getCurrentTurn();
  result.stateHash = logic.hashState();
  result.traceHash = trace.hash;
  result.replay = logic.replayDocument();
  result.winner = logic.getWinner() ? logic.getWinner()->getIndex() : -1;
  // A broken rule outranks the outcome: a battle that reached its end still counts as failed.
  if (!broken.empty()) {
    result.failure = "invariant broken: " + broken;
  } else if (driver.getOutcome() != BattleDriver::Outcome::GameOver) {
    result.failure = "battle did not finish: " + driver.getFailure();
  } else {
    result.ok = true;
  }
  // Comes after the results are read, since they are taken from the state that is released here.
  logic.release();
  logic.setClock(nullptr);
  if (replaying) replay.clear();
  return result;
}
