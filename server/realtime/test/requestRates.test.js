// A client that reads everything it is sent and asks again and again: every request kind is
// rate limited per connection and per user, and an unchanged room list is not sent again.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing, within, eventually, mib } = require("./support/harness");
const { joinLobby, joinChat, requestRoom, enterSeat } = require("./support/client");

const listed = (name) => ({ name, maxPlayers: 2, lobbyKeys: ["Tag"], props: { Tag: Buffer.alloc(900, 1) }, emptyRoomTtlMs: 60000 });

test("a lobby client asking for friends and rooms again and again is held to its rate", async (t) => {
  const context = await serverWithBystanders(t);
  for (let host = 0; host < 5; host++) {
    const lobby = await joinLobby(context.port, `host-${host}`);
    for (let room = 0; room < 4; room++) assert.equal((await requestRoom(lobby, "create", listed(`room-${host}-${room}`))).code, 0);
  }
  const readers = [await joinLobby(context.port, "reader"), await joinLobby(context.port, "reader")];
  await Promise.all(readers.map((r) => r.next("roomList")));
  const start = Date.now();
  for (const reader of readers) {
    for (let i = 0; i < 1000; i++) reader.send("findFriends", { ids: ["host-1", "host-2"] });
    for (let i = 0; i < 500; i++) reader.send("joinRandom", { expected: {} });
  }
  // Every seat request is answered, refused or not: once all are, the flood is done.
  for (const reader of readers) for (let i = 0; i < 500; i++) await within(reader.next("joinRandomResult"), "an answer");
  const seconds = (Date.now() - start) / 1000;
  const friends = readers.reduce((sum, r) => sum + (r.counts.get("friends") || 0), 0);
  // The user's bucket: its burst, then its rate (both connections together).
  assert.ok(friends <= 60 + 20 * (seconds + 1), `${friends} friend answers in ${seconds} s`);
  assert.ok(friends >= 30, `${friends} friend answers`);
  // The room list had not changed: nobody was sent it again.
  for (const reader of readers) assert.equal(reader.counts.get("roomList"), 1);
  const bytes = readers.reduce((sum, r) => sum + r.receivedBytes, 0);
  assert.ok(bytes < 1 * mib, `${bytes} bytes sent to the reader`);
  await assertStillServing(context);
  // A room that changes is sent again with the next lookup.
  const changer = await joinLobby(context.port, "changer");
  await requestRoom(changer, "create", listed("fresh"));
  await readers[0].next("roomListChanges");
  await new Promise((resolve) => setTimeout(resolve, 1000 / 20 * 2)); // two tokens back
  readers[0].discard("friends");
  readers[0].send("findFriends", { ids: [] });
  await readers[0].next("friends");
  assert.equal(readers[0].counts.get("roomList"), 2);
});

test("chat and match-room requests are held to their rates too", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_ROOM_MESSAGES_PER_SECOND: "50", QM_REALTIME_ROOM_MESSAGE_BURST: "100" });
  const chat = await joinChat(context.port, "chatter");
  for (let i = 0; i < 500; i++) chat.send("subscribe", { channels: ["general"], history: -1 });
  const answers = () => (chat.counts.get("subscribed") || 0) + (chat.counts.get("error") || 0);
  await eventually(() => answers() === 500, "every subscribe answered");
  assert.ok(chat.counts.get("subscribed") <= 30 + 10 * 5, `${chat.counts.get("subscribed")} subscriptions`);
  const lobby = await joinLobby(context.port, "player");
  const room = await enterSeat(context.port, await requestRoom(lobby, "create", listed("events")));
  for (let i = 0; i < 2000; i++) room.send("event", { code: 1, content: Buffer.from([1]) });
  room.send("flags", { open: true });
  await room.next("flags").catch(() => {});
  assert.ok(room.counts.get("event") < 1000, `${room.counts.get("event")} events relayed`);
  await assertStillServing(context);
});
