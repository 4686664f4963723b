'use strict';
// Hooks for the tests, defined only when the server starts with QM_BACKEND_TEST_HOOKS=1 and
// callable only with the master key: seed an account's generator, set an account's fields, read
// its ledger (sums and rows). None of them changes what another account sees, so tests may run side by side.

const { database } = require('../database');
const { USER_FIELDS, CURRENCIES } = require('./fields');
const { seed } = require('./clock');

function defineTestHooks() {
  Parse.Cloud.define('testControl', async (request) => {
    if (!request.master) throw new Parse.Error(Parse.Error.OPERATION_FORBIDDEN, 'master key required');
    const params = request.params;
    const answer = {};
    if (params.seed) seed(params.seed.playerId, params.seed.value);
    if (params.setFields) {
      const { playerId, fields } = params.setFields;
      for (const [key, value] of Object.entries(fields)) {
        const type = USER_FIELDS[key];
        if (!type) throw new Error(`unknown field ${key}`);
        const cast = type === 'Object' || type === 'Array' ? '::jsonb' : type === 'Date' ? '::timestamptz' : '';
        const stored = type === 'Object' || type === 'Array' ? JSON.stringify(value) : value;
        if (CURRENCIES.includes(key)) {
          // A balance set by a test is a ledger entry like any other change.
          await database().none(`INSERT INTO qm_ledger (player_id, currency, delta, reason)
            SELECT $1, $2, $3 - coalesce("${key}", 0), 'test' FROM "_User" WHERE "playerId" = $1`, [playerId, key, value]);
        }
        await database().none(`UPDATE "_User" SET "${key}" = $1${cast} WHERE "playerId" = $2`, [stored, playerId]);
      }
    }
    if (params.ledgerOf !== undefined) {
      const rows = await database().any(`SELECT currency, sum(delta)::int AS total, count(*)::int AS entries
        FROM qm_ledger WHERE player_id = $1 GROUP BY currency`, [params.ledgerOf]);
      answer.ledger = Object.fromEntries(rows.map((row) => [row.currency, { total: row.total, entries: row.entries }]));
      const user = await database().one('SELECT "gold", "gem", "token", "dust", "state" FROM "_User" WHERE "playerId" = $1',
        [params.ledgerOf]);
      answer.balances = { gold: user.gold, gem: user.gem, token: user.token, dust: user.dust };
      answer.state = user.state;
    }
    if (params.ledgerRows !== undefined) {
      answer.rows = await database().any(`SELECT currency, delta, reason FROM qm_ledger WHERE player_id = $1
        ORDER BY id`, [params.ledgerRows]);
    }
    if (params.receiptCount !== undefined) {
      answer.receiptCount = (await database().one('SELECT count(*)::int AS n FROM qm_receipt WHERE player_id = $1',
        [params.receiptCount])).n;
    }
    return answer;
  });
}

module.exports = { defineTestHooks };
