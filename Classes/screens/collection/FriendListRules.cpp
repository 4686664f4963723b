/*
 * Orders and counts friends from their status and invitation flag, and converts player ids between
 * typed text and display text. Parsing and formatting share a nine-digit form, so an id from 0 to
 * 999999999 survives the trip from nineDigits through typedPlayerId unchanged.
 */
#include "screens/collection/FriendListRules.h"

#include <algorithm>
#include <cstdio>

#include "model/cOtherPlayer.h"

namespace friend_rules {

namespace {
constexpr std::size_t kIdLength = 9;
}

bool isReachable(int status) { return status == 1 || status == 2; }

const char* statusTextKey(int status) {
  if (status == 1) return "UI_FRIEND_LIST_ONLINE";
  if (status == 2) return "UI_FRIEND_LIST_IN_BATTLE";
  return "UI_FRIEND_LIST_OFFLINE";
}

std::vector<cOtherPlayer*> listOrder(std::vector<cOtherPlayer*> players) {
  std::stable_sort(players.begin(), players.end(), [](const cOtherPlayer* a, const cOtherPlayer* b) {
    // Status is compared only when the flags agree, so an offline player with an invitation still
    // comes before an online one without.
    if (a->getHasInvitation() != b->getHasInvitation()) return a->getHasInvitation();
    return a->getStatus() < b->getStatus();
  });
  return players;
}

int reachableCount(const std::vector<cOtherPlayer*>& players) {
  return static_cast<int>(
      std::count_if(players.begin(), players.end(), [](const cOtherPlayer* p) { return isReachable(p->getStatus()); }));
}

bool anyInvitation(const std::vector<cOtherPlayer*>& players) {
  return std::any_of(players.begin(), players.end(), [](const cOtherPlayer* p) { return p->getHasInvitation(); });
}

std::optional<int> typedPlayerId(const std::string& text) {
  // Every character is checked, not only the first: "1abcdefgh" is no id.
  if (text.size() != kIdLength) return std::nullopt;
  // The length check above bounds this at 999999999, which fits a 32-bit int, so the loop cannot
  // overflow.
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string nineDigits(int playerId) {
  char text[16];
  // A negative id is shown as "000000000". The width of nine is a minimum, so a ten-digit id
  // prints in full and still fits the buffer.
  std::snprintf(text, sizeof text, "%09d", playerId < 0 ? 0 : playerId);
  return text;
}

std::string groupedId(int playerId) {
  const std::string digits = nineDigits(playerId);
  // Ids longer than nine digits are returned ungrouped rather than losing their last digit.
  if (digits.size() != kIdLength) return digits;
  return digits.substr(0, 3) + " " + digits.substr(3, 3) + " " + digits.substr(6, 3);
}

}  // namespace friend_rules
