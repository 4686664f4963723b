// Load on the service: 200 clients in 100 two-player rooms, each sending 20 custom events a
// second for 30 seconds; every event goes to both players of its room. Reports what was sent,
// delivered, lost and reordered, the round trip of each event back to its sender
// (p50/p95/p99), each server process's resident memory, the cores it used and its processor
// time per delivered event (which a loaded machine disturbs less than the round trips).
// With --processes N > 1, N processes share one Redis (started here on a free loopback
// port, stopped at the end); players enter their lobby at process (index mod N) and their
// room at the process that hosts it. The players are spread over --workers client processes
// (one Node process cannot drive thousands of sockets without being what the round trips
// measure). Not part of the test run:
//   node bench/load.js [--clients 200] [--rate 20] [--seconds 30] [--processes 1] [--workers 4]
//                      [--server other/src/main.js]
"use strict";
const { spawn, fork } = require("child_process");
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
const workers = option("workers", 4);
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

async function seatPlayers(ports, firstRoom, endRoom) {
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
  // A room whose seats a starved server could not hand out in time is left out (and counted).
  let unseated = 0;
  for (let first = firstRoom; first < endRoom; first += 20) {
    const batch = [];
    for (let room = first; room < Math.min(first + 20, endRoom); room++) batch.push(seatRoom(room).catch(() => { unseated++; }));
    await Promise.all(batch);
  }
  players.unseated = unseated;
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

// A client process: seats the rooms [first, end), sends from the start time on, reports.
async function worker() {
  const { ports, first, end } = JSON.parse(process.env.QM_LOAD_WORKER);
  const players = await seatPlayers(ports, first, end);
  const stats = measure(players);
  stats.unseatedRooms = players.unseated;
  process.send({ seated: true });
  const go = await new Promise((resolve) => process.once("message", resolve));
  const stopAt = go.startAt + seconds * 1000;
  await new Promise((resolve) => setTimeout(resolve, Math.max(0, go.startAt - Date.now())));
  const interval = 1000 / rate;
  await Promise.all(players.map((player) => new Promise((resolve) => {
    let sequence = 0;
    const send = () => {
      const content = Buffer.alloc(6);
      content.writeUInt16LE(player.index % 65536, 0);
      content.writeUInt32LE(sequence, 2);
      player.sentAt.set(sequence++, process.hrtime.bigint());
      player.socket.send("event", { code: 51, content });
      stats.sent++;
    };
    // Spread over the interval, so the players do not all send at once.
    setTimeout(() => {
      send();
      const timer = setInterval(() => {
        if (Date.now() >= stopAt) {
          clearInterval(timer);
          resolve();
        } else send();
      }, interval);
    }, Math.random() * interval);
  })));
  // Let the last events arrive: everything sent is due twice (to the sender and the other).
  const deadline = Date.now() + 5000;
  while (stats.delivered < 2 * stats.sent && Date.now() < deadline) await new Promise((r) => setTimeout(r, 20));
  process.send({ stats });
  for (const player of players) { player.socket.close(); player.lobby.close(); }
}

async function main() {
  const redis = processes > 1 ? await startRedis() : null;
  const servers = [];
  const children = [];
  try {
    for (let i = 0; i < processes; i++) {
      servers.push(await startServer({}, {
        main: serverMain && require("path").resolve(serverMain),
        args: redis ? ["--redis", redis.url] : [],
      }));
    }
    const rooms = clients / 2;
    const ports = servers.map((s) => s.port);
    const perWorker = Math.ceil(rooms / workers);
    for (let w = 0; w < workers && w * perWorker < rooms; w++) {
      const child = fork(__filename, process.argv.slice(2), {
        env: { ...process.env, QM_LOAD_WORKER: JSON.stringify({ ports, first: w * perWorker, end: Math.min(rooms, (w + 1) * perWorker) }) },
      });
      children.push({ child, done: new Promise((resolve, reject) => {
        child.on("message", (m) => { if (m.stats) resolve(m.stats); });
        child.once("exit", (code) => reject(new Error(`a client process ended (${code})`)));
      }), seated: new Promise((resolve) => child.on("message", (m) => { if (m.seated) resolve(); })) });
    }
    // A client process that ends early fails the run below, not the process here.
    for (const c of children) c.done.catch(() => {});
    await Promise.race([Promise.all(children.map((c) => c.seated)), ...children.map((c) => c.done)]);
    const peakRss = servers.map((s) => s.rssBytes());
    const sampler = setInterval(() => servers.forEach((s, i) => { peakRss[i] = Math.max(peakRss[i], s.rssBytes()); }), 250);
    const startAt = Date.now() + 500;
    for (const { child } of children) child.send({ startAt });
    await new Promise((resolve) => setTimeout(resolve, startAt - Date.now()));
    const cpuBefore = servers.map((s) => s.cpuSeconds());
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const cpu = servers.map((s, i) => s.cpuSeconds() - cpuBefore[i]);
    const all = await Promise.all(children.map((c) => c.done));
    clearInterval(sampler);
    const sum = (key) => all.reduce((total, stats) => total + stats[key], 0);
    const sorted = all.flatMap((stats) => stats.roundTrips).sort((x, y) => x - y);
    const report = {
      clients, rooms, processes, clientProcesses: children.length, ratePerClient: rate, seconds,
      unseatedRooms: sum("unseatedRooms"),
      sent: sum("sent"),
      delivered: sum("delivered"),
      lost: 2 * sum("sent") - sum("delivered"),
      reordered: sum("reordered"),
      duplicated: sum("duplicated"),
      roundTripMs: { p50: percentile(sorted, 0.5), p95: percentile(sorted, 0.95), p99: percentile(sorted, 0.99) },
      serverRssMiB: servers.map((s, i) => ({ peak: peakRss[i] / mib, end: s.rssBytes() / mib })),
      serverCores: cpu.map((c) => c / seconds),
      serverCpuMicrosPerDelivery: (cpu.reduce((a, b) => a + b, 0) * 1e6) / sum("delivered"),
      serversAlive: servers.every((s) => s.running),
    };
    console.log(JSON.stringify(report, (k, v) => (typeof v === "number" && !Number.isInteger(v) ? Number(v.toFixed(2)) : v), 2));
  } finally {
    for (const { child } of children) child.kill();
    for (const server of servers) await server.stop();
    if (redis) await redis.stop();
  }
}

(process.env.QM_LOAD_WORKER ? worker() : main()).catch((e) => {
  console.error(e);
  process.exit(1);
});
