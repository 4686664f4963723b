/*
 * Keeps one constant table of controller operations and answers lookups in it, by operation or by
 * running flag. Both lookups scan from the top and stop at the first match, so row order decides
 * the answer wherever a flag or an operation occurs twice. Nothing here sends a request or sets a
 * flag; a row is only a description. The table is built at compile time and never changes, so the
 * span and the row pointers handed out stay valid for the whole run and can be read without a
 * lock.
 */
#include "game/GameLogicActions.h"

namespace game_logic_actions {

namespace {

using Kind = GameLogicRequestKind;
using Mode = GameLogicModeRule;

// Opponent starts are not rows: the frame step's confirmation asks for them (no limit,
// no pause) while "pvpPlayLeagueBattle" or "pvpFriend" runs.
constexpr GameLogicAction kActions[] = {
    {"connectToParse", "connectToParse", Kind::CloudFunction, "connect", kUnlimited, 3, Mode::Runs},
    {"requestGameConfig", "requestGameConfig", Kind::Config, "", kUnlimited, 3, Mode::NoOp},
    {"requestCardDefData", "requestCardDefData", Kind::ClassQuery, "DEF_Card", kUnlimited, 3, Mode::NoOp},
    {"", "patchResourceFiles", Kind::ClassQuery, "C_Resources", kUnlimited, 3, Mode::Runs},
    {"", "signUp", Kind::CloudFunction, "signUp", kUnlimited, 3, Mode::Runs},
    {"", "login", Kind::CloudFunction, "login", 3, 0, Mode::Runs},
    {"requestPlayerData", "requestPlayerData", Kind::CloudFunction, "requestPlayerData", kUnlimited, 3, Mode::Runs},
    {"requestPlayerInfoWithGameCenterId", "requestPlayerInfoWithGameCenterId", Kind::CloudFunction,
     "requestPlayerInfoWithGameCenterId", 3, 0, Mode::Runs},
    {"linkPlayerToGameCenter", "linkPlayerToGameCenter", Kind::CloudFunction, "linkPlayerToGameCenter", 3, 0,
     Mode::Runs},
    {"confirmHeroTeam", "confirmHeroTeam", Kind::CloudFunction, "confirmHeroTeam", 3, 0, Mode::NoOp},
    {"requestPlayerInfo", "requestPlayerInfo", Kind::CloudFunction, "requestPlayerInfo", 3, 0, Mode::Runs},
    {"requestPlayerRank", "requestPlayerRank", Kind::UserQuery, "", kUnlimited, 15, Mode::NoOp},
    {"requestTopPlayersRank", "requestTopPlayersRank", Kind::UserQuery, "", 3, 0, Mode::NoOp},
    {"requestAroundPlayersRank", "requestAroundPlayersRank", Kind::UserQuery, "", 3, 0, Mode::NoOp},
    {"requestPlayerRankInFriend", "requestPlayerRankInFriend", Kind::UserQuery, "", kUnlimited, 15, Mode::NoOp},
    {"requestTopFriendsRank", "requestTopFriendsRank", Kind::UserQuery, "", 3, 0, Mode::NoOp},
    {"requestAroundFriendsRank", "requestAroundFriendsRank", Kind::UserQuery, "", 3, 0, Mode::NoOp},
    {"connectToPhoton", "connectToPhoton", Kind::Realtime, "", 0, 0, Mode::Runs},
    {"connectToPhotonChat", "connectToPhotonChat", Kind::Realtime, "", 0, 0, Mode::Runs},
    {"photonQueryFriendStatus", "update", Kind::Realtime, "", 0, 0, Mode::FrameStep},
    {"pvpPlayLeagueBattle", "pvpPlayLeagueBattle", Kind::Realtime, "", 0, 0, Mode::Runs},
    {"pvpFriend", "pvpJoinFriendBattle", Kind::Realtime, "", 0, 0, Mode::Runs},
    {"matchAgain", "update", Kind::Realtime, "", 0, 0, Mode::Runs},
    {"pvpPlayLeagueBattleAI", "pvpPlayLeagueBattleAI", Kind::CloudFunction, "randomRequestPlayerInfo", kUnlimited, 0,
     Mode::Runs},
    {"pvpPlayLeagueBattleAI", "pvpPlayLeagueBattleAIFakePlayer", Kind::CloudFunction,
     "randomRequestPlayerInfoFakePlayer", 3, 0, Mode::Runs},
    {"pvpEndLeagueBattle", "pvpWinLeagueBattle", Kind::CloudFunction, "winBattle_1_1_3", kUnlimited, 0, Mode::Runs},
    {"pvpEndLeagueBattle", "pvpLoseLeagueBattle", Kind::None, "", 0, 0, Mode::Runs},
    {"pvpEndFriendBattle", "pvpEndFriendBattle", Kind::CloudFunction, "playFriendBattle", kUnlimited, 0, Mode::Runs},
    {"playPVE", "playPVE", Kind::CloudFunction, "playPVE_1_1_3", 3, 0, Mode::Runs},
    {"endPVE", "winPVE", Kind::CloudFunction, "winPVE", 3, 0, Mode::Runs},
    {"endPVE", "losePVE", Kind::None, "", 0, 0, Mode::Runs},
    {"playPVEMap", "playPVEMap", Kind::CloudFunction, "playPVEMap_1_1_3", 3, 0, Mode::Runs},
    {"endPVEMap", "winPVEMap", Kind::CloudFunction, "winPVEMap", kUnlimited, 0, Mode::Runs},
    {"endPVEMap", "losePVEMap", Kind::None, "", 0, 0, Mode::Runs},
    {"requestBattleReward", "requestBattleReward", Kind::CloudFunction, "requestBattleReward", 3, 0, Mode::NoOp},
    {"getLeagueDailyReward", "getLeagueDailyReward", Kind::CloudFunction, "getLeagueDailyReward", 3, 0, Mode::Runs},
    {"getWinLeagueBattleReward", "getWinLeagueBattleReward", Kind::CloudFunction, "getWinLeagueBattleReward", 3, 0,
     Mode::Runs},
    {"getPlayFriendBattleReward", "getPlayFriendBattleReward", Kind::CloudFunction, "getPlayFriendBattleReward", 3, 0,
     Mode::Runs},
    {"requestIAPData", "requestIAPData", Kind::ClassQuery, "DEF_IAP", 3, 0, Mode::NoOp},
    {"buyIAP", "buyIAP", Kind::Platform, "", 0, 0, Mode::NoOp},
    {"proceedIncompletedIAPItem", "proceedIncompletedIAPItem", Kind::CloudFunction, "redeemIAPItem_1_3", 3, 0,
     Mode::Runs},
    {"requestDrawEventHero", "requestDrawEventHero", Kind::ClassQuery, "DEF_DrawEvent", kUnlimited, 3, Mode::NoOp},
    {"drawCards", "drawCards", Kind::CloudFunction, "drawCards_1_3", 3, 0, Mode::NoOp},
    {"requestDailyLoginReward", "requestDailyLoginReward", Kind::ClassQuery, "DEF_DailyLoginReward", 3, 0, Mode::NoOp},
    {"claimDailyLoginReward", "claimDailyLoginReward", Kind::CloudFunction, "claimDailyLoginReward", 3, 0, Mode::NoOp},
    {"editHeroCards", "editHeroCards", Kind::CloudFunction, "editHeroCards", 3, 0, Mode::NoOp},
    {"sellOneCard", "sellOneCard", Kind::CloudFunction, "sellOneCard", 3, 0, Mode::NoOp},
    {"sellAllCards", "sellAllCards", Kind::CloudFunction, "sellAllCards", 3, 0, Mode::NoOp},
    {"buyCardByDust", "buyCardByDust", Kind::CloudFunction, "buyCardByDust", 3, 0, Mode::NoOp},
    {"buyTokenByDust", "buyTokenByDust", Kind::CloudFunction, "buyTokenByDust", 3, 0, Mode::NoOp},
    {"redeemRatingReward", "redeemRatingReward", Kind::CloudFunction, "redeemRatingReward", 3, 0, Mode::NoOp},
    {"redeemShareVideoReward", "redeemShareVideoReward", Kind::CloudFunction, "redeemShareVideoReward", 3, 0,
     Mode::NoOp},
    {"requestFriendList", "requestFriendList", Kind::CloudFunction, "requestFriendList", kUnlimited, 15, Mode::NoOp},
    {"requestPendingFriendList", "requestPendingFriendList", Kind::CloudFunction, "requestPendingFriendList",
     kUnlimited, 15, Mode::NoOp},
    {"addFriend", "addFriend", Kind::CloudFunction, "addFriend", 3, 0, Mode::Runs},
    {"acceptFriend", "acceptFriend", Kind::CloudFunction, "acceptFriend", 3, 0, Mode::Runs},
    {"rejectFriend", "rejectFriend", Kind::CloudFunction, "rejectFriend", 3, 0, Mode::Runs},
    {"deleteFriend", "deleteFriend", Kind::CloudFunction, "deleteFriend", 3, 0, Mode::Runs},
    {"refillAllStamina", "refillAllStamina", Kind::CloudFunction, "refillAllStamina", 3, 0, Mode::NoOp},
    {"editPlayerDisplayName", "editPlayerDisplayName", Kind::CloudFunction, "editPlayerDisplayName", 3, 0, Mode::NoOp},
    {"claimMissionWinBattleGem", "claimMissionWinBattleGem", Kind::CloudFunction, "missionWinBattleGemClaim", 3, 0,
     Mode::Runs},
    {"requestPlayerChallenge", "requestPlayerChallenge", Kind::CloudFunction, "requestPlayerChallenge", 3, 0,
     Mode::Runs},
    {"", "commitPlayerChallenge", Kind::CloudFunction, "commitPlayerChallenge", kUnlimited, 3, Mode::Runs},
    {"claimPlayerChallenge", "claimPlayerChallengeReward", Kind::CloudFunction, "claimPlayerChallenge", 3, 0,
     Mode::Runs},
};

}  // namespace

// Gives a view of the table in its written order, not a copy. A walk over it meets rows with an
// empty name and rows that share a name, so code that builds an index by name from it must expect
// duplicates.
std::span<const GameLogicAction> all() { return kActions; }

// The match is on the whole text and is case-sensitive. An operation identifies its row except for
// "update", which stands in two rows: this returns the earlier one, photonQueryFriendStatus, and
// the matchAgain row is reached through findByName instead. The row found may hold no running
// flag: "login" gives a row whose name is empty, so test the name before using it as a flag.
const GameLogicAction* findByOperation(std::string_view operation) {
  // The row is taken by reference because its address is returned; a loop over copies would return
  // a pointer to a dead local.
  for (const auto& action : kActions)
    if (action.operation == operation) return &action;
  // No row has an empty operation, so an empty argument also ends here and needs no check of its
  // own.
  return nullptr;
}

// Several operations can share one running flag, and the row that stands first speaks for it.
// "endPVE" belongs to winPVE and losePVE, and the result is the winPVE row with its cloud function
// and 3 attempts, not the losePVE row that makes no request. Likewise "pvpPlayLeagueBattleAI"
// gives the row with unlimited attempts, not the fake player row with 3. Moving such rows changes
// what callers get; use findByOperation when the exact variant matters.
const GameLogicAction* findByName(std::string_view name) {
  // An empty name means that an operation holds no flag, so it must not count as a match. Without
  // this check the loop would return patchResourceFiles, the first row with an empty name, as if
  // it had been asked for.
  if (name.empty()) return nullptr;
  for (const auto& action : kActions)
    if (action.name == name) return &action;
  // Reached for a name that is no running flag, including an operation whose flag is spelled
  // differently: "winPVE" is found by operation, but its flag is "endPVE".
  return nullptr;
}

}  // namespace game_logic_actions
