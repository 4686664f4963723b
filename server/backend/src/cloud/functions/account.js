'use strict';
// Connect, sign-up, login, the player's data and the account's own settings.

const crypto = require('crypto');
const { database } = require('../../database');
const { define, defineOnce, refuse, text, integer } = require('../reply');
const { withPlayer, findPlayer, checkHeader } = require('../player');
const { heroes: heroDefs, tables } = require('../content');
const { now, randomBelow } = require('../clock');
const { realtimeToken, verifyGamesServiceToken } = require('../trust');
const { playerDataView, teamView } = require('../views');
const { CURRENCIES } = require('../fields');

const START_RESOURCE_VERSION = 1;
const START_CURRENCIES = { gold: 2000, gem: 50, token: 0, dust: 0 };
// User names and sessions are the random version-4 UUIDs the game makes (lower case); anything
// else is refused before it reaches a query.
const ID_PATTERN = /^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/;
const MAX_DISPLAY_NAME = 24;
// What no font shows as a letter: control and format characters (zero-width ones, direction
// overrides), private use, unassigned code points, line and paragraph separators.
const UNSHOWABLE = /[\p{Cc}\p{Cf}\p{Co}\p{Cn}\p{Cs}\p{Zl}\p{Zp}]/u;
const UNIQUE_VIOLATION = '23505';

function validDisplayName(name) {
  // Letters of any script, nothing that cannot be shown.
  return typeof name === 'string' && name.trim().length > 0 && [...name].length <= MAX_DISPLAY_NAME
    && !UNSHOWABLE.test(name);
}

// A name is stored as it was given (trimmed) or refused, never replaced by another.
function displayNameOf(params) {
  if (!validDisplayName(params.displayName)) refuse('actionFail', { success: false });
  return params.displayName.trim();
}

// A session id is used once: it opens one session of one account and, once a later login
// ended it, never opens one again.
async function claimSession(t, loginSession, playerId) {
  const fresh = await t.oneOrNone(`INSERT INTO qm_session (login_session, player_id) VALUES ($1, $2)
    ON CONFLICT DO NOTHING RETURNING 1 AS n`, [loginSession, playerId]);
  if (!fresh) refuse('actionFail');
}

function startingState() {
  const heroes = {};
  for (const def of tables.heroes) {
    if (!def.ownedFromStart) continue;
    const equip = def.variations[0].equip;
    heroes[def.heroId] = { exp: 0, cards: equip.slice(), variations: def.variations.map((v) => v.equip.slice()) };
  }
  const team = tables.heroes.filter((def) => def.ownedFromStart).slice(0, 3).map((def) => def.heroId);
  return { heroes, team, iap: {} };
}

async function createAccount({ username, loginSession, displayName, gameCenterId, type = 'Player', extra = {} }) {
  const user = new Parse.User();
  user.set('username', username);
  user.set('password', crypto.randomBytes(24).toString('hex'));
  const acl = new Parse.ACL();
  acl.setPublicReadAccess(true);
  user.setACL(acl);
  await user.save(null, { useMasterKey: true });
  const fields = {
    loginSession, displayName, gameCenterId, type, valid: true, score: 0, leagueId: 1, topLeagueId: 1,
    ...START_CURRENCIES, fullStaminaEndDate: now(), lastGetDailyLoginRewardCampaignId: '',
    lastGetDailyLoginRewardIndex: -1, clearPVEMapBattleIdAr: [], state: startingState(), ...extra,
  };
  try {
    return await openAccount(username, fields);
  } catch (error) {
    // The account stays unopened (a games-service id linked at the same moment elsewhere):
    // its half-made user row goes.
    await database().none('DELETE FROM "_User" WHERE "username" = $1 AND "playerId" IS NULL', [username]);
    if (error && error.code === UNIQUE_VIOLATION) refuse('actionFail', { success: false });
    throw error;
  }
}

// Numbers and opens the account in one transaction; the unique index on the games-service id
// refuses a second account holding it.
function openAccount(username, fields) {
  const columns = Object.keys(fields);
  const values = columns.map((key) => (key === 'state' || key === 'clearPVEMapBattleIdAr' ? JSON.stringify(fields[key])
    : fields[key]));
  const assignments = columns.map((key, i) => `"${key}" = $${i + 2}${key === 'state' || key === 'clearPVEMapBattleIdAr'
    ? '::jsonb' : ''}`);
  return database().tx(async (t) => {
    const created = await t.one(`UPDATE "_User" SET "playerId" = nextval('qm_player_id'), ${assignments.join(', ')}
      WHERE "username" = $1 RETURNING "playerId"`, [username, ...values]);
    await claimSession(t, fields.loginSession, created.playerId);
    // The starting balances open the ledger, so that every balance is the sum of its entries.
    for (const currency of CURRENCIES) {
      if (fields[currency]) {
        await t.none('INSERT INTO qm_ledger (player_id, currency, delta, reason) VALUES ($1, $2, $3, $4)',
          [created.playerId, currency, fields[currency], 'start']);
      }
    }
    return created;
  });
}

define('connect', async (params) => {
  checkHeader(params);
  return { config: { attributes: { App_StartResourceVersion: START_RESOURCE_VERSION } } };
});

