// Creating a room answers success only with a seat that can be used.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing } = require("./support/harness");
const { joinLobby, requestRoom, enterSeat } = require("./support/client");

test("a room with no empty-room time to live holds its creator's seat until it is used", async (t) => {
  const context = await serverWithBystanders(t);
  const creator = await joinLobby(context.port, "creator");
  for (const [name, ttl] of [["zero", { emptyRoomTtlMs: 0 }], ["omitted", {}]]) {
    const result = await requestRoom(creator, "create", { name, maxPlayers: 2, lobbyKeys: [], props: {}, ...ttl });
    assert.equal(result.code, 0);
    const room = await enterSeat(context.port, result);
    assert.equal(room.welcome.actor, 1);
    await room.close();
  }
  await assertStillServing(context);
});
