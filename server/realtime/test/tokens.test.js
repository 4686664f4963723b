// The built-in verifier: only a token the backend signed, for the claimed user id, not
// expired and of the player's newest login session, lets a client in.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const crypto = require("crypto");
const { serverWithBystanders, assertStillServing } = require("./support/harness");
const { requestSeat, joinLobby, joinChat, useSecret } = require("./support/client");
const { signToken } = require("../src/tokens");

const secret = "realtime-tests-secret";
useSecret(secret);
const now = () => Math.floor(Date.now() / 1000);
const token = (claims, key = secret) => signToken(key, { userId: "1001", sessionTag: "a1b2", issuedAt: now(), expiresAt: now() + 3600, ...claims });
const withPayload = (payload) => {
  const signed = `v2.${Buffer.from(payload).toString("base64url")}`;
  return `${signed}.${crypto.createHmac("sha256", secret).update(signed).digest("hex")}`;
};

test("a token is refused when expired, malformed, signed with another secret or made for another player", async (t) => {
  const context = await serverWithBystanders(t, { QM_REALTIME_MAX_TOKEN_LIFETIME_S: "7200" }, { secret });
  const cases = [
    ["a fresh token", token({}), true],
    ["an expired token", token({ issuedAt: now() - 7200, expiresAt: now() - 1 }), false],
    ["a token living longer than the lifetime cap", token({ expiresAt: now() + 7201 }), false],
    ["a token signed with another secret", token({}, "another-secret"), false],
    ["another player's token", token({ userId: "1002" }), false],
    ["the old HMAC of the player id", crypto.createHmac("sha256", secret).update("1001").digest("hex"), false],
    ["a token without its signature", token({}).replace(/\.[0-9a-f]+$/, ""), false],
    ["a signed payload that is no JSON", withPayload("{"), false],
    ["a signed payload without a session", withPayload(JSON.stringify({ p: "1001", iat: now(), exp: now() + 60 })), false],
    ["a signed payload with text times", withPayload(JSON.stringify({ p: "1001", s: "x", iat: "0", exp: "9999999999" })), false],
    ["a v1 token with a v2 prefix", `v2.${crypto.createHmac("sha256", secret).update("1001").digest("hex")}`, false],
  ];
  for (const [what, given, admitted] of cases) {
    for (const room of ["lobby", "chat"]) {
      const answer = await requestSeat(context.port, room, "1001", { token: given });
      assert.equal(answer.room ? 0 : answer.code, admitted ? 0 : 4215, `${what} (${room}): ${JSON.stringify(answer)}`);
    }
  }
  // A flood of forged tokens changes nothing for anyone else.
  const forged = Array.from({ length: 200 }, (_, i) => token({ userId: `${i}` }, `guess-${i}`));
  const answers = await Promise.all(forged.map((given, i) => requestSeat(context.port, "lobby", `${i}`, { token: given })));
  assert.ok(answers.every((a) => a.code === 4215));
  await assertStillServing(context);
});

test("a later login ends the tokens of the session before it", async (t) => {
  const context = await serverWithBystanders(t, {}, { secret });
  const first = token({ sessionTag: "first", issuedAt: now() - 20 });
  const second = token({ sessionTag: "second", issuedAt: now() - 10 });
  await joinLobby(context.port, "1001", { token: first });
  await joinLobby(context.port, "1001", { token: second });
  for (const room of ["lobby", "chat"]) {
    assert.equal((await requestSeat(context.port, room, "1001", { token: first })).code, 4215, room);
    // The same session's token again, and a fresh one of the earlier session issued later.
    assert.ok((await requestSeat(context.port, room, "1001", { token: second })).room, room);
  }
  assert.equal((await requestSeat(context.port, "lobby", "1001", { token: token({ sessionTag: "first", issuedAt: now() - 15 }) })).code, 4215);
  await joinChat(context.port, "1001", { token: token({ sessionTag: "third" }) });
  assert.equal((await requestSeat(context.port, "lobby", "1001", { token: second })).code, 4215);
  // Another player's sessions are its own.
  await joinLobby(context.port, "1002", { token: token({ userId: "1002", sessionTag: "first", issuedAt: now() - 30 }) });
  await assertStillServing(context);
});
