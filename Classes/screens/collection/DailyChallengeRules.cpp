/*
 * Works out what the daily challenge list shows: titles, row states, progress, the league row, the
 * reset timer and which challenge the banner takes. The functions keep no state and work from
 * their arguments and one constant table.
 */
#include "screens/collection/DailyChallengeRules.h"

#include <algorithm>

#include "framework/services/TextFormat.h"

namespace daily_challenge {

namespace {
// Indexed by the challenge type's number, so the order must follow ChallengeType; a new type needs
// its entry at the matching place.
constexpr Kind kKinds[] = {
    {"", "UI_DAILY_CHALLENGE_WIN_GAMES_WITH_VARDIN"},
    {"Icon_leaguepoint.png", "UI_DAILY_CHALLENGE_EARN_LEAGUE_POINTS"},
    {"Icon_winarow.png", "UI_DAILY_CHALLENGE_WIN_GAMES_IN_A_ROW"},
    {"Icon_defeatvardin.png", "UI_DAILY_CHALLENGE_DEFEAT_VARDINS"},
    {"Icon_winalive.png", "UI_DAILY_CHALLENGE_WIN_A_GAME_WITH_VARDINS_ALIVE"},
    {"Icon_damageoneturn.png", "UI_DAILY_CHALLENGE_DEAL_OVER_DAMAGE_IN_ONE_TURN"},
    {"Icon_damage.png", "UI_DAILY_CHALLENGE_WIN_A_GAME_IN_TURNS"},
    {"icon_all.png", "UI_DAILY_CHALLENGE_CLEAR_CHALLENGE"},
};

// A parameter the challenge doesn't have reads as "0".
std::string param(const PlayerChallenge& challenge, std::size_t i) {
  const std::vector<int>& params = challenge.getParams();
  return i < params.size() ? std::to_string(params[i]) : "0";
}
}  // namespace

const Kind* kindOf(int type) {
  return type >= 0 && type < static_cast<int>(std::size(kKinds)) ? &kKinds[type] : nullptr;
}

std::string title(std::string_view format, const PlayerChallenge& challenge, const std::string& heroName,
                  LocaleId locale) {
  const int type = static_cast<int>(challenge.getChallengeType());
  if (!kindOf(type)) return "";
  if (type != 0) return formatText(format, {param(challenge, 0)});
  // Only type 0 names a hero. The values fill the format in order, and the Turkish text takes the
  // name before the number.
  if (locale == kTurkish) return formatText(format, {heroName, param(challenge, 0)});
  return formatText(format, {param(challenge, 0), heroName});
}

RowState rowState(const PlayerChallenge& challenge) {
  // Tested first, so a claimed challenge never shows as complete again.
  if (challenge.getClaimed()) return RowState::Claimed;
  return challenge.getCurrentProgress() == challenge.getTotalProgress() ? RowState::Complete : RowState::InProgress;
}

std::string progressText(const PlayerChallenge& challenge) {
  int current = challenge.getCurrentProgress();
  int total = challenge.getTotalProgress();
  const std::vector<int>& params = challenge.getParams();
  // With a streak of 3 and a total of 1, the text goes from "0/3" straight to "3/3".
  if (challenge.getChallengeType() == ChallengeType::WinInARow && !params.empty() && params[0] > 0 && total > 0) {
    // Done or not: the streak reached, or not yet.
    current = current >= total ? params[0] : 0;
    total = params[0];
  }
  return formatText("%d/%d", {std::to_string(current), std::to_string(total)});
}

LeagueRowState leagueRowState(bool hasReward, long long remainingSeconds) {
  // Time left outranks a reward: the row stays Taken until the countdown reaches 0.
  if (remainingSeconds > 0) return LeagueRowState::Taken;
  return hasReward ? LeagueRowState::Claimable : LeagueRowState::Unavailable;
}

const char* tierNumeral(int tier) { return tier == 2 ? "II" : tier == 3 ? "III" : "I"; }

std::string resetTimer(std::string_view format, const cDuration& left) {
  // Hours don't roll over into days and leftover seconds are dropped: 93784 s gives 26 and 3. A
  // time already past gives 0 and 0.
  const long long seconds = std::max<long long>(0, left.getTotalSecond());
  return formatText(format, {std::to_string(seconds / 3600), std::to_string(seconds % 3600 / 60)});
}

int bannerChallenge(const std::vector<PlayerChallenge>& challenges) {
  // Only challenges that have a row count; the first complete, unclaimed one wins, and -1 means
  // none.
  const int count = std::min<int>(kChallengeRows, static_cast<int>(challenges.size()));
  for (int i = 0; i < count; ++i)
    if (rowState(challenges[static_cast<std::size_t>(i)]) == RowState::Complete) return i;
  return -1;
}

}  // namespace daily_challenge
