'use strict';
// Sign-up, login, the player's data, the header checks, and what a REST-key request can see of
// other players.

const test = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('crypto');
const { call, signUp, query, request, gamesServiceToken, VERSION } = require('./client');

test('a new player signs up, logs in and reads a whole starting account', async () => {
  const account = await signUp('Brenna');
  assert.match(account.realtimeToken, /^v2\.[A-Za-z0-9_-]+\.[0-9a-f]{64}$/);
  const fresh = { username: account.username, loginSession: crypto.randomUUID() };
  const loggedIn = await call('login', fresh, fresh);
  assert.equal(loggedIn.replyStr, 'success');
  assert.equal(loggedIn.playerId, account.playerId);
  assert.match(loggedIn.realtimeToken, /^v2\./);
  assert.match(loggedIn.serverTime, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);

  // The old session is gone: a second device's login wins.
  assert.equal((await call('requestPlayerData', {}, account)).replyStr, 'simultaneouslyLogin');
  const data = await call('requestPlayerData', {}, fresh);
  assert.equal(data.replyStr, 'success');
  assert.equal(data.user.playerId, account.playerId);
  assert.equal(data.user.displayName, 'Brenna');
  assert.equal(data.user.leagueId, 1);
  assert.equal(data.user.gold, 2000);
  assert.equal(data.user.fullStaminaEndDate.__type, 'Date');
  assert.equal(data.user.gameCenterId, undefined);
  assert.equal(data.user.loginSession, undefined);
  assert.ok(data.heroAr.length >= 3);
  const kael = data.heroAr.find((hero) => hero.heroId === 1001);
  assert.deepEqual([kael.card1Qty, kael.card2Qty, kael.card3Qty, kael.card8Qty], [2, 2, 1, 1]);
  const deck = data.heroVariationAr.find((v) => v.heroId === 1001 && v.variationIndex === 0);
  assert.equal([1, 2, 3, 4, 5, 6, 7, 8].reduce((sum, i) => sum + deck[`card${i}`], 0), 10);
  assert.deepEqual(data.playerIAPAr, {});
});

test('refusals come back as status words, never as errors', async () => {
  const cases = [
    ['an unknown account', 'requestPlayerData', { username: crypto.randomUUID(), loginSession: crypto.randomUUID() },
      'authenticationFail'],
    ['no account at all', 'requestPlayerData', {}, 'authenticationFail'],
    ['a login to an unknown name', 'login', { username: crypto.randomUUID(), loginSession: crypto.randomUUID() },
      'authenticationFail'],
    ['an old client', 'connect', { version: '0' }, null],
    ['a sign-up without ids', 'signUp', { displayName: 'x' }, 'actionFail'],
  ];
  for (const [what, name, params, word] of cases) {
    const result = await call(name, params);
    if (word) assert.equal(result.replyStr, word, what);
    assert.ok(result.serverTime, what);
  }
  const connect = await call('connect');
  assert.equal(connect.config.attributes.App_StartResourceVersion, 1);
  // A user name that is taken asks the client to sign up again with new ids.
  const account = await signUp();
  const again = await call('signUp', { username: account.username, loginSession: crypto.randomUUID(),
    displayName: 'Copy', gameCenterId: '' });
  assert.equal(again.replyStr, 'connectingError');
  // A body beyond the cap is refused before any cloud code runs.
  const huge = await request('POST', '/functions/connect', { version: VERSION, padding: 'x'.repeat(2 * 1024 * 1024) },
    { headers: { Connection: 'close' } });
  assert.equal(huge.status, 413);
});

