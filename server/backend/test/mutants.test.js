// @ts-nocheck
'use strict';
// Faults a mutation run of the cloud code found no test for (scripts/mutate backend): a pack
// whose hero the player lacks, the pool the win-battle reward card comes from, a daily-login
// card of several copies, the products a client may not buy, the gem draws' prices (also
// outside the sale), the spread of the drawn cards, sales of cards a deck holds, the dust
// shop's recruit cards, deck edits of heroes not owned or with negative counts; and of the
// battles: the loss that falls to the league below, the take-back of gold already spent, wins of
// another kind than the battle started, the prize of a league climbed again, the day's
// counters, the experience a changed team takes back, and the practice battles' order and clears.

const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const path = require('path');
const { call, signUp, setFields, testControl, storeReceipt, query, request } = require('./client');

async function stateOf(account) {
  return (await testControl({ ledgerOf: account.playerId })).state;
}

test('a pack naming a hero the player lacks brings the hero with a deck of its first card', async () => {
  const pack = (await query('/classes/DEF_IAP', { limit: '100' })).body.results
    .find((row) => row.productId === 'quellmoor.starterpack.first');
  const [heroId, cardNum] = pack.item.cards[0];
  const account = await signUp('Newcomer');
  const state = await stateOf(account);
  delete state.heroes[String(heroId)];
  await setFields(account, { state });
  const reply = await call('redeemIAPItem_1_3', storeReceipt(pack.productId), account);
  assert.equal(reply.replyStr, 'success', JSON.stringify(reply));
  const hero = (await stateOf(account)).heroes[String(heroId)];
  assert.ok(hero, 'the pack\'s hero is owned');
  assert.equal(hero.cards[0], 10 + (cardNum === 1 ? 1 : 0), 'ten copies of its first card');
  assert.deepEqual(hero.variations[0], [10, 0, 0, 0, 0, 0, 0, 0], 'and a deck to play it with');
  if (cardNum > 1) assert.equal(hero.cards[cardNum - 1], 1);
});

test('the win-battle reward card of the day comes from the gold draws and is never a first card', async () => {
  const rows = (await query('/classes/DEF_Card', { limit: '1000' })).body.results;
  const pool = new Set(rows.filter((row) => row.drawRateGold > 0 && row.cardNum > 1)
    .map((row) => `${row.heroId}/${row.cardNum}`));
  const outside = rows.filter((row) => !pool.has(`${row.heroId}/${row.cardNum}`)).length;
  assert.ok(pool.size > 0 && outside > 0);
  // Each account's card of the day is its own: enough of them that a card from outside the
  // pool would turn up.
  for (let i = 0; i < 24; ++i) {
    const account = await signUp(`Winner ${i}`);
    const [heroId, cardNum] = (await call('requestBattleReward', {}, account)).winLeagueBattleReward.cards[0];
    assert.ok(pool.has(`${heroId}/${cardNum}`), `${heroId}/${cardNum} is no gold draw beyond a first card`);
  }
});

test('a daily-login card of three copies grants all three', async () => {
  const campaign = (await query('/classes/DEF_DailyLoginReward', { order: '-startDate', limit: '1' })).body.results[0];
  const index = campaign.rewards.findIndex((reward) => Array.isArray(reward.card) && reward.card[2] === 3);
  assert.ok(index > 0, 'the campaign has a card of three copies');
  const [heroId, cardNum] = campaign.rewards[index].card;
  const account = await signUp('Loyal');
  // The day before that reward was claimed yesterday.
  await setFields(account, { lastGetDailyLoginRewardCampaignId: campaign.campaignId,
    lastGetDailyLoginRewardIndex: index - 1,
    lastGetDailyLoginRewardDateTime: new Date(Date.now() - 86400000).toISOString() });
  const before = (await stateOf(account)).heroes[String(heroId)];
  assert.equal((await call('claimDailyLoginReward', {}, account)).replyStr, 'success');
  const after = (await stateOf(account)).heroes[String(heroId)];
  assert.equal(after.cards[cardNum - 1], (before ? before.cards[cardNum - 1] : 0) + 3);
});

