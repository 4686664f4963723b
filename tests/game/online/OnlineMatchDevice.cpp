/*
 * Plays one side of an online match without a screen and condenses the outcome into a result that
 * can pass between processes as text. Work moves forward through frame(), which runs queued tasks,
 * steps the realtime and backend code, then lets the battle driver and the move policy act.
 * playLeagueMatch waits in turn for connection, room and opponent before buildBattle, because each
 * stage uses what the one before delivered. joinDevelopmentBackend, when used, must come first: it
 * replaces the backend and controller and sets the flag that picks teams and token. The rules are
 * a singleton, so a finished battle is released and its clock detached.
 */
#include "OnlineMatchDevice.h"

#include <sstream>

#include "DevelopmentBackendSupport.h"
#include "OnlineServices.h"
#include "battle/cards/SkillCard.h"
#include "battle/headless/BattleDriver.h"
#include "battle/rules/BattleClock.h"
#include "battle/rules/BattleLogic.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/UserDefault.h"
#include "framework/app/cApplication.h"
#include "game/GameSettings.h"
#include "game/pvp/BattlePlayerOnline.h"
#include "game/pvp/OnlineBattleSetup.h"
#include "model/CardDefInventory.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"

namespace quellmoor::test {

namespace {

BattleLogic& rules() { return BattleLogic::Singleton(); }

}  // namespace

// Gives each listed hero kHeroCardSlotCount entries of 1. Player 1001, for example, becomes side
// "1001" with heroes 1008, 1005 and 1018, in that order.
PVPSide OnlineMatchDevice::sideOf(int playerId) {
  PVPSide side{std::to_string(playerId), {}};
  std::stringstream ids(teamOf(playerId));
  std::string id;
  while (std::getline(ids, id, ','))
    side.heroes.emplace_back(std::atoi(id.c_str()), std::vector<int>(kHeroCardSlotCount, 1));
  return side;
}

namespace {

// HP below zero is written as 0, so the amount of overkill never shows in a comparison. Heroes
// 1008 at 30 and 1005 at -4 give "1008:30,1005:0,". The text must stay free of spaces, since
// fromText reads it back with one >>.
std::string hpText(const BattlePlayer* player) {
  std::string text;
  for (BattleHero* unit : player->getHeroArray())
    text += std::to_string(unit->getDefId()) + ":" + std::to_string(std::max(0, unit->getHP())) + ",";
  return text;
}

}  // namespace

// Writes one "key value" line per field; a new field needs its key in fromText too. A failure text
// must fit on one line, because the reader splits at line breaks.
std::string DeviceResult::toText() const {
  std::ostringstream out;
  out << "winner " << winner << "\nfinalHp " << finalHp << "\ncompareFalse " << compareFalseLines << "\nmismatches "
      << hashMismatches << "\nwins " << winRequests << "\nnoGame " << endedInNoGame << "\nfailure " << failure << "\n";
  for (const auto& [turn, hash] : hashes) out << "hash " << turn << " " << hash << "\n";
  return out.str();
}

// Unknown keys are skipped, which lets the side test append lines such as "dropped 1" to the same
// text. Keys that are absent leave the field at its default.
DeviceResult DeviceResult::fromText(const std::string& text) {
  DeviceResult result;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // A stream per line confines a failed read: "finalHp " with no value leaves that field empty,
    // and the next line still parses.
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    if (key == "winner")
      fields >> result.winner;
    else if (key == "finalHp")
      fields >> result.finalHp;
    else if (key == "compareFalse")
      fields >> result.compareFalseLines;
    else if (key == "mismatches")
      fields >> result.hashMismatches;
    else if (key == "wins")
      fields >> result.winRequests;
    else if (key == "noGame")
      fields >> result.endedInNoGame;
    else if (key == "failure")
      std::getline(fields, result.failure);
    else if (key == "hash") {
      int turn = 0;
      std::string hash;
      fields >> turn >> hash;
      result.hashes.emplace_back(turn, hash);
    }
  }
  // getline keeps the space after the key, so "failure no room" yields " no room" and an empty
  // failure yields " ". Dropping one character restores "no room" and "".
  if (!result.failure.empty() && result.failure.front() == ' ') result.failure.erase(0, 1);
  return result;
}

