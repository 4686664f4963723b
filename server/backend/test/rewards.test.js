'use strict';
// Rewards of the day, the win-battle gem mission, challenges, friends, deck edits, and the
// realtime token the login hands out.

const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const path = require('path');
const { call, signUp, setFields, testControl, settings, query } = require('./client');
const { hmacVerifier } = require(path.join(__dirname, '..', '..', 'realtime', 'src', 'verifier.js'));

const DAY = 86400000;

// Moves an account's last claim of a reward back a day, as if the game day had turned.
function yesterday() {
  return new Date(Date.now() - DAY).toISOString();
}

test('the realtime tokens name their player and login session, and expire', async () => {
  const account = await signUp('Caller');
  const verifier = hmacVerifier(settings.realtimeTokenSecret);
  assert.equal(await verifier.verify(account.realtimeToken, String(account.playerId)), String(account.playerId));
  assert.equal(await verifier.verify(account.realtimeToken, String(account.playerId + 1)), null);
  const other = await signUp('Other');
  assert.equal(await verifier.verify(other.realtimeToken, String(account.playerId)), null);

  const claims = verifier.claimsOf(account.realtimeToken);
  assert.equal(claims.expiresAt - claims.issuedAt, 3600);
  assert.ok(Math.abs(claims.issuedAt - Date.now() / 1000) < 60);
  assert.ok(!account.realtimeToken.includes(account.loginSession) && !claims.sessionTag.includes(account.loginSession));
  // A fresh token for the session that asks, of that session; a session a login ended gets none.
  const fresh = await call('requestRealtimeToken', {}, account);
  assert.equal(fresh.replyStr, 'success');
  assert.equal(await verifier.verify(fresh.realtimeToken, String(account.playerId)), String(account.playerId));
  assert.equal(verifier.claimsOf(fresh.realtimeToken).sessionTag, claims.sessionTag);
  const later = { username: account.username, loginSession: crypto.randomUUID() };
  const loggedIn = await call('login', later, later);
  assert.notEqual(verifier.claimsOf(loggedIn.realtimeToken).sessionTag, claims.sessionTag);
  assert.equal((await call('requestRealtimeToken', {}, account)).replyStr, 'simultaneouslyLogin');
});

test('a reward of the day is granted once per game day, by the server clock', async () => {
  const account = await signUp('Daily');
  const first = await call('redeemShareVideoReward', {}, account);
  assert.equal(first.replyStr, 'success');
  assert.equal((await call('redeemShareVideoReward', {}, account)).replyStr, 'actionFail');
  // The client's own clock plays no part; the server's next game day does.
  await setFields(account, { lastRedeemShareVideoRewardDate: yesterday() });
  assert.equal((await call('redeemShareVideoReward', {}, account)).replyStr, 'success');
  assert.equal((await call('requestPlayerData', {}, account)).user.gem, 50 + 5 + 5);

  assert.equal((await call('redeemRatingReward', {}, account)).replyStr, 'success');
  assert.equal((await call('redeemRatingReward', {}, account)).replyStr, 'actionFail');
  const data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.getRatingReward, true);
  assert.equal(data.user.dust, 100);
});

test('the daily-login campaign hands out its rewards in order, one a day', async () => {
  const account = await signUp('Regular');
  const campaign = (await query('/classes/DEF_DailyLoginReward', { order: '-startDate', limit: '1000' })).body.results[0];
  assert.equal((await call('claimDailyLoginReward', {}, account)).replyStr, 'success');
  assert.equal((await call('claimDailyLoginReward', {}, account)).replyStr, 'actionFail');
  let data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.lastGetDailyLoginRewardCampaignId, campaign.campaignId);
  assert.equal(data.user.lastGetDailyLoginRewardIndex, 0);
  assert.equal(data.user.gem, 50 + campaign.rewards[0].gem);
  await setFields(account, { lastGetDailyLoginRewardDateTime: yesterday() });
  assert.equal((await call('claimDailyLoginReward', {}, account)).replyStr, 'success');
  data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.lastGetDailyLoginRewardIndex, 1);
  const [heroId, cardNum] = campaign.rewards[1].card;
  assert.equal(data.heroAr.find((hero) => hero.heroId === heroId)[`card${cardNum}Qty`], 1);
});

