// What one user can make the server send to others, or hold: listed-property changes reach
// the lobby a few times a second at most, a history is sent once per subscription, and chat
// histories keep short messages only.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing, eventually, within, mib } = require("./support/harness");
const { joinLobby, joinChat, requestRoom, enterSeat } = require("./support/client");

test("a room changing its listed properties again and again reaches the lobby a few times a second", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_ROOM_MESSAGE_BURST: "2000", QM_REALTIME_ROOM_MESSAGES_PER_SECOND: "2000" });
  const watchers = [];
  for (let i = 0; i < 5; i++) watchers.push(await joinLobby(context.port, `watcher-${i}`));
  const attacker = await joinLobby(context.port, "attacker");
  const room = await enterSeat(context.port, await requestRoom(attacker, "create",
    { name: "loud", maxPlayers: 2, lobbyKeys: ["Tag"], props: { Tag: Buffer.alloc(1000, 0) }, emptyRoomTtlMs: 60000 }));
  await Promise.all(watchers.map((w) => w.next("roomListChanges")));
  const before = watchers.map((w) => w.receivedBytes);
  const start = Date.now();
  for (let i = 0; i < 1000; i++) room.send("props", { props: { Tag: Buffer.alloc(1000, i % 256) } });
  room.send("event", { code: 1, content: Buffer.from([1]) });
  await room.next("event"); // every merge before it was handled
  const refused = room.counts.get("error") || 0;
  const seconds = (Date.now() - start) / 1000;
  assert.ok(refused >= 1000 - 5 - Math.ceil(seconds) - 1, `${refused} merges refused in ${seconds} s`);
  await new Promise((resolve) => setTimeout(resolve, 300)); // the last gathering goes out
  for (const [i, watcher] of watchers.entries()) {
    const bytes = watcher.receivedBytes - before[i];
    // Each accepted change is sent at most once, whole listing included.
    assert.ok(bytes < (5 + seconds + 2) * 1200, `a watcher was sent ${bytes} bytes for ${1000 * 1000} merged`);
  }
  await assertStillServing(context);
});

test("subscribing again to a channel sends no history again, and histories keep short messages only", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_REQUEST_BURST: "1000", QM_REALTIME_USER_REQUEST_BURST: "1000" });
  const writer = await joinChat(context.port, "writer");
  writer.send("subscribe", { channels: ["full", "long"], history: 0 });
  await writer.next("subscribed");
  for (let i = 0; i < 100; i++) writer.send("publish", { channel: "full", message: Buffer.alloc(1000, i) });
  for (let i = 0; i < 100; i++) writer.send("publish", { channel: "long", message: Buffer.alloc(4096, i) });
  for (let i = 0; i < 200; i++) await within(writer.next("messages"), "the echo");
  const reader = await joinChat(context.port, "reader");
  for (let i = 0; i < 50; i++) reader.send("subscribe", { channels: ["full", "long"], history: -1 });
  await eventually(() => reader.counts.get("subscribed") === 50, "every subscription answered");
  const history = await reader.next("messages");
  assert.deepEqual([history.channel, history.messages.length], ["full", 100]);
  assert.equal(reader.counts.get("messages"), 1);
  assert.ok(reader.receivedBytes < 150 * 1024, `${reader.receivedBytes} bytes for 50 subscriptions`);
  await assertStillServing(context);
});

test("one user's connections hold its share of the channels, and others still open theirs", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_CHANNELS: "64" });
  let held = 0;
  for (let c = 0; c < 16; c++) {
    const chat = await joinChat(context.port, "hoarder");
    const channels = Array.from({ length: 16 }, (_, i) => `c${c}-${i}`);
    chat.send("subscribe", { channels, history: 0 });
    held += (await chat.next("subscribed")).results.filter(Boolean).length;
  }
  assert.equal(held, 16);
  const other = await joinChat(context.port, "other");
  other.send("subscribe", { channels: ["mine", "c0-0"], history: 0 });
  assert.deepEqual((await other.next("subscribed")).results, [true, true]);
  await assertStillServing(context);
});

test("private conversations have names no other pair of ids makes", async (t) => {
  const context = await serverWithBystanders(t);
  const [alice, aliceBob, bob, bobCarol, carol] = await Promise.all(["alice", "alice:bob", "bob", "bob:carol", "carol"]
    .map((id) => joinChat(context.port, id)));
  aliceBob.send("private", { to: "carol", message: Buffer.from([1]) });
  assert.equal((await aliceBob.next("error")).message, "no recipient");
  alice.send("private", { to: "bob:carol", message: Buffer.from([2]) });
  assert.equal((await alice.next("error")).message, "no recipient");
  alice.send("private", { to: "bob", message: Buffer.from([3]) });
  assert.equal((await bob.next("private")).channel, "alice:bob");
  assert.equal((await alice.next("private")).channel, "alice:bob");
  assert.equal(carol.counts.get("private") || 0, 0);
  assert.equal(bobCarol.counts.get("private") || 0, 0);
  await assertStillServing(context, { maxRssMiB: 150 });
  void mib;
});