// Products made for this test alone: none is listed to a client (each needs a newer client than
// any test plays, or another platform, or is switched off), so other tests see the store unchanged.
test('a product of another platform, for a newer client or switched off is not sold', async () => {
  const tag = crypto.randomUUID().slice(0, 8);
  const cases = [
    // what, product fields, client version, sold
    ['a client newer than the product needs (2.0.10 is past 2.0.9)', { availableVersion: '2.0.9' }, '2.0.10', true],
    ['the very version the product needs', { availableVersion: '2.0.10' }, '2.0.10', true],
    ['a client older than the product needs', { availableVersion: '2.0.11' }, '2.0.10', false],
    ['another platform', { availableVersion: '2.0.0', platform: 'iOS' }, '2.0.10', false],
    ['switched off', { availableVersion: '2.0.0', enable: false }, '2.0.10', false],
  ];
  const made = [];
  try {
    for (const [, fields] of cases) {
      const productId = `quellmoor.test.${tag}.${made.length}`;
      const reply = await request('POST', '/classes/DEF_IAP', { productId, item: { gem: 7 }, priceUSD: 0.99,
        discount: 0, platform: 'Android', enable: true, ...fields }, { master: true });
      assert.equal(reply.status, 201, reply.text);
      made.push({ productId, objectId: reply.body.objectId });
    }
    const account = await signUp('Shopper');
    const redeem = (i, version) => call('redeemIAPItem_1_3', { ...storeReceipt(made[i].productId), version }, account);
    // The server reads the products anew every few seconds: the first product sells once it has them.
    // A sale answers "success" with no refusal flag (a refused product answers "success" too).
    const soldBy = (reply) => reply.replyStr === 'success' && !reply.itemDeprecated && !reply.verifyFail
      && !reply.alreadyRedeemed;
    let first = null;
    for (let attempt = 0; attempt < 60 && !(first && soldBy(first)); ++attempt) {
      if (attempt > 0) await new Promise((resolve) => setTimeout(resolve, 250));
      first = await redeem(0, cases[0][2]);
    }
    assert.ok(soldBy(first), `${cases[0][0]}: ${JSON.stringify(first)}`);
    for (let i = 1; i < cases.length; ++i) {
      const [what, , version, sold] = cases[i];
      const gemsBefore = (await testControl({ ledgerOf: account.playerId })).balances.gem;
      const reply = await redeem(i, version);
      const { balances, state } = await testControl({ ledgerOf: account.playerId });
      assert.equal(soldBy(reply), sold, `${what}: ${JSON.stringify(reply)}`);
      assert.equal(balances.gem, gemsBefore + (sold ? 7 : 0), what);
      assert.equal((state.iap || {})[made[i].productId], sold ? 1 : undefined, what);
    }
  } finally {
    for (const { objectId } of made) await request('DELETE', `/classes/DEF_IAP/${objectId}`, undefined, { master: true });
  }
});

// The prices of the day: the sale's while the configured sale runs (the seeded one runs now).
test('a gem draw of one and of ten each charge their own price of the day, and no other count is drawn', async () => {
  const config = (await request('GET', '/config')).body.params;
  const date = (value) => (value && value.iso ? new Date(value.iso) : null);
  const start = date(config.DrawCards_DiscountStartDate);
  const end = date(config.DrawCards_DiscountEndDate);
  const sale = start && end && new Date() >= start && new Date() < end;
  const price = (count) => config[`DrawCards_${sale ? 'Discount' : ''}Gem${count === 1 ? 1 : 10}`];
  assert.notEqual(price(1), price(10));
  const account = await signUp('Gem drawer');
  await setFields(account, { gem: 100000 });
  for (const count of [1, 10]) {
    assert.equal((await call('drawCards_1_3', { isGold: false, drawCount: count }, account)).replyStr, 'success');
  }
  assert.equal((await call('drawCards_1_3', { isGold: false, drawCount: 5 }, account)).replyStr, 'actionFail',
    'only one or ten at a time');
  const rows = (await testControl({ ledgerRows: account.playerId })).rows.filter((row) => row.currency === 'gem'
    && row.reason.startsWith('draw'));
  assert.deepEqual(rows.map((row) => [row.reason, row.delta]), [['draw 1', -price(1)], ['draw 10', -price(10)]]);
});

