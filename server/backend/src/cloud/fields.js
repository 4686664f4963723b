'use strict';
// The player's account fields on the user rows, with their Parse types. A REST-key request
// sees only RANK_FIELDS of another player's row (the rank lists query them); everything else,
// the user name and the login session first, is a protected field.

const USER_FIELDS = {
  playerId: 'Number', displayName: 'String', score: 'Number', leagueId: 'Number', type: 'String', valid: 'Boolean',
  loginSession: 'String', gameCenterId: 'String', topLeagueId: 'Number',
  gold: 'Number', gem: 'Number', token: 'Number', dust: 'Number',
  fullStaminaEndDate: 'Date', lastGetLeagueDailyRewardDate: 'Date', lastGetWinLeagueBattleRewardDate: 'Date',
  lastGetPlayFriendBattleRewardDate: 'Date', todayBattleCount: 'Number', todayWinBattleCount: 'Number',
  todayFriendBattleCount: 'Number', lastLeagueDailyRewardExpiryDate: 'Date', lastDailyRewardLeagueId: 'Number',
  missionPlayBattleGemBattleCount: 'Number', missionWinBattleGemProgress: 'Number',
  missionWinBattleGemClaimedId: 'Number', lastGetDailyLoginRewardCampaignId: 'String',
  lastGetDailyLoginRewardIndex: 'Number', lastGetDailyLoginRewardDateTime: 'Date',
  lastRedeemShareVideoRewardDate: 'Date', winLeagueBattleReward: 'Object', winLeagueBattleRewardExpiryDate: 'Date',
  playFriendBattleReward: 'Object', playFriendBattleRewardExpiryDate: 'Date', latestClearPVEBattleId: 'Number',
  totalWinBattleCount: 'Number', continuousWinCount: 'Number', clearPVEMapBattleIdAr: 'Array',
  battleStartDate: 'Date', lastFriendBattleDate: 'Date', getRatingReward: 'Boolean',
  // Heroes, decks, team, purchase counts, the battle in progress and the challenges.
  state: 'Object',
};

const RANK_FIELDS = ['playerId', 'displayName', 'score', 'leagueId', 'type', 'valid'];
const CURRENCIES = ['gold', 'gem', 'token', 'dust'];

module.exports = { USER_FIELDS, RANK_FIELDS, CURRENCIES };
