// Connections: capped per address and in all, and a socket that does not become a WebSocket
// (or send a whole request) in time is closed.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const net = require("net");
const { serverWithBystanders, assertStillServing, eventually } = require("./support/harness");
const { joinLobby } = require("./support/client");

// Opens `count` sockets from `localAddress` that never send a byte; answers them once each is
// either connected or already closed by the server.
async function silentSockets(port, localAddress, count) {
  const sockets = [];
  for (let i = 0; i < count; i++) {
    const socket = net.connect({ port, host: "127.0.0.1", localAddress });
    socket.on("error", () => {});
    socket.closedByServer = new Promise((resolve) => socket.once("close", resolve));
    sockets.push(socket);
  }
  await Promise.all(sockets.map((s) => new Promise((resolve) => { s.once("connect", resolve); s.once("close", resolve); })));
  return sockets;
}

const stillOpen = (sockets) => sockets.filter((s) => !s.destroyed && s.readyState === "open");

test("connections are capped per address and in all, and silent ones are closed in time", async (t) => {
  const context = await serverWithBystanders(t, {
    QM_REALTIME_MAX_CONNECTIONS_PER_ADDRESS: "40",
    QM_REALTIME_MAX_CONNECTIONS: "100",
    QM_REALTIME_HANDSHAKE_TIMEOUT_MS: "2000",
  });
  const flood = [];
  // 40 from each address, until the bystanders' 4 connections and these make 100.
  for (const [address, kept] of [["127.0.0.2", 40], ["127.0.0.3", 40], ["127.0.0.4", 16]]) {
    const sockets = await silentSockets(context.port, address, 60);
    flood.push(...sockets);
    await eventually(() => stillOpen(sockets).length === kept, `${kept} kept from ${address}`);
  }
  // Silent sockets go once their time is up, and a new player gets in.
  await Promise.all(flood.map((s) => s.closedByServer));
  await joinLobby(context.port, "player");
  await assertStillServing(context);
});
