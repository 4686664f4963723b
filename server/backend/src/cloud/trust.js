'use strict';
// What the backend trusts from outside: the realtime token it hands out, the games-service
// tokens and the store's receipts it checks. Signatures are RSA with SHA-256 under the public
// keys of the data folder (the desktop stand-ins hold the private halves).

const crypto = require('crypto');
const { serverSettings } = require('./player');
const { now } = require('./clock');

// How long a realtime token admits its player (seconds; the realtime server refuses tokens
// living longer than its own cap, a day by default).
const DEFAULT_REALTIME_TOKEN_LIFETIME_S = 3600;
function realtimeTokenLifetime() {
  const value = Number(process.env.QM_BACKEND_REALTIME_TOKEN_LIFETIME_S);
  return Number.isSafeInteger(value) && value > 0 ? value : DEFAULT_REALTIME_TOKEN_LIFETIME_S;
}

// A short hash of a login session: the token names its session without carrying it.
function sessionTag(loginSession) {
  return crypto.createHash('sha256').update(String(loginSession)).digest('hex').slice(0, 16);
}

// The token the realtime server admits (server/realtime/src/tokens.js reads it):
// "v2." + base64url(JSON {p: player id, s: session tag, iat, exp}) + "." + the hex HMAC-SHA256
// of what comes before the last dot, under the realtime token secret.
function realtimeToken(playerId, loginSession) {
  const issuedAt = Math.floor(Date.now() / 1000);
  const claims = { p: String(playerId), s: sessionTag(loginSession), iat: issuedAt, exp: issuedAt + realtimeTokenLifetime() };
  const signed = `v2.${Buffer.from(JSON.stringify(claims)).toString('base64url')}`;
  return `${signed}.${crypto.createHmac('sha256', serverSettings().realtimeTokenSecret).update(signed).digest('hex')}`;
}

function verifySignature(publicKey, text, signature) {
  try {
    return crypto.verify('sha256', Buffer.from(text, 'utf8'), publicKey, Buffer.from(signature, 'base64'));
  } catch {
    return false;
  }
}

// A games-service token is "<payload>.<signature>", both base64url; the payload is
// {"playerId": <games-service id>, "exp": <UTC seconds>}. Answers the id, or null.
function verifyGamesServiceToken(token) {
  if (typeof token !== 'string' || token.length > 4096) return null;
  const parts = token.split('.');
  if (parts.length !== 2) return null;
  const payloadText = Buffer.from(parts[0], 'base64url').toString('utf8');
  const signature = Buffer.from(parts[1], 'base64url').toString('base64');
  if (!verifySignature(serverSettings().gamesServicePublicKey, parts[0], signature)) return null;
  let payload;
  try {
    payload = JSON.parse(payloadText);
  } catch {
    return null;
  }
  if (!payload || typeof payload.playerId !== 'string' || !payload.playerId || payload.playerId.length > 128) return null;
  if (typeof payload.exp !== 'number' || payload.exp * 1000 < now().getTime()) return null;
  return payload.playerId;
}

// A store receipt is the purchase's JSON text, signed as it stands. Answers the parsed
// purchase when the signature verifies, else null.
function verifyReceipt(receipt, signature) {
  if (typeof receipt !== 'string' || typeof signature !== 'string' || receipt.length > 8192) return null;
  if (!verifySignature(serverSettings().storePublicKey, receipt, signature)) return null;
  try {
    const purchase = JSON.parse(receipt);
    return purchase && typeof purchase === 'object' ? purchase : null;
  } catch {
    return null;
  }
}

function receiptHash(receipt) {
  return crypto.createHash('sha256').update(receipt, 'utf8').digest('hex');
}

module.exports = { realtimeToken, verifyGamesServiceToken, verifyReceipt, receiptHash };
