// Seat claims: one unused claim per user at a time, released when it goes unused.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing, eventually } = require("./support/harness");
const { joinLobby, requestRoom, createMatch } = require("./support/client");

const room = (name) => ({ name, maxPlayers: 2, lobbyKeys: [], props: {}, emptyRoomTtlMs: 60000 });

test("one user asking twice for seats of one room gets the same seat", async (t) => {
  const context = await serverWithBystanders(t);
  const greedy = await joinLobby(context.port, "greedy");
  assert.equal((await requestRoom(greedy, "create", room("both"))).actor, 1);
  assert.equal((await requestRoom(greedy, "join", { name: "both" })).actor, 1);
  const other = await joinLobby(context.port, "other");
  const seat = await requestRoom(other, "join", { name: "both" });
  assert.deepEqual([seat.code, seat.actor], [0, 2]);
  await assertStillServing(context);
});

test("random joins that are never used hold one seat at most", async (t) => {
  const context = await serverWithBystanders(t);
  for (const host of ["host-1", "host-2", "host-3"]) await createMatch(context.port, await joinLobby(context.port, host), `open-${host}`);
  const attacker = await joinLobby(context.port, "attacker");
  for (let i = 0; i < 10; i++) assert.equal((await requestRoom(attacker, "joinRandom", { expected: {} })).code, 0);
  for (const player of ["player-1", "player-2"]) {
    const seat = await requestRoom(await joinLobby(context.port, player), "joinRandom", { expected: {} });
    assert.equal(seat.code, 0, `${player}: ${seat.message}`);
  }
  await assertStillServing(context);
});

for (const [when, settings, squatterGoes] of [
  ["when its time is up", { QM_REALTIME_SEAT_CLAIM_MS: "300" }, false],
  ["when its user leaves the lobby", {}, true],
]) {
  test(`an unused claim is released ${when}`, async (t) => {
    const context = await serverWithBystanders(t, settings);
    await createMatch(context.port, await joinLobby(context.port, "host"), "squatted");
    const squatter = await joinLobby(context.port, "squatter");
    assert.equal((await requestRoom(squatter, "join", { name: "squatted" })).code, 0);
    const player = await joinLobby(context.port, "player");
    assert.equal((await requestRoom(player, "join", { name: "squatted" })).message, "room is full");
    if (squatterGoes) await squatter.close();
    await eventually(async () => (await requestRoom(player, "join", { name: "squatted" })).code === 0, "a seat");
    await assertStillServing(context);
  });
}
