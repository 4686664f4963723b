// Message types: only the ones a room defines reach it; no type name can stop the process.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { Protocol } = require("@colyseus/core");
const { pack } = require("@colyseus/msgpackr");
const { serverWithBystanders, assertStillServing, eventually } = require("./support/harness");
const { joinLobby, joinChat, createMatch } = require("./support/client");

const builtInNames = ["constructor", "__proto__", "toString", "hasOwnProperty", "valueOf", "__no_message_handler", "*"];

test("built-in member names as message types reach no room and end nothing", async (t) => {
  const context = await serverWithBystanders(t);
  const lobby = await joinLobby(context.port, "attacker");
  const chat = await joinChat(context.port, "attacker");
  const match = await createMatch(context.port, lobby, "attacker-room");
  for (const socket of [lobby, chat, match]) {
    for (const type of builtInNames) socket.send(type, { props: {} });
    socket.send(7, {}); // a numeric type
    socket.sendRaw(Buffer.from([Protocol.ROOM_DATA, 0xdb, 0xff])); // a type cut short
  }
  await assertStillServing(context);
  // The sender keeps its connections, and its rooms still answer it.
  lobby.send("findFriends", { ids: [] });
  await lobby.next("friends");
  match.send("event", { code: 1, content: Buffer.from([1]) });
  assert.equal((await match.next("event")).code, 1);
  assert.ok(chat.isOpen);
  await eventually(() => context.server.logged("unknown message \"constructor\"").length === 3, "three rooms logged it");
  // A known type with a body that is no MessagePack costs the sender its connection, nothing more.
  const garbled = await joinLobby(context.port, "garbled");
  garbled.sendRaw(Buffer.concat([Buffer.from([Protocol.ROOM_DATA]), pack("findFriends"), Buffer.from([0xc1, 0xff])]));
  await garbled.closed;
  await assertStillServing(context);
});

test("an unknown type is logged cut short and escaped, and a flood of them as one line", async (t) => {
  const context = await serverWithBystanders(t);
  const lobby = await joinLobby(context.port, "attacker");
  lobby.send(`a\n"b${"x".repeat(200 * 1024)}`, {});
  for (let i = 0; i < 999; i++) lobby.send(`flood-${i}`, {});
  const counted = () => context.server.logged("more in that second")
    .reduce((sum, line) => sum + Number(/\((\d+) more/.exec(line)[1]), 0);
  await eventually(() => counted() === 999, "the flood counted");
  assert.ok(context.server.logged("unknown message").length <= 3);
  const [line] = context.server.logged("unknown message");
  assert.ok(line.length < 200, `a ${line.length}-character log line`);
  assert.match(line, /"a\\n\\"bxx+"\.\.\. \(2\d{5} characters\)/);
  await assertStillServing(context);
});