// Every id other than 1001 gets the second team, so 2002 does.
std::string OnlineMatchDevice::teamOf(int playerId) { return playerId == 1001 ? "1008,1005,1018" : "1016,1010,1006"; }

void OnlineMatchDevice::frame() {
  using namespace std::chrono_literals;
  engine::FrameLoop::getInstance()->getMainThreadQueue().drain();
  cApplication::sharedApplication()->dispatchEvent(kAppEventFrame);
  // Both pointers are empty until playLeagueMatch creates them; a computer battle runs its frames
  // without them.
  if (realtime) realtime->update(1ms);
  if (match) match->runDueCalls();
  backend->updateRequests();
  if (client.pendingCount() > 0) client.pump(1ms);
  // The driver steps before the policy, so a move is chosen on the state this frame produced. The
  // callback comes last and is skipped once the game is over.
  if (_driver) {
    _driver->frame();
    policy();
    if (duringBattle && !rules().isGameOver()) duringBattle(rules().getCurrentTurn(), logic->getPVPGameState());
  }
  // The step is fixed: sixty frames advance the clock by 1.0 however long they really took.
  if (logic->getPVPGameState() != PVPGameState::NoGame) wall.advance(1.0 / 60.0);
}

// Takes at most one successful action per call, a draw, a card selection or the confirmation, and
// returns so that later frames can carry it out. A frame in which the lock is not obtained is
// simply skipped.
void OnlineMatchDevice::policy() {
  BattleLogic::FrameLock lock(rules());
  BattleLogic& r = rules();
  if (!lock || r.isGameOver() || r.getActivePlayer() != _local || r.getCurrentPhase() != BattlePhase::ActionTime)
    return;
  const int turn = r.getCurrentTurn();
  if (turn != _policyTurn) {
    _policyTurn = turn;
    _selectedThisTurn = 0;
    _triedCards.clear();
  }
  // Nothing is chosen while tasks, selected cards or queued resolutions remain, so decisions wait
  // until the previous action has worked through.
  if (_decidedTurn == turn || r.getTaskCount() > 0 || !r.selectedCards().empty() || !r.getResolveQueue().empty())
    return;
  // Pending draws block card play. If no living hero yields a card, the call ends here and the
  // next frame tries again.
  if (_local->getDrawCardPending() > 0) {
    for (BattleHero* unit : _local->getHeroArray()) {
      if (unit->isDead() || unit->getAvailableCardCount() == 0) continue;
      if (_local->drawCard(unit->getIndex(), true, true) == DrawResult::Ok) return;
    }
    return;
  }
  if (_selectedThisTurn < 2) {
    std::vector<SkillCard*> usable;
    _local->getUsableHandCard(usable);
    for (SkillCard* card : usable) {
      if (std::find(_triedCards.begin(), _triedCards.end(), card->getInstId()) != _triedCards.end()) continue;
      // Noted before the cost check, so a card that is too dear or refused is not tried again this
      // turn, even if mana rises later.
      _triedCards.push_back(card->getInstId());
      if (card->getManaCost() > _local->getRemainMana()) continue;
      if (_local->selectCard(card) == SelectResult::Ok) {
        ++_selectedThisTurn;
        return;
      }
    }
  }
  // An empty hand with nothing selected leaves the turn undecided, and the check repeats next
  // frame. A hand holding only unaffordable cards does go on to confirm.
  if (_local->getHandCardCount() == 0 && _selectedThisTurn == 0) return;
  // Marks the turn first, so later frames with the same turn number cannot confirm it twice.
  _decidedTurn = turn;
  _local->confirmUseCard();
}

