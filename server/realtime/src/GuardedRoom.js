// The base of every room type: what any client may do to a room, whatever the room is for.
// Only the message types a room registered reach it (the framework looks handlers up by the
// client's type name, and a name such as "constructor" found a built-in member and threw
// outside any guard, which ended the process); a handler that throws costs that one message.
// A client must acknowledge its join in time, and one that does not read what it is sent is
// dropped once its outgoing queue passes a bound, instead of being buffered for ever.
"use strict";
const { Room, ClientState, Protocol } = require("@colyseus/core");
const { decode } = require("@colyseus/schema");
const limits = require("./limits");
const { describe, throttledWarning } = require("./logText");

// The type of a room message, or undefined for the framework's own frames (join
// acknowledgement, leave), which it handles itself.
function messageTypeOf(buffer) {
  const code = buffer[0];
  if (code !== Protocol.ROOM_DATA && code !== Protocol.ROOM_DATA_BYTES) return undefined;
  const it = { offset: 1 };
  return decode.stringCheck(buffer, it) ? decode.string(buffer, it) : decode.number(buffer, it);
}

class GuardedRoom extends Room {
  onMessage(type, callback, validate) {
    if (!this.acceptedTypes) this.acceptedTypes = new Set();
    this.acceptedTypes.add(type);
    return super.onMessage(type, callback, validate);
  }

  _onMessage(client, buffer) {
    try {
      const type = messageTypeOf(buffer);
      if (type !== undefined && !(this.acceptedTypes && this.acceptedTypes.has(type))) {
        if (!this.warnUnknown) this.warnUnknown = throttledWarning(`${this.roomName}: unknown message `);
        this.warnUnknown(describe(type));
        return;
      }
      super._onMessage(client, buffer);
    } catch (e) {
      console.error(`realtime: ${this.roomName}: a message failed: ${describe(e && e.message)}`);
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
