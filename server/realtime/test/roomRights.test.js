// What only some players of a room may change: the room's flags (its master client) and the
// properties the owner rule gives to one player.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing } = require("./support/harness");
const { joinLobby, createMatch, joinMatch, requestRoom } = require("./support/client");

async function twoPlayers(context, props = {}) {
  const one = await createMatch(context.port, await joinLobby(context.port, "one"), "rights", { props: { Action_P2: Buffer.from([50]), ...props } });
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

test("each side's turn keys are its own, and the coin decides who writes the random pool", async (t) => {
  for (const [coin, starter] of [[0xc3, 1], [0xc2, 2]]) {
    const context = await serverWithBystanders(t);
    const { one, two } = await twoPlayers(context, { IsStarter: Buffer.from([coin]) });
    one.send("props", { props: { Ready_P2: Buffer.from([0xc3]) } });
    assert.equal((await one.next("error")).message, "property \"Ready_P2\" is player 2's");
    const [writer, other] = starter === 1 ? [one, two] : [two, one];
    other.send("props", { props: { RandomPool: Buffer.from([0xa1, 0x31]) } });
    assert.equal((await other.next("error")).message, `property "RandomPool" is player ${starter}'s`);
    writer.send("props", { props: { [`Ready_P${starter}`]: Buffer.from([0xc3]), RandomPool: Buffer.from([0xa1, 0x32]) } });
    const change = await other.next("props");
    assert.deepEqual([change.actor, Object.keys(change.props)], [starter, [`Ready_P${starter}`, "RandomPool"]]);
    await assertStillServing(context);
  }
});

test("what the creator set up is the creator's alone", async (t) => {
  const context = await serverWithBystanders(t);
  const { one, two } = await twoPlayers(context);
  for (const key of ["IsPublicRoom", "IsStarter", "BackgroundIndex", "IsCasual", "InvitedPlayers", "League4"]) {
    two.send("props", { props: { [key]: Buffer.from([0xc2]) } });
    assert.equal((await two.next("error")).message, `property "${key}" is player 1's`);
    one.send("props", { props: { [key]: Buffer.from([0xc2]) } });
    assert.deepEqual(Object.keys((await two.next("props")).props), [key]);
  }
  await assertStillServing(context);
});

test("an invited friend cannot invite a stranger in its place", async (t) => {
  const context = await serverWithBystanders(t);
  const invited = Buffer.from([0x81, 0x00, 0xcd, 0x07, 0xd2]); // {0: 2002}
  const host = await createMatch(context.port, await joinLobby(context.port, "1001"), "friends-only",
    { props: { InvitedPlayers: invited }, lobbyKeys: ["InvitedPlayers"] });
  const friend = await joinMatch(context.port, await joinLobby(context.port, "2002"), "friends-only");
  friend.send("props", { props: { InvitedPlayers: Buffer.from([0x81, 0x00, 0xcd, 0x0b, 0xbb]) } }); // {0: 3003}
  assert.equal((await friend.next("error")).message, "property \"InvitedPlayers\" is player 1's");
  await friend.leave();
  await host.next("playerLeft");
  const stranger = await joinLobby(context.port, "3003");
  assert.equal((await requestRoom(stranger, "join", { name: "friends-only" })).message, "not invited to this room");
  await assertStillServing(context);
});
