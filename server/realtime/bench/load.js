// Load on one server process: 200 clients in 100 two-player rooms, each sending 20 custom
// events a second for 30 seconds; every event goes to both players of its room. Reports what
// was sent, delivered, lost and reordered, the round trip of each event back to its sender
// (p50/p95/p99), the server's resident memory and its processor time per delivered event
// (which a loaded machine disturbs less than the round trips). Not part of the test run:
//   node bench/load.js [--clients 200] [--rate 20] [--seconds 30] [--server other/src/main.js]
"use strict";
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
const mib = 1024 * 1024;

// Each player comes from a loopback address of its own, as players come from their own.
const addressOf = (i) => `127.0.${1 + (i >> 8)}.${(i & 255) + 1}`;

function percentile(sorted, fraction) {
  return sorted.length ? sorted[Math.min(sorted.length - 1, Math.floor(fraction * sorted.length))] : 0;
}

async function seatPlayers(port) {
  const players = [];
  for (let room = 0; room < clients / 2; room++) {
    const [a, b] = [2 * room, 2 * room + 1];
    const lobbyA = await joinLobby(port, `p${a}`, { localAddress: addressOf(a) });
    const lobbyB = await joinLobby(port, `p${b}`, { localAddress: addressOf(b) });
    const roomA = await enterSeat(port, await requestRoom(lobbyA, "create",
      { name: `load-${room}`, maxPlayers: 2, lobbyKeys: [], props: {}, emptyRoomTtlMs: 60000 }), { localAddress: addressOf(a) });
    const roomB = await enterSeat(port, await requestRoom(lobbyB, "join", { name: `load-${room}` }), { localAddress: addressOf(b) });
    players.push({ index: a, socket: roomA, lobby: lobbyA }, { index: b, socket: roomB, lobby: lobbyB });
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
  const server = await startServer({}, { main: serverMain && require("path").resolve(serverMain) });
  try {
    const players = await seatPlayers(server.port);
    const stats = measure(players);
    let peakRss = server.rssBytes();
    const cpuBefore = server.cpuSeconds();
    const sampler = setInterval(() => { peakRss = Math.max(peakRss, server.rssBytes()); }, 250);
    const end = Date.now() + seconds * 1000;
    const interval = 1000 / rate;
    await Promise.all(players.map((player) => new Promise((resolve) => {
      let sequence = 0;
      const send = () => {
        if (Date.now() >= end) return resolve();
        const content = Buffer.alloc(6);
        content.writeUInt16LE(player.index, 0);
        content.writeUInt32LE(sequence, 2);
        player.sentAt.set(sequence++, process.hrtime.bigint());
        player.socket.send("event", { code: 51, content });
        stats.sent++;
      };
      // Spread over the interval, so the players do not all send at once.
      setTimeout(() => { send(); const timer = setInterval(() => { if (Date.now() >= end) { clearInterval(timer); resolve(); } else send(); }, interval); }, Math.random() * interval);
    })));
    // Let the last events arrive: everything sent is due twice (to the sender and the other).
    const deadline = Date.now() + 5000;
    while (stats.delivered < 2 * stats.sent && Date.now() < deadline) await new Promise((r) => setTimeout(r, 20));
    clearInterval(sampler);
    const cpu = server.cpuSeconds() - cpuBefore;
    const sorted = stats.roundTrips.sort((x, y) => x - y);
    const report = {
      clients, rooms: clients / 2, ratePerClient: rate, seconds,
      sent: stats.sent,
      delivered: stats.delivered,
      lost: 2 * stats.sent - stats.delivered,
      reordered: stats.reordered,
      duplicated: stats.duplicated,
      roundTripMs: { p50: percentile(sorted, 0.5), p95: percentile(sorted, 0.95), p99: percentile(sorted, 0.99) },
      serverRssMiB: { peak: peakRss / mib, end: server.rssBytes() / mib },
      serverCpuMicrosPerDelivery: (cpu * 1e6) / stats.delivered,
      serverAlive: server.running,
    };
    console.log(JSON.stringify(report, (k, v) => (typeof v === "number" && !Number.isInteger(v) ? Number(v.toFixed(2)) : v), 2));
    for (const player of players) { player.socket.close(); player.lobby.close(); }
  } finally {
    await server.stop();
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
