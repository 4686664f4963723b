// The base of every room type: what any client may do to a room, whatever the room is for.
// Only the message types a room registered reach it (the framework looks handlers up by the
// client's type name, and a name such as "constructor" found a built-in member and threw
// outside any guard, which ended the process); a handler that throws costs that one message.
"use strict";
const { Room, Protocol } = require("@colyseus/core");
const { decode } = require("@colyseus/schema");
const { describe } = require("./logText");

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
        console.warn(`realtime: ${this.roomName}: unknown message ${describe(type)}`);
        return;
      }
      super._onMessage(client, buffer);
    } catch (e) {
      console.error(`realtime: ${this.roomName}: a message failed: ${describe(e && e.message)}`);
    }
  }
}

module.exports = { GuardedRoom };
