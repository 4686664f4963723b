// Clients that do not take what they are sent: dropped in time, never buffered for ever.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing, within } = require("./support/harness");
const { joinLobby, createMatch, requestRoom, enterSeat } = require("./support/client");

const bigEvent = { code: 9, content: Buffer.alloc(60 * 1024, 7) };

test("a client that never acknowledges its join is dropped", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_JOIN_ACK_TIMEOUT_MS: "200" });
  const silent = await joinLobby(context.port, "silent", { acknowledge: false });
  await within(silent.closed, "the silent client is dropped");
  await assertStillServing(context);
});

// Player 1 of a room floods it with events; player 2 takes none of them.
async function floodedRoom(context, second) {
  const host = await joinLobby(context.port, "host");
  const guest = await joinLobby(context.port, "guest");
  const hostRoom = await createMatch(context.port, host, "flooded");
  const guestRoom = await second(guest);
  for (let i = 0; i < 2000; i++) {
    hostRoom.send("event", bigEvent);
    await hostRoom.next("event");
    const left = hostRoom.messages.find(([type, m]) => type === "playerLeft" && m.actor === 2);
    if (left) return { left: left[1], guestRoom };
  }
  assert.fail("the guest was never dropped");
}

test("a client whose join is not acknowledged yet is dropped once its queue passes the bound", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_QUEUED_BYTES: String(1024 * 1024) });
  const { left } = await floodedRoom(context, async (guest) =>
    enterSeat(context.port, await requestRoom(guest, "join", { name: "flooded", actor: 0 }), { acknowledge: false }));
  assert.equal(left.inactive, true);
  await assertStillServing(context, { maxRssMiB: 150 });
});

test("a client that stops reading is dropped once its queue passes the bound", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_QUEUED_BYTES: String(1024 * 1024) });
  const { left } = await floodedRoom(context, async (guest) => {
    const room = await enterSeat(context.port, await requestRoom(guest, "join", { name: "flooded", actor: 0 }));
    room.ws._socket.pause();
    return room;
  });
  assert.equal(left.inactive, true);
  await assertStillServing(context, { maxRssMiB: 150 });
});
