'use strict';
// What one client with the game's keys can try, bounded in count and time, on loopback only
// (the attackers come from 127.0.0.2 to 127.0.0.6): closed routes, oversized and malformed
// requests, floods of one account, idle connections. Each is refused with a client error, the
// connection stays usable, and another player is still served. How fast the other player is
// served meanwhile is measured by bench/backend/attack.js, not here.

const test = require('node:test');
const assert = require('node:assert/strict');
const net = require('net');
const { request, agentFrom, callBody, call, signUp, base } = require('./client');

// Each attack comes from a loopback address of its own, so that their allowances stay apart.
function attackerAt(address) {
  const attacker = agentFrom(address, { maxSockets: 1 });
  return (method, path, body, options = {}) => request(method, path, body, { via: attacker, ...options });
}

test('routes the game does not use are closed, and the connection stays open after the refusal', async () => {
  const from = attackerAt('127.0.0.2');
  const closed = [
    ['POST', '/validate_purchase', { productIdentifier: 'x', receipt: 'x' }],
    ['POST', '/push', { where: {}, data: { alert: 'x' } }],
    ['POST', '/files/upload.txt', 'hello'],
    ['GET', '/hooks/functions'], ['POST', '/jobs/anything', {}], ['GET', '/schemas'], ['POST', '/schemas/X', {}],
    ['GET', '/serverInfo'], ['POST', '/login', { username: 'a', password: 'b' }], ['POST', '/users', { authData: {} }],
    ['GET', '/sessions'], ['POST', '/installations', { deviceType: 'android' }], ['GET', '/aggregate/DEF_Card'],
    ['DELETE', '/purge/DEF_Card'], ['POST', '/requestPasswordReset', { email: 'a@b' }], ['GET', '/apps/x/choose_password'],
    ['POST', '/classes/DEF_Card', { _method: 'GET', where: {} }], ['GET', '/users/me'],
  ];
  for (const [method, path, body] of closed) {
    const reply = await from(method, path, body);
    assert.equal(reply.status, 404, `${method} ${path}: ${reply.text}`);
    assert.equal(reply.body.code, 119, `${method} ${path}`);
    assert.ok(reply.keepAlive, `${method} ${path}`);
  }
  const after = await from('GET', '/classes/DEF_IAP');
  assert.equal(after.status, 200);
  assert.ok(after.reusedSocket, 'the refusals kept the one connection');
});

test('deep, wide and unknown query and body forms are client errors, never internal ones', async () => {
  const from = attackerAt('127.0.0.4');
  let deepBody = '1';
  for (let i = 0; i < 10000; ++i) deepBody = `{"a":${deepBody}}`;
  let deepWhere = '{"playerId":1}';
  for (let i = 0; i < 1000; ++i) deepWhere = `{"playerId":{"$in":[${deepWhere}]}}`;
  const wideOr = JSON.stringify({ $or: Array.from({ length: 30000 }, (_, i) => ({ playerId: i })) });
  const cases = [
    ['a body nested 10,000 deep', 'POST', '/functions/connect', deepBody, 400],
    ['a where nested 1,000 deep', 'POST', '/batch', `{"requests":[{"method":"GET","path":"/1/classes/DEF_Card",
      "body":{"where":${deepWhere}}}]}`, 400],
    ['an excluded key', 'GET', '/users?excludeKeys=displayName', undefined, 400],
    ['a sub-query of a protected key', 'GET', `/users?where=${encodeURIComponent(JSON.stringify({ playerId: { $select:
      { query: { className: '_User', where: {} }, key: 'username' } } }))}`, undefined, 400],
    ['a where of 30,000 branches', 'POST', '/functions/connect', { version: '1.0.0', where: JSON.parse(wideOr) }, 413],
    ['a where of 4,000 values', 'POST', '/batch', { requests: [{ method: 'GET', path: '/1/classes/DEF_Card',
      body: { where: { heroId: { $in: Array.from({ length: 4000 }, (_, i) => i) } } } }] }, 400],
    ['an or over the rank fields', 'GET', `/users?where=${encodeURIComponent('{"$or":[{"score":1},{"score":2}]}')}`, undefined,
      400],
    ['a regular expression', 'GET', `/users?where=${encodeURIComponent('{"displayName":{"$regex":"(a+)+$"}}')}`, undefined,
      400],
    ['an include', 'GET', '/classes/DEF_Card?include=x', undefined, 400],
    ['a batch of 4,000 calls', 'POST', '/batch',
      { requests: Array.from({ length: 4000 }, () => ({ method: 'GET', path: '/1/classes/DEF_IAP' })) }, 413],
    ['a batch of 11 calls', 'POST', '/batch',
      { requests: Array.from({ length: 11 }, () => ({ method: 'GET', path: '/1/classes/DEF_IAP' })) }, 400],
    ['a batch of a function', 'POST', '/batch', { requests: [{ method: 'POST', path: '/1/functions/connect', body: {} }] },
      400],
    ['malformed JSON', 'POST', '/functions/connect', '{"version":', 400],
  ];
  for (const [what, method, path, body, status] of cases) {
    const reply = await from(method, path, body);
    assert.equal(reply.status, status, `${what}: ${reply.text.slice(0, 200)}`);
    assert.ok(reply.body && typeof reply.body.error === 'string', what);
    assert.ok(reply.keepAlive, what);
  }
  // A deep where in the query string too.
  let deepQuery = '1';
  for (let i = 0; i < 300; ++i) deepQuery = `{"$in":[${deepQuery}]}`;
  const deepGet = await from('GET', `/classes/DEF_Card?where=${encodeURIComponent(`{"heroId":${deepQuery}}`)}`);
  assert.equal(deepGet.status, 400);
  assert.ok((await from('GET', '/classes/DEF_IAP')).reusedSocket);
  // What the game sends still passes.
  const ranks = await from('GET', `/users?${new URLSearchParams({ where: JSON.stringify({ playerId: { $in: [1, 2, 3] },
    valid: true, updatedAt: { $gt: { __type: 'Date', iso: new Date(0).toISOString() } } }), order: '-score',
  limit: '50', keys: 'playerId,displayName,score', count: '1' })}`);
  assert.equal(ranks.status, 200, ranks.text);
});

