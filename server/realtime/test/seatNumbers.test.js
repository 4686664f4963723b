// Player numbers: a two-player room always has players 1 and 2, and player 1 (the master
// client) is its creator, however late it comes in.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing } = require("./support/harness");
const { joinLobby, requestRoom, enterSeat, joinMatch, openSeat } = require("./support/client");

const room = (name) => ({ name, maxPlayers: 2, lobbyKeys: [], props: {}, emptyRoomTtlMs: 60000, playerTtlMs: 60000 });

test("a creator whose seat claim lapsed still comes in as player 1, the master client", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_SEAT_CLAIM_MS: "300" });
  const creator = await joinLobby(context.port, "creator");
  const lapsed = await requestRoom(creator, "create", room("late"));
  // The guest takes its seat first; the creator's claim runs out meanwhile.
  const guest = await joinMatch(context.port, await joinLobby(context.port, "guest"), "late");
  assert.equal(guest.welcome.actor, 2);
  assert.equal(lapsed.actor, 1);
  // The server process has no clock a test could drive: wait the claim time out, twice over.
  await new Promise((resolve) => setTimeout(resolve, 600));
  await assert.rejects(openSeat(context.port, lapsed), /seat refused/);
  const late = await enterSeat(context.port, await requestRoom(creator, "join", { name: "late" }));
  assert.deepEqual([late.welcome.actor, late.welcome.master], [1, 1]);
  late.send("props", { props: { Ready_P1: Buffer.from([0xc3]) } });
  assert.equal((await guest.next("props")).actor, 1);
  await assertStillServing(context);
});

test("the player after one who left for good takes number 2 and its keys", async (t) => {
  const context = await serverWithBystanders(t);
  const creator = await joinLobby(context.port, "creator");
  const host = await enterSeat(context.port, await requestRoom(creator, "create", room("turns")));
  for (const player of ["second", "third", "fourth"]) {
    const guest = await joinMatch(context.port, await joinLobby(context.port, player), "turns");
    assert.equal(guest.welcome.actor, 2, player);
    guest.send("props", { props: { Ready_P2: Buffer.from([0xc3]) } });
    assert.equal((await host.next("props")).actor, 2);
    await guest.leave();
    await host.next("playerLeft");
  }
  // A stranger never takes the creator's number, even while the creator is away.
  await host.leave();
  const stranger = await joinMatch(context.port, await joinLobby(context.port, "stranger"), "turns");
  assert.equal(stranger.welcome.actor, 2);
  assert.equal((await requestRoom(await joinLobby(context.port, "another"), "join", { name: "turns" })).message, "room is full");
  await assertStillServing(context);
});
