// Names shared by every process of one deployment (they live in the presence store,
// which is Redis when the server is scaled out).
"use strict";
module.exports = {
  online: "qm:online",            // =user id -> number of lobby sessions
  inRoom: "qm:inroom",            // =user id -> room name
  roomNames: "qm:roomnames",      // =room name -> claim count (a name is taken while > 0)
  seatClaims: "qm:claims",         // =user id -> {roomId, claimId, sessionId} of its latest seat claim
  roomsChanged: "qm:rooms-changed",
  chatChannel: (channel) => `qm:chat:ch:${channel}`,
  chatUser: (userId) => `qm:chat:user:${userId}`,
  chatHistory: (channel) => `qm:chat:hist:${channel}`,
  chatSequence: "qm:chat:seq",
  chatUsed: "qm:chat:used",       // =channel -> when it was last subscribed to or published in (ms)
  // Every hash field names a user, room or channel of the clients' choosing; the prefix keeps
  // such a name from meeting a built-in member of an in-process store's plain objects.
  field: (name) => `=${name}`,
};
