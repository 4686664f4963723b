// Other players: the known-player table, the friend actions, player look-ups, the
// games-service account link and the "new" badges.
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/UserDefault.h"
#include "framework/app/cApplication.h"
#include "game/GameLogic.h"
#include "game/GameSettings.h"
#include "game/analytics/AnalyticsUtils.h"
#include "game/flow/ReplyReading.h"
#include "model/CardDef.h"
#include "model/GameConfig.h"
#include "model/HeroDefInventory.h"
#include "model/cGamePlayer.h"
#include "model/cOtherPlayer.h"

using engine::Array;
using engine::Dictionary;
using Relationship = cOtherPlayer::Relationship;

namespace {

// In seconds, compared in stepFriendStatus with the time since the query was sent.
constexpr double kFriendQueryUnstick = 30.0;

Dictionary* playerIdParams(int playerId) {
  Dictionary* params = Dictionary::create();
  params->setInteger("playerId", playerId);
  return params;
}

// Builds one settings key for each id: "new-notice-card-id-" with 12 gives
// "new-notice-card-id-12". The prefixes must stay as they are, or badges already stored on the
// device are no longer found.
std::string noticeKey(const char* form, int id) { return std::string(form) + std::to_string(id); }

}  // namespace

// Finds a player in the table and, if asked to, adds one with an empty name. The table holds the
// reference, so the returned pointer is borrowed. Without create, an unknown id gives null.
cOtherPlayer* GameLogic::knownPlayer(int playerId, bool create) {
  auto found = _knownPlayers.find(playerId);
  if (found != _knownPlayers.end()) return found->second.get();
  if (!create) return nullptr;
  auto player = engine::RefPtr<cOtherPlayer>::adopt(cOtherPlayer::create(playerId, ""));
  _knownPlayers.emplace(playerId, player);
  // The map and the order list must grow together. knownPlayersWith looks up each id of the list
  // and uses the player without a null check, so an id in the list but not in the map would crash
  // it.
  _knownPlayerOrder.push_back(playerId);
  return player.get();
}

cOtherPlayer* GameLogic::getPlayerInfo(int playerId) const {
  auto found = _knownPlayers.find(playerId);
  return found == _knownPlayers.end() ? nullptr : found->second.get();
}

// Collects players in the order they became known, not in map order. A negative relationship lets
// everyone through; other values are compared with the enum as an integer. The result is a new
// vector, so callers may change relationships while walking it.
std::vector<cOtherPlayer*> GameLogic::knownPlayersWith(int relationship) const {
  std::vector<cOtherPlayer*> players;
  for (int id : _knownPlayerOrder) {
    cOtherPlayer* player = getPlayerInfo(id);
    if (relationship < 0 || static_cast<int>(player->getRelationship()) == relationship) players.push_back(player);
  }
  return players;
}

// The 1 here and the 2 below are the same numbers that the list requests pass to markKnownPlayers;
// they have to change together, and with the Relationship enum.
std::vector<cOtherPlayer*> GameLogic::getFriendList() const { return knownPlayersWith(1); }
std::vector<cOtherPlayer*> GameLogic::getPendingFriendList() const { return knownPlayersWith(2); }
std::vector<cOtherPlayer*> GameLogic::getKnownPlayers() const { return knownPlayersWith(-1); }

void GameLogic::markKnownPlayers(const Array* rows, int relationship) {
  const auto mark = static_cast<Relationship>(relationship);
  // The mark is cleared from all who hold it before the rows are read, so a player missing from
  // the new list loses it. If A and B were marked and the reply names only B, A ends at None and B
  // is marked again. A and B both stay in the table.
  for (cOtherPlayer* player : knownPlayersWith(relationship)) player->setRelationship(Relationship::None);
  for (const auto& value : reply_reading::elements(rows)) {
    const auto* entry = dynamic_cast<const Dictionary*>(value.get());
    if (!entry) continue;
    cOtherPlayer* player = knownPlayer(reply_reading::readInt(entry, "playerId"), true);
    player->setDisplayName(entry->getString("displayName"));
    player->setRelationship(mark);
    // The current type is the fallback, so a row without "type" does not wipe what an earlier
    // look-up found.
    player->setType(entry->getString("type", player->getType()));
  }
}