define('signUp', async (params) => {
  checkHeader(params);
  const username = text(params, 'username', { maxLength: 64 });
  const loginSession = text(params, 'loginSession', { maxLength: 64 });
  if (!ID_PATTERN.test(username) || !ID_PATTERN.test(loginSession)) refuse('actionFail', { success: false });
  const displayName = displayNameOf(params);
  // Only a games-service id the service itself vouched for is linked.
  const gameCenterId = verifyGamesServiceToken(params.gameCenterId) || '';
  if (gameCenterId) {
    const taken = await database().oneOrNone('SELECT 1 FROM "_User" WHERE "gameCenterId" = $1', [gameCenterId]);
    if (taken) refuse('actionFail', { success: false });
  }
  let created;
  try {
    created = await createAccount({ username, loginSession, displayName, gameCenterId });
  } catch (error) {
    if (!error || error.code !== Parse.Error.USERNAME_TAKEN) throw error;
    // The same sign-up again (its reply was lost): both of its secret ids match an opened account.
    created = await database().oneOrNone(`SELECT "playerId" FROM "_User" WHERE "username" = $1
      AND "loginSession" = $2 AND "playerId" IS NOT NULL`, [username, loginSession]);
    // A user name already taken: the client signs up again with fresh ids.
    if (!created) refuse('connectingError');
  }
  return { success: true, playerId: created.playerId, realtimeToken: realtimeToken(created.playerId, loginSession) };
});

define('login', async (params) => {
  checkHeader(params);
  const username = text(params, 'username', { maxLength: 64 });
  const loginSession = text(params, 'loginSession', { maxLength: 64 });
  if (!ID_PATTERN.test(loginSession)) refuse('actionFail');
  const row = await database().tx(async (t) => {
    const found = await t.oneOrNone(`SELECT "playerId", "loginSession" FROM "_User" WHERE "username" = $1
      AND "type" <> 'FakePlayer' FOR UPDATE`, [username]);
    if (!found) refuse('authenticationFail');
    // A repeat of the login that opened the current session (its reply was lost) is answered again.
    if (found.loginSession === loginSession) return found;
    // The session this login ends is used up too (accounts older than this rule never stored it).
    if (found.loginSession) {
      await t.none(`INSERT INTO qm_session (login_session, player_id) VALUES ($1, $2) ON CONFLICT DO NOTHING`,
        [found.loginSession, found.playerId]);
    }
    await claimSession(t, loginSession, found.playerId);
    await t.none('UPDATE "_User" SET "loginSession" = $2, "updatedAt" = now() WHERE "username" = $1',
      [username, loginSession]);
    return found;
  });
  return { playerId: row.playerId, realtimeToken: realtimeToken(row.playerId, loginSession) };
});

// A fresh realtime token for the session that asks (the game asks before every reconnect).
define('requestRealtimeToken', (params) => withPlayer(params, async (player) => ({
  realtimeToken: realtimeToken(player.id, player.get('loginSession')) })));

define('requestPlayerData', (params) => withPlayer(params, async (player) => playerDataView(player)));

defineOnce('editPlayerDisplayName', (params) => withPlayer(params, async (player) => {
  player.set('displayName', displayNameOf(params));
}));

defineOnce('confirmHeroTeam', (params) => withPlayer(params, async (player) => {
  const ids = params.heroIdAr;
  if (!Array.isArray(ids) || ids.length === 0 || ids.length > 5) refuse('actionFail');
  if (new Set(ids).size !== ids.length || !ids.every((id) => Number.isInteger(id) && player.ownsHero(id))) {
    refuse('actionFail');
  }
  player.state.team = ids.slice();
}));

defineOnce('linkPlayerToGameCenter', (params) => withPlayer(params, async (player, t) => {
  const gameCenterId = verifyGamesServiceToken(params.gameCenterId);
  if (!gameCenterId) refuse('actionFail');
  const other = await t.oneOrNone('SELECT "playerId" FROM "_User" WHERE "gameCenterId" = $1', [gameCenterId]);
  if (other && other.playerId !== player.id) refuse('actionFail');
  player.set('gameCenterId', gameCenterId);
}));

// The account recovery: the user name goes only to whoever holds a token the games service
// signed for that id.
define('requestPlayerInfoWithGameCenterId', async (params) => {
  checkHeader(params);
  const gameCenterId = verifyGamesServiceToken(params.gameCenterId);
  if (!gameCenterId) return { found: false };
  const row = await database().oneOrNone('SELECT * FROM "_User" WHERE "gameCenterId" = $1', [gameCenterId]);
  if (!row) return { found: false };
  const other = await findPlayer(database(), row.playerId);
  return { found: true, username: row.username, playerId: row.playerId, displayName: row.displayName, type: row.type,
    ...teamView(other) };
});

define('requestPlayerInfo', (params) => withPlayer(params, async (player, t) => {
  const other = await findPlayer(t, integer(params, 'playerId'));
  if (!other) return { found: false };
  return { found: true, playerId: other.id, displayName: other.row.displayName, type: other.row.type,
    ...teamView(other) };
}));

async function randomOpponent(t, player, { fakeOnly }) {
  const near = fakeOnly ? [] : await t.any(`SELECT "playerId" FROM "_User" WHERE "valid" = true AND "playerId" <> $1
    AND "type" <> 'FakePlayer' AND abs(coalesce("score", 0) - $2) <= 200 ORDER BY random() LIMIT 20`,
  [player.id, player.row.score || 0]);
  const pool = near.length > 0 ? near : await t.any(`SELECT "playerId" FROM "_User" WHERE "type" = 'FakePlayer'
    ORDER BY "playerId"`);
  if (pool.length === 0) refuse('actionFail');
  return pool[randomBelow(pool.length, player.id)].playerId;
}

define('randomRequestPlayerInfo', (params) => withPlayer(params, async (player, t) => ({
  playerId: await randomOpponent(t, player, { fakeOnly: false }) })));

define('randomRequestPlayerInfoFakePlayer', (params) => withPlayer(params, async (player, t) => ({
  playerId: await randomOpponent(t, player, { fakeOnly: true }) })));

module.exports = { createAccount, startingState, heroDefs };
