// Load on the service: 200 clients in 100 two-player rooms, each sending 20 custom events a
// second for 30 seconds; every event goes to both players of its room. Reports what was sent,
// delivered, lost and reordered, the round trip of each event back to its sender
// (p50/p95/p99), each server process's resident memory, the cores it used and its processor
// time per delivered event (which a loaded machine disturbs less than the round trips).
// With --processes N > 1, N processes share one Redis (started here on a free loopback
// port, stopped at the end); players enter their lobby at process (index mod N) and their
// room at the process that hosts it. Not part of the test run:
//   node bench/load.js [--clients 200] [--rate 20] [--seconds 30] [--processes 1]
//                      [--server other/src/main.js]
"use strict";
const { spawn } = require("child_process");
const net = require("net");
const { startServer } = require("../test/support/server");
const { joinLobby, requestRoom, enterSeat } = require("../test/support/client");

function option(name, fallback) {
  const i = process.argv.indexOf(`--${name}`);
  return i > 0 ? (typeof fallback === "number" ? Number(process.argv[i + 1]) : process.argv[i + 1]) : fallback;
}

const clients = option("clients", 200);
const rate = option("rate", 20);
const seconds = option("seconds", 30);
const serverMain = option("server", undefined);
const processes = option("processes", 1);
const mib = 1024 * 1024;

// Each player comes from a loopback address of its own, as players come from their own
// (127.x.y.z with every part from 1 to 250).
const addressOf = (i) => `127.${1 + Math.floor(i / 62500)}.${1 + (Math.floor(i / 250) % 250)}.${1 + (i % 250)}`;

// The port of a "host:port" address a seat names.
const portOf = (address) => Number(String(address).split(":").pop());

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
    probe.on("error", reject);
  });
}

// A Redis of the benchmark's own: no disk, loopback only.
async function startRedis() {
  const port = await freePort();
  const child = spawn("redis-server", ["--port", String(port), "--bind", "127.0.0.1", "--save", "", "--appendonly", "no"],
    { stdio: ["ignore", "pipe", "pipe"] });
  let output = "";
  await new Promise((resolve, reject) => {
    child.stdout.on("data", (chunk) => {
      output += chunk;
      if (output.includes("Ready to accept connections")) resolve();
    });
    child.once("exit", () => reject(new Error(`redis-server ended:\n${output}`)));
  });
  return { url: `redis://127.0.0.1:${port}`, stop: () => new Promise((resolve) => { child.once("exit", resolve); child.kill("SIGTERM"); }) };
}

function percentile(sorted, fraction) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))] : 0;
}

async function seatPlayers(ports) {
  const players = [];
  const lobbyPort = (i) => ports[i % ports.length];
  // A few rooms at once: seating thousands of players one by one takes long.
  const seatRoom = async (room) => {
    const [a, b] = [2 * room, 2 * room + 1];
    const lobbyA = await joinLobby(lobbyPort(a), `p${a}`, { localAddress: addressOf(a) });
    const lobbyB = await joinLobby(lobbyPort(b), `p${b}`, { localAddress: addressOf(b) });
    const created = await requestRoom(lobbyA, "create",
      { name: `load-${room}`, maxPlayers: 2, lobbyKeys: [], props: {}, emptyRoomTtlMs: 60000 });
    const roomA = await enterSeat(portOf(created.address), created, { localAddress: addressOf(a) });
    const joined = await requestRoom(lobbyB, "join", { name: `load-${room}` });
    const roomB = await enterSeat(portOf(joined.address), joined, { localAddress: addressOf(b) });
    players.push({ index: a, socket: roomA, lobby: lobbyA }, { index: b, socket: roomB, lobby: lobbyB });
  };
  for (let first = 0; first < clients / 2; first += 20) {
    const batch = [];
    for (let room = first; room < Math.min(first + 20, clients / 2); room++) batch.push(seatRoom(room));
    await Promise.all(batch);
  }
  return players;
}

