'use strict';
// Friend requests and lists. A request is a row (from, to); accepting it marks it accepted, and
// either side's delete removes the friendship.

const { define, defineOnce, refuse, integer } = require('../reply');
const { withPlayer, findPlayer } = require('../player');

function entries(rows) {
  return rows.map((row) => ({ playerId: row.playerId, displayName: row.displayName, type: row.type }));
}

define('requestFriendList', (params) => withPlayer(params, async (player, t) => ({
  friendList: entries(await t.any(`SELECT u."playerId", u."displayName", u."type" FROM qm_friend f
    JOIN "_User" u ON u."playerId" = CASE WHEN f.from_id = $1 THEN f.to_id ELSE f.from_id END
    WHERE f.accepted AND (f.from_id = $1 OR f.to_id = $1) ORDER BY u."playerId"`, [player.id])),
})));

define('requestPendingFriendList', (params) => withPlayer(params, async (player, t) => ({
  pendingFriendList: entries(await t.any(`SELECT u."playerId", u."displayName", u."type" FROM qm_friend f
    JOIN "_User" u ON u."playerId" = f.from_id WHERE f.to_id = $1 AND NOT f.accepted ORDER BY u."playerId"`,
  [player.id])),
})));

async function otherPlayer(params, player, t) {
  const other = await findPlayer(t, integer(params, 'playerId'));
  if (!other || other.id === player.id) refuse('actionFail');
  return other;
}

defineOnce('addFriend', (params) => withPlayer(params, async (player, t) => {
  const other = await otherPlayer(params, player, t);
  // A request the other side already sent turns into a friendship at once.
  const theirs = await t.oneOrNone('SELECT accepted FROM qm_friend WHERE from_id = $1 AND to_id = $2',
    [other.id, player.id]);
  if (theirs) {
    await t.none('UPDATE qm_friend SET accepted = true WHERE from_id = $1 AND to_id = $2', [other.id, player.id]);
    return { alreadySent: false };
  }
  const inserted = await t.oneOrNone(`INSERT INTO qm_friend (from_id, to_id) VALUES ($1, $2)
    ON CONFLICT DO NOTHING RETURNING 1 AS n`, [player.id, other.id]);
  return { alreadySent: !inserted };
}));

defineOnce('acceptFriend', (params) => withPlayer(params, async (player, t) => {
  const other = await otherPlayer(params, player, t);
  const accepted = await t.oneOrNone(`UPDATE qm_friend SET accepted = true WHERE from_id = $1 AND to_id = $2
    RETURNING 1 AS n`, [other.id, player.id]);
  if (!accepted) refuse('actionFail');
}));

defineOnce('rejectFriend', (params) => withPlayer(params, async (player, t) => {
  const other = await otherPlayer(params, player, t);
  await t.none('DELETE FROM qm_friend WHERE from_id = $1 AND to_id = $2 AND NOT accepted', [other.id, player.id]);
}));

defineOnce('deleteFriend', (params) => withPlayer(params, async (player, t) => {
  const other = await otherPlayer(params, player, t);
  await t.none('DELETE FROM qm_friend WHERE (from_id = $1 AND to_id = $2) OR (from_id = $2 AND to_id = $1)',
    [player.id, other.id]);
}));
