'use strict';
// The economy is the server's: draws charge the configured price and follow the DEF_Card rates,
// receipts are granted once and only when signed, balances never go negative, and every
// balance is the sum of its ledger.

const test = require('node:test');
const assert = require('node:assert/strict');
const { call, callBody, signUp, setFields, testControl, storeReceipt, query, request } = require('./client');

async function ledgerMatches(account) {
  const { ledger, balances } = await testControl({ ledgerOf: account.playerId });
  for (const currency of ['gold', 'gem', 'token', 'dust']) {
    assert.equal(balances[currency], ledger[currency] ? ledger[currency].total : 0, currency);
  }
  return balances;
}

test('a draw of ten charges the configured price and deals cards by the DEF_Card rates', async () => {
  const account = await signUp('Drawer');
  await setFields(account, { gold: 100000 });
  const config = (await request('GET', '/config')).body.params;
  const rows = (await query('/classes/DEF_Card', { limit: '1000', order: 'heroId' })).body.results;
  const drawable = new Map(rows.filter((row) => row.drawRateGold > 0).map((row) => [`${row.heroId}/${row.cardNum}`,
    row.drawRateGold]));

  await testControl({ seed: { playerId: account.playerId, value: 1234 } });
  const first = await call('drawCards_1_3', { isGold: true, drawCount: 10 }, account);
  await testControl({ seed: { playerId: account.playerId, value: 1234 } });
  const again = await call('drawCards_1_3', { isGold: true, drawCount: 10 }, account);
  await testControl({ seed: { playerId: account.playerId, value: null } });
  assert.equal(first.replyStr, 'success');
  assert.equal(first.drawnCardAr.length, 10);
  assert.deepEqual(again.drawnCardAr, first.drawnCardAr, 'a seeded generator draws the same cards');
  for (const [heroId, cardNum] of first.drawnCardAr) assert.ok(drawable.has(`${heroId}/${cardNum}`));

  const data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.gold, 100000 - 2 * config.DrawCards_Gold10);
  // The drawn copies are the player's.
  const [heroId, cardNum] = first.drawnCardAr.find(([, n]) => n > 1);
  const hero = data.heroAr.find((entry) => entry.heroId === heroId);
  assert.ok(hero[`card${cardNum}Qty`] >= 2);
  await ledgerMatches(account);
});

test('draws follow the rates over many cards', async () => {
  const account = await signUp('Statistician');
  await setFields(account, { gold: 10000000 });
  const rows = (await query('/classes/DEF_Card', { limit: '1000' })).body.results.filter((r) => r.drawRateGold > 0);
  const total = rows.reduce((sum, row) => sum + row.drawRateGold, 0);
  const firstCards = rows.filter((row) => row.cardNum === 1).reduce((sum, row) => sum + row.drawRateGold, 0);
  await testControl({ seed: { playerId: account.playerId, value: 99 } });
  let drawn = 0;
  let recruits = 0;
  for (let i = 0; i < 40; ++i) {
    const { drawnCardAr } = await call('drawCards_1_3', { isGold: true, drawCount: 10 }, account);
    drawn += drawnCardAr.length;
    recruits += drawnCardAr.filter(([, n]) => n === 1).length;
  }
  await testControl({ seed: { playerId: account.playerId, value: null } });
  const expected = (drawn * firstCards) / total;
  assert.ok(Math.abs(recruits - expected) < 4 * Math.sqrt(expected) + 2, `${recruits} recruits, ${expected} expected`);
});

test('purchases a player cannot pay for are refused and change nothing', async () => {
  const account = await signUp('Pauper');
  await setFields(account, { gold: 10, gem: 0, dust: 0 });
  for (const [name, params] of [
    ['drawCards_1_3', { isGold: true, drawCount: 1 }], ['drawCards_1_3', { isGold: false, drawCount: 10 }],
    ['buyTokenByDust', {}], ['buyCardByDust', { heroId: 1002, cardNum: 3 }], ['refillAllStamina', {}],
    ['drawCards_1_3', { isGold: true, drawCount: 5 }], ['sellOneCard', { heroId: 1001, cardNum: 1 }],
  ]) {
    assert.equal((await call(name, params, account)).replyStr, 'actionFail', name);
  }
  const data = await call('requestPlayerData', {}, account);
  assert.deepEqual([data.user.gold, data.user.gem, data.user.dust], [10, 0, 0]);
});

test('dust shop and sales move dust by the card rows', async () => {
  const account = await signUp('Trader');
  const rows = (await query('/classes/DEF_Card', { limit: '1000' })).body.results;
  const row = rows.find((r) => r.heroId === 1002 && r.cardNum === 3);
  await setFields(account, { dust: row.dustBuy + 300 });
  assert.equal((await call('buyCardByDust', { heroId: 1002, cardNum: 3 }, account)).replyStr, 'success');
  assert.equal((await call('sellOneCard', { heroId: 1002, cardNum: 3 }, account)).replyStr, 'success');
  assert.equal((await call('buyTokenByDust', {}, account)).replyStr, 'success');
  const data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.dust, row.dustBuy + 300 - row.dustBuy + row.dustSell - 300);
  assert.equal(data.user.token, 5);
  await ledgerMatches(account);
});

