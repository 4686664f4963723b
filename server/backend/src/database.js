'use strict';
// The raw SQL side of the backend: the database itself (made on first start), and the
// tables of ours that no REST request can reach (ledger, receipts, friendships), next to
// the classes Parse Server keeps. Cloud code changes a player's economy in one transaction
// that locks the player's row, so concurrent calls on one account never lose an update.

const pgp = require('pg-promise')({ capSQL: true });

let db = null;

async function ensureDatabase(settings, port) {
  const connection = { host: '127.0.0.1', port, user: 'quellmoor', password: settings.databasePassword };
  const admin = pgp({ ...connection, database: 'postgres', max: 1 });
  try {
    const found = await admin.oneOrNone('SELECT 1 FROM pg_database WHERE datname = $1', ['quellmoor']);
    if (!found) await admin.none('CREATE DATABASE quellmoor');
  } finally {
    await admin.$pool.end();
  }
  db = pgp({ ...connection, database: 'quellmoor', max: 30 });
  await db.none('CREATE EXTENSION IF NOT EXISTS postgis');
  await db.none(`
    CREATE TABLE IF NOT EXISTS qm_ledger (
      id bigserial PRIMARY KEY, player_id integer NOT NULL, currency text NOT NULL,
      delta integer NOT NULL, reason text NOT NULL, at timestamptz NOT NULL DEFAULT now());
    CREATE INDEX IF NOT EXISTS qm_ledger_player ON qm_ledger (player_id, currency);
    CREATE TABLE IF NOT EXISTS qm_receipt (
      receipt_hash text PRIMARY KEY, player_id integer NOT NULL, product_id text NOT NULL,
      redeemed_at timestamptz NOT NULL DEFAULT now());
    CREATE TABLE IF NOT EXISTS qm_friend (
      from_id integer NOT NULL, to_id integer NOT NULL, accepted boolean NOT NULL DEFAULT false,
      PRIMARY KEY (from_id, to_id));
    CREATE TABLE IF NOT EXISTS qm_request (
      player_id integer NOT NULL, request_id text NOT NULL, name text NOT NULL, reply jsonb NOT NULL,
      at timestamptz NOT NULL DEFAULT now(), PRIMARY KEY (player_id, request_id));
    CREATE TABLE IF NOT EXISTS qm_session (
      login_session text PRIMARY KEY, player_id integer NOT NULL, at timestamptz NOT NULL DEFAULT now());
    CREATE SEQUENCE IF NOT EXISTS qm_player_id START 10001;`);
  return db;
}

function database() {
  if (!db) throw new Error('the database is not open');
  return db;
}

module.exports = { ensureDatabase, database, pgp };
