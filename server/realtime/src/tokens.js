// The realtime token the backend signs at login (server/backend/src/cloud/trust.js makes it):
//   "v2." + base64url(JSON {"p": player id, "s": session tag, "iat": issued, "exp": expiry}) +
//   "." + hex HMAC-SHA256 of everything before the last dot, under the shared secret.
// Times are UTC seconds; the session tag is a short hash of the login session the token came
// with. A later login ends the earlier session's tokens: once a token of one session has been
// admitted, a token of another session issued before it is refused.
"use strict";
const crypto = require("crypto");
const limits = require("./limits");

const prefix = "v2.";
const sessionKey = (userId) => `qm:session:${userId}`;

// The claims of a well-formed token signed with `secret` and not expired at `nowSeconds`, or null.
function readToken(secret, token, nowSeconds) {
  if (!secret || typeof token !== "string" || !token.startsWith(prefix)) return null;
  const dot = token.lastIndexOf(".");
  if (dot <= prefix.length) return null;
  const signed = token.slice(0, dot);
  const expected = Buffer.from(crypto.createHmac("sha256", secret).update(signed).digest("hex"));
  const given = Buffer.from(token.slice(dot + 1));
  if (expected.length !== given.length || !crypto.timingSafeEqual(expected, given)) return null;
  let claims;
  try {
    claims = JSON.parse(Buffer.from(signed.slice(prefix.length), "base64url").toString("utf8"));
  } catch {
    return null;
  }
  if (!claims || typeof claims !== "object") return null;
  const { p, s, iat, exp } = claims;
  if (typeof p !== "string" || p.length === 0 || typeof s !== "string" || s.length === 0 || s.length > 64) return null;
  if (!Number.isSafeInteger(iat) || !Number.isSafeInteger(exp) || exp <= nowSeconds || exp < iat) return null;
  if (exp - iat > limits.maxTokenLifetimeS) return null;
  return { userId: p, sessionTag: s, issuedAt: iat, expiresAt: exp };
}

// Whether a token of this session may still come in (in the presence store that every
// process shares), noting it as the player's newest session when it is. The note lives as
// long as any token issued before it could (the longest lifetime a token may have).
async function admitSession(presence, claims, nowSeconds) {
  const key = sessionKey(claims.userId);
  const text = await presence.get(key);
  let newest = null;
  try {
    newest = text ? JSON.parse(text) : null;
  } catch {
    newest = null;
  }
  if (newest && newest.s !== claims.sessionTag && claims.issuedAt < newest.iat) return false;
  if (!newest || claims.issuedAt > newest.iat) {
    const seconds = claims.issuedAt + limits.maxTokenLifetimeS - nowSeconds;
    if (seconds > 0) await presence.setex(key, JSON.stringify({ s: claims.sessionTag, iat: claims.issuedAt }), seconds);
  }
  return true;
}

// A token as the backend signs it (the tests and the load benchmark sign their own).
function signToken(secret, { userId, sessionTag, issuedAt, expiresAt }) {
  const payload = Buffer.from(JSON.stringify({ p: userId, s: sessionTag, iat: issuedAt, exp: expiresAt })).toString("base64url");
  const signed = `${prefix}${payload}`;
  return `${signed}.${crypto.createHmac("sha256", secret).update(signed).digest("hex")}`;
}

module.exports = { readToken, admitSession, signToken };
