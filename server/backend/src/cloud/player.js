'use strict';
// A player's row, read and changed inside one transaction that holds the row's lock. Every
// currency change is checked (a balance never goes below zero) and written to the ledger in
// the same transaction, so the ledger's sum always equals the balance.

const { database } = require('../database');
const { USER_FIELDS, CURRENCIES } = require('./fields');
const { refuse, REQUEST_ID } = require('./reply');
const { now, previousCutoff, beforeToday } = require('./clock');
const { heroes: heroDefs, tables } = require('./content');
const { cardRows } = require('./definitions');
const { loadSettings } = require('../settings');

// A recruited hero's deck 0: ten copies of its first card.
const RECRUIT_COPIES = 10;

let settings = null;
function serverSettings() {
  if (!settings) settings = loadSettings(process.env.QM_BACKEND_DATA);
  return settings;
}

// "1.10" is later than "1.9": versions compare number by number.
function compareVersions(a, b) {
  const left = String(a).split('.').map((part) => parseInt(part, 10) || 0);
  const right = String(b).split('.').map((part) => parseInt(part, 10) || 0);
  for (let i = 0; i < Math.max(left.length, right.length); ++i) {
    const difference = (left[i] || 0) - (right[i] || 0);
    if (difference !== 0) return Math.sign(difference);
  }
  return 0;
}

// The header checks every request gets before its account is looked at.
function checkHeader(params) {
  const current = serverSettings();
  if (current.maintenance) refuse('maintenance');
  if (typeof params.version !== 'string' || compareVersions(params.version, current.minimumClientVersion) < 0) {
    refuse('forceUpdate');
  }
}

// The level of a hero with `exp` experience, as the client reckons it: the hero level table's
// entries take their experience in turn, each passed one reaching its level.
function heroLevel(exp) {
  let remaining = exp;
  let level = 0;
  for (const entry of tables.config.heroLevels) {
    if (remaining < entry.exp) break;
    remaining -= entry.exp;
    level = entry.level;
  }
  return level;
}

class Player {
  constructor(row, transaction) {
    this.row = row;
    this.t = transaction;
    this.changed = new Set();
    this.ledger = [];
    this.gainedExperience = new Set();
  }

  get(key) {
    return this.row[key];
  }

  set(key, value) {
    if (!(key in USER_FIELDS)) throw new Error(`unknown user field ${key}`);
    this.row[key] = value;
    this.changed.add(key);
  }

  get id() {
    return this.row.playerId;
  }

  get state() {
    if (!this.row.state) this.row.state = {};
    this.changed.add('state');
    return this.row.state;
  }

  earn(currency, amount, reason) {
    this.change(currency, Math.trunc(amount), reason);
  }

  spend(currency, amount, reason) {
    this.change(currency, -Math.trunc(amount), reason);
  }

  change(currency, delta, reason) {
    if (!CURRENCIES.includes(currency)) throw new Error(`unknown currency ${currency}`);
    if (delta === 0) return;
    const balance = (this.row[currency] || 0) + delta;
    if (balance < 0) refuse('actionFail');
    this.set(currency, balance);
    this.ledger.push({ currency, delta, reason });
  }

  // Counters of the game day: yesterday's counts read as 0.
  resetDailyCounters() {
    if (beforeToday(this.row.battleStartDate)) {
      if (this.row.todayBattleCount) this.set('todayBattleCount', 0);
      if (this.row.todayWinBattleCount) this.set('todayWinBattleCount', 0);
    }
    // League and casual starts both count for the play-battle mission, on a date of its own.
    const missionDay = this.row.state ? this.row.state.missionPlayBattleDate : null;
    if (beforeToday(missionDay) && this.row.missionPlayBattleGemBattleCount) {
      this.set('missionPlayBattleGemBattleCount', 0);
    }
    if (beforeToday(this.row.lastFriendBattleDate) && this.row.todayFriendBattleCount) {
      this.set('todayFriendBattleCount', 0);
    }
  }

  async save() {
    if (this.changed.size > 0) {
      const values = [this.row.objectId];
      const assignments = [];
      for (const key of this.changed) {
        const value = this.row[key];
        const type = USER_FIELDS[key];
        values.push(type === 'Object' || type === 'Array' ? (value === null ? null : JSON.stringify(value)) : value);
        const cast = type === 'Object' || type === 'Array' ? '::jsonb' : type === 'Date' ? '::timestamptz' : '';
        assignments.push(`"${key}" = $${values.length}${cast}`);
      }
      assignments.push('"updatedAt" = now()');
      await this.t.none(`UPDATE "_User" SET ${assignments.join(', ')} WHERE "objectId" = $1`, values);
      this.changed.clear();
    }
    for (const entry of this.ledger) {
      await this.t.none('INSERT INTO qm_ledger (player_id, currency, delta, reason) VALUES ($1, $2, $3, $4)',
        [this.id, entry.currency, entry.delta, entry.reason]);
    }
    this.ledger = [];
  }

  // ---- heroes and cards ----

  hero(heroId) {
    return this.state.heroes ? this.state.heroes[heroId] || null : null;
  }

  // A hero's record, made empty (nothing owned) when the player has none yet.
  heroRecord(heroId) {
    const state = this.state;
    if (!state.heroes) state.heroes = {};
    if (!state.heroes[heroId]) {
      const def = heroDefs.get(heroId);
      if (!def) refuse('actionFail');
      state.heroes[heroId] = { exp: 0, cards: [0, 0, 0, 0, 0, 0, 0, 0],
        variations: def.variations.map(() => [0, 0, 0, 0, 0, 0, 0, 0]) };
    }
    return state.heroes[heroId];
  }

