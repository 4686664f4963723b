// Rank lists: user queries for the player's rank, the top players and the players
// around the player, globally and among friends.
#include <cstdio>

#include "game/GameLogic.h"
#include "game/config/NewGameConfig.h"
#include "game/flow/ReplyReading.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

using engine::Array;
using engine::Dictionary;

namespace {

// Asks the backend for ranks and rank lists, both among all players and among friends. A rank
// comes from a count of better scores, a list from a sorted query whose rows are rebuilt into one
// of four member lists. Each request passes startAction() first, and its reply stores the result
// before dispatching the event, so listeners can read the getters at once. The around-the-player
// requests compute their window from the rank stored by the matching rank request, so that one has
// to have replied first.
cGamePlayer& player() { return *cGamePlayer::singleton(); }

constexpr const char* kRankKeys = "playerId,displayName,score,leagueId,type";

// The pointers are borrowed: the member list holds the references, and the next reply for that
// list clears it, so callers must not keep them across a refresh.
std::vector<cOtherPlayer*> raw(const std::vector<engine::RefPtr<cOtherPlayer>>& list) {
  std::vector<cOtherPlayer*> players;
  for (const auto& entry : list) players.push_back(entry.get());
  return players;
}

Dictionary* listQuery(int limit, int skip) {
  Dictionary* query = Dictionary::create();
  // A negative skip leaves the key out, which is how the top lists ask to start at the first row.
  if (skip >= 0) query->setString("skip", std::to_string(skip));
  query->setString("limit", std::to_string(limit));
  // The minus sign sorts descending, so row 0 is the best score; aroundSkip() relies on this
  // order.
  query->setString("order", "-score");
  query->setString("keys", kRankKeys);
  return query;
}

// Turns a 1-based rank into the number of rows to skip. Rank 10 with 3 before skips 6, so the
// first row is rank 7; rank 3 with 3 before skips nothing.
int aroundSkip(int rank, int before) { return rank > before ? rank - before - 1 : 0; }

}  // namespace

std::string GameLogic::getRankCutoffDateText() const {
  // The day count is widened to 64 bits before the multiplication, so a large setting cannot
  // overflow int.
  const cDateTime cutoff =
      getCurrentDateTime() - cDuration(int64_t{NewGameConfig::Singleton()->getLeaderboardGlobalHiddenDay()} * 86400);
  char text[40];
  // A four-digit year gives 24 characters plus the terminator, which fits the buffer; the
  // milliseconds are fixed at zero.
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.000Z", cutoff.getYear(true), cutoff.getMonth(true),
                cutoff.getMonthDay(true), cutoff.getHour(true), cutoff.getMinute(true), cutoff.getSecond(true));
  return text;
}

// Starts with the player's own id, so the text is not empty without friends and the player takes
// part in his own friends ranking, as in "7,12,30".
std::string GameLogic::getFriendIdsText() const {
  std::string ids = std::to_string(player().getPlayerId());
  for (const cOtherPlayer* other : getFriendList()) ids += "," + std::to_string(other->getPlayerId());
  return ids;
}

void GameLogic::sendRankCount(const char* operation, const std::string& where, std::function<void(int)> apply) {
  Dictionary* query = Dictionary::create();
  // With count on and limit 0 the reply carries only the number of matches and no rows.
  query->setString("count", "1");
  query->setString("limit", "0");
  query->setString("where", where);
  // Four better scores make rank 5; players with equal scores share a rank because the callers
  // count strictly greater scores.
  sendUserQuery(operation, query, [apply](Array*, int count) { apply(count + 1); });
}

// The reply writes through the reference to `list`, so the list must outlive the request; the
// callers pass members of this object.
void GameLogic::sendRankList(const char* operation, Dictionary* query, const std::string& where,
                             std::vector<engine::RefPtr<cOtherPlayer>>& list, bool substituteSelf, int event) {
  query->setString("where", where);
  sendUserQuery(operation, query, [this, &list, substituteSelf, event](Array* rows, int) {
    // Cleared only now, so the previous list stays readable while the request is under way.
    list.clear();
    const cGamePlayer& me = player();
    bool selfListed = false;
    for (const auto& value : reply_reading::elements(rows)) {
      const auto* row = dynamic_cast<const Dictionary*>(value.get());
      if (row && reply_reading::readInt(row, "playerId") == me.getPlayerId()) selfListed = true;
    }
    bool substituted = !substituteSelf || selfListed;
    for (const auto& value : reply_reading::elements(rows)) {
      const auto* row = dynamic_cast<const Dictionary*>(value.get());
      if (!row) continue;
      auto entry = engine::RefPtr<cOtherPlayer>::adopt(
          cOtherPlayer::create(reply_reading::readInt(row, "playerId"), row->getString("displayName")));
      entry->setScore(reply_reading::readInt(row, "score"));
      entry->setLeagueId(reply_reading::readInt(row, "leagueId"));
      entry->setType(row->getString("type", entry->getType()));
      // The backend's copy of the player's own row may be filtered out: the player still
      // sees himself, in the first row of his score.
      if (!substituted && entry->getScore() == me.getScore()) {
        // Only identity and league are replaced; score and type stay the row's own. If no row has
        // the player's score, he is not inserted.
        entry->setPlayerId(me.getPlayerId());
        entry->setDisplayName(me.getDisplayName());
        entry->setLeagueId(me.getLeagueId());
        substituted = true;
      }
      list.push_back(entry);
    }
    dispatchEvent(event);
  });
}