test('REST-key user queries see the rank fields only, never user names or sessions', async () => {
  const account = await signUp('Visible');
  const listed = await query('/users', { where: JSON.stringify({ playerId: account.playerId }),
    keys: 'playerId,displayName,score,username,loginSession,gameCenterId,state,gold' });
  assert.equal(listed.status, 200);
  assert.equal(listed.body.results.length, 1);
  const row = listed.body.results[0];
  assert.equal(row.displayName, 'Visible');
  for (const hidden of ['username', 'loginSession', 'gameCenterId', 'state', 'gold']) assert.equal(row[hidden], undefined);
  const whole = await query('/users', { where: JSON.stringify({ playerId: account.playerId }) });
  for (const hidden of ['username', 'loginSession', 'state']) assert.equal(whole.body.results[0][hidden], undefined);
  // Filtering or sorting on a hidden field would leak it one guess at a time.
  for (const where of [{ username: account.username }, { loginSession: { $exists: true } }]) {
    const probe = await query('/users', { where: JSON.stringify(where) });
    assert.notEqual(probe.status, 200, JSON.stringify(where));
  }
  assert.notEqual((await query('/users', { order: 'username' })).status, 200);
  // Nor can a REST-key client write users, sessions or classes.
  assert.notEqual((await request('POST', '/users', { username: 'x', password: 'y' })).status, 201);
  assert.notEqual((await request('GET', '/sessions')).status, 200);
  assert.notEqual((await request('POST', '/classes/DEF_IAP', { productId: 'free' })).status, 201);
  assert.notEqual((await request('POST', '/classes/NewClass', { a: 1 })).status, 201);
});

test('the games-service lookup answers a user name only for a token the service signed', async () => {
  const gamesId = `gs-${crypto.randomUUID()}`;
  const account = await signUp('Linked', { gameCenterId: gamesServiceToken(gamesId) });
  const found = await call('requestPlayerInfoWithGameCenterId', { gameCenterId: gamesServiceToken(gamesId) });
  assert.equal(found.found, true);
  assert.equal(found.username, account.username);
  assert.equal(found.playerId, account.playerId);
  assert.equal(typeof found.heroes, 'object');
  for (const forged of [gamesId, `${gamesServiceToken(gamesId).split('.')[0]}.AAAA`, gamesServiceToken(gamesId, -10)]) {
    const lookup = await call('requestPlayerInfoWithGameCenterId', { gameCenterId: forged });
    assert.equal(lookup.found, false);
    assert.equal(lookup.username, undefined);
  }
  // Linking needs a verified id too.
  const other = await signUp('Other');
  assert.equal((await call('linkPlayerToGameCenter', { gameCenterId: 'someone-else' }, other)).replyStr, 'actionFail');
  assert.equal((await call('linkPlayerToGameCenter', { gameCenterId: gamesServiceToken(gamesId) }, other)).replyStr,
    'actionFail');
  const ownId = `gs-${crypto.randomUUID()}`;
  assert.equal((await call('linkPlayerToGameCenter', { gameCenterId: gamesServiceToken(ownId) }, other)).replyStr,
    'success');
  assert.equal((await call('requestPlayerData', {}, other)).user.gameCenterId, ownId);
});

test('twenty sign-ups at once with one games-service token make one account holding it', async () => {
  const gamesId = `gs-${crypto.randomUUID()}`;
  const token = gamesServiceToken(gamesId);
  const attempts = Array.from({ length: 20 }, () => ({ username: crypto.randomUUID(), loginSession: crypto.randomUUID() }));
  const replies = await Promise.all(attempts.map((ids) => call('signUp', { ...ids, displayName: 'Twin', gameCenterId: token })));
  const won = replies.filter((reply) => reply.success);
  assert.equal(won.length, 1);
  for (const reply of replies.filter((r) => !r.success)) assert.equal(reply.replyStr, 'actionFail');
  const found = await call('requestPlayerInfoWithGameCenterId', { gameCenterId: token });
  assert.equal(found.found, true);
  assert.equal(found.playerId, won[0].playerId);
  // The refused attempts left no account behind: their ids sign up afresh.
  const refused = attempts[replies.findIndex((reply) => !reply.success)];
  assert.equal((await call('signUp', { ...refused, displayName: 'Again', gameCenterId: '' })).success, true);
  // Nor can two accounts link the id at the same moment.
  const other = `gs-${crypto.randomUUID()}`;
  const linkers = await Promise.all(Array.from({ length: 10 }, () => signUp('Linker')));
  const links = await Promise.all(linkers.map((account) => call('linkPlayerToGameCenter',
    { gameCenterId: gamesServiceToken(other) }, account)));
  assert.equal(links.filter((reply) => reply.replyStr === 'success').length, 1);
  assert.equal((await call('requestPlayerInfoWithGameCenterId', { gameCenterId: gamesServiceToken(other) })).found, true);
});

