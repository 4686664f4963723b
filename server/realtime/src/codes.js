// Result codes of connections and room operations. The client SDK carries the same
// numbers (services/realtime/ErrorCode.h); 0 is success.
"use strict";
module.exports = {
  ok: 0,
  invalidRequest: 32762,
  roomNameTaken: 32766,
  roomFull: 32765,
  roomClosed: 32764,
  noSuchRoom: 32758,
  noMatch: 32760,
  rejoinRefused: 32748,
  notInRoom: 32747,
  internal: 32752,
  authenticationFailed: 4215,
};
