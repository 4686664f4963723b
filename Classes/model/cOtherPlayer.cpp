/*
 * Keeps another player's hero team as raw pointers it owns: accepted heroes are deleted when the
 * team is cleared or the player is destroyed.
 */
#include "model/cOtherPlayer.h"

#include "model/PlayerHero.h"

namespace {
constexpr std::size_t kMaxTeamHeroes = 5;
}

cOtherPlayer* cOtherPlayer::create(int playerId, const std::string& displayName) {
  return new cOtherPlayer(playerId, displayName);
}

cOtherPlayer::cOtherPlayer(int playerId, std::string displayName)
    : mPlayerId(playerId), mDisplayName(std::move(displayName)) {}

cOtherPlayer::~cOtherPlayer() { removeAllHeroFromHeroTeam(); }

bool cOtherPlayer::addHeroToHeroTeam(cHero* hero) {
  // Null is refused too. Each entry is later deleted, so a hero must be added only once.
  if (hero == nullptr || mHeroTeam.size() >= kMaxTeamHeroes) return false;
  mHeroTeam.push_back(hero);
  return true;
}

void cOtherPlayer::removeAllHeroFromHeroTeam() {
  for (cHero* hero : mHeroTeam) delete hero;
  mHeroTeam.clear();
}
