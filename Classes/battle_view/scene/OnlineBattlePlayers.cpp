/*
 * Stores two replaceable callbacks for the whole program, one building the online players and one
 * naming the opponent's heroes.
 */
#include "battle_view/scene/OnlineBattlePlayers.h"

namespace {

// Created on first use, so installing works even during static initialisation.
OnlineBattlePlayersBuilder& installed() {
  static OnlineBattlePlayersBuilder builder;
  return builder;
}

OnlineOpponentHeroes& installedOpponentHeroes() {
  static OnlineOpponentHeroes heroes;
  return heroes;
}

}  // namespace

void setOnlineBattlePlayersBuilder(OnlineBattlePlayersBuilder builder) { installed() = std::move(builder); }

const OnlineBattlePlayersBuilder& onlineBattlePlayersBuilder() { return installed(); }

void setOnlineOpponentHeroes(OnlineOpponentHeroes heroes) { installedOpponentHeroes() = std::move(heroes); }

std::vector<int> onlineOpponentHeroes() {
  return installedOpponentHeroes() ? installedOpponentHeroes()() : std::vector<int>();
}