test('league rewards of the day need their battles; the win-battle mission pays each stage once', async () => {
  const account = await signUp('Veteran');
  const state = await call('requestBattleReward', {}, account);
  assert.equal(state.lastDailyRewardLeagueId, 1);
  assert.equal(state.winLeagueBattleReward.cards.length, 1);
  assert.equal(state.playFriendBattleReward.dust, 50);
  for (const name of ['getWinLeagueBattleReward', 'getPlayFriendBattleReward']) {
    assert.equal((await call(name, {}, account)).replyStr, 'actionFail', `${name} before its battles`);
  }
  await setFields(account, { todayBattleCount: 3, todayWinBattleCount: 3, todayFriendBattleCount: 1,
    battleStartDate: new Date().toISOString(), lastFriendBattleDate: new Date().toISOString() });
  const league = await call('getLeagueDailyReward', {}, account);
  assert.equal(league.lastDailyRewardLeagueId, 1);
  assert.equal((await call('getWinLeagueBattleReward', {}, account)).replyStr, 'success');
  assert.equal((await call('getPlayFriendBattleReward', {}, account)).replyStr, 'success');
  for (const name of ['getLeagueDailyReward', 'getWinLeagueBattleReward', 'getPlayFriendBattleReward']) {
    assert.equal((await call(name, {}, account)).replyStr, 'actionFail', `${name} twice`);
  }

  await setFields(account, { missionWinBattleGemProgress: 3 });
  assert.equal((await call('missionWinBattleGemClaim', { missionId: 2 }, account)).replyStr, 'actionFail');
  assert.equal((await call('missionWinBattleGemClaim', { missionId: 1 }, account)).replyStr, 'success');
  assert.equal((await call('missionWinBattleGemClaim', { missionId: 1 }, account)).replyStr, 'actionFail');
  const data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.missionWinBattleGemClaimedId, 1);
});

test('challenges count to their totals and pay once', async () => {
  const account = await signUp('Challenger');
  const day = await call('requestPlayerChallenge', {}, account);
  assert.equal(day.challengeData.challenges.length, 3);
  assert.equal(day.challengeData.expiryDate.__type, 'Date');
  assert.equal(day.challenge1Progress, 0);
  assert.equal(day.challengeData.challenge1RewardClaimed, false);
  const [, second] = day.challengeData.challenges;
  assert.equal(second.type, 1);
  assert.equal((await call('claimPlayerChallenge', { type: 1 }, account)).replyStr, 'actionFail');
  const committed = await call('commitPlayerChallenge', { type: 1, param: 1000 }, account);
  assert.equal(committed.challenge2Progress, second.params[0], 'progress stops at the total');
  const claimed = await call('claimPlayerChallenge', { type: 1 }, account);
  assert.equal(claimed.challenge2RewardClaimed, true);
  assert.equal((await call('claimPlayerChallenge', { type: 1 }, account)).replyStr, 'actionFail');
  assert.equal((await call('commitPlayerChallenge', { type: 9, param: 1 }, account)).replyStr, 'actionFail');
});

