/*
 * Turns the two teams of an online battle into battle players. Teams are first reduced to plain
 * lists of hero ids and card copies, taken from the player's own team and the controller's
 * opponent record, and units are then created from those lists on players that the factory makes.
 * One step gathers the inputs for a mode, the next picks the player pair and, for a match in a
 * room, seeds the rules first. Team order, build order and seed come from data both devices share,
 * so changing one of them on one side alone would let the battles drift apart.
 */
#include "game/pvp/OnlineBattleSetup.h"

#include <algorithm>

#include "battle/players/BattlePlayer.h"
#include "battle/rules/BattleLogic.h"
#include "battle/units/BattleUnit.h"
#include "game/GameLogic.h"
#include "game/pvp/cOnlineGame.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

namespace {

// The position in the result is the card slot, so a slot adds its entry whatever its count is.
std::vector<int> equippedCopies(const cHero& hero) {
  std::vector<int> copies;
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
    copies.push_back(hero.getHeroEquippedCardCountByCardIndex(0, slot));
  return copies;
}

void addUnits(BattlePlayer* player, const PVPSide& side) {
  // A hero id without a definition is passed over and takes no unit id from the player.
  for (const auto& [heroId, copies] : side.heroes)
    if (const HeroDef* definition = HeroDefInventory::Singleton()->find(heroId))
      player->addHero(BattleHero::create(definition, player->popNextHeroId(), copies));
}

BattlePlayer* makePlayer(PlayerType type, int index, const std::string& name) {
  BattlePlayer* player = BattlePlayerFactory::Singleton().create(type);
  // A type the factory cannot make comes back as null, and the builders' callers have to expect
  // it.
  if (player) player->init(index, name);
  return player;
}

}  // namespace

PVPSide leagueTeamSide(const std::string& name) {
  PVPSide side{name, {}};
  const cGamePlayer* player = cGamePlayer::singleton();
  for (const cHero* hero : player->getHeroTeam(player->getCurrPvpTeamType()))
    side.heroes.emplace_back(hero->getHeroDef()->getId(), equippedCopies(*hero));
  return side;
}

