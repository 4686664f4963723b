#include "game/pvp/OnlineBattleSetup.h"

#include "battle/players/BattlePlayer.h"
#include "battle/units/BattleUnit.h"
#include "model/HeroDef.h"
#include "model/HeroDefInventory.h"
#include "model/PlayerHero.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

namespace {

std::vector<int> equippedCopies(const cHero& hero) {
  std::vector<int> copies;
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot) copies.push_back(hero.getHeroEquippedCardCountByCardIndex(0, slot));
  return copies;
}

void addUnits(BattlePlayer* player, const PVPSide& side) {
  for (const auto& [heroId, copies] : side.heroes)
    if (const HeroDef* definition = HeroDefInventory::Singleton()->find(heroId))
      player->addHero(BattleHero::create(definition, player->popNextHeroId(), copies));
}

BattlePlayer* makePlayer(PlayerType type, int index, const std::string& name) {
  BattlePlayer* player = BattlePlayerFactory::Singleton().create(type);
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

PVPSide opponentSide(const std::string& name, const cOtherPlayer& opponent) {
  PVPSide side{name, {}};
  for (const cHero* hero : opponent.getHeroTeam()) side.heroes.emplace_back(hero->getHeroDef()->getId(), equippedCopies(*hero));
  return side;
}

std::vector<BattlePlayer*> buildPVPBattlePlayers(const PVPSide& local, const PVPSide& remote, bool localIsRoomCreator) {
  BattlePlayer* own = makePlayer(PlayerType::OnlineLocal, 0, local.name);
  BattlePlayer* other = makePlayer(PlayerType::OnlineRemote, 1, remote.name);
  if (!own || !other) return {own, other};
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
