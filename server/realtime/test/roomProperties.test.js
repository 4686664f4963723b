// Room properties: a merge that would pass a cap is refused whole, so what a joining player is
// sent stays bounded.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing } = require("./support/harness");
const { joinLobby, requestRoom, createMatch, joinMatch } = require("./support/client");

const keysOf = (count, prefix, bytes = 1) =>
  Object.fromEntries(Array.from({ length: count }, (_, i) => [`${prefix}${i}`, Buffer.alloc(bytes, 1)]));

test("room properties are capped in count and size", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_ROOM_PROPERTY_KEYS: "50", QM_REALTIME_MAX_ROOM_PROPERTY_BYTES: "8192" });
  const host = await joinLobby(context.port, "host");
  const tooMany = await requestRoom(host, "create", { name: "r", maxPlayers: 2, lobbyKeys: [], props: keysOf(51, "k") });
  assert.equal(tooMany.message, "too many room properties");

  const room = await createMatch(context.port, host, "props", { props: keysOf(40, "k") });
  const cases = [
    ["too many room properties", keysOf(11, "more")],
    ["room properties too large", { big: Buffer.alloc(8192) }],
  ];
  for (const [message, props] of cases) {
    room.send("props", { props });
    assert.equal((await room.next("error")).message, message);
  }
  // What fits is merged, removals included, and a refused merge left nothing behind.
  room.send("props", { props: { ...keysOf(10, "more"), k0: Buffer.from([0xc0]) } });
  await room.next("props");
  const guest = await joinMatch(context.port, await joinLobby(context.port, "guest"), "props");
  assert.equal(Object.keys(guest.welcome.props).length, 49);
  assert.equal(guest.welcome.props.big, undefined);
  await assertStillServing(context);
});
