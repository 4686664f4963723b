// Which player alone may change a room property once the room exists: `ownerOf(key)` is that
// player's number, or 0 when every player may. Today every key is everyone's; the match
// protocol's per-player keys are meant to become their player's own here. The room asks at
// every merge, so a replaced `ownerOf` takes effect at once.
"use strict";

module.exports = {
  ownerOf(_key) {
    return 0;
  },
};
