'use strict';
// Time-gated rewards, the win-battle gem mission and the stamina refill, on the server's clock:
// a reward of the day is granted once per game day (from the cut-off hour), whatever the
// client's clock says.

const crypto = require('crypto');
const { define, defineOnce, refuse, integer } = require('../reply');
const { withPlayer } = require('../player');
const { league, tables } = require('../content');
const { now, nextCutoff, beforeToday } = require('../clock');
const { dateObject } = require('../views');
const { cardRows, runningDailyLoginCampaign } = require('../definitions');

const config = tables.config;
const FRIEND_BATTLE_REWARD_DUST = 50;

// Today's win-battle reward card: the same for the whole game day, drawn from the gold pool.
async function todaysRewardCard(player, t) {
  const pool = (await cardRows(t)).filter((row) => row.drawRateGold > 0 && row.cardNum > 1);
  const day = nextCutoff().toISOString();
  const digest = crypto.createHash('sha256').update(`${player.id}:${day}`).digest();
  const row = pool[digest.readUInt32BE(0) % pool.length];
  return [row.heroId, row.cardNum];
}

define('requestBattleReward', (params) => withPlayer(params, async (player, t) => {
  const expiry = nextCutoff();
  const known = player.row.winLeagueBattleRewardExpiryDate;
  if (!known || now() >= new Date(known)) {
    player.set('winLeagueBattleReward', { cards: [await todaysRewardCard(player, t)] });
    player.set('winLeagueBattleRewardExpiryDate', expiry);
    player.set('playFriendBattleReward', { dust: FRIEND_BATTLE_REWARD_DUST });
    player.set('playFriendBattleRewardExpiryDate', expiry);
    player.set('lastDailyRewardLeagueId', player.row.leagueId || 1);
    player.set('lastLeagueDailyRewardExpiryDate', expiry);
  }
  return {
    lastDailyRewardLeagueId: player.row.lastDailyRewardLeagueId,
    lastLeagueDailyRewardExpiryDate: dateObject(player.row.lastLeagueDailyRewardExpiryDate),
    winLeagueBattleReward: player.row.winLeagueBattleReward,
    winLeagueBattleRewardExpiryDate: dateObject(player.row.winLeagueBattleRewardExpiryDate),
    playFriendBattleReward: player.row.playFriendBattleReward,
    playFriendBattleRewardExpiryDate: dateObject(player.row.playFriendBattleRewardExpiryDate),
  };
}));

// The league's reward of the day: once a game day, for the league of the day's first request,
// with no battles asked for (the game offers it on the day's dates alone).
defineOnce('getLeagueDailyReward', (params) => withPlayer(params, async (player) => {
  if (!beforeToday(player.row.lastGetLeagueDailyRewardDate)) refuse('actionFail');
  const rewardLeague = league(player.row.lastDailyRewardLeagueId || player.row.leagueId || 1);
  if (!rewardLeague) refuse('actionFail');
  player.earn('gold', rewardLeague.dailyGold, 'league daily reward');
  player.earn('gem', rewardLeague.dailyGem, 'league daily reward');
  player.earn('token', rewardLeague.dailyToken, 'league daily reward');
  player.set('lastGetLeagueDailyRewardDate', now());
  return { lastDailyRewardLeagueId: rewardLeague.leagueId };
}));

defineOnce('getWinLeagueBattleReward', (params) => withPlayer(params, async (player) => {
  const reward = player.row.winLeagueBattleReward;
  const card = reward && Array.isArray(reward.cards) ? reward.cards[0] : null;
  if (!card || !beforeToday(player.row.lastGetWinLeagueBattleRewardDate)) refuse('actionFail');
  if (now() >= new Date(player.row.winLeagueBattleRewardExpiryDate || 0)) refuse('actionFail');
  if ((player.row.todayWinBattleCount || 0) < config.dailyReward.winLeagueBattleRewardRequirement) refuse('actionFail');
  player.heroRecord(card[0]).cards[card[1] - 1] += 1;
  player.set('lastGetWinLeagueBattleRewardDate', now());
}));

