'use strict';
// The tutorial's outcome taken over at sign-up: what the tutorial can leave becomes the new
// account's (balances, cards, first decks); more than the tutorial gives, a broken deck, a
// second take or a take after the account played are refused and change nothing.

const test = require('node:test');
const assert = require('node:assert/strict');
const { call, signUp, testControl } = require('./client');

// What the tutorial can leave: gold its draws took down and the results' 10s brought back up;
// its decks as the deck editor left them.
function played() {
  return {
    gold: 40, gem: 114, dust: 0,
    heroes: {
      1001: { cards: [10, 2, 1, 1, 1, 1, 1, 1], deck: [8, 0, 1, 1, 0, 0, 0, 0] },
      1003: { cards: [10, 2, 1, 1, 1, 1, 1, 1], deck: [7, 2, 1, 0, 0, 0, 0, 0] },
      1004: { cards: [10, 2, 1, 1, 1, 1, 1, 1], deck: [9, 0, 1, 0, 0, 0, 0, 0] },
    },
  };
}

async function ledgerOf(account) {
  return testControl({ ledgerOf: account.playerId });
}

test('a fresh account takes what the tutorial left, once, and its data shows it', async () => {
  const account = await signUp('Tutee');
  const taken = await call('takeTutorialOutcome', played(), account);
  assert.equal(taken.replyStr, 'success');
  const data = await call('requestPlayerData', {}, account);
  assert.deepEqual([data.user.gold, data.user.gem, data.user.dust], [40, 114, 0]);
  const kael = data.heroAr.find((hero) => hero.heroId === 1001);
  assert.deepEqual([1, 2, 3, 4].map((n) => kael[`card${n}Qty`]), [10, 2, 1, 1]);
  const deck = data.heroVariationAr.find((v) => v.heroId === 1003 && v.variationIndex === 0);
  assert.deepEqual([1, 2, 3, 4].map((n) => deck[`card${n}`]), [7, 2, 1, 0]);
  const { ledger, balances } = await ledgerOf(account);
  assert.equal(ledger.gold.total, balances.gold, 'the ledger follows the balances');
  assert.equal(ledger.gem.total, balances.gem);

  assert.equal((await call('takeTutorialOutcome', played(), account)).replyStr, 'actionFail', 'once per account');
});

test('a claim beyond the tutorial, a broken deck or a late take is refused and changes nothing', async () => {
  const forged = (change) => {
    const claim = played();
    change(claim);
    return claim;
  };
  const cases = [
    ['more gold than the tutorial gives', forged((c) => { c.gold = 1201; })],
    ['more gems', forged((c) => { c.gem = 145; })],
    ['any dust', forged((c) => { c.dust = 1; })],
    ['a negative balance', forged((c) => { c.gold = -5; })],
    ['more copies of a card than the tutorial draws', forged((c) => { c.heroes[1003].cards[1] = 3; })],
    ['a card the tutorial never gives', forged((c) => { c.heroes[1001].cards[7] = 2; })],
    ['a hero the tutorial does not play', forged((c) => { c.heroes[1002] = c.heroes[1001]; })],
    ['a deck of nine', forged((c) => { c.heroes[1001].deck = [8, 0, 1, 0, 0, 0, 0, 0]; })],
    ['a deck of cards not held', forged((c) => { c.heroes[1004].deck = [7, 0, 1, 2, 0, 0, 0, 0]; })],
    ['counts that are not numbers', forged((c) => { c.heroes[1001].cards = ['10', 2, 1, 1, 1, 1, 1, 1]; })],
    ['no heroes', forged((c) => { c.heroes = [1, 2]; })],
  ];
  for (const [what, claim] of cases) {
    const account = await signUp('Forger');
    const before = await ledgerOf(account);
    assert.equal((await call('takeTutorialOutcome', claim, account)).replyStr, 'actionFail', what);
    const after = await ledgerOf(account);
    assert.deepEqual(after.balances, before.balances, what);
    assert.deepEqual(after.state, before.state, what);
  }

  // An account that already spent or earned has no tutorial left to take.
  const veteran = await signUp('Veteran');
  assert.equal((await call('drawCards_1_3', { isGold: true, drawCount: 1 }, veteran)).replyStr, 'success');
  assert.equal((await call('takeTutorialOutcome', played(), veteran)).replyStr, 'actionFail');
});
