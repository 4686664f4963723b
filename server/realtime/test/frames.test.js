// Frames built to stall or bloat the server through the framework's decoder, and frames that
// make it log: refused before anything decodes them, at the cost of the sender alone.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { Protocol } = require("@colyseus/core");
const { pack } = require("@colyseus/msgpackr");
const { serverWithBystanders, assertStillServing, within, mib } = require("./support/harness");
const { joinLobby, joinChat, createMatch } = require("./support/client");

const header = (type) => Buffer.concat([Buffer.from([Protocol.ROOM_DATA]), pack(type)]);

// ext 32 of the given type around `data`.
function ext(type, data) {
  const head = Buffer.alloc(6);
  head[0] = 0xc9;
  head.writeUInt32BE(data.length, 1);
  head[5] = type;
  return Buffer.concat([head, data]);
}

// A map of one key whose value is `value` (already encoded).
const mapOf = (key, value) => Buffer.concat([Buffer.from([0x81]), pack(key), value]);

// A 64 KiB binary declared once (structured-clone id), then named again and again (pointers).
function aliasedBinary(copies) {
  const pointers = [];
  for (let i = 0; i < copies; i++) pointers.push(Buffer.from([0xd6, 0x70, 0, 0, 0, 0]));
  const array = Buffer.from([0xdc, copies >> 8, copies & 0xff]);
  const declared = ext(0x69, Buffer.concat([Buffer.from([0]), pack(Buffer.alloc(64 * 1024, 1))]));
  return Buffer.concat([Buffer.from([0x92]), declared, array, ...pointers]);
}

const attacks = [
  // A big integer whose decoding takes time square in its size: one frame stalled every room for a minute.
  ["a 250 KiB big integer", (type) => Buffer.concat([header(type), mapOf("ids", ext(0x42, Buffer.alloc(250 * 1024, 0x37)))])],
  // One binary named thousands of times: a small frame that decodes to gigabytes.
  ["an aliased binary", (type) => Buffer.concat([header(type), mapOf("expected", aliasedBinary(20000))])],
  ["a timestamp", (type) => Buffer.concat([header(type), mapOf("ids", Buffer.from([0xd6, 0xff, 0, 0, 0, 1]))])],
  ["nesting past the depth cap", (type) => Buffer.concat([header(type), Buffer.alloc(20000, 0x91), Buffer.from([0xc0])])],
  ["more items than the cap", (type) => Buffer.concat([header(type), Buffer.from([0xdd, 0, 1, 0, 0]), Buffer.alloc(65536, 0x01)])],
  ["a body that is no MessagePack", (type) => Buffer.concat([header(type), Buffer.from([0xc1, 0xff])])],
  ["bytes after the body", (type) => Buffer.concat([header(type), pack({ ids: [] }), Buffer.from([0x01])])],
];

test("frames that would stall or bloat the decoder cost their sender its connection, and nothing else", async (t) => {
  const context = await serverWithBystanders(t);
  for (const [n, [what, frame]] of attacks.entries()) {
    for (const [join, type] of [[joinLobby, "findFriends"], [joinChat, "subscribe"], [null, "event"]]) {
      const user = `attacker-${n}-${type}`;
      const lobby = await joinLobby(context.port, user);
      const socket = join ? await join(context.port, user) : await createMatch(context.port, lobby, `room-${n}`);
      for (let i = 0; i < 3 && socket.isOpen; i++) socket.sendRaw(frame(type));
      await within(socket.closed, `${what} as '${type}' closes its connection`);
      await lobby.close();
    }
    await assertStillServing(context, { maxRssMiB: 150 });
  }
  // One line for each cause at most, and no stack traces.
  assert.ok(context.server.output.split("\n").length < 60, context.server.output);
  assert.doesNotMatch(context.server.output, /\n\s+at /);
});

test("message types that are no UTF-8, no string or nothing at all are dropped, logged once per connection", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_FAILED_FRAMES: "50" });
  const unreadable = [
    Buffer.from([Protocol.ROOM_DATA, 0xa3, 0x66, 0xff, 0x66]), // a type that is no UTF-8
    Buffer.from([Protocol.ROOM_DATA, 0xc0]), // a type that decodes to nothing
    Buffer.from([Protocol.ROOM_DATA]), // no type
    Buffer.from([Protocol.ROOM_DATA_BYTES, 0xa1, 0x61, 1, 2, 3]), // raw bytes, which no room takes
  ];
  const attacker = await joinLobby(context.port, "attacker");
  for (let i = 0; i < 10; i++) for (const frame of unreadable) attacker.sendRaw(frame);
  attacker.send("findFriends", { ids: [] });
  await attacker.next("friends");
  assert.equal(context.server.logged("Invalid byte").length, 0);
  assert.equal(context.server.logged("not registered").length, 0);
  assert.ok(context.server.logged("lobby: unknown message").length <= 1, context.server.output);
  // Ten more failures pass the cap of fifty.
  for (let i = 0; i < 10; i++) attacker.sendRaw(unreadable[0]);
  await within(attacker.closed, "a client that keeps failing is dropped");
  assert.equal(context.server.logged("dropped a client after 50 unreadable").length, 1);
  await assertStillServing(context);
});

test("the framework's own frames and well-formed messages of every kind still pass the check", async (t) => {
  const context = await serverWithBystanders(t);
  const lobby = await joinLobby(context.port, "player");
  const room = await createMatch(context.port, lobby, "checked", { props: { Deep: pack({ a: [1, [2, [3]]], b: "x".repeat(300) }) } });
  const props = { F: pack(1.5), I: pack(-123456789), N: pack(null), S: pack("ü".repeat(40)), B: pack(Buffer.alloc(300)) };
  room.send("props", { props });
  assert.deepEqual(Object.keys((await room.next("props")).props), Object.keys(props));
  lobby.send("findFriends", { ids: Array.from({ length: 500 }, (_, i) => `friend-${i}`) });
  assert.equal((await lobby.next("friends")).friends.length, 500);
  await room.leave();
  await assertStillServing(context);
});
