'use strict';
// A charged or granting call whose reply was lost is retried by the game with the same request
// id (X-Parse-Request-Id): the server applies it once and answers the repeat with the first reply.

const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const { call, callAndLoseTheReply, signUp, setFields, testControl } = require('./client');

async function goldOf(account) {
  return (await testControl({ ledgerOf: account.playerId })).balances.gold;
}

test('a draw whose reply was cut after the commit charges once over its retries', async () => {
  const account = await signUp('Retrier');
  await setFields(account, { gold: 5000 });
  const requestId = crypto.randomUUID();
  const params = { isGold: true, drawCount: 1 };
  assert.equal(await callAndLoseTheReply('drawCards_1_3', params, account, requestId), 200);
  const charged = await goldOf(account);
  assert.ok(charged < 5000, 'the first attempt was committed');

  // The game's two further attempts with the same id: the first reply, nothing charged again.
  const retries = await Promise.all([call('drawCards_1_3', params, account, { requestId }),
    call('drawCards_1_3', params, account, { requestId })]);
  for (const retry of retries) {
    assert.equal(retry.replyStr, 'success');
    assert.equal(retry.drawnCardAr.length, 1);
  }
  assert.deepEqual(retries[1].drawnCardAr, retries[0].drawnCardAr);
  assert.equal(await goldOf(account), charged);
  const { state } = await testControl({ ledgerOf: account.playerId });
  const [heroId, cardNum] = retries[0].drawnCardAr[0];
  assert.ok(state.heroes[String(heroId)].cards[cardNum - 1] >= 1, 'the card of the first reply is the one granted');

  // Another id is another draw.
  assert.equal((await call('drawCards_1_3', params, account, { requestId: crypto.randomUUID() })).replyStr, 'success');
  assert.equal(await goldOf(account), charged - (5000 - charged));
});

test('request ids are per account and per function, and a refusal is not remembered', async () => {
  const ann = await signUp('Ann');
  const bob = await signUp('Bob');
  const requestId = crypto.randomUUID();
  await setFields(ann, { dust: 300 });
  assert.equal((await call('buyTokenByDust', {}, ann, { requestId })).replyStr, 'success');
  assert.equal((await call('buyTokenByDust', {}, ann, { requestId })).replyStr, 'success');
  assert.equal((await testControl({ ledgerOf: ann.playerId })).balances.token, 5, 'one pack for one id');
  // The same id on another function of the account is no repeat of anything.
  assert.equal((await call('sellAllCards', {}, ann, { requestId })).replyStr, 'actionFail');

  // Bob cannot read Ann's reply through her id; his first try is refused (no dust) and not kept.
  assert.equal((await call('buyTokenByDust', {}, bob, { requestId })).replyStr, 'actionFail');
  await setFields(bob, { dust: 300 });
  assert.equal((await call('buyTokenByDust', {}, bob, { requestId })).replyStr, 'success');
  assert.equal((await testControl({ ledgerOf: bob.playerId })).balances.token, 5);
  assert.equal((await call('buyTokenByDust', {}, bob, { requestId: 'not an id!' })).replyStr, 'actionFail');
});
