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

function define(name, handler) {
  Parse.Cloud.define(name, async (request) => {
    try {
      const result = (await handler(request.params || {}, request)) || {};
      return withServerTime({ replyStr: 'success', ...result });
    } catch (error) {
      if (error instanceof Refusal) return withServerTime({ ...error.extra, replyStr: error.replyStr });
      console.error(`cloud ${name}: ${error && error.stack ? error.stack : error}`);
      return withServerTime({ replyStr: 'actionFail' });
    }
  });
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

module.exports = { define, refuse, Refusal, integer, text, boolean };
