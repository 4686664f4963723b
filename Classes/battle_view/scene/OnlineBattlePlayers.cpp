#include "battle_view/scene/OnlineBattlePlayers.h"

namespace {

OnlineBattlePlayersBuilder& installed() {
  static OnlineBattlePlayersBuilder builder;
  return builder;
}

}  // namespace

void setOnlineBattlePlayersBuilder(OnlineBattlePlayersBuilder builder) { installed() = std::move(builder); }

const OnlineBattlePlayersBuilder& onlineBattlePlayersBuilder() { return installed(); }
