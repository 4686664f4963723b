// Which player alone may change a room property once the room exists: `ownerOf(key)` is that
// player's number, or 0 when every player may. The match protocol keeps each side's turn
// actions in keys ending in "_P1" (the master client, player 1) and "_P2" (the player who
// joined it, player 2): each side's keys are its player's own, so neither side can write the
// other's actions. The room asks at every merge, so a replaced `ownerOf` takes effect at once.
"use strict";

module.exports = {
  ownerOf(key) {
    const side = /_P([12])$/.exec(key);
    return side ? Number(side[1]) : 0;
  },
};