defineOnce('getPlayFriendBattleReward', (params) => withPlayer(params, async (player) => {
  const reward = player.row.playFriendBattleReward;
  if (!reward || !beforeToday(player.row.lastGetPlayFriendBattleRewardDate)) refuse('actionFail');
  if (now() >= new Date(player.row.playFriendBattleRewardExpiryDate || 0)) refuse('actionFail');
  if ((player.row.todayFriendBattleCount || 0) < config.dailyReward.playFriendBattleRewardRequirement) {
    refuse('actionFail');
  }
  player.earn('dust', reward.dust || 0, 'friend battle reward');
  player.set('lastGetPlayFriendBattleRewardDate', now());
}));

defineOnce('claimDailyLoginReward', (params) => withPlayer(params, async (player, t) => {
  const current = now();
  const campaign = await runningDailyLoginCampaign(current, t);
  if (!campaign || !beforeToday(player.row.lastGetDailyLoginRewardDateTime)) refuse('actionFail');
  const index = player.row.lastGetDailyLoginRewardCampaignId === campaign.campaignId
    ? (player.row.lastGetDailyLoginRewardIndex ?? -1) + 1 : 0;
  const rewards = campaign.rewards || [];
  if (index >= rewards.length) refuse('actionFail');
  const reward = rewards[index];
  if (Array.isArray(reward.card)) {
    const [heroId, cardNum, count] = reward.card;
    for (let i = 0; i < (cardNum === 1 ? 1 : Math.max(1, count || 1)); ++i) player.grantCard(heroId, cardNum);
  } else {
    player.earn('gem', reward.gem || 0, 'daily login reward');
  }
  player.set('lastGetDailyLoginRewardCampaignId', campaign.campaignId);
  player.set('lastGetDailyLoginRewardIndex', index);
  player.set('lastGetDailyLoginRewardDateTime', current);
}));

defineOnce('redeemRatingReward', (params) => withPlayer(params, async (player) => {
  if (player.row.getRatingReward) refuse('actionFail');
  player.earn('dust', config.rating.prizeDust, 'rating reward');
  player.set('getRatingReward', true);
}));

defineOnce('redeemShareVideoReward', (params) => withPlayer(params, async (player) => {
  if (!beforeToday(player.row.lastRedeemShareVideoRewardDate)) refuse('actionFail');
  player.earn('gem', config.shareVideo.prizeGem, 'share video reward');
  player.set('lastRedeemShareVideoRewardDate', now());
}));

defineOnce('refillAllStamina', (params) => withPlayer(params, async (player) => {
  // Nothing to fill is nothing to pay for.
  if (player.stamina() >= config.player.maxStamina) refuse('actionFail');
  player.spend('gem', config.player.gemsForRefillAllStamina, 'stamina refill');
  player.set('fullStaminaEndDate', now());
}));

// The stage the player is on: the first not yet passed, or reached and not claimed.
function currentMissionStage(progress, claimedId) {
  let sum = 0;
  for (const stage of config.winBattleGem) {
    sum += stage.winGame;
    if (progress < sum || (progress === sum && claimedId < stage.missionId)) return { stage, reached: progress >= sum };
  }
  const last = config.winBattleGem[config.winBattleGem.length - 1];
  return { stage: last, reached: claimedId < last.missionId };
}

defineOnce('missionWinBattleGemClaim', (params) => withPlayer(params, async (player) => {
  const missionId = integer(params, 'missionId');
  const claimedId = player.row.missionWinBattleGemClaimedId || 0;
  const { stage, reached } = currentMissionStage(player.row.missionWinBattleGemProgress || 0, claimedId);
  if (stage.missionId !== missionId || !reached || claimedId >= missionId) refuse('actionFail');
  player.earn('gem', stage.rewardGem, `win-battle mission ${missionId}`);
  player.set('missionWinBattleGemClaimedId', missionId);
}));

module.exports = { currentMissionStage };
