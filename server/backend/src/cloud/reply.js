'use strict';
// Every cloud function answers a result dictionary with "serverTime"; a refusal answers one of
// the game's status words in "replyStr" instead of throwing (the client retries thrown errors,
// some of them without end). Unexpected failures are logged without the request's parameters
// (they hold the user name and the login session) and answer "actionFail".

const { now } = require('./clock');

class Refusal extends Error {
  constructor(replyStr, extra = {}) {
    super(replyStr);
    this.replyStr = replyStr;
    this.extra = extra;
  }
}

function refuse(replyStr = 'actionFail', extra = {}) {
  throw new Refusal(replyStr, extra);
}

function withServerTime(result) {
  return { ...result, serverTime: now().toISOString() };
}

// A charged or granting call carries the id the client keeps across its retries
// (X-Parse-Request-Id): withPlayer applies an id once and answers a repeat with the first reply.
const UNIQUE_VIOLATION = '23505';
const REQUEST_ID = Symbol('requestId');
const REQUEST_ID_PATTERN = /^[A-Za-z0-9-]{8,64}$/;

function requestIdOf(request) {
  const id = request.headers ? request.headers['x-parse-request-id'] : undefined;
  if (id === undefined) return null;
  if (typeof id !== 'string' || !REQUEST_ID_PATTERN.test(id)) refuse('actionFail');
  return id;
}

// `once`: the call changes the account, so a retried request id is applied only once.
function define(name, handler, { once = false } = {}) {
  Parse.Cloud.define(name, async (request) => {
    try {
      const params = { ...(request.params || {}) };
      if (once) {
        const id = requestIdOf(request);
        if (id) params[REQUEST_ID] = { id, name };
      }
      const result = (await handler(params, request)) || {};
      return withServerTime({ replyStr: 'success', ...result });
    } catch (error) {
      if (error instanceof Refusal) return withServerTime({ ...error.extra, replyStr: error.replyStr });
      // A unique key taken by a call of the same moment (a games-service id, a request id).
      if (error && error.code === UNIQUE_VIOLATION) return withServerTime({ replyStr: 'actionFail' });
      console.error(`cloud ${name}: ${error && error.stack ? error.stack : error}`);
      return withServerTime({ replyStr: 'actionFail' });
    }
  });
}

function defineOnce(name, handler) {
  define(name, handler, { once: true });
}

// Parameter readers: a missing or wrong-typed value is a refusal, never a crash.
function integer(params, key, { min = -2147483648, max = 2147483647 } = {}) {
  const value = params[key];
  if (typeof value !== 'number' || !Number.isInteger(value) || value < min || value > max) refuse('actionFail');
  return value;
}

function text(params, key, { maxLength = 256, optional = false } = {}) {
  const value = params[key];
  if (value === undefined && optional) return '';
  if (typeof value !== 'string' || value.length > maxLength) refuse('actionFail');
  return value;
}

function boolean(params, key) {
  const value = params[key];
  if (typeof value !== 'boolean') refuse('actionFail');
  return value;
}

module.exports = { define, defineOnce, refuse, Refusal, integer, text, boolean, REQUEST_ID };