void GameLogic::requestFriendList() {
  if (!startAction("requestFriendList")) return;
  sendCloudFunction("requestFriendList", nullptr, [this](Dictionary*, Dictionary* result) {
    markKnownPlayers(result ? result->getArray("friendList") : nullptr, 1);
    dispatchEvent(GameLogicEvent::RequestFriendList);
  });
}

void GameLogic::requestPendingFriendList() {
  if (!startAction("requestPendingFriendList")) return;
  sendCloudFunction("requestPendingFriendList", nullptr, [this](Dictionary*, Dictionary* result) {
    markKnownPlayers(result ? result->getArray("pendingFriendList") : nullptr, 2);
    dispatchEvent(GameLogicEvent::RequestPendingFriendList);
  });
}

void GameLogic::addFriend(int playerId) {
  if (!startAction("addFriend")) return;
  sendCloudFunction("addFriend", playerIdParams(playerId), [this, playerId](Dictionary*, Dictionary* result) {
    cOtherPlayer* player = getPlayerInfo(playerId);
    // When the other player had already asked, adding them completes the friendship at once. In
    // other cases the local relationship stays unchanged, as the request still has to be accepted.
    if (player && player->getRelationship() == Relationship::PendingRequest)
      player->setRelationship(Relationship::Friend);
    // Both outcomes are successful replies; the event alone tells the listener whether this
    // request had been sent before.
    dispatchEvent(result && result->getBool("alreadySent") ? GameLogicEvent::AddFriendAlreadySent
                                                           : GameLogicEvent::AddFriend);
  });
}

void GameLogic::acceptFriend(int playerId) {
  if (!startAction("acceptFriend")) return;
  sendCloudFunction("acceptFriend", playerIdParams(playerId), [this, playerId](Dictionary*, Dictionary*) {
    // The relationship changes only once the reply has come, and only for a player in the table.
    // An unknown id is not added here, but the event is sent all the same.
    if (cOtherPlayer* player = getPlayerInfo(playerId)) player->setRelationship(Relationship::Friend);
    AnalyticsUtils::logFriendAccept();
    dispatchEvent(GameLogicEvent::AcceptFriend);
  });
}

void GameLogic::rejectFriend(int playerId) {
  if (!startAction("rejectFriend")) return;
  sendCloudFunction("rejectFriend", playerIdParams(playerId), [this, playerId](Dictionary*, Dictionary*) {
    // The player stays in the table with no relationship, so getKnownPlayers still returns them
    // and their status is still queried.
    if (cOtherPlayer* player = getPlayerInfo(playerId)) player->setRelationship(Relationship::None);
    dispatchEvent(GameLogicEvent::RejectFriend);
  });
}

void GameLogic::deleteFriend(int playerId) {
  if (!startAction("deleteFriend")) return;
  sendCloudFunction("deleteFriend", playerIdParams(playerId), [this, playerId](Dictionary*, Dictionary*) {
    if (cOtherPlayer* player = getPlayerInfo(playerId)) player->setRelationship(Relationship::None);
    dispatchEvent(GameLogicEvent::DeleteFriend);
  });
}

void GameLogic::requestPlayerInfo(int playerId) {
  if (!startAction("requestPlayerInfo")) return;
  sendCloudFunction("requestPlayerInfo", playerIdParams(playerId), [this, playerId](Dictionary*, Dictionary* result) {
    // Checked before knownPlayer is called with create set, so an id the backend does not know
    // never adds an empty entry to the table.
    if (!result || !result->getBool("found")) {
      dispatchEvent(GameLogicEvent::RequestPlayerInfoNotFound);
      return;
    }
    // A player who was looked up joins the known players and from then on is part of the
    // friend-status query as well. An existing entry is updated in place and keeps its
    // relationship.
    cOtherPlayer* player = knownPlayer(playerId, true);
    player->setDisplayName(result->getString("displayName"));
    player->setType(result->getString("type", player->getType()));
    reply_reading::readHeroTeam(player, result->getDictionary("heroes"), result->getDictionary("heroesExp"));
    dispatchEvent(GameLogicEvent::RequestPlayerInfoSuccess);
  });
}

