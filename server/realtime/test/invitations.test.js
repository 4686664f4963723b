// Friend rooms let in only the players they invite, and each side's turn keys are its own.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing } = require("./support/harness");
const { joinLobby, createMatch, joinMatch, requestRoom } = require("./support/client");
const { mapIntValues } = require("../src/invitations");

// {0: 2002} and {0: 2002, 1: 4004} as the client encodes them.
const invitingOne = Buffer.from([0x81, 0x00, 0xcd, 0x07, 0xd2]);
const invitingTwo = Buffer.from([0x82, 0x00, 0xcd, 0x07, 0xd2, 0x01, 0xcd, 0x0f, 0xa4]);

test("a friend room refuses a stranger and lets the invited player in", async (t) => {
  const context = await serverWithBystanders(t);
  await createMatch(context.port, await joinLobby(context.port, "1001"), "friends", { props: { InvitedPlayers: invitingTwo } });
  const stranger = await requestRoom(await joinLobby(context.port, "3003"), "join", { name: "friends", actor: 0 });
  assert.deepEqual([stranger.code, stranger.message], [32764, "not invited to this room"]);
  const invited = await joinMatch(context.port, await joinLobby(context.port, "4004"), "friends");
  assert.equal(invited.welcome.actor, 2);
  await assertStillServing(context);
});

test("each side's turn keys belong to its player", async (t) => {
  const context = await serverWithBystanders(t);
  const one = await createMatch(context.port, await joinLobby(context.port, "1001"), "sides", { props: { InvitedPlayers: invitingOne } });
  const two = await joinMatch(context.port, await joinLobby(context.port, "2002"), "sides");
  await one.next("playerJoined");
  two.send("props", { props: { Action_P1: Buffer.from([52]) } });
  assert.equal((await two.next("error")).message, "property \"Action_P1\" is player 1's");
  two.send("props", { props: { Action_P2: Buffer.from([52]), ResolvedDecision: Buffer.from([0x80]) } });
  assert.deepEqual(Object.keys((await one.next("props")).props), ["Action_P2", "ResolvedDecision"]);
  await assertStillServing(context);
});

test("invitation lists that are not maps of integers invite nobody", () => {
  assert.deepEqual(mapIntValues(invitingTwo), [2002, 4004]);
  for (const bad of [[], [0x81, 0x00], [0x91, 0x01], [0x81, 0x00, 0xa1, 0x41], [0x81, 0x00, 0x01, 0x02]]) {
    assert.equal(mapIntValues(Buffer.from(bad)), null, JSON.stringify(bad));
  }
});
