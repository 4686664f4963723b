// Cases a mutation run (scripts/mutate realtime) found no test for: the invitation list's
// MessagePack reading, value kind by value kind, header by header, and the cut or padded
// lists it must refuse rather than read past; the match room's malformed events, the flags
// message that holds one flag, and the per-user rate of match-room messages.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { mapIntValues, mayEnter } = require("../src/invitations");
const limits = require("../src/limits");
const { serverWithBystanders, eventually } = require("./support/harness");
const { joinLobby, createMatch, joinMatch } = require("./support/client");

test("every integer kind and map header of an invitation list reads as the number it holds", () => {
  const cases = [
    { bytes: [0x82, 0x00, 0x7f, 0x01, 0x00], values: [127, 0], what: "positive fixints at both ends" },
    { bytes: [0x82, 0x00, 0xe0, 0x01, 0xff], values: [-32, -1], what: "negative fixints at both ends" },
    { bytes: [0x81, 0x00, 0xcc, 0xc8], values: [200], what: "uint 8" },
    { bytes: [0x81, 0x00, 0xce, 0x05, 0xf5, 0xe1, 0x0d], values: [100000013], what: "uint 32 (a player id)" },
    { bytes: [0x81, 0x00, 0xd0, 0x80], values: [-128], what: "int 8" },
    { bytes: [0x81, 0x00, 0xd1, 0xff, 0x00], values: [-256], what: "int 16" },
    { bytes: [0x81, 0x00, 0xd2, 0xff, 0xff, 0xff, 0xfe], values: [-2], what: "int 32" },
    { bytes: [0xde, 0x00, 0x02, 0x00, 0x05, 0x01, 0x06], values: [5, 6], what: "map 16" },
    { bytes: [0xdf, 0x00, 0x00, 0x00, 0x01, 0x00, 0x07], values: [7], what: "map 32" },
    { bytes: [0x80], values: [], what: "an empty map" },
    {
      bytes: [0x8f, ...Array.from({ length: 15 }, (_, i) => [i, 100 + i]).flat()],
      values: Array.from({ length: 15 }, (_, i) => 100 + i),
      what: "the largest fixmap",
    },
  ];
  for (const { bytes, values, what } of cases) assert.deepEqual(mapIntValues(Buffer.from(bytes)), values, what);
});

test("a cut, padded or foreign invitation list reads as none", () => {
  const cases = [
    { bytes: [], what: "no bytes" },
    { bytes: [0x82, 0x00, 0x05], what: "a map of two holding one key and value" },
    { bytes: [0x81, 0x00, 0xce, 0x05, 0xf5], what: "a uint 32 cut short" },
    { bytes: [0x81, 0x00], what: "a key without its value" },
    { bytes: [0xde, 0x00], what: "a map 16 header cut short" },
    { bytes: [0x81, 0x00, 0x05, 0x00], what: "a byte after the map" },
    { bytes: [0x92, 0x00, 0x05], what: "an array" },
    { bytes: [0x81, 0x00, 0xc0], what: "nil as a value" },
    { bytes: [0x81, 0xa1, 0x61, 0x05], what: "a string key" },
  ];
  for (const { bytes, what } of cases) assert.equal(mapIntValues(Buffer.from(bytes)), null, what);
});

test("a friend room lets in its creator and the invited, a room with an unreadable list only its creator", () => {
  const invited = new Map([["InvitedPlayers", Buffer.from([0x82, 0x00, 0xcd, 0x07, 0xd2, 0x01, 0xcd, 0x0f, 0xa4])]]);
  assert.equal(mayEnter(invited, "1001", "2002"), true);
  assert.equal(mayEnter(invited, "1001", "4004"), true, "every invited player, not only the first");
  assert.equal(mayEnter(invited, "1001", "1001"), true);
  assert.equal(mayEnter(invited, "1001", "3003"), false);
  const unreadable = new Map([["InvitedPlayers", Buffer.from([0x82, 0x00])]]);
  assert.equal(mayEnter(unreadable, "1001", "1001"), true);
  assert.equal(mayEnter(unreadable, "1001", "2002"), false);
  assert.equal(mayEnter(new Map(), "1001", "3003"), true, "no list: anyone the open flag allows");
});

test("a malformed event is refused to its sender and relayed to no one", async (t) => {
  const context = await serverWithBystanders(t);
  const lobby = await joinLobby(context.port, "sender");
  const match = await createMatch(context.port, lobby, "sender-room");
  const cases = [
    ["no code", { content: Buffer.from([1]) }],
    ["a code past 255", { code: 256, content: Buffer.from([1]) }],
    ["content that is no bytes", { code: 1, content: "text" }],
    ["content past the value cap", { code: 1, content: Buffer.alloc(limits.maxValueBytes + 1) }],
  ];
  for (const [what, message] of cases) {
    match.send("event", message);
    assert.equal((await match.next("error")).op, "event", what);
  }
  // The sound event sent after them, as large as the cap allows, is the first to come back
  // (the sender hears every relay).
  match.send("event", { code: 9, content: Buffer.alloc(limits.maxValueBytes, 9) });
  const relayed = await match.next("event");
  assert.deepEqual([relayed.code, relayed.content.length], [9, limits.maxValueBytes], "content at the cap is relayed whole");
});

test("a flags message changes only the flags it holds, each only to a true or false", async (t) => {
  const context = await serverWithBystanders(t);
  const master = await createMatch(context.port, await joinLobby(context.port, "master"), "flag-room", { open: true, visible: true });
  const cases = [
    // what, message, flags after it
    ["hidden alone (as the game hides a room)", { visible: false }, { open: true, visible: false }],
    ["closed alone", { open: false }, { open: false, visible: false }],
    ["values that are no booleans", { open: 1, visible: "yes" }, { open: false, visible: false }],
    ["shown alone", { visible: true }, { open: false, visible: true }],
  ];
  for (const [what, message, flags] of cases) {
    master.send("flags", message);
    assert.deepEqual({ ...(await master.next("flags")) }, flags, what);
  }
  // Hidden, the room still lets in the players it is open to.
  master.send("flags", { open: true });
  master.send("flags", { visible: false });
  await master.next("flags");
  await master.next("flags");
  const guest = await joinMatch(context.port, await joinLobby(context.port, "guest"), "flag-room");
  assert.equal(guest.welcome.open, true);
});

test("a user's match-room messages share one rate over all its rooms", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_ROOM_MESSAGES_PER_SECOND: "1", QM_REALTIME_ROOM_MESSAGE_BURST: "20" });
  const lobby = await joinLobby(context.port, "two-rooms");
  const first = await createMatch(context.port, lobby, "first-room");
  const second = await createMatch(context.port, lobby, "second-room");
  for (let i = 0; i < 20; i++) first.send("event", { code: 1, content: Buffer.from([i]) });
  await eventually(() => first.counts.get("event") === 20, "the first room relays the user's whole burst");
  // The second room's connection has tokens of its own, the user has none left. Its props
  // change (another kind of request) comes back after the event would have.
  second.send("event", { code: 2, content: Buffer.from([2]) });
  second.send("props", { props: { Note: Buffer.from([1]) } });
  await second.next("props");
  assert.equal(second.counts.get("event") || 0, 0, "the second room relayed an event past the user's rate");
});