test('friend requests: sent once, accepted, listed on both sides, deleted by either', async () => {
  const ann = await signUp('Ann');
  const bob = await signUp('Bob');
  assert.equal((await call('addFriend', { playerId: bob.playerId }, ann)).alreadySent, false);
  assert.equal((await call('addFriend', { playerId: bob.playerId }, ann)).alreadySent, true);
  const pending = await call('requestPendingFriendList', {}, bob);
  assert.deepEqual(pending.pendingFriendList, [{ playerId: ann.playerId, displayName: 'Ann', type: 'Player' }]);
  assert.equal((await call('acceptFriend', { playerId: ann.playerId }, bob)).replyStr, 'success');
  assert.deepEqual((await call('requestFriendList', {}, ann)).friendList.map((f) => f.playerId), [bob.playerId]);
  assert.deepEqual((await call('requestFriendList', {}, bob)).friendList.map((f) => f.playerId), [ann.playerId]);
  assert.equal((await call('deleteFriend', { playerId: ann.playerId }, bob)).replyStr, 'success');
  assert.deepEqual((await call('requestFriendList', {}, ann)).friendList, []);
  // A request the other side sent first turns into a friendship.
  await call('addFriend', { playerId: ann.playerId }, bob);
  await call('addFriend', { playerId: bob.playerId }, ann);
  assert.equal((await call('requestFriendList', {}, bob)).friendList.length, 1);
  assert.equal((await call('acceptFriend', { playerId: 1 }, ann)).replyStr, 'actionFail');
  assert.equal((await call('addFriend', { playerId: ann.playerId }, ann)).replyStr, 'actionFail');
  assert.equal((await call('rejectFriend', { playerId: bob.playerId }, ann)).replyStr, 'success');

  const info = await call('requestPlayerInfo', { playerId: bob.playerId }, ann);
  assert.equal(info.found, true);
  assert.equal(info.displayName, 'Bob');
  assert.equal(Object.keys(info.heroes).length, 3);
  assert.equal((await call('requestPlayerInfo', { playerId: 1 }, ann)).found, false);
});

test('decks, teams and names are checked before they are kept', async () => {
  const account = await signUp('Builder');
  const cards = (counts) => Object.fromEntries(counts.map((count, i) => [`card${i + 1}Count`, count]));
  const edit = (counts, heroId = 1001, variationIndex = 1) => call('editHeroCards',
    { heroId, variationIndex, ...cards(counts) }, account);
  assert.equal((await edit([2, 2, 1, 1, 1, 1, 1, 1])).replyStr, 'success');
  for (const [what, reply] of [
    ['nine cards', await edit([2, 2, 1, 1, 1, 1, 1, 0])],
    ['more copies than owned', await edit([2, 1, 2, 1, 1, 1, 1, 1])],
    ['a default card above its maximum', await edit([3, 1, 1, 1, 1, 1, 1, 1])],
    ['a hero not owned', await edit([2, 2, 1, 1, 1, 1, 1, 1], 1020)],
    ['no such deck', await edit([2, 2, 1, 1, 1, 1, 1, 1], 1001, 7)],
    ['a team of strangers', await call('confirmHeroTeam', { heroIdAr: [1001, 1020] }, account)],
    ['a team twice the same', await call('confirmHeroTeam', { heroIdAr: [1001, 1001] }, account)],
    ['an empty name', await call('editPlayerDisplayName', { displayName: '  ' }, account)],
    ['a control character', await call('editPlayerDisplayName', { displayName: 'a\u0007b' }, account)],
    ['a long name', await call('editPlayerDisplayName', { displayName: 'x'.repeat(40) }, account)],
    ['a name that is no text', await call('editPlayerDisplayName', { displayName: 7 }, account)],
  ]) {
    assert.equal(reply.replyStr, 'actionFail', what);
  }
  assert.equal((await call('confirmHeroTeam', { heroIdAr: [1002, 1003] }, account)).replyStr, 'success');
  assert.equal((await call('editPlayerDisplayName', { displayName: 'Ådne "Quote" \\u0026' }, account)).replyStr,
    'success');
  const other = await signUp('Looker');
  const info = await call('requestPlayerInfo', { playerId: account.playerId }, other);
  assert.equal(info.displayName, 'Ådne "Quote" \\u0026');
  assert.deepEqual(Object.keys(info.heroes).sort(), ['1002', '1003']);
  assert.equal(crypto.randomUUID().length, 36);
});
