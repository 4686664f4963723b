'use strict';
// Faults a mutation run of the cloud code found no test for (scripts/mutate backend): a pack
// whose hero the player lacks, the pool the win-battle reward card comes from, a daily-login
// card of several copies, the products a client may not buy, and the gem draws' prices.

const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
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
