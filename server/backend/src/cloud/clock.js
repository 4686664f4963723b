'use strict';
// The server's clock and its generator. Stamina, daily counters and reward timers run on
// this clock, never the client's; draws use this generator. With the test hooks on, a test may
// seed the generator of one account (its draws then come out the same every time) without
// touching any other account's.

const crypto = require('crypto');
const { tables } = require('./content');

const seeded = new Map();  // player id -> generator

function now() {
  return new Date();
}

// A small seeded generator (mulberry32) for tests; the default is the system's CSPRNG.
function seed(playerId, value) {
  if (value === null || value === undefined) {
    seeded.delete(playerId);
    return;
  }
  let state = value >>> 0;
  seeded.set(playerId, () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  });
}

// A whole number in [0, bound), for the given account.
function randomBelow(bound, playerId) {
  if (bound <= 0) return 0;
  const generator = seeded.get(playerId);
  return generator ? Math.floor(generator() * bound) : crypto.randomInt(bound);
}

const DAY_MS = 86400000;

// The game day starts at the cut-off hour (UTC).
function previousCutoff(at = now()) {
  const hour = tables.config.system.serverCutoffHour;
  const cut = new Date(Date.UTC(at.getUTCFullYear(), at.getUTCMonth(), at.getUTCDate(), hour));
  return at < cut ? new Date(cut.getTime() - DAY_MS) : cut;
}

function nextCutoff(at = now()) {
  return new Date(previousCutoff(at).getTime() + DAY_MS);
}

// A date of an earlier game day (or none at all).
function beforeToday(date, at = now()) {
  return !date || new Date(date) < previousCutoff(at);
}

module.exports = { now, seed, randomBelow, previousCutoff, nextCutoff, beforeToday, DAY_MS };