void GameLogic::requestPlayerInfoWithGameCenterId(const std::string& gameCenterId) {
  if (!startAction("requestPlayerInfoWithGameCenterId")) return;
  Dictionary* params = Dictionary::create();
  params->setString("gameCenterId", gameCenterId);
  sendCloudFunction("requestPlayerInfoWithGameCenterId", params, [this](Dictionary*, Dictionary* result) {
    if (!result || !result->getBool("found")) {
      dispatchEvent(GameLogicEvent::RequestPlayerInfoWithGameCenterIdNotFound);
      return;
    }
    _gameCenterUsername = result->getString("username");
    // This player is kept apart in _gameCenterPlayer and not entered in the known-player table, so
    // the look-up does not change the lists or the status query.
    auto player = engine::RefPtr<cOtherPlayer>::adopt(
        cOtherPlayer::create(reply_reading::readInt(result, "playerId"), result->getString("displayName")));
    player->setType(result->getString("type", player->getType()));
    reply_reading::readHeroTeam(player.get(), result->getDictionary("heroes"), nullptr);
    _gameCenterPlayer = player;
    dispatchEvent(GameLogicEvent::RequestPlayerInfoWithGameCenterIdSuccess);
  });
}

void GameLogic::linkPlayerToGameCenter(const std::string& gameCenterId) {
  if (!startAction("linkPlayerToGameCenter")) return;
  Dictionary* params = Dictionary::create();
  params->setString("gameCenterId", gameCenterId);
  sendCloudFunction("linkPlayerToGameCenter", params, [this](Dictionary* sent, Dictionary*) {
    // The id is taken from the sent parameters and stored only when the reply arrives, so the
    // model does not show a link before the call has been answered.
    cGamePlayer::singleton()->setGameCenterId(sent->getString("gameCenterId"));
    dispatchEvent(GameLogicEvent::LinkPlayerInfoToGameCenterSuccess);
  });
}

void GameLogic::editPlayerDisplayName(const std::string& name) {
  if (!startAction("editPlayerDisplayName")) return;
  Dictionary* params = Dictionary::create();
  params->setString("displayName", name);
  sendCloudFunction("editPlayerDisplayName", params, [this](Dictionary* sent, Dictionary*) {
    cGamePlayer::singleton()->setDisplayName(sent->getString("displayName"));
    dispatchEvent(GameLogicEvent::EditPlayerDisplayNameSuccess);
  });
}

void GameLogic::showGameCenterLeaderboard() {
  const std::string board = game_settings::read(game_settings::kLeaderboardId);
  // The score is reported before the board is opened, so that the current total is already on its
  // way when the player looks at it.
  cApplication::sharedApplication()->reportLeaderboardScore(board, cGamePlayer::singleton()->getTotalWinBattleCount());
  cApplication::sharedApplication()->showLeaderboard(board);
}

// ---- friend status, from the frame step ----

void GameLogic::stepFriendStatus() {
  // No query goes out while the player is in a room or when there is nobody to ask about.
  if (_realtime->isInRoom() || _knownPlayers.empty()) return;
  const double now = engine::wallClock().now();
  // The refresh interval runs from the last answer, not from the last query. With an interval of
  // 10 s and an answer at 100, nothing is sent before 110.
  if (now - _lastFriendStatusReply < GameConfig::Singleton()->getSystemFriendRefreshSec()) return;
  // A query unanswered for 30 s since it was sent is given up: counted from the last
  // answer, as the interval is, it would be sent again every frame.
  if (isActionInProgress("photonQueryFriendStatus") && now - _friendStatusQueryStart >= kFriendQueryUnstick)
    endAction("photonQueryFriendStatus");
  // One query at a time: while an answer is still awaited and the time limit above has not passed,
  // the frame ends here.
  if (isActionInProgress("photonQueryFriendStatus")) return;
  std::vector<std::string> ids;
  for (int id : _knownPlayerOrder) ids.push_back(std::to_string(id));
  beginAction("photonQueryFriendStatus");
  _friendStatusQueryStart = now;
  // A query that could not be sent gets no answer to close it, so the action is ended at once. The
  // last-answer time is unchanged, which lets the next frame try again.
  if (!_realtime->queryFriendStatus(ids)) endAction("photonQueryFriendStatus");
}

