'use strict';
// Another player's calls while one client attacks, on loopback only: the attacker's connections
// come from 127.0.0.2, the players' from 127.0.0.1. Each attack runs for a bounded time with a
// bounded number of requests in flight and stops by itself; the players' latency is reported
// per attack (the goal: p95 under 100 ms).
//
//   QM_BACKEND_DATA=DIR node bench/backend/attack.js [--seconds 5] [--players 4] [--inflight 200]
// (bench/backend/run.sh attack ... starts a backend of its own and runs this.)

const net = require('net');
const path = require('path');
const { request, agentFrom, callBody, call, signUp, setFields, base } = require(path.join(__dirname, '..', '..',
  'server', 'backend', 'test', 'client.js'));

function option(name, fallback) {
  const index = process.argv.indexOf(`--${name}`);
  return index >= 0 ? Number(process.argv[index + 1]) : fallback;
}

const SECONDS = option('seconds', 5);
const PLAYERS = option('players', 4);
const INFLIGHT = option('inflight', 200);

function percentile(sorted, p) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))] : 0;
}

// Keeps `inflight` requests going until the deadline.
async function keepSending(deadline, inflight, send) {
  let sent = 0;
  async function lane() {
    while (Date.now() < deadline) {
      ++sent;
      try { await send(); } catch { /* refused or dropped: the attacker goes on */ }
    }
  }
  await Promise.all(Array.from({ length: inflight }, lane));
  return sent;
}

const ATTACKS = {
  'none': async () => 0,
  'batches of 50 calls': async (deadline, agent) => keepSending(deadline, 20, () => request('POST', '/batch',
    { requests: Array.from({ length: 50 }, () => ({ method: 'GET', path: '/1/classes/DEF_Card' })) }, { via: agent })),
  'a batch of 4,000 calls': async (deadline, agent) => keepSending(deadline, 5, () => request('POST', '/batch',
    { requests: Array.from({ length: 4000 }, () => ({ method: 'GET', path: '/1/classes/DEF_Card' })) }, { via: agent })),
  'parallel calls on one account': async (deadline, agent, victim) => keepSending(deadline, INFLIGHT,
    () => request('POST', '/functions/drawCards_1_3', callBody({ isGold: true, drawCount: 1 }, victim), { via: agent })),
  'a where of 30,000 branches': async (deadline, agent) => {
    const where = JSON.stringify({ $or: Array.from({ length: 30000 }, (_, i) => ({ playerId: i })) });
    return keepSending(deadline, 10, () => request('POST', '/functions/connect', `{"version":"1.0.0","w":${where}}`,
      { via: agent }));
  },
  'idle and half-sent connections': async (deadline) => {
    const sockets = [];
    while (Date.now() < deadline) {
      for (let i = 0; i < 100 && sockets.length < 1000 + 20 * SECONDS * 100; ++i) {
        const socket = net.connect({ host: base.hostname, port: Number(base.port), localAddress: '127.0.0.2' });
        socket.on('error', () => {});
        socket.write('\x16\x03\x01');  // the start of a TLS record, never finished
        sockets.push(socket);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    for (const socket of sockets) socket.destroy();
    return sockets.length;
  },
};

async function main() {
  const players = [];
  for (let i = 0; i < PLAYERS; ++i) players.push(await signUp(`Player ${i}`));
  const victim = await signUp('Attacked');
  for (const account of [...players, victim]) await setFields(account, { gold: 100000000 });
  console.log(`attacker from 127.0.0.2 for ${SECONDS} s per attack; ${PLAYERS} players from 127.0.0.1, one call at a time`);
  let worst = 0;
  for (const [name, attack] of Object.entries(ATTACKS)) {
    const agent = agentFrom('127.0.0.2', { maxSockets: INFLIGHT });
    const deadline = Date.now() + SECONDS * 1000;
    const latencies = [];
    let failed = 0;
    const playing = players.map(async (account) => {
      while (Date.now() < deadline) {
        const started = process.hrtime.bigint();
        try {
          await call('requestPlayerData', {}, account);
        } catch {
          ++failed;  // the game would try again: counted, and its time goes into the figures
        }
        latencies.push(Number(process.hrtime.bigint() - started) / 1e6);
      }
    });
    const [sent] = await Promise.all([attack(deadline, agent, victim), ...playing]);
    agent.destroy();
    latencies.sort((a, b) => a - b);
    const p95 = percentile(latencies, 95);
    if (name !== 'none') worst = Math.max(worst, p95);
    console.log(`${name.padEnd(32)} attacker ${String(sent).padStart(6)} requests; players ${latencies.length} calls, `
      + `p50 ${percentile(latencies, 50).toFixed(1)} ms, p95 ${p95.toFixed(1)} ms, ${failed} failed`);
    await new Promise((resolve) => setTimeout(resolve, 1000));  // the rate windows turn
  }
  console.log(`worst p95 under attack: ${worst.toFixed(1)} ms`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
