'use strict';
// The backend under load: concurrent clients making mixed calls (draws, sales, token buys,
// receipt redemptions, some receipts sent by several clients at once) on accounts of their own
// and on shared ones. Reports requests per second and the p50/p95 latency, then checks that no
// call was lost, that every balance equals the sum of its ledger and that no receipt was granted
// twice; exits 1 when a check fails.
//
//   QM_BACKEND_DATA=DIR node bench/backend/load.js [--clients 50] [--calls 200] [--shared 5]
// (bench/backend/run.sh starts a backend of its own with the test hooks and runs this.)

const path = require('path');
const { request, agentFrom, callBody, signUp, setFields, testControl, storeReceipt } = require(path.join(__dirname, '..', '..', 'server',
  'backend', 'test', 'client.js'));

function option(name, fallback) {
  const index = process.argv.indexOf(`--${name}`);
  return index >= 0 ? Number(process.argv[index + 1]) : fallback;
}

const CLIENTS = option('clients', 50);
const CALLS = option('calls', 200);
const SHARED = option('shared', 5);
const GEM_PACK = 60;

function percentile(sorted, p) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] : 0;
}

async function main() {
  const shared = [];
  for (let i = 0; i < SHARED; ++i) shared.push(await signUp(`Shared ${i}`));
  const own = [];
  for (let i = 0; i < CLIENTS; ++i) own.push(await signUp(`Client ${i}`));
  for (const account of [...shared, ...own]) await setFields(account, { gold: 10000000, dust: 100000 });
  // Receipts that several clients send at once, and a few to every one of them.
  const contested = Array.from({ length: CLIENTS }, () => storeReceipt('quellmoor.gemlist.pouch'));

  const latencies = [];
  const granted = new Map();  // receipt text -> grants
  const gemsGranted = new Map();  // playerId -> gems from receipts
  let lost = 0;
  let refused = 0;

  // Every client is a player of its own, on an address of its own (127.0.1.1, 127.0.1.2, ...), as
  // the server counts connections and rates by address.
  const agents = Array.from({ length: CLIENTS }, (_, i) => agentFrom(`127.0.${1 + Math.floor(i / 250)}.${1 + (i % 250)}`,
    { maxSockets: 1 }));

  async function timed(name, params, account, index) {
    const started = process.hrtime.bigint();
    let result = null;
    // Told to come back (429: the account's queue is full), as the game does: a little later.
    for (let attempt = 0; attempt < 200 && !result; ++attempt) {
      const reply = await request('POST', `/functions/${name}`, callBody(params, account), { via: agents[index] })
        .catch(() => null);
      if (reply && reply.status === 429) await new Promise((resolve) => setTimeout(resolve, 20));
      else result = reply && reply.status === 200 && reply.body ? reply.body.result : null;
      if (reply && reply.status !== 429) break;
    }
    latencies.push(Number(process.hrtime.bigint() - started) / 1e6);
    if (!result || typeof result.serverTime !== 'string') ++lost;
    else if (result.replyStr !== 'success') ++refused;
    return result;
  }

  async function client(index) {
    for (let n = 0; n < CALLS; ++n) {
      const account = n % 2 === 0 ? own[index] : shared[(index + n) % SHARED];
      const kind = (index * 7 + n) % 5;
      if (kind === 0) await timed('drawCards_1_3', { isGold: true, drawCount: 1 }, account, index);
      else if (kind === 1) await timed('sellAllCards', {}, account, index);
      else if (kind === 2) await timed('buyTokenByDust', {}, account, index);
      else {
        const purchase = kind === 3 ? storeReceipt('quellmoor.gemlist.pouch') : contested[(index + n) % contested.length];
        const result = await timed('redeemIAPItem_1_3', purchase, account, index);
        if (result && result.replyStr === 'success' && !result.alreadyRedeemed && !result.verifyFail
          && !result.itemDeprecated) {
          granted.set(purchase.receipt, (granted.get(purchase.receipt) || 0) + 1);
          gemsGranted.set(account.playerId, (gemsGranted.get(account.playerId) || 0) + GEM_PACK);
        }
      }
    }
  }

  const started = Date.now();
  await Promise.all(Array.from({ length: CLIENTS }, (_, i) => client(i)));
  const seconds = (Date.now() - started) / 1000;
  for (const agent of agents) agent.destroy();
  latencies.sort((a, b) => a - b);
  const total = latencies.length;
  console.log(`${CLIENTS} clients x ${CALLS} calls: ${total} calls in ${seconds.toFixed(1)} s, `
    + `${(total / seconds).toFixed(0)} requests/s, p50 ${percentile(latencies, 50).toFixed(1)} ms, `
    + `p95 ${percentile(latencies, 95).toFixed(1)} ms (${refused} refused)`);

  const failures = [];
  if (lost > 0) failures.push(`${lost} calls got no answer`);
  if (total !== CLIENTS * CALLS) failures.push(`${total} of ${CLIENTS * CALLS} calls made`);
  for (const [receipt, count] of granted) if (count > 1) failures.push(`receipt granted ${count} times: ${receipt}`);
  let stored = 0;
  for (const account of [...shared, ...own]) {
    const { ledger, balances, state } = await testControl({ ledgerOf: account.playerId, receiptCount: account.playerId });
    for (const currency of ['gold', 'gem', 'token', 'dust']) {
      const sum = ledger[currency] ? ledger[currency].total : 0;
      if (sum !== balances[currency]) failures.push(`player ${account.playerId}: ${currency} ${balances[currency]}, ledger ${sum}`);
      if (balances[currency] < 0) failures.push(`player ${account.playerId}: ${currency} below zero`);
    }
    if (balances.gem !== 50 + (gemsGranted.get(account.playerId) || 0)) {
      failures.push(`player ${account.playerId}: ${balances.gem} gems, granted ${gemsGranted.get(account.playerId) || 0}`);
    }
    const purchases = (state.iap || {})['quellmoor.gemlist.pouch'] || 0;
    if (purchases * GEM_PACK !== (gemsGranted.get(account.playerId) || 0)) failures.push(`player ${account.playerId}: purchase count`);
    stored += (await testControl({ receiptCount: account.playerId })).receiptCount;
  }
  if (stored !== granted.size) failures.push(`${stored} receipts stored, ${granted.size} granted`);
  if (failures.length) {
    console.error(failures.slice(0, 20).join('\n'));
    process.exit(1);
  }
  console.log(`checks: no call lost, ${granted.size} receipts granted once each, every balance equals its ledger`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
