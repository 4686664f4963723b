// The lobby's room list: bounded in what one user can put in it, and sent as changes.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing } = require("./support/harness");
const { joinLobby, requestRoom, createMatch, enterSeat } = require("./support/client");

const listed = (bytes) => ({ lobbyKeys: ["tag"], props: { tag: Buffer.alloc(bytes, 1) } });

test("one user can keep only so many rooms, each with small listed properties", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_ROOMS_PER_USER: "3" });
  const attacker = await joinLobby(context.port, "attacker");
  const create = (name, extra) => requestRoom(attacker, "create",
    { name, maxPlayers: 2, lobbyKeys: [], props: {}, emptyRoomTtlMs: 2147483647, playerTtlMs: 2147483647, ...extra });

  assert.equal((await create("big", listed(1024))).message, "listed properties too large");
  // Rooms with a player in them (here one that dropped and may come back) count.
  for (let i = 0; i < 3; i++) {
    const room = await enterSeat(context.port, await create(`room-${i}`, listed(100)));
    await room.close();
  }
  assert.equal((await create("room-3")).message, "too many rooms of yours exist");

  const room = await createMatch(context.port, await joinLobby(context.port, "other"), "other", listed(100));
  room.send("props", { props: { tag: Buffer.alloc(1100, 2) } });
  assert.equal((await room.next("error")).message, "listed properties too large");
  await assertStillServing(context);
});

test("a room's empty life is capped", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_EMPTY_ROOM_TTL_MS: "50" });
  const watcher = await joinLobby(context.port, "watcher");
  const room = await createMatch(context.port, watcher, "watched", { emptyRoomTtlMs: 2147483647 });
  watcher.discard("roomListChanges");
  await room.close();
  let change;
  do change = await watcher.next("roomListChanges"); while (!change.removed.includes("watched"));
  await assertStillServing(context);
});

test("searching again and again never runs into the room cap", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_ROOMS_PER_USER: "2" });
  const searcher = await joinLobby(context.port, "searcher");
  for (let i = 0; i < 5; i++) {
    const room = await createMatch(context.port, searcher, `search-${i}`, { emptyRoomTtlMs: 60000 });
    await room.leave(); // the search given up: its room waits out its empty life
  }
  await assertStillServing(context);
});

test("a listed change reaches the lobby as that one room, not the whole list", async (t) => {
  const context = await serverWithBystanders(t);
  const watcher = await joinLobby(context.port, "watcher");
  for (let user = 0; user < 10; user++) {
    const lobby = await joinLobby(context.port, `creator-${user}`);
    for (let i = 0; i < 4; i++) assert.equal((await requestRoom(lobby, "create", { name: `r-${user}-${i}`, maxPlayers: 2, emptyRoomTtlMs: 60000, ...listed(500) })).code, 0);
  }
  const changer = await joinLobby(context.port, "changer");
  const room = await createMatch(context.port, changer, "changing", listed(10));
  let change;
  do change = await watcher.next("roomListChanges"); while (!change.rooms.some((r) => r.name === "changing" && r.players === 1));
  watcher.discard("roomListChanges");
  room.send("props", { props: { tag: Buffer.alloc(20, 3) } });
  do change = await watcher.next("roomListChanges"); while (!change.rooms.some((r) => r.props.tag.length === 20));
  assert.deepEqual(change.rooms.map((r) => r.name), ["changing"]);
  assert.deepEqual(change.removed, []);
  await room.close();
  await assertStillServing(context);
});
