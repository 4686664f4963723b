// Who is online: a user stays online while any of its lobby sessions is connected.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing, eventually } = require("./support/harness");
const { joinLobby } = require("./support/client");

test("a user with two lobby sessions stays online until both have left", async (t) => {
  const context = await serverWithBystanders(t);
  const asker = await joinLobby(context.port, "asker");
  const isOnline = async () => {
    asker.send("findFriends", { ids: ["twice"] });
    return (await asker.next("friends")).friends[0].online;
  };
  const older = await joinLobby(context.port, "twice");
  const newer = await joinLobby(context.port, "twice");
  await newer.close();
  // The newer session's leave has been handled once a later join of it is seen.
  await joinLobby(context.port, "after-newer");
  assert.equal(await isOnline(), true);
  await older.close();
  await eventually(async () => !(await isOnline()), "offline once both left");
  await assertStillServing(context);
});
