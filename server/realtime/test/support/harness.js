// What every attack test checks afterwards: the server process is alive, a room that had
// nothing to do with the attack still relays every one of a few events within a second, and the
// server's memory stayed under the bound the test states. The second is a sanity bound, not a
// speed target: a server still busy with an attack misses it by far, while a machine loaded by a
// parallel build took over 200 ms for an idle server's relay (bench/services/RealtimeBench.cpp
// and bench/load.js measure how fast relays are).
"use strict";
const assert = require("node:assert/strict");
const { startServer } = require("./server");
const { bystanderRoom } = require("./client");

const mib = 1024 * 1024;

// A server (with the given settings) and a bystander room in it, both gone after the test.
async function serverWithBystanders(t, settings, options) {
  const server = await startServer(settings, options);
  t.after(() => server.stop());
  const bystanders = await bystanderRoom(server.port);
  return { server, port: server.port, bystanders };
}

async function assertStillServing({ server, bystanders }, { maxRssMiB = 150 } = {}) {
  assert.ok(server.running, `the server process ended:\n${server.output}`);
  const ms = await bystanders.roundTripMs();
  assert.ok(ms < 1000, `a bystander's event took ${ms.toFixed(2)} ms`);
  const rss = server.rssBytes();
  assert.ok(rss < maxRssMiB * mib, `the server holds ${(rss / mib).toFixed(0)} MiB`);
}

// Resolves once `condition()` holds, checking whenever the event loop is free; fails after
// a few seconds (the conditions the tests wait for come in milliseconds).
async function eventually(condition, what, timeoutMs = 5000) {
  const start = Date.now();
  while (!(await condition())) {
    if (Date.now() - start > timeoutMs) throw new Error(`not within ${timeoutMs} ms: ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 5));
  }
}

function within(promise, what, timeoutMs = 5000) {
  let timer;
  const late = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error(`not within ${timeoutMs} ms: ${what}`)), timeoutMs); });
  return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

module.exports = { serverWithBystanders, assertStillServing, eventually, within, mib };
