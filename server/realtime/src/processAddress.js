// The host:port clients use to reach this process; rooms hand it out with their seats,
// since a room lives in one process and a client may have asked another.
"use strict";
let address = "";
module.exports = {
  set(value) { address = value; },
  get() { return address; },
  // Puts this process's address into a room's listing, which every process reads and the
  // seat replies carry; call from onCreate.
  advertise(room) { room.listing.publicAddress = address; },
};
