/*
 * Builds the status text that test screens show about the signed-in player. currentStatusFacts()
 * reads the player, the game logic and the configuration into a plain struct, and statusText()
 * formats that struct without touching a singleton. The account id passes through
 * maskedGameCenterId() on the way.
 */
#include "debug/TestStatusLine.h"

#include "engine/core/Format.h"
#include "game/GameLogic.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"

namespace debug_screens {

std::string maskedGameCenterId(const std::string& id) {
  constexpr size_t kShown = 4;
  // An id of four characters or fewer is starred whole, since its last four would show everything;
  // this also keeps the subtraction below from wrapping around. A ten-character id such as
  // ABCDEF1234 becomes ******1234.
  if (id.size() <= kShown) return std::string(id.size(), '*');
  return std::string(id.size() - kShown, '*') + id.substr(id.size() - kShown);
}

std::string statusText(const std::string& title, const StatusFacts& f) {
  // Player id 0 stands for no player yet, so the other fields are not printed as if they were
  // real.
  if (f.playerId == 0) return title;
  const std::string rank = f.rank < 1 ? "---" : engine::stringFormat("%d", f.rank);
  // The seconds become durations so they can be split: a stamina wait of 3,700 seconds shows as
  // 61:40, because total minutes are printed and do not roll over into hours. Remain likewise
  // prints total hours.
  const cDuration reset(f.leagueResetSeconds);
  const cDuration stamina(f.nextStaminaSeconds);
  const cDuration remain = f.nextCutoff - f.now;
  return engine::stringFormat(
      "%s [%d] [%s] [%s]\nLeague:%s Score:%d Rank:%s Reset(%dD:%02dH:%02dM:%02dS)\n"
      "Gold:%d Token:%d Dust:%d Gem:%d Stamina:%d/%d(%02d:%02d)\n"
      "Server Time:%04d/%02d/%02d %02d:%02d:%02d Cutoff Time: %02d:%02d:%02d Remain: %02d:%02d:%02d",
      title.c_str(), f.playerId, f.displayName.c_str(), maskedGameCenterId(f.gameCenterId).c_str(),
      f.leagueName.c_str(), f.score, rank.c_str(), static_cast<int>(reset.getDay()), reset.getHour(), reset.getMinute(),
      reset.getSecond(), f.gold, f.token, f.dust, f.gem, f.stamina, f.maxStamina,
      static_cast<int>(stamina.getTotalMinute()), stamina.getSecond(), f.now.getYear(true), f.now.getMonth(true),
      f.now.getMonthDay(true), f.now.getHour(true), f.now.getMinute(true), f.now.getSecond(true),
      f.nextCutoff.getHour(true), f.nextCutoff.getMinute(true), f.nextCutoff.getSecond(true),
      static_cast<int>(remain.getTotalHour()), remain.getMinute(), remain.getSecond());
}

StatusFacts currentStatusFacts() {
  const cGamePlayer* player = cGamePlayer::singleton();
  GameLogic* logic = GameLogic::Singleton();
  StatusFacts f;
  f.playerId = player->getPlayerId();
  f.displayName = player->getDisplayName();
  f.gameCenterId = player->getGameCenterId();
  f.leagueName = cGamePlayer::getLeagueDefByID(player->getLeagueId()).getName();
  f.score = player->getScore();
  f.rank = player->getRank();
  f.leagueResetSeconds = logic->getLeagueMonthlyResetRemainDuration().getTotalSecond();
  f.gold = player->getGold();
  f.token = player->getSkillToken();
  f.dust = player->getDust();
  f.gem = player->getGem();
  f.stamina = logic->getCurrentStamina();
  f.maxStamina = GameConfig::Singleton()->getPlayerMaxStamina();
  f.nextStaminaSeconds = logic->getNextStaminDuration().getTotalSecond();
  f.now = logic->getCurrentDateTime();
  f.nextCutoff = logic->getNextCutoffDateTime();
  return f;
}

}  // namespace debug_screens