// The side is taken by value, so the caller's copy keeps its order. Ids 30, 10, 20 come out as 10,
// 20, 30, and the stable sort leaves equal ids in their given order.
PVPSide inHeroIdOrder(PVPSide side) {
  std::stable_sort(side.heroes.begin(), side.heroes.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return side;
}

PVPSide opponentSide(const std::string& name, const cOtherPlayer& opponent) {
  PVPSide side{name, {}};
  for (const cHero* hero : opponent.getHeroTeam())
    side.heroes.emplace_back(hero->getHeroDef()->getId(), equippedCopies(*hero));
  return side;
}

std::vector<BattlePlayer*> buildPVPBattlePlayers(const PVPSide& local, const PVPSide& remote, bool localIsRoomCreator) {
  BattlePlayer* own = makePlayer(PlayerType::OnlineLocal, 0, local.name);
  BattlePlayer* other = makePlayer(PlayerType::OnlineRemote, 1, remote.name);
  // The pair goes back with its null entry and no units; buildOnlineModePlayers checks both
  // entries and turns that into an error.
  if (!own || !other) return {own, other};
  // With creator A and guest B, device A adds own then other, and device B adds other then own.
  // A's units come first on both, although player 0 is a different side on each.
  if (localIsRoomCreator) {
    addUnits(own, local);
    addUnits(other, remote);
  } else {
    addUnits(other, remote);
    addUnits(own, local);
  }
  return {own, other};
}

std::vector<BattlePlayer*> buildPVPAIBattlePlayers(const PVPSide& local, const PVPSide& computer, int aiLevel) {
  BattlePlayer* own = makePlayer(PlayerType::Local, 0, local.name);
  BattlePlayer* ai = makePlayer(PlayerType::AI1Level, 1, computer.name);
  addUnits(own, local);
  addUnits(ai, computer);
  ai->setAILevel(aiLevel);
  ai->setAIPermutationTime(18.0f);
  ai->setAIThinkingTime(36.0f);
  return {own, ai};
}

std::uint64_t matchSeed(const std::string& roomName) {
  std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
  // The cast to unsigned char keeps bytes above 127 from being sign-extended, which differs
  // between platforms. The product wraps modulo 2^64, so the same name gives the same seed
  // everywhere.
  for (unsigned char c : roomName) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

namespace {

constexpr int kModePVP = 1;
constexpr int kModePVPAI = 2;
constexpr int kModeFriend = 6;

}  // namespace

bool controllerBattleInputs(int mode, OnlineBattleInputs& inputs, std::string& error) {
  GameLogic* logic = GameLogic::Singleton();
  const cOtherPlayer* opponent = logic->getOpponentInfo();
  if (!opponent) {
    error = "the controller has no opponent for battle mode " + std::to_string(mode);
    return false;
  }
  inputs.local = leagueTeamSide("Local-Player");
  // The computer match returns before the room is looked at, so it needs no realtime connection,
  // and both teams keep their own order.
  if (mode == kModePVPAI) {
    inputs.opponent = opponentSide("AI-Enemy", *opponent);
    inputs.aiLevel = GameLogic::getLeague(cGamePlayer::singleton()->getLeagueId()).getAILevel();
    return true;
  }
  cOnlineGame* online = cOnlineGame::shared();
  if (!online || !online->realtime().photonIsInRoom()) {
    error = "battle mode " + std::to_string(mode) + " needs a match room";
    return false;
  }
  // The backend describes every team to the other device in hero id order, whatever order
  // its owner put the heroes in: both devices build both sides in that order.
  inputs.local = inHeroIdOrder(inputs.local);
  inputs.opponent = inHeroIdOrder(opponentSide("Remote-Player", *opponent));
  inputs.localIsRoomCreator = online->realtime().photonIsRoomCreator();
  inputs.starts = online->match().getPVPIsStarter();
  inputs.roomName = online->match().getKeptRoomName();
  return true;
}

bool buildOnlineModePlayers(int mode, const OnlineBattleInputs& inputs, BattleLogic& rules,
                            std::vector<BattlePlayer*>& players, bool& starts, std::string& error) {
  if (mode == kModePVPAI) {
    players = buildPVPAIBattlePlayers(inputs.local, inputs.opponent, inputs.aiLevel);
  } else if (mode == kModePVP || mode == kModeFriend) {
    // Seeding has to come before the players are built, so that random draws made while building
    // already follow the shared seed.
    rules.seedRandom(matchSeed(inputs.roomName));
    players = buildPVPBattlePlayers(inputs.local, inputs.opponent, inputs.localIsRoomCreator);
    starts = inputs.starts;
  } else {
    error = "battle mode " + std::to_string(mode) + " is not an online mode";
    return false;
  }
  if (players.size() == 2 && players[0] && players[1]) return true;
  players.clear();  // the factory's store keeps what was made
  error = "the players of battle mode " + std::to_string(mode) + " could not be made";
  return false;
}

bool buildControllerModePlayers(int mode, BattleLogic& rules, std::vector<BattlePlayer*>& players, bool& starts,
                                std::string& error) {
  OnlineBattleInputs inputs;
  // When gathering fails, nothing is built and its reason stays in `error`.
  return controllerBattleInputs(mode, inputs, error) &&
         buildOnlineModePlayers(mode, inputs, rules, players, starts, error);
}

std::vector<int> controllerOpponentHeroIds() {
  std::vector<int> ids;
  if (const cOtherPlayer* opponent = GameLogic::Singleton()->getOpponentInfo())
    for (const auto& hero : opponentSide("", *opponent).heroes) ids.push_back(hero.first);
  return ids;
}
