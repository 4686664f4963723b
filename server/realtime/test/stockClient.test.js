// The stock framework client (colyseus.js 0.16) against our server: it joins the lobby, creates
// a room through it, exchanges events and properties, comes back after a drop, and chats.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { Client } = require("colyseus.js");
const { serverWithBystanders, assertStillServing } = require("./support/harness");
const { tokenFor } = require("./support/client");

// The next message of a type on a stock room.
function next(room, type) {
  return new Promise((resolve) => {
    const remove = room.onMessage(type, (message) => {
      remove();
      resolve(message);
    });
  });
}

async function stockClient(port, userId) {
  const client = new Client(`http://127.0.0.1:${port}`);
  client.auth.token = tokenFor(userId);
  const lobby = await client.joinOrCreate("lobby", { userId });
  return { client, lobby };
}

// A seat the lobby handed out, entered with the stock client.
const enter = (client, seat) => client.consumeSeatReservation({
  sessionId: seat.sessionId, room: { name: "match", roomId: seat.roomId, processId: seat.processId, publicAddress: seat.address },
});

test("the stock client creates, joins, relays, rejoins and chats", async (t) => {
  const context = await serverWithBystanders(t);
  const host = await stockClient(context.port, "stock-host");
  const guest = await stockClient(context.port, "stock-guest");
  const changes = next(guest.lobby, "roomListChanges");
  host.lobby.send("create", { name: "stock", maxPlayers: 2, lobbyKeys: ["Tag"], props: { Tag: new Uint8Array([0xc3]) },
    emptyRoomTtlMs: 60000, playerTtlMs: 60000 });
  const created = await next(host.lobby, "createResult");
  assert.deepEqual([created.code, created.actor], [0, 1]);
  const hostRoom = await enter(host.client, created);
  assert.equal((await next(hostRoom, "joined")).actor, 1);
  assert.ok((await changes).rooms.some((r) => r.name === "stock"));

  guest.lobby.send("join", { name: "stock", actor: 0 });
  const guestRoom = await enter(guest.client, await next(guest.lobby, "joinResult"));
  const welcome = await next(guestRoom, "joined");
  assert.deepEqual([welcome.actor, welcome.master], [2, 1]);

  guestRoom.send("props", { props: { Ready_P2: new Uint8Array([0xc3]) } });
  const merged = await next(hostRoom, "props");
  assert.deepEqual([merged.actor, [...merged.props.Ready_P2]], [2, [0xc3]]);
  hostRoom.send("event", { code: 7, content: new Uint8Array([1, 2, 3]) });
  const event = await next(guestRoom, "event");
  assert.deepEqual([event.actor, event.code, [...event.content]], [1, 7, [1, 2, 3]]);

  // The guest drops and comes back with its number.
  const left = next(hostRoom, "playerLeft");
  guestRoom.connection.close();
  assert.equal((await left).inactive, true);
  guest.lobby.send("join", { name: "stock", actor: 2 });
  const back = await enter(guest.client, await next(guest.lobby, "joinResult"));
  assert.equal((await next(back, "joined")).actor, 2);

  const chat = await host.client.joinOrCreate("chat", { userId: "stock-host" });
  chat.send("subscribe", { channels: ["stock"], history: 0 });
  assert.deepEqual((await next(chat, "subscribed")).results, [true]);
  const echo = next(chat, "messages");
  chat.send("publish", { channel: "stock", message: new Uint8Array([9]) });
  assert.deepEqual((await echo).senders, ["stock-host"]);
  await assertStillServing(context);
  for (const room of [hostRoom, back, chat, host.lobby, guest.lobby]) await room.leave();
});