test('a deck takes a default card beyond the copies owned, any other card only as far as owned', async () => {
  const account = await signUp('DeckBuilder');
  const counts = (list) => Object.fromEntries(list.map((count, i) => [`card${i + 1}Count`, count]));
  const edit = (heroId, list) => call('editHeroCards', { heroId, variationIndex: 0, ...counts(list) }, account);
  // A new player owns two copies of hero 1001's first card (its default card); its slot takes three.
  const before = (await call('requestPlayerData', {}, account)).heroAr.find((hero) => hero.heroId === 1001);
  assert.deepEqual([before.card1Qty, before.card2Qty], [2, 2]);
  assert.equal((await edit(1001, [3, 2, 1, 1, 1, 1, 1, 0])).replyStr, 'success');
  const after = (await call('requestPlayerData', {}, account)).heroAr.find((hero) => hero.heroId === 1001);
  assert.equal(after.card1Qty, 2, 'equipping owns nothing');
  // Still bounded by the slot's maximum, and by the deck's size; the second card by the copies owned.
  assert.notEqual((await edit(1001, [4, 1, 1, 1, 1, 1, 1, 0])).replyStr, 'success');
  assert.notEqual((await edit(1001, [3, 1, 1, 1, 1, 1, 1, 0])).replyStr, 'success');
  assert.notEqual((await edit(1001, [2, 3, 1, 1, 1, 1, 1, 0])).replyStr, 'success', 'three copies of two owned');

  // Hero 1005 with one copy of its second card, which is not a default card.
  const { state } = await testControl({ ledgerOf: account.playerId });
  state.heroes['1005'] = { exp: 0, cards: [10, 1, 2, 2, 2, 2, 1, 1], variations: [[3, 1, 2, 2, 1, 1, 0, 0]] };
  await setFields(account, { state });
  assert.notEqual((await edit(1005, [3, 2, 2, 2, 1, 0, 0, 0])).replyStr, 'success', 'two copies of one owned');
  assert.equal((await edit(1005, [3, 1, 2, 2, 1, 0, 1, 0])).replyStr, 'success');
});

test('a receipt is granted once, even sent twice at the same moment; a forged one never', async () => {
  const account = await signUp('Buyer');
  const purchase = storeReceipt('quellmoor.gemlist.pouch');
  const replies = await Promise.all([call('redeemIAPItem_1_3', purchase, account),
    call('redeemIAPItem_1_3', purchase, account), call('redeemIAPItem_1_3', purchase, account)]);
  assert.equal(replies.filter((r) => r.alreadyRedeemed).length, 2);
  assert.equal(replies.filter((r) => !r.alreadyRedeemed && !r.verifyFail && !r.itemDeprecated).length, 1);
  let data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.gem, 50 + 60);
  assert.equal(data.playerIAPAr['quellmoor.gemlist.pouch'], 1);
  assert.ok((await call('redeemIAPItem_1_3', purchase, account)).alreadyRedeemed);

  const forged = { ...storeReceipt('quellmoor.gemlist.vault') };
  const cases = [
    ['a changed receipt', { ...forged, receipt: forged.receipt.replace('vault', 'pouch'), productId: 'quellmoor.gemlist.pouch' }],
    ['no signature', { ...forged, signature: '' }],
    ['another product than signed', { ...forged, productId: 'quellmoor.gemlist.chest' }],
    ['garbage', { productId: 'x', receipt: 'x', signature: '!!' }],
  ];
  for (const [what, params] of cases) {
    const reply = await call('redeemIAPItem_1_3', params, account);
    assert.equal(reply.verifyFail, true, what);
  }
  const unknown = storeReceipt('quellmoor.gemlist.gone');
  assert.equal((await call('redeemIAPItem_1_3', unknown, account)).itemDeprecated, true);
  data = await call('requestPlayerData', {}, account);
  assert.equal(data.user.gem, 110);
  const starter = storeReceipt('quellmoor.starterpack.first');
  assert.equal((await call('redeemIAPItem_1_3', starter, account)).replyStr, 'success');
  data = await call('requestPlayerData', {}, account);
  const garrick = data.heroAr.find((hero) => hero.heroId === 1015);
  assert.equal(garrick.card1Qty, 11);
  assert.equal(data.user.gold, 2000 + 5000);
  await ledgerMatches(account);
});

test('the batch route answers (the router pin)', async () => {
  const reply = await request('POST', '/batch', { requests: [{ method: 'GET', path: '/1/classes/DEF_IAP' },
    { method: 'GET', path: '/1/classes/DEF_DrawEvent' }] });
  assert.equal(reply.status, 200);
  assert.equal(reply.body.length, 2);
  assert.ok(reply.body[0].success.results.length >= 4);
});

test('a refill charges only when there is stamina to fill, and once when sent twenty times at once', async () => {
  const account = await signUp('Refiller');
  await setFields(account, { gem: 100 });
  assert.equal((await call('refillAllStamina', {}, account)).replyStr, 'actionFail', 'full stamina');
  assert.equal((await testControl({ ledgerOf: account.playerId })).balances.gem, 100);
  assert.equal((await call('playPVE_1_1_3', { battleId: 1 }, account)).replyStr, 'success');
  // Those beyond the account's queue are told to come back (429) and charge nothing either.
  const replies = await Promise.all(Array.from({ length: 20 }, () => request('POST', '/functions/refillAllStamina',
    callBody({}, account))));
  assert.ok(replies.every((reply) => reply.status === 429 || reply.status === 200));
  const answered = replies.filter((reply) => reply.status === 200).map((reply) => reply.body.result.replyStr);
  assert.equal(answered.filter((word) => word === 'success').length, 1);
  assert.ok(answered.every((word) => word === 'success' || word === 'actionFail'));
  assert.equal((await ledgerMatches(account)).gem, 80);
  const data = await call('requestPlayerData', {}, account);
  assert.ok(new Date(data.user.fullStaminaEndDate.iso) <= new Date(data.serverTime), 'full again');
});
