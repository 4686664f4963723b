// The game controller's day, reward and stamina arithmetic on its game clock, with the
// numbers of the game configuration and the dates of the player model.
#include "framework/app/cApplication.h"
#include "framework/core/cLocalization.h"
#include "game/GameLogic.h"
#include "model/GameConfig.h"
#include "model/cGamePlayer.h"

namespace {

// Read from the configuration at each call and not cached, so a changed cutoff hour takes effect
// with the next question.
int cutoffHour() { return GameConfig::Singleton()->getSystemServerCutoffHour(); }
// Dereferences the singleton without a check, so the player model must exist before the methods
// below that use it are called.
const cGamePlayer& player() { return *cGamePlayer::singleton(); }

}  // namespace

cDateTime GameLogic::getPreviousCutoffDateTime() const { return _clock.getPreviousCutoffDateTime(cutoffHour()); }

cDateTime GameLogic::getNextCutoffDateTime() const { return _clock.getNextCutoffDateTime(cutoffHour()); }

// The day turns at the configured cutoff hour, not at midnight; the counters below use this to
// tell whether their stored number still belongs to today.
bool GameLogic::isCrossCutoffDateTime(const cDateTime& date) const {
  return _clock.isCrossCutoffDateTime(date, cutoffHour());
}

// The reset happens on reading: with a stored count of 7 and a cutoff crossed since the last
// battle start this returns 0, while the player model still holds 7.
int GameLogic::getTodayBattleCount() const {
  return isCrossCutoffDateTime(_lastBattleStart) ? 0 : player().getTodayBattleCount();
}

// Judged by the same battle start as the total count, so the two fall back to 0 together.
int GameLogic::getTodayWinBattleCount() const {
  return isCrossCutoffDateTime(_lastBattleStart) ? 0 : player().getTodayWinBattleCount();
}

// Friend battles have their own date, so this count resets independently of the two above.
int GameLogic::getTodayFriendBattleCount() const {
  return isCrossCutoffDateTime(_lastFriendBattle) ? 0 : player().getTodayFriendBattleCount();
}

cDuration GameLogic::getLeagueDailyRewardRemainDuration() const {
  return _clock.getRewardRemainDuration(player().getLastGetLeagueDailyRewardDateTime(), cutoffHour());
}

cDuration GameLogic::getWinLeagueBattleRewardRemainDuration() const {
  return _clock.getRewardRemainDuration(player().getLastGetWinLeagueBattleRewardDateTime(), cutoffHour());
}

cDuration GameLogic::getPlayFriendBattleRewardRemainDuration() const {
  return _clock.getRewardRemainDuration(player().getLastGetPlayFriendBattleRewardDateTime(), cutoffHour());
}

cDuration GameLogic::getDailyLoginRewardRemainDuration() const {
  return _clock.getRewardRemainDuration(player().getLastGetDailyLoginRewardDateTime(), cutoffHour());
}

cDuration GameLogic::getShareVideoRewardRemainDuration() const {
  return _clock.getRewardRemainDuration(player().getLastGetShareVideoRewardDateTime(), cutoffHour());
}

// The expiry moment itself no longer counts as ready, because the comparison is strict. An empty
// list is never ready, whatever its date says.
bool GameLogic::isPlayerChallengeReady() const {
  if (player().getPlayerChallenges().empty()) return false;
  return getCurrentDateTime() < player().getPlayerChallengeExpiryDateTime();
}

// The plain difference, not clamped here once the expiry has passed; isPlayerChallengeReady
// answers whether the challenges still stand.
cDuration GameLogic::getPlayerChallengeExpireDuration() const {
  return player().getPlayerChallengeExpiryDateTime() - getCurrentDateTime();
}

int GameLogic::getCurrentStamina() const {
  const GameConfig& config = *GameConfig::Singleton();
  // Controller mode shows a full bar and ignores the player's own recovery; getNextStaminDuration
  // matches it with a zero wait.
  if (isInControllerMode()) return config.getPlayerMaxStamina();
  return _clock.getCurrentStamina(config.getPlayerMaxStamina(), config.getPlayerStaminaRecoverSec(),
                                  player().getFullStaminaEndDateTime());
}

cDuration GameLogic::getNextStaminDuration() const {
  if (isInControllerMode()) return cDuration(0);
  return _clock.getNextStaminDuration(GameConfig::Singleton()->getPlayerStaminaRecoverSec(),
                                      player().getFullStaminaEndDateTime());
}

// Clears everything first and schedules anew, so repeated calls don't pile up duplicates. The
// clearing also drops notifications that were added elsewhere.
void GameLogic::updatePushNotification() {
  cApplication* application = cApplication::sharedApplication();
  const cLocalization* texts = cLocalization::sharedLocalization();
  application->removeAllNotifications();
  const cDateTime fullAt = player().getFullStaminaEndDateTime();
  // Stamina that is already full, or fills at this very moment, gets no notification.
  if (getCurrentDateTime() < fullAt)
    application->addNotification(fullAt, texts->getText("userInterface", "LOCAL_NOTIFICATION_STAMINA_REFILLED"));
  application->addNotification(getNextCutoffDateTime(),
                               texts->getText("userInterface", "LOCAL_NOTIFICATION_FREE_CARD_TODAY"));
}
