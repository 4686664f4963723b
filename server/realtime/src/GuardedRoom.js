// The base of every room type: what any client may do to a room, whatever the room is for.
// Every frame is checked before the framework decodes it (src/frameCheck.js), every request
// kind is rate limited, and only the message types a room registered reach it (the framework looks handlers up by the
// client's type name, and a name such as "constructor" found a built-in member and threw
// outside any guard, which ended the process); a handler that throws costs that one message.
// A client must acknowledge its join in time, and one that does not read what it is sent is
// dropped once its outgoing queue passes a bound, instead of being buffered for ever.
"use strict";
const { Room, ClientState } = require("@colyseus/core");
const { checkFrame } = require("./frameCheck");
const { Bucket, BucketTable } = require("./rateLimit");
const limits = require("./limits");
const { describe, throttledWarning } = require("./logText");

// One warning per cause, throttled over the process; each connection logs a cause once.
const warnings = new Map();
function warnOnce(client, cause, detail) {
  if (!client.loggedCauses) client.loggedCauses = new Set();
  if (client.loggedCauses.has(cause)) return;
  client.loggedCauses.add(cause);
  if (!warnings.has(cause)) warnings.set(cause, throttledWarning(cause));
  warnings.get(cause)(detail);
}

// Per room type and process: user id and request kind -> bucket.
const userBuckets = new Map();

class GuardedRoom extends Room {
  // Every request kind is rate limited per connection and per user (over the user's
  // connections to rooms of this type in this process); a request past either is refused
  // through `refuseRate` (by default dropped, logged once per connection).
  onMessage(type, callback, validate) {
    if (!this.acceptedTypes) this.acceptedTypes = new Set();
    this.acceptedTypes.add(type);
    return super.onMessage(type, (client, message) => {
      if (!this.mayRequest(client, type)) return this.refuseRate(client, type, message);
      return callback(client, message);
    }, validate);
  }

  // [per second, burst] of one connection and of one user, for each request kind.
  requestRates() {
    return {
      client: [limits.requestsPerSecond, limits.requestBurst],
      user: [limits.userRequestsPerSecond, limits.userRequestBurst],
    };
  }

  // The user a client is admitted as (null before it is known).
  userIdOf(client) {
    return client.userData && client.userData.userId;
  }

  mayRequest(client, type) {
    const rates = this.requestRates();
    if (!client.buckets) client.buckets = new Map();
    let bucket = client.buckets.get(type);
    if (!bucket) {
      bucket = new Bucket(...rates.client);
      client.buckets.set(type, bucket);
    }
    if (!bucket.take()) return false;
    const userId = this.userIdOf(client);
    if (!userId) return true;
    if (!userBuckets.has(this.roomName)) userBuckets.set(this.roomName, new BucketTable(...rates.user));
    return userBuckets.get(this.roomName).take(`${type}\u0000${userId}`);
  }

  refuseRate(client, type) {
    warnOnce(client, `${this.roomName}: refused requests over the rate limit: `, describe(type));
  }

  // Every frame is read and checked here first: a body that is no MessagePack, or holds an
  // extension type, costs its sender the connection; an unknown or unreadable message type
  // is dropped, and a client that keeps sending such frames is dropped too.
  _onMessage(client, buffer) {
    try {
      const { type, error, header } = checkFrame(buffer);
      if (error && !header) {
        warnOnce(client, `${this.roomName}: closed a connection whose message could not be read: `, `${describe(type)} (${error})`);
        return drop(client);
      }
      if (error || (type !== undefined && !(this.acceptedTypes && this.acceptedTypes.has(type)))) {
        warnOnce(client, `${this.roomName}: unknown message `, error ? `(${error})` : describe(type));
        client.failedFrames = (client.failedFrames || 0) + 1;
        if (client.failedFrames >= limits.maxFailedFrames) {
          console.warn(`realtime: ${this.roomName}: dropped a client after ${client.failedFrames} unreadable or unknown messages`);
          drop(client);
        }
        return;
      }
      super._onMessage(client, buffer);
    } catch (e) {
      warnOnce(client, `${this.roomName}: a message failed: `, describe(e && e.message));
    }
  }

  async _onJoin(client, authContext) {
    boundQueue(client, limits.maxQueuedBytes);
    await super._onJoin(client, authContext);
    if (client.state !== ClientState.JOINING) return;
    const timer = setTimeout(() => {
      if (client.state !== ClientState.JOINING) return;
      console.warn(`realtime: ${this.roomName}: dropped a client that never acknowledged its join`);
      drop(client);
    }, limits.joinAckTimeoutMs);
    client.ref.once("close", () => clearTimeout(timer));
  }
}

function drop(client) {
  if (client.dropped) return;
  client.dropped = true;
  client.ref.terminate();
}

// Everything sent to a client goes through enqueueRaw: held in a list until the join is
// acknowledged, then in the socket's buffers while the client does not read. Past
// `maxBytes` of either, the client is dropped (the other players see it go inactive).
function boundQueue(client, maxBytes) {
  const enqueue = client.enqueueRaw;
  let heldBytes = 0;
  client.enqueueRaw = function (data, options) {
    if (client.dropped) return;
    const holding = client.state === ClientState.JOINING && client._enqueuedMessages !== undefined;
    const pending = (holding ? heldBytes : 0) + client.ref.bufferedAmount;
    if (pending + data.length > maxBytes) {
      console.warn(`realtime: dropped a client with ${pending} bytes waiting to be sent`);
      return drop(client);
    }
    if (holding) heldBytes += data.length;
    return enqueue.call(client, data, options);
  };
}

module.exports = { GuardedRoom };