test('a flood of one account is queued or told to come back, and another player is served', async () => {
  const flooded = await signUp('Flooded');
  const other = await signUp('Bystander');
  const flood = agentFrom('127.0.0.6', { maxSockets: 40 });
  // Past the address's allowance the server also closes connections, and paces new ones: a
  // call may find its connection refused.
  const replies = await Promise.all(Array.from({ length: 200 }, () => request('POST', '/functions/requestPlayerData',
    callBody({}, flooded), { via: flood }).catch(() => ({ status: 'refused' }))));
  const served = await call('requestPlayerData', {}, other);
  flood.destroy();
  assert.equal(served.replyStr, 'success');
  assert.ok(replies.every((reply) => [200, 429, 'refused'].includes(reply.status)), 'every call answered or refused');
  const told = replies.filter((reply) => reply.status === 429).length;
  assert.ok(told > 0 && told < 200, `${told} of 200 told to come back`);
  assert.ok(replies.some((reply) => reply.status === 200));
  // The account works again once the flood is answered.
  assert.equal((await call('requestPlayerData', {}, flooded)).replyStr, 'success');
});

test('one address holds a bounded number of connections; idle ones do not lock anyone out', async () => {
  const sockets = [];
  const closed = [];
  for (let i = 0; i < 260; ++i) {
    const socket = net.connect({ host: base.hostname, port: Number(base.port), localAddress: '127.0.0.5' });
    socket.on('error', () => {});
    const index = i;
    socket.once('close', () => closed.push(index));
    sockets.push(socket);
  }
  // Idle, never a handshake: past the caps (200 open, 50 new a second) the server drops them as
  // they come, long before the handshake's time is up for the others.
  const dropped = await new Promise((resolve) => {
    const timer = setTimeout(() => resolve(false), 8000);
    const check = setInterval(() => {
      if (closed.length >= 60) {
        clearInterval(check);
        clearTimeout(timer);
        resolve(true);
      }
    }, 10);
  });
  const early = closed.slice();
  const other = await signUp('Patient');
  assert.equal((await call('requestPlayerData', {}, other)).replyStr, 'success', 'another address is served');
  for (const socket of sockets) socket.destroy();
  assert.ok(dropped, `${early.length} closed early`);
  assert.ok(early.every((index) => index >= 40), 'the first connections stayed until their handshake time');
});

test('an address that calls too fast is told to wait, a batch counting every call it carries', async () => {
  const fast = agentFrom('127.0.0.3', { maxSockets: 8 });
  const batch = { requests: Array.from({ length: 10 }, () => ({ method: 'GET', path: '/1/classes/DEF_IAP' })) };
  // Eight batches at once are 80 calls: more than one second's thirty even if they span two.
  const replies = await Promise.all(Array.from({ length: 8 }, () => request('POST', '/batch', batch, { via: fast })));
  fast.destroy();
  const limited = replies.filter((reply) => reply.status === 429);
  assert.ok(limited.length > 0, replies.map((reply) => reply.status).join(' '));
  assert.match(limited[0].text, /too many requests/);
  assert.ok(replies.some((reply) => reply.status === 200));
});