test('user names and sessions are the game\'s UUIDs, and an ended session never opens again', async () => {
  const fresh = () => ({ username: crypto.randomUUID(), loginSession: crypto.randomUUID() });
  for (const [what, ids] of [
    ['a short name', { ...fresh(), username: 'aaaaaaaa' }],
    ['a name of letters', { ...fresh(), username: 'a'.repeat(36) }],
    ['an upper-case UUID', { ...fresh(), username: crypto.randomUUID().toUpperCase() }],
    ['a session that is no UUID', { ...fresh(), loginSession: 'session-1234' }],
  ]) {
    const reply = await call('signUp', { ...ids, displayName: 'Form', gameCenterId: '' });
    assert.equal(reply.replyStr, 'actionFail', what);
    assert.equal(reply.success, false, what);
  }
  // A sign-up sent again after its reply was lost is the same account, not a refusal.
  const ids = fresh();
  const first = await call('signUp', { ...ids, displayName: 'Once', gameCenterId: '' });
  const again = await call('signUp', { ...ids, displayName: 'Once', gameCenterId: '' });
  assert.equal(again.success, true);
  assert.equal(again.playerId, first.playerId);
  assert.equal((await call('signUp', { ...ids, loginSession: crypto.randomUUID(), displayName: 'x', gameCenterId: '' }))
    .replyStr, 'connectingError', 'the name is taken for another session');

  const account = { username: ids.username, loginSession: ids.loginSession };
  const second = { username: ids.username, loginSession: crypto.randomUUID() };
  assert.equal((await call('login', second, second)).replyStr, 'success');
  assert.equal((await call('login', second, second)).replyStr, 'success', 'a repeated login keeps its session');
  // The first session ended: logging in with it again does not bring it back.
  assert.equal((await call('login', account, account)).replyStr, 'actionFail');
  assert.equal((await call('requestPlayerData', {}, account)).replyStr, 'simultaneouslyLogin');
  assert.equal((await call('requestPlayerData', {}, second)).replyStr, 'success');
  // Nor does another account's session open this one.
  const other = await signUp('Other');
  const borrowed = { username: ids.username, loginSession: other.loginSession };
  assert.equal((await call('login', borrowed, borrowed)).replyStr, 'actionFail');
});

test('a display name that cannot be shown is refused, at sign-up and later, and never replaced', async () => {
  const account = await signUp('Namer');
  const names = [
    ['empty', ''], ['spaces', '   '], ['too long', 'x'.repeat(25)], ['not text', 7], ['missing', undefined],
    ['a control character', 'a\u0007b'], ['a zero-width space', 'ab\u200bcd'], ['a joiner', 'a\u200db'],
    ['a right-to-left override', 'abc\u202edcb'], ['a byte-order mark', '\ufeffName'],
    ['a line separator', 'a\u2028b'], ['private use', 'a\ue000'], ['an unassigned code point', 'a\u0378'],
  ];
  for (const [what, displayName] of names) {
    const edit = await call('editPlayerDisplayName', { displayName }, account);
    assert.equal(edit.replyStr, 'actionFail', what);
    const signUpReply = await call('signUp', { username: crypto.randomUUID(), loginSession: crypto.randomUUID(),
      displayName, gameCenterId: '' });
    assert.equal(signUpReply.replyStr, 'actionFail', `sign-up with ${what}`);
    assert.notEqual(signUpReply.success, true, `sign-up with ${what}`);
  }
  assert.equal((await call('requestPlayerData', {}, account)).user.displayName, 'Namer', 'nothing was stored');
  for (const shown of ['Ådne', 'Ньют', '李小龍', 'سارا', 'x'.repeat(24), '  Padded  ']) {
    assert.equal((await call('editPlayerDisplayName', { displayName: shown }, account)).replyStr, 'success', shown);
    assert.equal((await call('requestPlayerData', {}, account)).user.displayName, shown.trim());
  }
});
