/*
 * Works out the numbers and choices the entry and result screens show, from plain inputs and
 * without touching the game. Rewards, routes and refusals are picked by mode or by ordered checks,
 * and an unknown mode falls through to an empty result. The league page is computed once, and its
 * start, target and scores then feed the running score label. Random draws take their numbers from
 * the caller, so the same numbers give the same background or team.
 */
#include "screens/battle_entry/EntryRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace battle_entry {

namespace {

constexpr int kTeamPractice = 5;
constexpr int kTeamTutorial = 8;
constexpr int kTeamCampaign = 4;
constexpr int kTeamCampaignMap = 10;

// A loss cuts towards zero: 15 gold at a ratio of 0.5 leaves 7.
int afterLoss(int gold, bool won, float ratio) { return won ? gold : static_cast<int>(gold * ratio); }

// Decimal digits of a distance, counted as the count-up counts them.
int digits(int value) {
  float rest = static_cast<float>(std::abs(value));
  int count = 1;
  // 250 goes to 25, then 2.5, which makes three digits; 0 never enters the loop and counts as one.
  while (rest >= 10.0f) {
    rest /= 10.0f;
    ++count;
  }
  return count;
}

int powerOfTen(int k) {
  int value = 1;
  while (k-- > 0) value *= 10;
  return value;
}

}  // namespace

ResultRewards resultRewards(int mode, const ResultInputs& in) {
  ResultRewards out;
  switch (mode) {
    case 1:
    case 2:
      // The league team in use is filled in by the screen (the current PVP team type).
      out.won = in.leagueWin;
      if (in.casual) {
        out.gold = afterLoss(in.casualRewardGold, out.won, in.casualLoseGoldRatio);
        out.exp = in.casualRewardExp;
      } else {
        out.gold = afterLoss(in.leagueRewardGold, out.won, in.leagueLoseGoldRatio);
        out.exp = in.leagueRewardExp;
      }
      // The mission's gems depend neither on winning nor on the match being a league one.
      out.gems = in.missionPlayBattleGem ? in.missionGemReward : 0;
      break;
    case 3:
      out.teamType = kTeamCampaign;
      out.won = in.pveWin;
      out.gold = afterLoss(in.pveRewardGold, out.won, in.pveLoseGoldRatio);
      out.exp = in.pveRewardExp;
      break;
    case 4:
      // Practice sets the team alone: `won` stays false and every reward 0.
      out.teamType = kTeamPractice;
      break;
    case 6:
      out.teamType = kTeamPractice;
      out.won = in.friendWin;
      break;
    case 7:
      out.teamType = kTeamTutorial;
      out.won = true;
      out.gold = 10;
      out.exp = in.tutorialExp;
      break;
    case 8:
      out.teamType = kTeamCampaignMap;
      out.won = in.mapWin;
      out.gold = afterLoss(in.mapRewardGold, out.won, in.mapLoseGoldRatio);
      out.exp = in.mapRewardExp;
      if (out.won && in.mapFirstClear) {
        out.gems = in.mapPrizeGem;
        // The configured card number counts from 1, with 0 for no card, while slots count from 0:
        // number 3 becomes slot 2.
        if (in.mapPrizeCardNum > 0) out.prizeCardSlots.push_back(in.mapPrizeCardNum - 1);
      }
      break;
    default:
      break;
  }
  if (mode == 3 && out.won && in.pveFirstClear) out.prizeCardSlots = {0, 4, 5};
  return out;
}

std::vector<WonCard> levelUpCards(const std::vector<WonCard>& heroCards, int lastLevel, int level) {
  std::vector<WonCard> out;
  // The lower bound is excluded and the upper included: going from level 3 to 5 takes cards of
  // levels 4 and 5, as those of level 3 came earlier. An unchanged level gives none.
  for (const WonCard& card : heroCards)
    if (lastLevel < card.unlockLevel && card.unlockLevel <= level) out.push_back(card);
  return out;
}

bool announcesNewHero(const WonCard& card) { return card.isDefault && card.unlockLevel == 0; }

bool mayOfferAutoInsert(const WonCard& card) { return !announcesNewHero(card) && card.unlockLevel <= 0; }