static std::string globalWhere(const std::string& cutoff) {
  return "{\"valid\":true,\"updatedAt\":{\"$gt\":{\"__type\":\"Date\",\"iso\":\"" + cutoff + "\"}}}";
}

// Has no date condition, unlike globalWhere(), so friends who have been inactive for long stay
// listed.
static std::string friendsWhere(const std::string& ids) {
  return "{\"playerId\":{\"$in\":[" + ids + "]},\"valid\":true}";
}

void GameLogic::requestPlayerRank() {
  if (!startAction("requestPlayerRank")) return;
  // The validity and date conditions match globalWhere(); if they differed, the rank would no
  // longer fit the row positions that the around list skips to.
  sendRankCount("requestPlayerRank",
                "{\"score\":{\"$gt\":" + std::to_string(player().getScore()) +
                    "},\"valid\":true,\"updatedAt\":{\"$gt\":{\"__type\":\"Date\",\"iso\":\"" +
                    getRankCutoffDateText() + "\"}}}",
                [this](int rank) {
                  player().setRank(rank);
                  dispatchEvent(GameLogicEvent::PlayerRankUpdated);
                });
}

void GameLogic::requestTopPlayersRank(int count) {
  if (!startAction("requestTopPlayersRank")) return;
  sendRankList("requestTopPlayersRank", listQuery(count, -1), globalWhere(getRankCutoffDateText()), _topPlayers, false,
               GameLogicEvent::TopPlayersRankUpdated);
}

void GameLogic::requestAroundPlayersRank(int before, int after) {
  if (!startAction("requestAroundPlayersRank")) return;
  // The limit adds one for the player himself. An unset rank of 0 yields skip 0, so the list then
  // starts at the top.
  sendRankList("requestAroundPlayersRank", listQuery(before + after + 1, aroundSkip(player().getRank(), before)),
               globalWhere(getRankCutoffDateText()), _aroundPlayers, true, GameLogicEvent::AroundPlayersRankUpdated);
}

void GameLogic::requestPlayerRankInFriend() {
  if (!startAction("requestPlayerRankInFriend")) return;
  sendRankCount("requestPlayerRankInFriend",
                "{\"playerId\":{\"$in\":[" + getFriendIdsText() +
                    "]},\"score\":{\"$gt\":" + std::to_string(player().getScore()) + "},\"valid\":true}",
                [this](int rank) {
                  player().setRankInFriend(rank);
                  dispatchEvent(GameLogicEvent::PlayerRankInFriendUpdated);
                });
}

void GameLogic::requestTopFriendsRank(int count) {
  if (!startAction("requestTopFriendsRank")) return;
  sendRankList("requestTopFriendsRank", listQuery(count, -1), friendsWhere(getFriendIdsText()), _topFriends, false,
               GameLogicEvent::TopFriendsRankUpdated);
}

void GameLogic::requestAroundFriendsRank(int before, int after) {
  // The rank is tested before startAction(), so an unknown rank of 0 returns without having begun
  // an action.
  if (player().getRankInFriend() == 0 || !startAction("requestAroundFriendsRank")) return;
  sendRankList("requestAroundFriendsRank",
               listQuery(before + after + 1, aroundSkip(player().getRankInFriend(), before)),
               friendsWhere(getFriendIdsText()), _aroundFriends, true, GameLogicEvent::AroundFriendsRankUpdated);
}

std::vector<cOtherPlayer*> GameLogic::getTopPlayersList() const { return raw(_topPlayers); }
std::vector<cOtherPlayer*> GameLogic::getAroundPlayersList() const { return raw(_aroundPlayers); }
std::vector<cOtherPlayer*> GameLogic::getTopFriendsList() const { return raw(_topFriends); }
std::vector<cOtherPlayer*> GameLogic::getAroundFriendsList() const { return raw(_aroundFriends); }