// Needs the kept room name and the opponent's info, which is dereferenced below, so it may run
// only after PVPOpponentInfoReady.
bool OnlineMatchDevice::buildBattle(std::string& error) {
  BattleLogic& r = rules();
  _clock = std::make_unique<LockstepBattleClock>();
  // The rules get a raw pointer while _clock keeps ownership, which is why the clock is detached
  // when the battle is over.
  r.setClock(_clock.get());
  r.setReplayDirectory({});
  r.setSaveReplayData(false);
  // Both devices start the battle's generator alike and build the creator's side first, so
  // the decks are shuffled alike.
  r.seedRandom(matchSeed(match->getKeptRoomName()));
  const int own = cGamePlayer::singleton()->getPlayerId();
  const int opponent = logic->getOpponentId();
  const PVPSide ownSide = _onDevelopmentBackend ? leagueTeamSide(std::to_string(own)) : sideOf(own);
  const PVPSide otherSide =
      _onDevelopmentBackend ? opponentSide(std::to_string(opponent), *logic->getOpponentInfo()) : sideOf(opponent);
  const std::vector<BattlePlayer*> players = buildPVPBattlePlayers(ownSide, otherSide, realtime->photonIsRoomCreator());
  if (!players[0] || !players[1]) {
    error = "the online players are not registered";
    return false;
  }
  r.setOnlineBattle(true);
  startBattle(players, match->getPVPIsStarter());
  return true;
}

// The own side must be players[0]: the policy moves only for _local.
void OnlineMatchDevice::startBattle(const std::vector<BattlePlayer*>& players, bool starts) {
  rules().initialize(players, starts);
  _driver = std::make_unique<BattleDriver>(rules(), *_clock);
  _driver->attach();
  _local = players[0];
}

// Returns an empty string if the battle has not reached game over within 400000 frames, or ended
// without a winner.
std::string OnlineMatchDevice::playComputerBattle() {
  BattleLogic& r = rules();
  _clock = std::make_unique<LockstepBattleClock>();
  r.setClock(_clock.get());
  r.setReplayDirectory({});
  r.setSaveReplayData(false);
  r.seedRandom(7);
  const int league = cGamePlayer::singleton()->getLeagueId();
  PVPSide computer = opponentSide("AI-Enemy", *logic->getOpponentInfo());
  startBattle(buildPVPAIBattlePlayers(sideOf(cGamePlayer::singleton()->getPlayerId()), computer,
                                      GameLogic::getLeague(league).getAILevel()),
              true);
  for (int i = 0; i < 400000 && _driver->getOutcome() == BattleDriver::Outcome::Running; ++i) frame();
  BattlePlayer* winner = r.getWinner();
  const std::string outcome =
      _driver->getOutcome() == BattleDriver::Outcome::GameOver && winner ? winner->getName() : "";
  // The winner's name is already copied into a string. The driver works on the rules and the
  // clock, so it goes before either is released.
  _driver.reset();
  r.release();
  r.setClock(nullptr);
  return outcome;
}

void OnlineMatchDevice::runRequests() {
  engine::FrameLoop::getInstance()->getMainThreadQueue().drain();
  run();
}

