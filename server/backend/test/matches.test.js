'use strict';
// The other starts and results: casual and friend battles, the campaign map, computer
// opponents, the stamina refill, the surplus sale, and the version check.

const test = require('node:test');
const assert = require('node:assert/strict');
const { call, signUp, setFields, testControl } = require('./client');

test('a casual battle: the opponent comes from the matchmaking pool, the loss from the start', async () => {
  const account = await signUp('Casual');
  const { playerId } = await call('randomRequestPlayerInfoFakePlayer', {}, account);
  const opponent = await call('requestPlayerInfo', { playerId }, account);
  assert.equal(opponent.type, 'FakePlayer');
  const random = await call('randomRequestPlayerInfo', {}, account);
  assert.ok(Number.isInteger(random.playerId) && random.playerId !== account.playerId);

  const start = await call('playCasual_1_1_3', { playerId }, account);
  assert.equal(start.type, 'FakePlayer');
  assert.equal(start.todayBattleCount, undefined, 'a casual start leaves the league count');
  assert.equal((await call('requestPlayerData', {}, account)).user.gold, 2000 + Math.trunc(60 * 0.25));
  const win = await call('winCasual', {}, account);
  assert.equal(win.missionWinBattleGemProgress, 1);
  const data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.gold, 2000 + 100);
  assert.equal(data.user.score, 0);
  assert.equal((await call('playCasual_1_1_3', { playerId: account.playerId }, account)).replyStr, 'actionFail');
});

test('campaign battles open in order and pay their first clear once', async () => {
  const account = await signUp('Explorer');
  assert.equal((await call('playPVEMap_1_1_3', { battleId: 2 }, account)).replyStr, 'actionFail');
  assert.equal((await call('winPVEMap', {}, account)).replyStr, 'actionFail', 'no battle started');
  await setFields(account, { clearPVEMapBattleIdAr: [1, 2, 3] });
  assert.equal((await call('playPVEMap_1_1_3', { battleId: 4 }, account)).replyStr, 'success');
  const first = await call('winPVEMap', {}, account);
  assert.equal(first.firstClear, true);
  assert.equal(first.newGem, 50 + 5, 'battle 4 carries 5 gems');
  await call('playPVEMap_1_1_3', { battleId: 4 }, account);
  const again = await call('winPVEMap', {}, account);
  assert.equal(again.firstClear, false);
  assert.equal(again.newGem, 55);
  const data = await call('requestPlayerData', {}, account);
  assert.deepEqual(data.user.clearPVEMapBattleIdAr, [1, 2, 3, 4]);
  // Page 2 needs league 3.
  await setFields(account, { clearPVEMapBattleIdAr: [...Array(12).keys()].map((i) => i + 1) });
  assert.equal((await call('playPVEMap_1_1_3', { battleId: 13 }, account)).replyStr, 'actionFail');
  await setFields(account, { leagueId: 3 });
  assert.equal((await call('playPVEMap_1_1_3', { battleId: 13 }, account)).replyStr, 'success');
});

test('friend battles count for the day; a refill buys full stamina', async () => {
  const account = await signUp('Friendly');
  assert.equal((await call('playFriendBattle', {}, account)).replyStr, 'success');
  assert.equal((await call('playFriendBattle', {}, account)).replyStr, 'success');
  let data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.todayFriendBattleCount, 2);

  await call('playPVE_1_1_3', { battleId: 1 }, account);
  const refill = await call('refillAllStamina', {}, account);
  assert.equal(refill.replyStr, 'success');
  data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.gem, 50 - 20);
  assert.ok(new Date(data.user.fullStaminaEndDate.iso) <= new Date(refill.serverTime));
});

test('the surplus sale keeps what the decks may need and pays the rest', async () => {
  const account = await signUp('Seller');
  assert.equal((await call('sellAllCards', {}, account)).dust, 0, 'the starting decks have no surplus');
  const { state } = await testControl({ ledgerOf: account.playerId });
  // Kael's decks may hold 3 copies of card 2 (the larger of the two variations' maxima): of
  // eight copies five are sold, at 2 x cost 2 = 4 dust each.
  state.heroes['1001'].cards[1] = 8;
  await setFields(account, { state });
  assert.equal((await call('sellAllCards', {}, account)).dust, 20);
  const data = await call('requestPlayerData', {}, account);
  assert.equal(data.heroAr.find((hero) => hero.heroId === 1001).card2Qty, 3);
  assert.equal(data.user.dust, 20);
});

test('a client older than the minimum or without a version is told to update', async () => {
  const reply = await call('connect', { version: undefined });
  assert.equal(reply.replyStr, 'forceUpdate');
  assert.equal((await call('connect', { version: 7 })).replyStr, 'forceUpdate');
  assert.equal((await call('connect', { version: '1.10' })).replyStr, 'success');
});
