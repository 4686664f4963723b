'use strict';
// What stands before Parse Server: only the routes the game uses are open, every body and
// query is bounded in size, depth and terms before the framework sees it, and the calls of
// one account wait in a short queue of their own instead of each holding a database
// connection while the account's row is locked. Refusals are JSON client errors, answered
// after the body was read, so the connection stays usable.

const crypto = require('crypto');
const express = require('express');
const { limits } = require('./limits');

// The where operators the game's queries use (rank lists, friends, definitions).
const QUERY_OPERATORS = new Set(['$gt', '$gte', '$lt', '$lte', '$in', '$nin', '$ne', '$eq', '$exists']);
const QUERY_PARAMETERS = new Set(['where', 'order', 'limit', 'skip', 'count', 'keys']);
const CLASS_PATH = /^\/classes\/[A-Za-z_][A-Za-z0-9_]{0,63}(\/[A-Za-z0-9]{1,32})?$/;
const BATCH_SUB_PATH = /^\/1\/classes\/[A-Za-z_][A-Za-z0-9_]{0,63}(\/[A-Za-z0-9]{1,32})?$/;

class Refused extends Error {
  constructor(status, code, message) {
    super(message);
    this.status = status;
    this.code = code;
  }
}

// Depth and number of values of a parsed JSON value, without recursion.
function measure(value) {
  let depth = 0;
  let terms = 0;
  const stack = [[value, 1]];
  while (stack.length > 0) {
    const [item, level] = stack.pop();
    ++terms;
    if (level > depth) depth = level;
    if (item && typeof item === 'object') {
      for (const child of Array.isArray(item) ? item : Object.values(item)) stack.push([child, level + 1]);
    }
  }
  return { depth, terms };
}

function checkShape(value, what, { maxDepth, maxTerms }) {
  const { depth, terms } = measure(value);
  if (depth > maxDepth) throw new Refused(400, 107, `${what} nested deeper than ${maxDepth}`);
  if (terms > maxTerms) throw new Refused(400, 102, `${what} holds more than ${maxTerms} values`);
}

function checkWhere(given) {
  let where = given;
  if (typeof given === 'string') {
    try {
      where = JSON.parse(given);
    } catch {
      throw new Refused(400, 102, 'where is not JSON');
    }
  }
  checkShape(where, 'where', { maxDepth: limits.maxQueryDepth, maxTerms: limits.maxQueryTerms });
  const stack = [where];
  while (stack.length > 0) {
    const item = stack.pop();
    if (!item || typeof item !== 'object') continue;
    for (const [key, child] of Object.entries(item)) {
      if (key.startsWith('$') && !QUERY_OPERATORS.has(key)) throw new Refused(400, 102, `operator ${key} is not allowed`);
      stack.push(child);
    }
  }
}

function checkQuery(query) {
  for (const [key, value] of Object.entries(query)) {
    if (!QUERY_PARAMETERS.has(key) || typeof value !== 'string') throw new Refused(400, 102, `query key ${key} is not allowed`);
  }
  if (query.where !== undefined) checkWhere(query.where);
}

// Every request of an address counts against its allowance a second before anything is read,
// and the calls of a batch each (Parse Server's rateLimit, behind, counts a batch once and
// never sees what this gate refuses). The machine's own address is not counted, as Parse
// Server does not count it.
const spent = new Map();  // address -> { second, calls }
function overAllowance(address, calls) {
  if (address === '127.0.0.1' || address === '::ffff:127.0.0.1') return false;
  const second = Math.floor(Date.now() / 1000);
  let entry = spent.get(address);
  if (!entry || entry.second !== second) {
    if (spent.size > 10000) spent.clear();
    entry = { second, calls: 0 };
    spent.set(address, entry);
  }
  entry.calls += calls;
  return entry.calls > limits.ratePerAddress;
}

function checkBatch(body) {
  const requests = body && Array.isArray(body.requests) ? body.requests : null;
  if (!requests) throw new Refused(400, 107, 'a batch needs its requests');
  if (requests.length > limits.maxBatch) throw new Refused(400, 119, `a batch carries at most ${limits.maxBatch} requests`);
  for (const sub of requests) {
    if (!sub || typeof sub.path !== 'string' || !BATCH_SUB_PATH.test(sub.path)) {
      throw new Refused(400, 119, 'a batch carries class requests only');
    }
    // A read in a batch takes its query from its body.
    if (sub.body && typeof sub.body === 'object' && sub.body.where !== undefined) checkWhere(sub.body.where);
  }
}

