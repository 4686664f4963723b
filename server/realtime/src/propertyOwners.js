// Which player alone may change a room property once the room exists: `ownerOf(key, properties)`
// is that player's number, or 0 when every player may (`properties`: the room's current ones,
// name -> encoded value). The match protocol's keys:
// - what the creator sets up ("IsPublicRoom", "IsStarter", "BackgroundIndex", "IsCasual",
//   "InvitedPlayers", "League<n>") is the creator's (player 1, the master client): the joiner
//   cannot move the coin, open a friend room to strangers or unlist it;
// - "RandomPool" belongs to the side that starts: player 1 when "IsStarter" is true, else
//   player 2 (the creator writes it empty when it makes the room);
// - each side's turn actions, the keys ending in "_P1" and "_P2", are that player's.
// The room asks at every merge, so a replaced `ownerOf` takes effect at once.
"use strict";

const creatorKeys = new Set(["IsPublicRoom", "IsStarter", "BackgroundIndex", "IsCasual", "InvitedPlayers"]);
const encodedTrue = 0xc3;

function starterNumber(properties) {
  const coin = properties && properties.get("IsStarter");
  return coin && coin.length === 1 && coin[0] !== encodedTrue ? 2 : 1;
}

module.exports = {
  ownerOf(key, properties) {
    if (creatorKeys.has(key) || /^League\d+$/.test(key)) return 1;
    if (key === "RandomPool") return starterNumber(properties);
    const side = /_P([12])$/.exec(key);
    return side ? Number(side[1]) : 0;
  },
};
