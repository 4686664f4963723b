// Names of built-in object members, used as user ids, room names, property keys and channels,
// are names like any other.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing } = require("./support/harness");
const { joinLobby, joinChat, createMatch, joinMatch } = require("./support/client");

const bytes = (n) => Buffer.from([n]);

test("built-in member names are ordinary user ids, room names, keys and channels", async (t) => {
  const context = await serverWithBystanders(t);
  const { port } = context;
  const constructor = await joinLobby(port, "constructor");
  const asker = await joinLobby(port, "toString");

  asker.send("findFriends", { ids: ["constructor", "valueOf", "hasOwnProperty", "__proto__"] });
  const { friends } = await asker.next("friends");
  assert.deepEqual(friends.map((f) => [f.name, f.online, f.inRoom]),
    [["constructor", true, false], ["valueOf", false, false], ["hasOwnProperty", false, false], ["__proto__", false, false]]);

  const props = { constructor: bytes(1), toString: bytes(2) };
  const created = await createMatch(port, constructor, "constructor", { props });
  const joined = await joinMatch(port, asker, "constructor");
  assert.equal(joined.welcome.actor, 2);
  assert.deepEqual({ ...joined.welcome.props }, props);
  created.send("props", { props: { valueOf: bytes(3) } });
  assert.deepEqual({ ...(await joined.next("props")).props }, { valueOf: bytes(3) });

  const writer = await joinChat(port, "constructor");
  writer.send("subscribe", { channels: ["constructor"], history: 0 });
  await writer.next("subscribed");
  writer.send("publish", { channel: "constructor", message: bytes(4) });
  assert.deepEqual((await writer.next("messages")).messages, [bytes(4)]);
  const reader = await joinChat(port, "hasOwnProperty");
  reader.send("subscribe", { channels: ["constructor"], history: 10 });
  const history = await reader.next("messages");
  assert.deepEqual([history.channel, history.senders, history.messages], ["constructor", ["constructor"], [bytes(4)]]);

  await assertStillServing(context);
});