// Screen and argument are filled in for a lost battle too, beside the LoseToShop kind. Mode 3 and
// unknown modes keep Nothing.
PlayRoute playRoute(int mode, bool won) {
  PlayRoute route;
  switch (mode) {
    case 1:
    case 2:
    case 4:
      route.kind = won ? PlayRoute::Screen : PlayRoute::LoseToShop;
      route.screen = 19;
      route.argument = mode;
      break;
    case 6:
    case 7:
      route.kind = PlayRoute::Screen;
      route.screen = 15;
      route.argument = 1;
      break;
    case 8:
      route.kind = PlayRoute::Screen;
      route.screen = 24;
      route.argument = 8;
      break;
    default:
      break;
  }
  return route;
}

float barSpan(int span, int scoreInLeague) {
  if (span > 0) return static_cast<float>(span);
  // No next league: the bar reads as full, also when no score was made in it.
  return static_cast<float>(std::max(scoreInLeague, 1));
}

namespace {

float fraction(int scoreInLeague, int span) {
  // Leaving here for a league without a next one means the division below sees only positive
  // spans.
  if (span <= 0) return 1.0f;
  return static_cast<float>(scoreInLeague) / barSpan(span, scoreInLeague);
}

}  // namespace

LeaguePage leaguePage(const LeaguePageInputs& in) {
  LeaguePage page;
  page.newScore = in.newScore;
  page.leagueChanged = in.newLeague.id != in.oldLeague.id;
  const bool rose = in.oldLeague.id < in.newLeague.id;
  if (in.casual) {
    page.oldScore = in.newScore;
  } else if (in.win) {
    page.points = in.streakBonus ? in.winScoreWithStreak : in.winScore;
    if (rose) {
      // Rising adds a share of the new league's loss score, cut to a whole number: a win worth 30,
      // a loss score of 20 and a ratio of 0.5 give 40 points. The old score is derived from this
      // sum, so the bonus must be added before it.
      page.points += static_cast<int>(static_cast<float>(in.newLeague.loseScore) * in.raiseRatio);
      page.showStreakNote = in.streakBonus;
    }
    page.oldScore = in.newScore - page.points;
  } else {
    page.points = in.oldLeague.loseScore;
    page.showNoLossNote = page.points == 0;
    // The new score already has the loss taken off, so the old league's loss is added back.
    page.oldScore = in.newScore + in.oldLeague.loseScore;
  }
  // Without a conversion function the raw score stands in for the score within the league.
  const auto inLeague = [&](int score) { return in.scoreInLeague ? in.scoreInLeague(score) : score; };
  page.target = fraction(inLeague(page.newScore), in.newLeague.span);
  page.startFraction = fraction(inLeague(page.oldScore), in.oldLeague.span);
  // A change of league shifts the target by one whole bar. Rising from 0.75 to 0.25 of the next
  // league targets 1.25, so the bar still runs forwards; falling from 0.25 to 0.75 targets -0.25.
  if (page.leagueChanged && !in.casual) page.target += in.win ? 1.0f : -1.0f;
  page.showsNewLeagueReward = !in.casual && in.win && page.leagueChanged && in.firstTimeRaise;
  // Into the top league the bar runs to its end and stays full there.
  if (!in.casual && in.newLeague.span <= 0) page.target = 1.0f;
  return page;
}

// Linear between the two scores: from 100 to 130 with a bar from 0.25 to 0.75, progress 0.5 reads
// 115. Progress is not clamped, so values outside the bar's run read outside the scores.
int scoreWhileRunning(const LeaguePage& page, float progress) {
  const float distance = page.target - page.startFraction;
  if (distance == 0.0f) return page.newScore;
  return page.oldScore + static_cast<int>((progress - page.startFraction) / distance *
                                          static_cast<float>(page.newScore - page.oldScore));
}

// Digit place k moves every k + 1 ticks, so units run on each tick and higher places more slowly.
// From 0 to 25 the values are 1, 12, 13, 24, 25. The list is never empty and always ends on `to`,
// even when nothing changes.
std::vector<int> countUpValues(int from, int to) {
  const int distance = to - from;
  if (std::abs(distance) <= 1) return {to};
  const int n = digits(distance);
  std::vector<int> counters(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) counters[static_cast<std::size_t>(k)] = k;
  const std::vector<int> periods = counters;
  const bool up = distance >= 0;
  std::vector<int> shown;
  int current = from;
  for (;;) {
    // Places larger than the distance left stop moving, so the end is approached in small steps.
    // At least one digit always remains, so the units keep moving and the loop ends.
    const int remaining = digits(to - current);
    int step = 0;
    for (std::size_t k = 0; k < counters.size(); ++k) {
      if (--counters[k] >= 0) continue;
      counters[k] = periods[k];
      if (static_cast<int>(k) < remaining)
        step += up ? powerOfTen(static_cast<int>(k)) : -powerOfTen(static_cast<int>(k));
    }
    const int value = current + step;
    // A step that reaches or passes the end is replaced by `to` itself.
    if (up ? value < to : value > to) {
      shown.push_back(value);
      current = value;
      continue;
    }
    shown.push_back(to);
    return shown;
  }
}