// The routes open to the game's keys; anything else is closed (push, files upload, hooks,
// jobs, schemas, purchase validation, logins of the framework's own, and the like).
function routeOf(req) {
  const { method, path } = req;
  if (method === 'POST' && /^\/functions\/[A-Za-z0-9_]{1,64}$/.test(path)) return 'function';
  if (method === 'GET' && path === '/health') return 'health';
  if (method === 'GET' && (path === '/config' || path === '/users' || CLASS_PATH.test(path))) return 'query';
  if (method === 'GET' && path.startsWith('/files/')) return 'file';
  if (method === 'POST' && path === '/batch') return 'batch';
  return null;
}

function checkRequest(req, master) {
  const route = master ? 'master' : routeOf(req);
  if (!route) throw new Refused(404, 119, 'this route is closed');
  if (req.bodyError && req.bodyError.type === 'entity.too.large') throw new Refused(413, 130, 'the body is too large');
  if (req.bodyError) throw new Refused(400, 107, 'the body is not JSON');
  if (req.body !== undefined && !Buffer.isBuffer(req.body)) checkShape(req.body, 'the body', { maxDepth: limits.maxBodyDepth, maxTerms: limits.maxBodyTerms });
  if (route === 'query') checkQuery(req.query);
  if (route === 'batch') {
    checkBatch(req.body);
    if (overAllowance(req.socket.remoteAddress || '', req.body.requests.length - 1)) {
      throw new Refused(429, 155, 'too many requests from this address');
    }
  }
}

// The master key in its header, or in the body where Parse's JavaScript SDK puts it (the
// server's own start-up seeds its files and configuration so).
function keyInBody(body) {
  if (Buffer.isBuffer(body)) {
    try {
      return JSON.parse(body.toString('utf8'))._MasterKey;
    } catch {
      return undefined;
    }
  }
  return body && typeof body === 'object' ? body._MasterKey : undefined;
}

function isMaster(req, masterKey) {
  const inBody = keyInBody(req.body);
  const given = req.get('X-Parse-Master-Key') || inBody;
  if (typeof given !== 'string') return false;
  const a = Buffer.from(given);
  const b = Buffer.from(masterKey);
  return a.length === b.length && crypto.timingSafeEqual(a, b);
}

// One account's calls run one at a time in this process, a few more wait, the rest are
// told to come back (429, which the game retries).
class AccountQueues {
  constructor() {
    this.accounts = new Map();  // user name -> { running, waiting: [] }
  }

  enter(username, start) {
    let entry = this.accounts.get(username);
    if (!entry) {
      entry = { running: false, waiting: [] };
      this.accounts.set(username, entry);
    }
    if (!entry.running) {
      entry.running = true;
      start();
      return true;
    }
    if (entry.waiting.length >= limits.accountQueue) return false;
    entry.waiting.push(start);
    return true;
  }

  leave(username) {
    const entry = this.accounts.get(username);
    if (!entry) return;
    const next = entry.waiting.shift();
    if (!next) {
      this.accounts.delete(username);
      return;
    }
    entry.running = true;
    next();
  }
}

function answer(res, status, code, message) {
  res.status(status).json({ code, error: message });
}

function gate({ masterKey }) {
  const router = express.Router();
  const queues = new AccountQueues();
  const json = express.json({ type: '*/*', limit: limits.maxBody });
  // A stored file's upload (master key only) reaches Parse Server's files router as raw bytes.
  const raw = express.raw({ type: () => true, limit: limits.maxFile });
  // An address over its allowance is told so before its body is read, and the connection is
  // closed: a new one costs it a handshake, and new connections are paced too.
  router.use((req, res, next) => {
    if (!overAllowance(req.socket.remoteAddress || '', 1)) return next();
    res.set('Connection', 'close');
    return answer(res, 429, 155, 'too many requests from this address');
  });
  // The body is read whatever it holds, so that a refusal never leaves a half-read request.
  router.use((req, res, next) => {
    const upload = req.method === 'POST' && req.path.startsWith('/files/');
    (upload ? raw : json)(req, res, (error) => {
      req.bodyError = error || null;
      next();
    });
  });
  router.use((req, res, next) => {
    try {
      checkRequest(req, isMaster(req, masterKey));
    } catch (error) {
      if (error instanceof Refused) return answer(res, error.status, error.code, error.message);
      return next(error);
    }
    const username = req.path.startsWith('/functions/') && req.body && typeof req.body.username === 'string'
      ? req.body.username : null;
    if (!username) return next();
    let left = false;
    const leave = () => {
      if (left) return;
      left = true;
      queues.leave(username);
    };
    const entered = queues.enter(username, () => {
      res.once('finish', leave);
      res.once('close', leave);
      next();
    });
    if (!entered) answer(res, 429, 155, 'too many calls of this account at once');
    return undefined;
  });
  return router;
}

module.exports = { gate, measure };