void GameLogic::onFriendStatusReply(const std::vector<FriendStatus>& statuses) {
  endAction("photonQueryFriendStatus");
  _lastFriendStatusReply = engine::wallClock().now();
  bool friendChanged = false;
  for (const FriendStatus& status : statuses) {
    cOtherPlayer* player = getPlayerInfo(status.playerId);
    if (!player) continue;
    // An invitation counts only together with status 2, and the room name below follows the same
    // rule. A reply with status 1 and the invited flag set therefore stores no invitation and an
    // empty room name.
    const bool invited = status.status == 2 && status.invited;
    // Compared before the setters run; afterwards the old and new values would be equal and no
    // change would ever be seen.
    const bool changed = player->getStatus() != status.status || player->getHasInvitation() != invited;
    player->setStatus(status.status);
    player->setGameRoomName(status.status == 2 ? status.roomName : std::string());
    player->setHasInvitation(invited);
    if (changed && player->getRelationship() == Relationship::Friend) friendChanged = true;
  }
  // One event covers the whole reply, however many friends changed. Changes of other known players
  // are stored without an event.
  if (friendChanged) dispatchEvent(GameLogicEvent::FriendStatusUpdated);
}

// ---- badges ----

void GameLogic::saveAddFriendNewNoticeCount() {
  auto* settings = engine::UserDefault::getInstance();
  settings->setIntegerForKey("new-notice-add-friend-count", _addFriendNoticeCount);
  settings->flush();
}

// True while the count in memory differs from the saved one, in either direction. With 2 saved and
// 3 in memory it is true, and saveAddFriendNewNoticeCount makes it false again.
bool GameLogic::isAddFriendNewNoticeCount() const {
  return _addFriendNoticeCount !=
         engine::UserDefault::getInstance()->getIntegerForKey("new-notice-add-friend-count", 0);
}

void GameLogic::setAddFriendNewNotice(int playerId, bool on) {
  _addFriendNotices[playerId] = on;
  auto* settings = engine::UserDefault::getInstance();
  settings->setBoolForKey(noticeKey("new-notice-add-friend-player-id-", playerId), on);
  settings->flush();
}

void GameLogic::setAddFriendNewNoticeAll(bool on) {
  // The ids are copied first because setAddFriendNewNotice writes to the same map. Only players
  // with an entry in memory are reached, not those whose flag is in the settings alone.
  std::vector<int> ids;
  for (const auto& entry : _addFriendNotices) ids.push_back(entry.first);
  for (int id : ids) setAddFriendNewNotice(id, on);
}

void GameLogic::removeAddFriendNewNotice(int playerId) {
  _addFriendNotices.erase(playerId);
  auto* settings = engine::UserDefault::getInstance();
  // Stored as true, not false: with the entry gone from memory, the next query for this player
  // reads the settings, so a later request from them shows as new again.
  settings->setBoolForKey(noticeKey("new-notice-add-friend-player-id-", playerId), true);
  settings->flush();
}

// Memory comes first, then the settings, where a player never seen before counts as new. The value
// read is written back, so the key exists after the first query, but it is not entered in the map
// that the overload without arguments checks.
bool GameLogic::isAddFriendNewNotice(int playerId) {
  auto found = _addFriendNotices.find(playerId);
  if (found != _addFriendNotices.end()) return found->second;
  auto* settings = engine::UserDefault::getInstance();
  const std::string key = noticeKey("new-notice-add-friend-player-id-", playerId);
  const bool stored = settings->getBoolForKey(key, true);
  settings->setBoolForKey(key, stored);
  settings->flush();
  return stored;
}

bool GameLogic::isAddFriendNewNotice() const {
  for (const auto& entry : _addFriendNotices)
    if (entry.second) return true;
  return false;
}

void GameLogic::setCardNewNotice(int cardId, bool on) {
  _cardNotices[cardId] = on;
  auto* settings = engine::UserDefault::getInstance();
  settings->setBoolForKey(noticeKey("new-notice-card-id-", cardId), on);
  settings->flush();
}

// Unlike the friend badge, a card without a stored flag is not new. The value read is kept in the
// map, so later calls for the same card do not go to the settings again.
bool GameLogic::isCardNewNotice(int cardId) {
  auto found = _cardNotices.find(cardId);
  if (found != _cardNotices.end()) return found->second;
  const bool stored =
      engine::UserDefault::getInstance()->getBoolForKey(noticeKey("new-notice-card-id-", cardId), false);
  _cardNotices[cardId] = stored;
  return stored;
}

bool GameLogic::isHeroCardNewNotice(int heroId) {
  const HeroDef* hero = HeroDefInventory::Singleton()->find(heroId);
  if (!hero) return false;
  // Stops at the first new card. Empty slots are skipped, and a hero id that is not found has
  // already given false.
  for (int slot = 0; slot < kHeroCardSlotCount; ++slot)
    if (const CardDef* card = hero->getCard(slot); card && isCardNewNotice(card->getCardId())) return true;
  return false;
}
