'use strict';
// Faults a mutation run of the cloud code found no test for (scripts/mutate backend): a pack
// whose hero the player lacks, and the pool the win-battle reward card comes from.

const test = require('node:test');
const assert = require('node:assert/strict');
const { call, signUp, setFields, testControl, storeReceipt, query } = require('./client');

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
