#pragma once
// What the daily challenge popup and battle-prepare's banner show, worked out from the
// player's challenges and league reward dates: the row icon and text by kind, the title
// with the Turkish argument order, a row's state, the league row's state, the renewal
// timer and the challenge the banner announces. No nodes, tested on model fixtures.

#include <string>
#include <string_view>
#include <vector>

#include "framework/core/cDuration.h"
#include "framework/core/cLocalization.h"
#include "model/PlayerRecords.h"

namespace daily_challenge {

inline constexpr LocaleId kTurkish = 13;
// The rows after the league row.
inline constexpr int kChallengeRows = 4;

struct Kind {
  const char* icon;     // in "image/DailyChallenge"; empty for kind 0 (the hero's portrait)
  const char* textKey;  // in "userInterface"
};
// Kinds 0 to 7; null for any other.
const Kind* kindOf(int type);

// The title of a challenge row (and of the banner): the kind's format with parameter 0,
// kind 0 also with the hero's name, which the Turkish texts take first. Empty for an
// unknown kind. Formats go through the checked formatter.
std::string title(std::string_view format, const PlayerChallenge& challenge, const std::string& heroName,
                  LocaleId locale);

enum class RowState {
  InProgress,  // claim button disabled, rewards gray
  Complete,    // claim button enabled
  Claimed,     // complete mark, no button
};
// Only progress exactly at the total completes a challenge.
RowState rowState(const PlayerChallenge& challenge);

// The row's count, in the unit its title counts: "Win 3 games in a row" is done at once (its
// total is 1) but reads 0/3 and 3/3; every other kind shows its progress and total.
std::string progressText(const PlayerChallenge& challenge);

enum class LeagueRowState {
  Taken,        // today's league reward already taken: complete mark, no button
  Claimable,    // button enabled
  Unavailable,  // no reward for the league: no button, rewards gray
};
LeagueRowState leagueRowState(bool hasReward, long long remainingSeconds);

// "I", "II" or "III" by the league's tier; "I" for any other.
const char* tierNumeral(int tier);

// The renewal timer: the whole hours left (days count as 24 hours each, so a renewal 26
// hours away reads 26, not 2) and the minutes; nothing below zero.
std::string resetTimer(std::string_view format, const cDuration& left);

// The first challenge among the first four that is complete and not yet claimed; -1
// when none is (the banner stays hidden).
int bannerChallenge(const std::vector<PlayerChallenge>& challenges);

}  // namespace daily_challenge
