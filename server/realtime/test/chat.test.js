// Chat: channels are capped per client and in all, and a channel left idle is forgotten with
// its history.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const { serverWithBystanders, assertStillServing, eventually } = require("./support/harness");
const { joinChat } = require("./support/client");

// The history test fills channels faster than a person writes.
const unlimitedRates = { QM_REALTIME_REQUEST_BURST: "1000", QM_REALTIME_USER_REQUEST_BURST: "1000" };

async function subscribe(chat, channels, history = 0) {
  chat.send("subscribe", { channels, history });
  return (await chat.next("subscribed")).results;
}

test("channels are capped per client and in all", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_CHANNELS_PER_CLIENT: "3", QM_REALTIME_MAX_CHANNELS: "4" });
  const first = await joinChat(context.port, "first");
  assert.deepEqual(await subscribe(first, ["a", "b", "c", "d"]), [true, true, true, false]);
  const second = await joinChat(context.port, "second");
  assert.deepEqual(await subscribe(second, ["a", "e", "f"]), [true, true, false]);
  // A channel already known takes no new place.
  assert.deepEqual(await subscribe(await joinChat(context.port, "third"), ["e", "b"]), [true, true]);
  await assertStillServing(context);
});

test("a channel nobody uses is forgotten with its history, and makes room for others", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_CHANNELS: "4", QM_REALTIME_CHAT_IDLE_MS: "200", ...unlimitedRates });
  const writer = await joinChat(context.port, "writer");
  const channels = ["w", "x", "y", "z"];
  assert.deepEqual(await subscribe(writer, channels), [true, true, true, true]);
  for (const channel of channels) {
    for (let i = 0; i < 100; i++) writer.send("publish", { channel, message: Buffer.alloc(1024, i) });
  }
  for (let i = 0; i < 400; i++) await writer.next("messages");
  // While subscribed, a channel stays, however long it is quiet.
  const listener = await joinChat(context.port, "listener");
  assert.deepEqual(await subscribe(listener, ["w"]), [true]);
  await writer.close();
  const forgotten = () => context.server.logged("idle channels")
    .reduce((sum, line) => sum + Number(/forgot (\d+)/.exec(line)[1]), 0);
  await eventually(() => forgotten() === 3, "x, y and z forgotten");
  // Forgotten, they make room for new channels; only "w" kept its history.
  const late = await joinChat(context.port, "late");
  assert.deepEqual(await subscribe(late, ["x", "new-1", "new-2", "w"], 100), [true, true, true, true]);
  const history = await late.next("messages");
  assert.equal(history.channel, "w");
  assert.equal(history.messages.length, 100);
  await assertStillServing(context);
});