// The gem draw's price of the day, with a configuration and a server clock of the test's own (the
// seeded sale runs now, and changing the shared configuration would change it for the tests
// beside this one): the cloud module is loaded with its storage and clock stood in for.
function drawPriceWith(params, at) {
  const cloud = path.join(__dirname, '../src/cloud');
  const stand = (name, exports) => {
    const file = require.resolve(path.join(cloud, name));
    const kept = require.cache[file];
    require.cache[file] = { id: file, filename: file, loaded: true, exports };
    return () => { if (kept) require.cache[file] = kept; else delete require.cache[file]; };
  };
  const cardsFile = require.resolve(path.join(cloud, 'functions/cards'));
  const restores = [
    stand('clock', { now: () => at, randomBelow: () => 0 }),
    stand('definitions', { configParams: async () => params, cardRows: async () => [], cardRow: async () => null }),
    stand('player', { withPlayer: async () => ({}) }),
    stand('reply', { defineOnce: () => {}, refuse: () => { throw new Error('refused'); }, integer: () => 0,
      boolean: () => false }),
  ];
  delete require.cache[cardsFile];
  try {
    return require(cardsFile).drawPrice;
  } finally {
    delete require.cache[cardsFile];
    for (const restore of restores) restore();
  }
}

test('a gem draw costs the sale price from the sale\'s first moment to before its end, and a gold draw never', async () => {
  const start = new Date('2026-03-01T00:00:00Z');
  const end = new Date('2026-03-08T00:00:00Z');
  const prices = { DrawCards_Gold1: 1000, DrawCards_Gold10: 9000, DrawCards_Gem1: 11, DrawCards_Gem10: 101,
    DrawCards_DiscountGem1: 7, DrawCards_DiscountGem10: 61 };
  const sale = { ...prices, DrawCards_DiscountStartDate: start, DrawCards_DiscountEndDate: end };
  const at = (ms) => new Date(ms);
  const cases = [
    // what, configuration, moment, gold?, count, price
    ['gold, one, during the sale', sale, at(start.getTime() + 1000), true, 1, 1000],
    ['gold, ten, during the sale', sale, at(start.getTime() + 1000), true, 10, 9000],
    ['gem, one, during the sale', sale, at(start.getTime() + 1000), false, 1, 7],
    ['gem, ten, during the sale', sale, at(start.getTime() + 1000), false, 10, 61],
    ['gem, one, at the sale\'s first moment', sale, start, false, 1, 7],
    ['gem, one, at the sale\'s end', sale, end, false, 1, 11],
    ['gem, one, before the sale', sale, at(start.getTime() - 1000), false, 1, 11],
    ['gem, ten, before the sale', sale, at(start.getTime() - 1000), false, 10, 101],
    ['gem, one, after the sale', sale, at(end.getTime() + 1000), false, 1, 11],
    ['gem, ten, after the sale', sale, at(end.getTime() + 1000), false, 10, 101],
    ['gem, one, with no sale', prices, at(start.getTime() + 1000), false, 1, 11],
    ['gem, one, a sale with no start', { ...prices, DrawCards_DiscountEndDate: end }, at(start.getTime()), false, 1, 11],
    ['gem, one, a sale with no end', { ...prices, DrawCards_DiscountStartDate: start }, at(end.getTime()), false, 1, 11],
  ];
  for (const [what, params, moment, isGold, count, price] of cases) {
    assert.equal(await drawPriceWith(params, moment)(isGold, count), price, what);
  }
});

test('the draws deal many cards by their rates, not one card again and again', async () => {
  const account = await signUp('Spread');
  await setFields(account, { gold: 1000000 });
  const rows = (await query('/classes/DEF_Card', { limit: '1000' })).body.results.filter((r) => r.drawRateGold > 0);
  const total = rows.reduce((sum, row) => sum + row.drawRateGold, 0);
  const rate = new Map(rows.map((row) => [`${row.heroId}/${row.cardNum}`, row.drawRateGold / total]));
  // Seeded: the same cards every run.
  await testControl({ seed: { playerId: account.playerId, value: 4242 } });
  const drawn = new Map();
  const draws = 20;
  for (let i = 0; i < draws; ++i) {
    for (const [heroId, cardNum] of (await call('drawCards_1_3', { isGold: true, drawCount: 10 }, account)).drawnCardAr) {
      drawn.set(`${heroId}/${cardNum}`, (drawn.get(`${heroId}/${cardNum}`) || 0) + 1);
    }
  }
  await testControl({ seed: { playerId: account.playerId, value: null } });
  assert.ok(drawn.size >= 20, `${drawn.size} different cards in ${draws * 10}`);
  for (const [card, times] of drawn) {
    const expected = rate.get(card) * draws * 10;
    assert.ok(times <= 3 * expected + 6, `${card} drawn ${times} times, ${expected.toFixed(1)} expected`);
  }
});

// A hero's record as a test stages it: eight card counts and two decks.
const record = (cards, deck0, deck1) => ({ exp: 0, cards, variations: [deck0, deck1] });
const deckCounts = (list) => Object.fromEntries(list.map((count, i) => [`card${i + 1}Count`, count]));

