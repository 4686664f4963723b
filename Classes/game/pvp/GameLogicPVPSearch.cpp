// The controller's match fields that an online search sets.
#include <random>

#include "engine/core/Log.h"
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"

void GameLogic::setPVPSearch(bool casual, bool starter, int backgroundIndex) {
  const LeagueDef league = getLeague(cGamePlayer::singleton()->getLeagueId());
  // The deadline is fixed here as now plus the league's replacement seconds.
  _replacementDeadline = getCurrentDateTime() + cDuration(league.getAIReplaceSec());
  _pvpCasual = casual;
  _pvpStarter = starter;
  _pvpBackgroundIndex = backgroundIndex;
}

void GameLogic::pvpSearchWithoutRealtime(bool casual) {
  if (!startAction("pvpPlayLeagueBattle")) return;
  static std::mt19937 draws{std::random_device{}()};
  // One draw's low bit settles who starts and another draw modulo 4 gives a background from 0 to
  // 3.
  setPVPSearch(casual, (draws() & 1) != 0, static_cast<int>(draws() % 4));
  engine::log("[GameLogic]: No realtime client: the computer stands in after the league's replacement time.");
  // With no replacement time the computer match starts at once; otherwise just the deadline stays
  // set.
  if (getLeague(cGamePlayer::singleton()->getLeagueId()).getAIReplaceSec() == 0) pvpPlayLeagueBattleAI(casual);
}