void RandomPool::add(int value, int weight) {
  // Skipping these keeps the cumulative weights strictly rising and the total above 0 once there
  // is an entry, which the modulo in `draw` relies on.
  if (weight <= 0) return;
  mTotal += static_cast<std::uint64_t>(std::min(weight, kMaxWeight));
  mValues.push_back({value, mTotal});
}

int RandomPool::draw(std::uint32_t random, int fallback) const {
  if (mValues.empty()) return fallback;
  // The same value a pool holding `weight` copies of each value would give at `random`.
  const std::uint64_t at = random % mTotal;
  // Finds the first entry whose cumulative weight lies above the point. Weights 2 and 3 are stored
  // as 2 and 5: points 0 and 1 take the first value, 2 to 4 the second. The point is below the
  // total, so an entry is always found.
  const auto it = std::upper_bound(mValues.begin(), mValues.end(), at,
                                   [](std::uint64_t point, const Entry& entry) { return point < entry.cumulative; });
  return it->value;
}

int drawBackground(const std::vector<int>& weights, std::uint32_t random) {
  RandomPool pool;
  // The value drawn is the weight's index; with no positive weight the result is background 0.
  for (std::size_t i = 0; i < weights.size(); ++i) pool.add(static_cast<int>(i), std::max(weights[i], 0));
  return pool.draw(random, 0);
}

std::vector<int> drawComputerTeam(std::vector<int> candidates, const std::function<std::uint32_t()>& random) {
  std::vector<int> team;
  while (!candidates.empty() && team.size() < 5) {
    const std::size_t index = random() % candidates.size();
    team.push_back(candidates[index]);
    // Removing the pick keeps its entry from being drawn again and shrinks the next modulo; with
    // fewer than five candidates all of them end up in the team.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(index));
  }
  return team;
}

bool showsPlayBattleMission(int mode, bool tutorial, int progress, int maxBattles) {
  return mode != 7 && !tutorial && progress != maxBattles;
}

int ratingOfferTrigger(int leagueId) {
  constexpr int kOfferLeagues[] = {3, 5, 8, 11, 14};
  for (int k = 0; k < 5; ++k)
    if (kOfferLeagues[k] == leagueId) return k + 1;
  return 0;
}

int prepareMode(const int* argument) {
  if (!argument) return 1;
  if (*argument == 2 || *argument == 7) return *argument;
  return 1;
}

BattleStart decideBattleStart(int teamSize, int stamina, bool tutorial, bool confirmedNotFull) {
  // The question comes before the stamina check, so an empty team outside the tutorial is asked
  // about first and refused only after the yes.
  if (!tutorial && teamSize < 5 && !confirmedNotFull) return BattleStart::AskTeamNotFull;
  if (stamina <= 0) return BattleStart::NoStamina;
  if (teamSize <= 0) return BattleStart::EmptyTeam;
  return BattleStart::Go;
}

std::string leagueTierNumeral(int tier) { return tier == 2 ? "II" : tier == 3 ? "III" : "I"; }

std::string clockText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  char text[32];
  // Minutes are not split into hours: 125 s read "2:05" and 3700 s "61:40".
  std::snprintf(text, sizeof text, "%lld:%02d", static_cast<long long>(seconds / 60), static_cast<int>(seconds % 60));
  return text;
}

StartupProgress startupProgress(int state, const StartupFiles& files) {
  StartupProgress out;
  if (state < 1 || state > 5) return out;
  out.shown = true;
  // One step is added after the packages for the later states. With 2 of 4 patched and the next
  // half done, state 1 gives 50 percent and 3 of 5; states 2 to 5 give 25 to 100 percent and 5 of
  // 5.
  out.total = files.total + 1;
  if (state == 1) {
    out.percent = static_cast<int>(files.currentProgress * 100);
    out.current = files.patched + 1;
  } else {
    out.percent = 25 * (state - 1);
    out.current = out.total;
  }
  return out;
}

}  // namespace battle_entry