test('card sales and the dust shop keep what decks hold and sell only the shop\'s cards', async () => {
  const cases = [
    {
      what: 'a card the second deck holds is not sold, though the first deck holds none',
      heroes: { 1001: record([2, 2, 1, 1, 1, 1, 1, 1], [3, 2, 0, 1, 1, 1, 1, 1], [2, 2, 1, 1, 1, 1, 1, 1]) },
      calls: [['sellOneCard', { heroId: 1001, cardNum: 3 }, 'actionFail']],
      dust: 0, cards: { 1001: [2, 2, 1, 1, 1, 1, 1, 1] },
    },
    {
      what: 'a copy beyond what every deck holds is sold, the next is not',
      heroes: { 1001: record([2, 2, 2, 1, 1, 1, 1, 1], [3, 2, 0, 1, 1, 1, 1, 1], [2, 2, 1, 1, 1, 1, 1, 1]) },
      calls: [['sellOneCard', { heroId: 1001, cardNum: 3 }, 'success'],
        ['sellOneCard', { heroId: 1001, cardNum: 3 }, 'actionFail']],
      dust: 4, cards: { 1001: [2, 2, 1, 1, 1, 1, 1, 1] },
    },
    {
      what: 'the surplus sale pays the known heroes\' surplus beside a hero the game no longer has',
      heroes: { 1001: record([2, 2, 1, 1, 1, 1, 1, 4], [2, 2, 1, 1, 1, 1, 1, 1], [2, 2, 1, 1, 1, 1, 1, 1]),
        9999: record([5, 5, 5, 5, 5, 5, 5, 5], [2, 2, 1, 1, 1, 1, 1, 1], [2, 2, 1, 1, 1, 1, 1, 1]) },
      // The eighth card: at most 2 in any deck, 4 owned, 10 dust each.
      calls: [['sellAllCards', {}, 'success']],
      dust: 20, cards: { 1001: [2, 2, 1, 1, 1, 1, 1, 2], 9999: [5, 5, 5, 5, 5, 5, 5, 5] },
    },
    {
      what: 'a hero\'s first card (the one that recruits it) is not in the dust shop',
      heroes: {}, startDust: 5000,
      calls: [['buyCardByDust', { heroId: 1005, cardNum: 1 }, 'actionFail']],
      dust: 5000, cards: { 1005: undefined },
    },
  ];
  for (const { what, heroes, startDust = 0, calls, dust, cards } of cases) {
    const account = await signUp('Seller');
    const { state } = await testControl({ ledgerOf: account.playerId });
    await setFields(account, { dust: startDust, state: { ...state, heroes: { ...state.heroes, ...heroes } } });
    for (const [name, params, reply] of calls) assert.equal((await call(name, params, account)).replyStr, reply, what);
    const after = await testControl({ ledgerOf: account.playerId });
    assert.equal(after.balances.dust, dust, what);
    for (const [heroId, owned] of Object.entries(cards)) {
      assert.deepEqual(after.state.heroes[heroId] && after.state.heroes[heroId].cards, owned, `${what}: hero ${heroId}`);
    }
  }
});

test('a deck is edited only for a hero the player owns, and never with a negative count', async () => {
  const cases = [
    {
      what: 'a hero whose later cards the player holds but not its first',
      heroes: { 1005: record([0, 2, 2, 2, 2, 2, 2, 2], [0, 0, 0, 0, 0, 0, 0, 0], [0, 0, 0, 0, 0, 0, 0, 0]) },
      edit: { heroId: 1005, variationIndex: 1, counts: [0, 2, 2, 2, 2, 2, 0, 0] },
    },
    {
      what: 'eleven cards and a count of minus one',
      heroes: { 1001: record([2, 2, 2, 2, 2, 2, 2, 2], [2, 2, 1, 1, 1, 1, 1, 1], [2, 2, 1, 1, 1, 1, 1, 1]) },
      edit: { heroId: 1001, variationIndex: 1, counts: [2, 2, 2, 2, 2, 1, 0, -1] },
    },
  ];
  for (const { what, heroes, edit } of cases) {
    const account = await signUp('Deck builder');
    const { state } = await testControl({ ledgerOf: account.playerId });
    await setFields(account, { state: { ...state, heroes: { ...state.heroes, ...heroes } } });
    const reply = await call('editHeroCards', { heroId: edit.heroId, variationIndex: edit.variationIndex,
      ...deckCounts(edit.counts) }, account);
    assert.equal(reply.replyStr, 'actionFail', what);
    const after = await testControl({ ledgerOf: account.playerId });
    assert.deepEqual(after.state.heroes[edit.heroId].variations, heroes[edit.heroId].variations, what);
  }
});

