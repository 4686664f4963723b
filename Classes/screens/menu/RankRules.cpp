/*
 * Turns the two player lists into numbered rows and league ids into names and page numbers. Rows
 * hold the callers' player pointers without copying the players, so they are valid only as long as
 * those players live.
 */
#include "screens/menu/RankRules.h"

#include <algorithm>

#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

namespace rank_rules {

namespace {
bool contains(const std::vector<cOtherPlayer*>& list, int id) {
  // Null entries are skipped here, yet rows still makes a row for each of them.
  return std::any_of(list.begin(), list.end(), [id](const cOtherPlayer* p) { return p && p->getPlayerId() == id; });
}
}  // namespace

bool usesAround(const std::vector<cOtherPlayer*>& top, const std::vector<cOtherPlayer*>& around, int ownId) {
  return contains(around, ownId) && !contains(top, ownId);
}

std::vector<Row> rows(const std::vector<cOtherPlayer*>& top, const std::vector<cOtherPlayer*>& around, int ownId,
                      int ownRank) {
  std::vector<Row> made;
  for (std::size_t i = 0; i < top.size(); ++i) made.push_back({top[i], static_cast<int>(i) + 1, i % 2 == 0, false});
  // The second group is numbered from ownRank - 5: with own rank 20 its rows get 15, 16 and so on,
  // and the sixth gets 20.
  if (usesAround(top, around, ownId))
    for (std::size_t k = 0; k < around.size(); ++k)
      made.push_back({around[k], ownRank - 5 + static_cast<int>(k), k % 2 == 0, true});
  return made;
}

std::string roman(int value) {
  // Must stay in descending order with the subtractive pairs included, because each entry is used
  // up before the next: 14 gives X, then IV. Zero or less gives an empty string.
  static const std::pair<int, const char*> kTable[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"},
                                                       {90, "XC"},  {50, "L"},   {40, "XL"}, {10, "X"},   {9, "IX"},
                                                       {5, "V"},    {4, "IV"},   {1, "I"}};
  std::string numeral;
  for (const auto& [number, letters] : kTable)
    while (value >= number) {
      numeral += letters;
      value -= number;
    }
  return numeral;
}

std::string leagueName(int leagueId) {
  return cGamePlayer::getLeagueTypeString(leagueId) + " " + roman(cGamePlayer::getLeagueTier(leagueId));
}

int leaguePage(int leagueId) { return std::max(0, cGamePlayer::getLeagueType(leagueId) - 1); }

}  // namespace rank_rules