// Every event carries its sender and sequence number; a receiver counts what it got from
// each sender and whether it came after the one before.
function measure(players) {
  const stats = { sent: 0, delivered: 0, reordered: 0, duplicated: 0, roundTrips: [] };
  for (const player of players) {
    player.sentAt = new Map(); // sequence -> hrtime of sending
    player.lastSeen = new Map(); // sender index -> last sequence received
    player.socket.deliver = (type, message) => { // instead of queueing for next()
      if (type !== "event") return;
      const content = Buffer.from(message.content);
      const sender = content.readUInt16LE(0);
      const sequence = content.readUInt32LE(2);
      stats.delivered++;
      const last = player.lastSeen.get(sender) ?? -1;
      if (sequence === last) stats.duplicated++;
      else if (sequence < last) stats.reordered++;
      else player.lastSeen.set(sender, sequence);
      if (sender === player.index) {
        const start = player.sentAt.get(sequence);
        player.sentAt.delete(sequence);
        stats.roundTrips.push(Number(process.hrtime.bigint() - start) / 1e6);
      }
    };
  }
  return stats;
}

async function main() {
  const redis = processes > 1 ? await startRedis() : null;
  const servers = [];
  try {
    for (let i = 0; i < processes; i++) {
      servers.push(await startServer({}, {
        main: serverMain && require("path").resolve(serverMain),
        args: redis ? ["--redis", redis.url] : [],
      }));
    }
    const players = await seatPlayers(servers.map((s) => s.port));
    const stats = measure(players);
    const peakRss = servers.map((s) => s.rssBytes());
    const cpuBefore = servers.map((s) => s.cpuSeconds());
    const sampler = setInterval(() => servers.forEach((s, i) => { peakRss[i] = Math.max(peakRss[i], s.rssBytes()); }), 250);
    const started = Date.now();
    const end = started + seconds * 1000;
    const interval = 1000 / rate;
    await Promise.all(players.map((player) => new Promise((resolve) => {
      let sequence = 0;
      const send = () => {
        const content = Buffer.alloc(6);
        content.writeUInt16LE(player.index, 0);
        content.writeUInt32LE(sequence, 2);
        player.sentAt.set(sequence++, process.hrtime.bigint());
        player.socket.send("event", { code: 51, content });
        stats.sent++;
      };
      // Spread over the interval, so the players do not all send at once.
      setTimeout(() => {
        send();
        const timer = setInterval(() => {
          if (Date.now() >= end) {
            clearInterval(timer);
            resolve();
          } else send();
        }, interval);
      }, Math.random() * interval);
    })));
    const elapsed = (Date.now() - started) / 1000;
    // Let the last events arrive: everything sent is due twice (to the sender and the other).
    const deadline = Date.now() + 5000;
    while (stats.delivered < 2 * stats.sent && Date.now() < deadline) await new Promise((r) => setTimeout(r, 20));
    clearInterval(sampler);
    const cpu = servers.map((s, i) => s.cpuSeconds() - cpuBefore[i]);
    const sorted = stats.roundTrips.sort((x, y) => x - y);
    const report = {
      clients, rooms: clients / 2, processes, ratePerClient: rate, seconds,
      sent: stats.sent,
      delivered: stats.delivered,
      lost: 2 * stats.sent - stats.delivered,
      reordered: stats.reordered,
      duplicated: stats.duplicated,
      roundTripMs: { p50: percentile(sorted, 0.5), p95: percentile(sorted, 0.95), p99: percentile(sorted, 0.99) },
      serverRssMiB: servers.map((s, i) => ({ peak: peakRss[i] / mib, end: s.rssBytes() / mib })),
      serverCores: cpu.map((c) => c / elapsed),
      serverCpuMicrosPerDelivery: (cpu.reduce((a, b) => a + b, 0) * 1e6) / stats.delivered,
      serversAlive: servers.every((s) => s.running),
    };
    console.log(JSON.stringify(report, (k, v) => (typeof v === "number" && !Number.isInteger(v) ? Number(v.toFixed(2)) : v), 2));
    for (const player of players) { player.socket.close(); player.lobby.close(); }
  } finally {
    for (const server of servers) await server.stop();
    if (redis) await redis.stop();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