// Each request is run to its reply before the next step, because later steps read what it stored,
// such as the token or player id.
bool OnlineMatchDevice::joinDevelopmentBackend(const std::string& displayName, int leagueId, std::string& error) {
  const nlohmann::json settings = developmentBackendClient();
  if (!settings.is_object()) {
    error = "no development backend runs";
    return false;
  }
  auto* stored = engine::UserDefault::getInstance();
  stored->setStringForKey(game_settings::kBackendHost.key, settings["host"].get<std::string>());
  stored->setStringForKey(game_settings::kBackendApplicationId.key, settings["applicationId"].get<std::string>());
  stored->setStringForKey(game_settings::kBackendRestKey.key, settings["restKey"].get<std::string>());
  stored->setStringForKey(game_settings::kBackendCaFile.key, settings["caFile"].get<std::string>());
  stored->setStringForKey(GameLogic::kUsernameSetting, "");
  backend = cBackend::create(client);
  logic = GameLogic::create(backend.get());
  logic->loadDefinitionFiles();
  logic->resetData();
  // The controller was just replaced, so a new recorder must listen to it; the event checks here
  // and in playLeagueMatch read heard.
  recorder = engine::makeRef<EventRecorder>(heard);
  recorder->listenTo(*logic);
  _onDevelopmentBackend = true;
  logic->connectToParse();
  runRequests();
  logic->requestGameConfig();
  runRequests();
  logic->requestCardDefData();
  runRequests();
  logic->loadDefinitionFiles();
  // A new player plays on the token of its sign-up reply: no login comes between.
  logic->signUp(displayName, "");
  runRequests();
  if (logic->getRealtimeToken().empty()) {
    error = "the sign-up reply carried no realtime token";
    return false;
  }
  logic->requestPlayerData();  // the account's player id
  runRequests();
  const int playerId = cGamePlayer::singleton()->getPlayerId();
  // This changes the league on the backend only; the second player data request brings it into the
  // local player, and the check near the end verifies it.
  if (developmentBackendTestControl(
          nlohmann::json{{"setFields", {{"playerId", playerId}, {"fields", {{"leagueId", leagueId}}}}}})
          .is_null()) {
    error = "the backend's test hooks refused the league";
    return false;
  }
  logic->requestPlayerData();
  runRequests();
  // The backend describes this player's team to the opponent: it must be the one this device
  // plays (in id order, the order the backend lists it in).
  cGamePlayer* self = cGamePlayer::singleton();
  std::vector<cHero*> team = self->getHeroTeam(self->getCurrPvpTeamType());
  std::sort(team.begin(), team.end(),
            [](const cHero* a, const cHero* b) { return a->getHeroDef()->getId() < b->getHeroDef()->getId(); });
  // The same sorted order is kept locally and confirmed to the backend: heroes 1018, 1005, 1008
  // become 1005, 1008, 1018 in both.
  self->setHeroTeam(self->getCurrPvpTeamType(), team);
  std::vector<int> ids;
  for (const cHero* hero : team) ids.push_back(hero->getHeroDef()->getId());
  logic->confirmHeroTeam(ids);
  runRequests();
  if (std::find(heard.begin(), heard.end(), GameLogicEvent::ConfirmHeroTeamSuccess) == heard.end()) {
    error = "the team was not confirmed";
    return false;
  }
  if (cGamePlayer::singleton()->getLeagueId() != leagueId) {
    // The suffix tells a missing reply from a wrong value: "read" means a player data reply was
    // heard at some point, though the league differs.
    error =
        "the player data did not arrive: league " + std::to_string(cGamePlayer::singleton()->getLeagueId()) +
        (std::find(heard.begin(), heard.end(), GameLogicEvent::RequestPlayerDataSuccess) != heard.end() ? ", read"
                                                                                                        : ", not read");
    return false;
  }
  return true;
}

