// Token verification for every client that connects. A verifier module exports
// `verify(token, claimedUserId)` and resolves to the verified user id (or null). The
// game's backend supplies the real one; tests supply their own. The built-in one checks
// an HMAC-SHA256 of the user id under a shared secret that only the backend and this
// server know.
"use strict";
const crypto = require("crypto");
const path = require("path");
const { ServerError } = require("@colyseus/core");
const codes = require("./codes");

function hmacVerifier(secret) {
  return {
    async verify(token, claimedUserId) {
      if (!secret || typeof token !== "string" || typeof claimedUserId !== "string") return null;
      const expected = crypto.createHmac("sha256", secret).update(claimedUserId).digest("hex");
      const a = Buffer.from(expected);
      const b = Buffer.from(token);
      return a.length === b.length && crypto.timingSafeEqual(a, b) ? claimedUserId : null;
    },
  };
}

function loadVerifier(modulePath) {
  if (!modulePath) {
    const secret = process.env.QM_REALTIME_TOKEN_SECRET || "";
    if (!secret) {
      console.warn("realtime: no verifier and no QM_REALTIME_TOKEN_SECRET: every client will be refused");
    }
    return hmacVerifier(secret);
  }
  const verifier = require(path.resolve(modulePath));
  if (typeof verifier.verify !== "function") {
    throw new Error(`verifier ${modulePath} does not export verify(token, claimedUserId)`);
  }
  return verifier;
}

// Resolves to the verified user id; a refusal or a verifier failure is null, never a throw.
async function verifyIdentity(verifier, token, claimedUserId) {
  try {
    const userId = await verifier.verify(token, claimedUserId);
    return typeof userId === "string" && userId.length > 0 && userId === claimedUserId ? userId : null;
  } catch (e) {
    console.error(`realtime: verifier failed: ${e && e.message}`);
    return null;
  }
}

// The onAuth of the rooms clients reach directly: the verified user id, or a refusal.
async function authenticate(verifier, token, options) {
  const userId = await verifyIdentity(verifier, token, options && options.userId);
  if (!userId) throw new ServerError(codes.authenticationFailed, "authentication failed");
  return { userId };
}

module.exports = { loadVerifier, verifyIdentity, hmacVerifier, authenticate };