  ownsHero(heroId) {
    const record = this.hero(heroId);
    return !!record && record.cards[0] > 0;
  }

  // The granting rule the client mirrors: a hero's first card recruits a hero whose deck 0 is
  // empty (at least ten copies, all ten in deck 0); a prize recruit (keepVariation) of a hero
  // already playing tops its copies up to ten and keeps the deck; any other grant adds one
  // copy, so a drawn first card never throws away a deck the player built.
  grantCard(heroId, cardNum, { keepVariation = false } = {}) {
    const record = this.heroRecord(heroId);
    if (cardNum < 1 || cardNum > 8) refuse('actionFail');
    const emptyDeck = record.variations[0].every((count) => count === 0);
    if (cardNum === 1 && (emptyDeck || keepVariation)) {
      if (emptyDeck) record.variations[0] = [RECRUIT_COPIES, 0, 0, 0, 0, 0, 0, 0];
      record.cards[0] = Math.max(record.cards[0], RECRUIT_COPIES);
    } else {
      record.cards[cardNum - 1] += 1;
    }
  }

  team() {
    const team = (this.state.team || []).filter((heroId) => this.ownsHero(heroId));
    if (team.length > 0) return team;
    return Object.keys(this.state.heroes || {}).map(Number).filter((heroId) => this.ownsHero(heroId)).slice(0, 3);
  }

  gainTeamExperience(amount) {
    if (amount <= 0) return;
    for (const heroId of this.team()) {
      this.heroRecord(heroId).exp += amount;
      this.gainedExperience.add(heroId);
    }
  }

  // The cards the levels reached unlock, owned as the client owns them from that level on: as
  // many copies as the hero's first deck may hold (never fewer than owned already). A hero's
  // level follows from its experience here, so a level card is never taken on the client's word.
  async grantLevelCards() {
    if (this.gainedExperience.size === 0) return;
    const rows = await cardRows(this.t);
    for (const heroId of this.gainedExperience) {
      const record = this.hero(heroId);
      const def = heroDefs.get(heroId);
      if (!record || !def) continue;
      const level = heroLevel(record.exp);
      for (const row of rows) {
        if (row.heroId !== heroId || !(row.unlockLevel > 0) || row.unlockLevel > level) continue;
        const slot = row.cardNum - 1;
        record.cards[slot] = Math.max(record.cards[slot], def.variations[0].max[slot] || 0);
      }
    }
    this.gainedExperience.clear();
  }

  // ---- stamina ----

  stamina() {
    const { maxStamina, staminaRecoverSec } = tables.config.player;
    const end = this.row.fullStaminaEndDate ? new Date(this.row.fullStaminaEndDate) : null;
    const current = now();
    if (!end || end <= current) return maxStamina;
    return maxStamina - Math.ceil((end - current) / 1000 / staminaRecoverSec);
  }

  spendStamina(points) {
    if (this.stamina() < points) refuse('actionFail');
    const { staminaRecoverSec } = tables.config.player;
    const current = now();
    const end = this.row.fullStaminaEndDate && new Date(this.row.fullStaminaEndDate) > current
      ? new Date(this.row.fullStaminaEndDate) : current;
    this.set('fullStaminaEndDate', new Date(end.getTime() + points * staminaRecoverSec * 1000));
  }
}

// Runs `work` on the row of the request's account, refusing an unknown account or a session
// that a later login replaced.
async function withPlayer(params, work) {
  checkHeader(params);
  if (typeof params.username !== 'string' || typeof params.loginSession !== 'string') refuse('authenticationFail');
  return database().tx(async (t) => {
    const row = await t.oneOrNone('SELECT * FROM "_User" WHERE "username" = $1 FOR UPDATE', [params.username]);
    if (!row || row.type === 'FakePlayer') refuse('authenticationFail');
    if (!row.loginSession || row.loginSession !== params.loginSession) refuse('simultaneouslyLogin');
    const once = params[REQUEST_ID];
    if (once) {
      const first = await t.oneOrNone('SELECT name, reply FROM qm_request WHERE player_id = $1 AND request_id = $2',
        [row.playerId, once.id]);
      if (first && first.name !== once.name) refuse('actionFail');
      if (first) return first.reply;
    }
    const player = new Player(row, t);
    player.resetDailyCounters();
    const result = await work(player, t);
    await player.grantLevelCards();
    await player.save();
    if (once) await rememberReply(t, row.playerId, once, result);
    return result;
  });
}

// Request ids are kept a day: a client retries within minutes.
async function rememberReply(t, playerId, once, result) {
  await t.none("DELETE FROM qm_request WHERE player_id = $1 AND at < now() - interval '1 day'", [playerId]);
  await t.none('INSERT INTO qm_request (player_id, request_id, name, reply) VALUES ($1, $2, $3, $4::jsonb)',
    [playerId, once.id, once.name, JSON.stringify({ replyStr: 'success', ...(result || {}) })]);
}

async function findPlayer(t, playerId) {
  if (!Number.isInteger(playerId)) return null;
  const row = await t.oneOrNone('SELECT * FROM "_User" WHERE "playerId" = $1', [playerId]);
  return row ? new Player(row, t) : null;
}

module.exports = { withPlayer, findPlayer, checkHeader, compareVersions, Player, serverSettings, previousCutoff };
