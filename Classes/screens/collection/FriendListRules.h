#pragma once
// What the friends popup and the friends button work out without nodes: the list order,
// the status text, reachability, the typed id and the id as it is shown.

#include <optional>
#include <string>
#include <vector>

class cOtherPlayer;

namespace friend_rules {

// Online (1) or in a battle room (2); never queried (0), offline (3) or anything else is not.
bool isReachable(int status);
// "UI_FRIEND_LIST_ONLINE", "UI_FRIEND_LIST_IN_BATTLE", else "UI_FRIEND_LIST_OFFLINE".
const char* statusTextKey(int status);

// One stable order: players who invited this one first, then ascending status; players
// equal in both keep the controller's order.
std::vector<cOtherPlayer*> listOrder(std::vector<cOtherPlayer*> players);
int reachableCount(const std::vector<cOtherPlayer*>& players);
bool anyInvitation(const std::vector<cOtherPlayer*>& players);

// A player id is typed as exactly nine digits (leading zeros allowed: "012345678" is
// 12345678); anything else is no id.
std::optional<int> typedPlayerId(const std::string& text);
// The id as nine digits (zero-padded, so it can be typed back as it reads).
std::string nineDigits(int playerId);
// The nine digits in three groups: "012 345 678".
std::string groupedId(int playerId);

}  // namespace friend_rules
