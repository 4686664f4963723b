'use strict';
// A hero's default card is its first card, for every hero: the card that recruits the hero,
// that a deck holds without owning it, and that a recruited hero's deck is ten copies of.

const test = require('node:test');
const assert = require('node:assert/strict');
const tables = require('../src/generated/tables.json');
const { call, signUp, query, testControl, setFields } = require('./client');

const counts = (list) => Object.fromEntries(list.map((count, i) => [`card${i + 1}Count`, count]));

async function heroState(account, heroId) {
  const { state } = await testControl({ ledgerOf: account.playerId });
  return state.heroes[heroId];
}

// Stages today's card challenge as done, with this card as its reward, and claims it.
async function claimCard(account, card) {
  await call('requestPlayerChallenge', {}, account);
  const { state } = await testControl({ ledgerOf: account.playerId });
  const entry = state.challenge.challenges.find((candidate) => candidate.type === 1);
  entry.rewards = { card };
  entry.progress = entry.params[0];
  entry.claimed = false;
  await setFields(account, { state });
  return call('claimPlayerChallenge', { type: 1 }, account);
}

test('every hero\'s first card, and no other, is a default card, in the table and as served', async () => {
  const served = (await query('/classes/DEF_Card', { limit: '1000', order: 'heroId' })).body.results;
  assert.equal(served.length, tables.cards.length);
  for (const rows of [tables.cards, served]) {
    for (const hero of tables.heroes) {
      const own = rows.filter((row) => row.heroId === hero.heroId).sort((a, b) => a.cardNum - b.cardNum);
      assert.equal(own.length, hero.cards.length, `hero ${hero.heroId}`);
      assert.deepEqual(own.map((row) => row.default), own.map((row) => row.cardNum === 1),
        `hero ${hero.heroId} (${hero.ownedFromStart ? 'a starter' : 'recruited'})`);
      assert.equal(own[0].unlockLevel, 0, `hero ${hero.heroId}'s first card announces a new hero`);
    }
  }
});

test('a recruited hero\'s deck of ten default copies can give a copy up, and never grow it back', async () => {
  const account = await signUp('Recruiter');
  assert.equal((await claimCard(account, [1011, 1])).replyStr, 'success');
  let hero = await heroState(account, 1011);
  assert.deepEqual(hero.variations[0], [10, 0, 0, 0, 0, 0, 0, 0]);
  assert.equal(hero.cards[0], 10);
  const edit = (list) => call('editHeroCards', { heroId: 1011, variationIndex: 0, ...counts(list) }, account);
  assert.equal((await edit([10, 0, 0, 0, 0, 0, 0, 0])).replyStr, 'success', 'the deck as recruited');
  assert.equal((await edit([9, 1, 0, 0, 0, 0, 0, 0])).replyStr, 'actionFail', 'no copy of the second card');
  assert.equal((await claimCard(account, [1011, 2])).replyStr, 'success');
  assert.equal((await edit([9, 1, 0, 0, 0, 0, 0, 0])).replyStr, 'success', 'the auto-insert swap');
  assert.equal((await edit([10, 0, 0, 0, 0, 0, 0, 0])).replyStr, 'actionFail', 'above the slot\'s maximum of 3');
  hero = await heroState(account, 1011);
  assert.deepEqual(hero.variations[0], [9, 1, 0, 0, 0, 0, 0, 0]);
});

test('a starter\'s first card received again adds a copy and keeps the deck the player built', async () => {
  const account = await signUp('Keeper');
  const before = await heroState(account, 1001);
  assert.equal((await call('editHeroCards', { heroId: 1001, variationIndex: 0,
    ...counts([3, 2, 1, 1, 1, 1, 1, 0]) }, account)).replyStr, 'success', 'a third default copy, two owned');
  assert.equal((await claimCard(account, [1001, 1])).replyStr, 'success');
  const after = await heroState(account, 1001);
  assert.deepEqual(after.variations[0], [3, 2, 1, 1, 1, 1, 1, 0]);
  assert.deepEqual(after.cards, [before.cards[0] + 1, ...before.cards.slice(1)]);
});