DeviceResult OnlineMatchDevice::playLeagueMatch(int playerId, uint16_t realtimePort,
                                                const std::function<void()>& announceWaiting) {
  DeviceResult result;
  cGamePlayer* self = cGamePlayer::singleton();
  // The scripted backend has no account, so the player is filled in by hand and the replies for
  // starting and winning a battle are prepared before they are requested.
  if (!_onDevelopmentBackend) {
    self->setPlayerId(playerId);
    self->setLeagueId(5);
    self->setDisplayName("Player " + std::to_string(playerId));
    cloud("playBattle_1_1_3", R"("newGem":0)");
    cloud("winBattle_1_1_3", "");
  }
  // On the development backend the argument gives way to the signed-up account's id.
  playerId = self->getPlayerId();
  registerOnlineBattlePlayers();

  cRealtimeBackend::Config config;
  config.regions = {realtime::Region{"asia", "127.0.0.1", realtimePort, false}};
  config.chatServer = realtime::Region{"chat", "127.0.0.1", realtimePort, false};
  realtime = std::make_unique<cRealtimeBackend>(config);
  // On the development backend the login reply's token is the one connectToPhoton uses.
  if (!_onDevelopmentBackend) realtime->setRealtimeToken(OnlineServices::tokenFor(std::to_string(playerId)));
  match = engine::makeRef<cOnlineMatch>(*logic, *realtime);
  match->context().cardName = [](int cardId) {
    const CardDef* card = CardDefInventory::Singleton()->find(cardId);
    return card ? card->getName() : std::to_string(cardId);
  };

  // heard accumulates over the run, so an event that arrived before the wait began satisfies it at
  // once.
  auto heardEvent = [this](int id) { return std::find(heard.begin(), heard.end(), id) != heard.end(); };
  // The limit counts frames, not time. A condition that already holds runs no frame, and it is
  // evaluated once more for the return value, so it must not change anything.
  auto until = [&](const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) frame();
    return done();
  };

  match->connectToPhoton();
  if (!until([&] { return heardEvent(GameLogicEvent::PhotonConnected); }, 20000)) {
    result.failure = "no realtime connection";
    return result;
  }
  match->pvpPlayLeagueBattle(false);
  if (!until([&] { return heardEvent(GameLogicEvent::PVPSelfJoinedGame); }, 20000)) {
    result.failure = "no room";
    return result;
  }
  // The two-process test starts its second side on this signal, when the room already exists.
  announceWaiting();
  if (!until([&] { return heardEvent(GameLogicEvent::PVPOpponentInfoReady); }, 40000)) {
    result.failure = "no opponent";
    return result;
  }
  std::string error;
  if (!buildBattle(error)) {
    result.failure = error;
    return result;
  }
  // Unlike the earlier failures, these two do not return: the hashes, HP and log counts are still
  // collected for diagnosis.
  if (!until([&] { return _driver->getOutcome() != BattleDriver::Outcome::Running; }, 400000)) {
    result.failure = "the battle did not end";
  } else if (_driver->getOutcome() != BattleDriver::Outcome::GameOver) {
    result.failure = "battle " + _driver->getFailure();
  }
  // The other device hears this side's last turn end and snapshot.
  for (int i = 0; i < 200; ++i) frame();

  BattlePlayer* winner = rules().getWinner();
  result.winner = winner ? winner->getName() : "none";
  BattlePlayer* starting = rules().getStartingPlayer();
  BattlePlayer* other = starting ? rules().getAlternatePlayer(starting) : nullptr;
  // The starting side comes first rather than the own side, so both devices write the same text
  // and the results compare directly.
  if (starting && other) result.finalHp = hpText(starting) + "|" + hpText(other);
  // The cast relies on players[0] of an online battle being the local online player.
  for (const auto& entry : static_cast<BattlePlayerOnlineLocal*>(_local)->sentStateHashes())
    result.hashes.push_back(entry);
  result.hashMismatches = static_cast<int>(match->protocol().getHashMismatchTurns().size());
  result.compareFalseLines =
      static_cast<int>(logLinesWith("False!!").size() + logLinesWith("Not Found in Remote").size());

  // Only the device whose own player won sends the win request, so the two results together should
  // count one. No winner at all takes the losing branch.
  if (winner == _local)
    logic->pvpWinLeagueBattle();
  else
    logic->pvpLoseLeagueBattle();
  // The outcome of this wait is ignored; a missing reply shows up in winRequests, not in failure.
  until([&] { return heardEvent(GameLogicEvent::WinReply) || heardEvent(GameLogicEvent::LoseReply); }, 20000);
  match->quit();
  for (int i = 0; i < 20; ++i) frame();
  result.endedInNoGame = logic->getPVPGameState() == PVPGameState::NoGame;
  // The scripted backend records requests, so those are counted; on the development backend the
  // win replies heard stand in for them.
  result.winRequests = _onDevelopmentBackend
                           ? static_cast<int>(std::count(heard.begin(), heard.end(), GameLogicEvent::WinReply))
                           : static_cast<int>(requestsTo("/1/functions/winBattle_1_1_3").size());
  // winner, starting, other and _local point into the battle, so every read of them has to stay
  // above the release.
  _driver.reset();
  rules().release();
  rules().setClock(nullptr);
  return result;
}

}  // namespace quellmoor::test
