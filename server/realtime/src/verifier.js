// Token verification for every client that connects. A verifier module exports
// `verify(token, claimedUserId)` and resolves to the verified user id (or null). The
// game's backend supplies the real one; tests supply their own. The built-in one checks the
// token the backend signed under a secret that only the backend and this server know.
"use strict";
const path = require("path");
const { ServerError, matchMaker } = require("@colyseus/core");
const { readToken, admitSession } = require("./tokens");
const codes = require("./codes");

const nowSeconds = () => Math.floor(Date.now() / 1000);

// The built-in verifier: a token the backend signed (src/tokens.js) for the claimed user id,
// not expired. `claimsOf` answers the token's session, which `authenticate` checks against
// the newest one admitted for the player.
function hmacVerifier(secret) {
  const claimsOf = (token) => readToken(secret, token, nowSeconds());
  return {
    claimsOf,
    async verify(token, claimedUserId) {
      const claims = claimsOf(token);
      return claims && typeof claimedUserId === "string" && claims.userId === claimedUserId ? claimedUserId : null;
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

// The onAuth of the rooms clients reach directly: the verified user id, or a refusal. A token
// of a session that a later login ended is refused too.
async function authenticate(verifier, token, options) {
  const refused = () => new ServerError(codes.authenticationFailed, "authentication failed");
  const userId = await verifyIdentity(verifier, token, options && options.userId);
  if (!userId) throw refused();
  const claims = typeof verifier.claimsOf === "function" ? verifier.claimsOf(token) : null;
  if (claims && !(await admitSession(matchMaker.presence, claims, nowSeconds()))) throw refused();
  return { userId };
}

module.exports = { loadVerifier, verifyIdentity, hmacVerifier, authenticate };
