#pragma once
// The decisions of the battle entry and result screens that need no screen: the
// rewards and the Play route of the result screen by battle mode, the league page's
// numbers, the digit-wise count-up, the weighted random pool, the computer team draw and
// the battle start's refusals. Pure, so tests read them as tables.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace battle_entry {

// ---- the result screen (23)

// What the end-of-battle records and the configuration say about the battle that ended.
struct ResultInputs {
  bool leagueWin = false;
  bool casual = false;
  bool missionPlayBattleGem = false;
  int missionGemReward = 0;
  int casualRewardGold = 0;
  int casualRewardExp = 0;
  float casualLoseGoldRatio = 0;
  int leagueRewardGold = 0;  // of the league the player stands in after the match
  int leagueRewardExp = 0;
  float leagueLoseGoldRatio = 0;
  bool pveWin = false;
  bool pveFirstClear = false;
  int pveRewardGold = 0;
  int pveRewardExp = 0;
  float pveLoseGoldRatio = 0;
  bool mapWin = false;
  bool mapFirstClear = false;
  int mapRewardGold = 0;
  int mapRewardExp = 0;
  int mapPrizeGem = 0;
  int mapPrizeCardNum = 0;
  float mapLoseGoldRatio = 0;
  bool friendWin = true;
  int tutorialExp = 0;
};

struct ResultRewards {
  int teamType = 0;  // 0: none
  bool won = false;
  int gold = 0;
  int exp = 0;
  int gems = 0;
  // The prize hero's card slot won besides level-up cards (-1 none); mode 3 wins 0, 4, 5.
  std::vector<int> prizeCardSlots;
};

ResultRewards resultRewards(int mode, const ResultInputs& in);

// Where Play leaves the result screen to.
struct PlayRoute {
  enum Kind { Nothing, Screen, LoseToShop } kind = Nothing;
  int screen = 0;
  int argument = -1;  // -1: none
};
PlayRoute playRoute(int mode, bool won);

// A card the result screen reveals, with what its reveal depends on.
struct WonCard {
  int cardId = 0;
  int ownerHeroId = 0;
  bool isDefault = false;
  int unlockLevel = 0;
};

// The cards a hero's gain from `lastLevel` to `level` unlocks, in the order given.
std::vector<WonCard> levelUpCards(const std::vector<WonCard>& heroCards, int lastLevel, int level);
// A hero's default card that needs no level brings the hero: its reveal comes first.
bool announcesNewHero(const WonCard& card);
// A card unlocked by a level-up is never offered for the deck (nor a new hero's).
bool mayOfferAutoInsert(const WonCard& card);

// ---- the league page (second page of modes 1 and 2)

struct LeagueSide {
  int id = 1;
  int loseScore = 0;
  int span = 0;  // next league's requirement minus this one's; 0: no next league
  // What reaching the league for the first time gives.
  int prizeDust = 0, prizeGold = 0, prizeGems = 0;
};

struct LeaguePageInputs {
  bool casual = false;
  bool win = false;
  bool streakBonus = false;
  bool firstTimeRaise = false;  // the match raised the player into a league never reached before
  LeagueSide oldLeague;
  LeagueSide newLeague;
  int newScore = 0;
  int winScore = 0;
  int winScoreWithStreak = 0;
  float raiseRatio = 0;
  // The score counted from the start of the league it lies in.
  std::function<int(int)> scoreInLeague;
};

struct LeaguePage {
  int points = 0;  // shown as "+N" after a win, "-N" after a loss, "0" when 0
  int oldScore = 0;
  int newScore = 0;
  float startFraction = 0;
  float target = 0;
  bool leagueChanged = false;
  bool showStreakNote = false;
  bool showNoLossNote = false;
  // A won match into a league reached for the first time: the reward popup follows the bar.
  bool showsNewLeagueReward = false;
};

LeaguePage leaguePage(const LeaguePageInputs& in);

// The span a bar divides by: a league without a next one reads as full; never 0.
float barSpan(int span, int scoreInLeague);
// The score label while the bar runs from `start` to `target`; never divides by zero.
int scoreWhileRunning(const LeaguePage& page, float progress);

// ---- the count-up of reward numbers (one value per tick of 0.01 s)

std::vector<int> countUpValues(int from, int to);

// ---- the shared random pool

// Values by weight, kept as cumulative weights: a weight from the remote configuration
// costs one entry, whatever its size.
class RandomPool {
 public:
  // Larger weights count as this much (no configuration needs more).
  static constexpr int kMaxWeight = 1000000;

  void add(int value, int weight);
  bool empty() const { return mValues.empty(); }
  // lrand48-style draw: `random` modulo the total weight, as if each value stood in the
  // pool `weight` times; `fallback` when the pool is empty.
  int draw(std::uint32_t random, int fallback) const;
  // The total weight: the size of the pool of copies it stands for.
  std::uint64_t size() const { return mTotal; }

 private:
  struct Entry {
    int value;
    std::uint64_t cumulative;  // the weights of this entry and every one before it
  };
  std::vector<Entry> mValues;
  std::uint64_t mTotal = 0;
};

// The battle background by the configured weights (negative weights count as 0).
int drawBackground(const std::vector<int>& weights, std::uint32_t random);

// Up to five distinct heroes of `candidates` (already filtered to active heroes), in
// the order the draws pick them.
std::vector<int> drawComputerTeam(std::vector<int> candidates, const std::function<std::uint32_t()>& random);

// ---- the battle-prepare screen (19)

// The screen's mode from its argument: no argument, and the values the team editor (3)
// and the result screen (4) really pass, open the league screen.
int prepareMode(const int* argument);

enum class BattleStart { Go, AskTeamNotFull, NoStamina, EmptyTeam };
// What the battle button does with a team of `teamSize`; `confirmedNotFull` is the yes of
// the team-not-full question (pressed at once in the tutorial).
BattleStart decideBattleStart(int teamSize, int stamina, bool tutorial, bool confirmedNotFull);

// The play-battle gem mission's banner: league screens (modes 1, 2) outside the tutorial,
// while the mission still counts battles.
bool showsPlayBattleMission(int mode, bool tutorial, int progress, int maxBattles);
// The rate-the-game offer's trigger value expected at a league (its offer leagues only), else 0.
int ratingOfferTrigger(int leagueId);

// ---- the campaign popup's sign-up chain

struct StartupFiles {
  float currentProgress = 0;  // of the package being patched, 0..1
  int patched = 0;
  int total = 0;
};
// The numbers of the busy popup's "N% " and "A of B" in a chain state; none (the text
// stays) before the chain and once connected.
struct StartupProgress {
  bool shown = false;
  int percent = 0;
  int current = 0;
  int total = 0;
};
StartupProgress startupProgress(int state, const StartupFiles& files);

// The numeral of a league tier: "I", "II" or "III" for tiers 1 to 3, "I" for any other.
std::string leagueTierNumeral(int tier);

// A duration in seconds as the stamina and search timers show it: minutes, then seconds of
// two digits (3 s read "0:03", four minutes "4:00"); a negative one reads "0:00".
std::string clockText(std::int64_t seconds);

}  // namespace battle_entry
