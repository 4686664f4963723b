'use strict';
// A REST client for the tests, speaking to the backend of $QM_BACKEND_DATA the way the game
// does: the application id and REST key headers over HTTPS checked against the data folder's
// CA. `master` calls carry the master key (the test hooks need it).

const fs = require('fs');
const https = require('https');
const path = require('path');
const crypto = require('crypto');

const data = process.env.QM_BACKEND_DATA;
if (!data) throw new Error('QM_BACKEND_DATA names the data folder of a running backend (server/backend/start.sh)');
const client = JSON.parse(fs.readFileSync(path.join(data, 'client.json'), 'utf8'));
const settings = JSON.parse(fs.readFileSync(path.join(data, 'settings.json'), 'utf8'));
const ca = fs.readFileSync(client.caFile);
const agent = new https.Agent({ ca, keepAlive: true, maxSockets: 64 });
const base = new URL(client.serverURL);

// A keep-alive agent whose connections come from another loopback address (127.0.0.0/8 is all
// loopback): a second client, as the server counts clients by address.
function agentFrom(localAddress, options = {}) {
  return new https.Agent({ ca, keepAlive: true, maxSockets: 64, localAddress, ...options });
}

// `body` is sent as JSON, or as it stands when it is a string.
function request(method, pathAndQuery, body, { master = false, headers = {}, via = agent } = {}) {
  const payload = body === undefined ? undefined : typeof body === 'string' ? body : JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const req = https.request({
      host: base.hostname, port: base.port, method, path: base.pathname + pathAndQuery, agent: via,
      headers: {
        'X-Parse-Application-Id': client.applicationId,
        'X-Parse-REST-API-Key': client.restKey,
        'Content-Type': 'application/json',
        ...(master ? { 'X-Parse-Master-Key': settings.masterKey } : {}),
        ...headers,
      },
    }, (res) => {
      let text = '';
      res.setEncoding('utf8');
      res.on('data', (chunk) => { text += chunk; });
      res.on('end', () => {
        let json = null;
        try { json = JSON.parse(text); } catch { json = null; }
        resolve({ status: res.statusCode, body: json, text, reusedSocket: req.reusedSocket,
          keepAlive: res.headers.connection !== 'close' });
      });
    });
    req.on('error', reject);
    if (payload !== undefined) req.write(payload);
    req.end();
  });
}

function query(pathName, params) {
  const search = new URLSearchParams(params).toString();
  return request('GET', `${pathName}${search ? `?${search}` : ''}`);
}

const VERSION = '1.0.0';

// A cloud function's "result", with the common header merged in.
// `requestId` is the X-Parse-Request-Id the game keeps across the retries of one call.
function callBody(params, account) {
  const header = { version: VERSION, platform: 'Android' };
  if (account) Object.assign(header, { username: account.username, loginSession: account.loginSession });
  return { ...header, ...params };
}

async function call(name, params = {}, account = null, { requestId } = {}) {
  const headers = requestId ? { 'X-Parse-Request-Id': requestId } : {};
  const reply = await request('POST', `/functions/${name}`, callBody(params, account), { headers });
  if (reply.status !== 200) throw new Error(`${name} answered HTTP ${reply.status}: ${reply.text}`);
  return reply.body.result;
}

// Makes a call and cuts its connection as soon as the reply starts, before its body is read:
// the server has committed, the client never learns what it answered.
function callAndLoseTheReply(name, params, account, requestId) {
  const payload = JSON.stringify(callBody(params, account));
  return new Promise((resolve, reject) => {
    const req = https.request({
      host: base.hostname, port: base.port, method: 'POST', path: `${base.pathname}/functions/${name}`, ca,
      agent: false,
      headers: {
        'X-Parse-Application-Id': client.applicationId, 'X-Parse-REST-API-Key': client.restKey,
        'Content-Type': 'application/json', 'X-Parse-Request-Id': requestId,
      },
    }, (res) => {
      res.destroy();
      req.destroy();
      resolve(res.statusCode);
    });
    req.on('error', reject);
    req.end(payload);
  });
}

async function signUp(displayName = 'Tester', extra = {}) {
  const account = { username: crypto.randomUUID(), loginSession: crypto.randomUUID() };
  const result = await call('signUp', { ...account, displayName, gameCenterId: '', ...extra });
  if (!result.success) throw new Error(`sign-up refused: ${JSON.stringify(result)}`);
  return { ...account, playerId: result.playerId, realtimeToken: result.realtimeToken };
}

async function testControl(params) {
  const reply = await request('POST', '/functions/testControl', params, { master: true });
  if (reply.status !== 200) throw new Error(`testControl answered ${reply.status}: ${reply.text}`);
  return reply.body.result;
}

// Sets an account's fields directly (with the master key, through the test hooks).
function setFields(account, fields) {
  return testControl({ setFields: { playerId: account.playerId, fields } });
}

function sign(privateKeyFile, text) {
  return crypto.sign('sha256', Buffer.from(text, 'utf8'), fs.readFileSync(privateKeyFile)).toString('base64');
}

// A receipt the desktop store stand-in would hand out.
function storeReceipt(productId) {
  const receipt = JSON.stringify({ orderId: crypto.randomUUID(), productId, purchaseTime: Date.now() });
  return { productId, receipt, signature: sign(client.storePrivateKeyFile, receipt) };
}

function gamesServiceToken(gamesServiceId, expiresInSeconds = 3600) {
  const payload = Buffer.from(JSON.stringify({ playerId: gamesServiceId,
    exp: Math.floor(Date.now() / 1000) + expiresInSeconds })).toString('base64url');
  const signature = Buffer.from(sign(client.gamesServicePrivateKeyFile, payload), 'base64').toString('base64url');
  return `${payload}.${signature}`;
}

module.exports = { client, settings, request, agentFrom, base, ca, callBody, query, call, callAndLoseTheReply, signUp, testControl, setFields, storeReceipt,
  gamesServiceToken, sign, VERSION };
