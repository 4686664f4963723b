// The tests' token verifier: "token-for:<user id>" vouches for that user id, nothing else does.
"use strict";
module.exports = {
  async verify(token, claimedUserId) {
    const prefix = "token-for:";
    return typeof token === "string" && token.startsWith(prefix) ? token.slice(prefix.length) : null;
  },
};
