// The controller's match fields that an online search sets.
#include "game/GameLogic.h"
#include "model/cGamePlayer.h"

void GameLogic::setPVPSearch(bool casual, bool starter, int backgroundIndex) {
  const LeagueDef league = getLeague(cGamePlayer::singleton()->getLeagueId());
  _replacementDeadline = getCurrentDateTime() + cDuration(league.getAIReplaceSec());
  _pvpCasual = casual;
  _pvpStarter = starter;
  _pvpBackgroundIndex = backgroundIndex;
}
