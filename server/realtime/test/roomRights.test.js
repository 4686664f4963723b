// What only some players of a room may change: the room's flags (its master client) and the
// properties an owner rule gives to one player.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const { serverWithBystanders, assertStillServing } = require("./support/harness");
const { joinLobby, createMatch, joinMatch } = require("./support/client");

async function twoPlayers(context) {
  const one = await createMatch(context.port, await joinLobby(context.port, "one"), "rights", { props: { Action_P2: Buffer.from([50]) } });
  const two = await joinMatch(context.port, await joinLobby(context.port, "two"), "rights");
  await one.next("playerJoined");
  return { one, two };
}

test("only the master client opens, closes, shows or hides the room", async (t) => {
  const context = await serverWithBystanders(t);
  const { one, two } = await twoPlayers(context);
  two.send("flags", { open: false, visible: false });
  assert.equal((await two.next("error")).message, "only the master client may open or hide the room");
  one.send("flags", { open: false, visible: false });
  assert.deepEqual({ ...(await two.next("flags")) }, { open: false, visible: false });
  await assertStillServing(context);
});

test("a key the owner rule gives to one player is refused from the other", async (t) => {
  const context = await serverWithBystanders(t, {}, { preload: path.join(__dirname, "support/ownPlayerKeys.js") });
  const { one, two } = await twoPlayers(context);
  one.send("props", { props: { Ready_P2: Buffer.from([0xc3]) } });
  assert.equal((await one.next("error")).message, "property \"Ready_P2\" is player 2's");
  two.send("props", { props: { Ready_P2: Buffer.from([0xc3]), RandomPool: Buffer.from([0xa0]) } });
  const change = await one.next("props");
  assert.deepEqual([change.actor, Object.keys(change.props)], [2, ["Ready_P2", "RandomPool"]]);
  await assertStillServing(context);
});