async function rival() {
  const fake = await query('/users', { where: JSON.stringify({ type: 'FakePlayer' }), order: 'score', limit: '1',
    keys: 'playerId' });
  return fake.body.results[0].playerId;
}

const leagueOf = async (account) => {
  const { user } = await call('requestPlayerData', {}, account);
  return { score: user.score, leagueId: user.leagueId, streak: user.continuousWinCount, gold: user.gold };
};

test('a league loss below the league\'s floor counts in the league below until the win puts it back', async () => {
  const opponent = await rival();
  // league 3 starts at 250 and loses 8; league 2 pays 70 gold a win, a quarter of it for a loss.
  const cases = [
    // what, fields, after the start, after the win
    ['above the floor', { score: 300, leagueId: 3, topLeagueId: 3, continuousWinCount: 1 },
      { score: 292, leagueId: 3, streak: 0, gold: 2000 + 20 }, { score: 320, leagueId: 3, streak: 2, gold: 2000 + 80 }],
    ['landing on the floor', { score: 258, leagueId: 3, topLeagueId: 3, continuousWinCount: 1 },
      { score: 250, leagueId: 3, streak: 0, gold: 2000 + 20 }, { score: 278, leagueId: 3, streak: 2, gold: 2000 + 80 }],
    ['falling below it', { score: 252, leagueId: 3, topLeagueId: 3, continuousWinCount: 1 },
      { score: 244, leagueId: 2, streak: 0, gold: 2000 + 17 }, { score: 272, leagueId: 3, streak: 2, gold: 2000 + 80 }],
  ];
  for (const [what, fields, lost, won] of cases) {
    const account = await signUp('Faller');
    await setFields(account, { ...fields, gold: 2000 });
    assert.equal((await call('playBattle_1_1_3', { playerId: opponent }, account)).replyStr, 'success', what);
    assert.deepEqual(await leagueOf(account), lost, `${what}: the loss`);
    assert.equal((await call('winBattle_1_1_3', {}, account)).replyStr, 'success', what);
    assert.deepEqual(await leagueOf(account), won, `${what}: the win`);
  }
});

test('a win takes back no more of the loss gold than the player still has', async () => {
  const account = await signUp('Spender');
  await call('playBattle_1_1_3', { playerId: await rival() }, account);
  await setFields(account, { gold: 5 });
  assert.equal((await call('winBattle_1_1_3', {}, account)).replyStr, 'success');
  const rows = (await testControl({ ledgerRows: account.playerId })).rows.filter((row) => row.currency === 'gold')
    .slice(-2).map((row) => [row.delta, row.reason]);
  assert.deepEqual(rows, [[-5, 'league loss taken back'], [60, 'league win']]);
  assert.equal((await testControl({ ledgerOf: account.playerId })).balances.gold, 60);
});

test('a win is settled only for an open battle of its own kind, and a league prize only on the first climb', async () => {
  const opponent = await rival();
  // Started as a casual battle, reported as a league win: refused, nothing of the league changes.
  const account = await signUp('Switcher');
  await setFields(account, { score: 40 });
  assert.equal((await call('playCasual_1_1_3', { playerId: opponent }, account)).replyStr, 'success');
  assert.equal((await call('winBattle_1_1_3', {}, account)).replyStr, 'actionFail', 'a casual start is no league win');
  assert.equal((await leagueOf(account)).score, 40);
  assert.equal((await call('winCasual', {}, account)).replyStr, 'success', 'the casual win it was');
  // Back in league 2 below a league 3 reached before: climbing again pays no prize.
  const climber = await signUp('Reclimber');
  await setFields(climber, { score: 240, leagueId: 2, topLeagueId: 3 });
  await call('playBattle_1_1_3', { playerId: opponent }, climber);
  const win = await call('winBattle_1_1_3', {}, climber);
  assert.equal(win.firstTimeRaiseLeague, false);
  assert.equal((await leagueOf(climber)).leagueId, 3);
  const prizes = (await testControl({ ledgerRows: climber.playerId })).rows.filter((row) => row.reason === 'league prize');
  assert.deepEqual(prizes, []);
  // Exactly at the next league's requirement is in it.
  const edge = await signUp('Edge');
  await setFields(edge, { score: 80, leagueId: 1, topLeagueId: 1 });
  await call('playBattle_1_1_3', { playerId: opponent }, edge);
  assert.equal((await call('winBattle_1_1_3', {}, edge)).firstTimeRaiseLeague, true);
  assert.equal((await leagueOf(edge)).leagueId, 2);
});

test('the day\'s battle, win and friend-battle counters count each battle once', async () => {
  const opponent = await rival();
  const account = await signUp('Counter');
  await setFields(account, { missionWinBattleGemProgress: 0 });
  const starts = [];
  for (let i = 0; i < 3; ++i) {
    starts.push((await call('playBattle_1_1_3', { playerId: opponent }, account)).todayBattleCount);
    await call('winBattle_1_1_3', {}, account);
    await setFields(account, { fullStaminaEndDate: new Date(0).toISOString() });
  }
  assert.deepEqual(starts, [1, 2, 3], 'league starts');
  for (let i = 0; i < 2; ++i) {
    await call('playCasual_1_1_3', { playerId: opponent }, account);
    await call('winCasual', {}, account);
    await setFields(account, { fullStaminaEndDate: new Date(0).toISOString() });
  }
  await call('playFriendBattle', {}, account);
  const { user } = await call('requestPlayerData', {}, account);
  assert.deepEqual([user.todayBattleCount, user.todayWinBattleCount, user.totalWinBattleCount,
    user.missionWinBattleGemProgress, user.todayFriendBattleCount], [3, 3, 3, 5, 1],
  'league starts (casual ones do not count), league wins today and in all, wins for the mission, friend battles');
});

test('a win takes the loss\'s experience back from the team that played, and only what the loss gave', async () => {
  const account = await signUp('Veteran');
  const { state } = await testControl({ ledgerOf: account.playerId });
  for (const heroId of ['1001', '1002', '1003', '1004']) state.heroes[heroId].exp = 100;
  state.team = [1001, 1002, 1003];
  await setFields(account, { state });
  await call('playBattle_1_1_3', { playerId: await rival() }, account);
  // The team changes before the win is reported.
  const changed = (await testControl({ ledgerOf: account.playerId })).state;
  changed.team = [1002, 1003, 1004];
  await setFields(account, { state: changed });
  assert.equal((await call('winBattle_1_1_3', {}, account)).replyStr, 'success');
  const heroes = (await testControl({ ledgerOf: account.playerId })).state.heroes;
  // League 1: 20 experience a battle, lost or won.
  assert.deepEqual(['1001', '1002', '1003', '1004'].map((id) => heroes[id].exp), [100, 120, 120, 120]);
});

test('practice battles open in order and by league, and a second win of one pays no first clear', async () => {
  const cases = [
    // what, fields, battle, reply
    ['the second before the first is cleared', {}, 2, 'actionFail'],
    ['the third, needing league 2, in league 1', { latestClearPVEBattleId: 2 }, 3, 'actionFail'],
    ['the third in league 2', { latestClearPVEBattleId: 2, leagueId: 2, topLeagueId: 2 }, 3, 'success'],
  ];
  for (const [what, fields, battleId, reply] of cases) {
    const account = await signUp('Practiser');
    await setFields(account, fields);
    assert.equal((await call('playPVE_1_1_3', { battleId }, account)).replyStr, reply, what);
  }
  const account = await signUp('Repeater');
  for (const first of [true, false]) {
    await call('playPVE_1_1_3', { battleId: 1 }, account);
    const win = await call('winPVE', {}, account);
    const { balances, state } = await testControl({ ledgerOf: account.playerId });
    assert.equal(win.firstClear, first);
    assert.equal(win.newGem, balances.gem, 'the reply tells the gems the player has');
    assert.deepEqual(state.heroes['1005'].cards, [10, 0, 0, 0, 1, 1, 0, 0], 'the prize hero and its two cards, once');
  }
  // A practice battle without a prize hero recruits none.
  const plain = await signUp('Plain');
  await setFields(plain, { latestClearPVEBattleId: 3, leagueId: 2, topLeagueId: 2 });
  await call('playPVE_1_1_3', { battleId: 4 }, plain);
  assert.equal((await call('winPVE', {}, plain)).firstClear, true);
  assert.deepEqual(Object.keys((await testControl({ ledgerOf: plain.playerId })).state.heroes).sort(),
    ['1001', '1002', '1003', '1004']);
});
