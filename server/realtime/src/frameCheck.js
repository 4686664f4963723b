// Reads a room frame's header and checks its MessagePack body before the framework decodes
// anything. The framework's decoder knows extension types (big integers whose decoding time
// grows with the square of their size, structured-clone ids and pointers that name one
// binary thousands of times, and more). The only one a client of ours sends is the stock
// framework client's record (a map's keys written once, then its values; "d4 72 <id>", the
// keys array, the values, and later "<id>" and the values again), which expands to no more
// than its items. A body holding any other extension type is refused, so what a frame
// expands to is bounded by its items, counted here, not by its bytes.
"use strict";
const { Protocol } = require("@colyseus/core");
const limits = require("./limits");

const utf8 = new TextDecoder("utf-8", { fatal: true });

// The framework's header encoding of a message type (little-endian lengths and numbers):
// {type, offset} with offset where the body starts, or {error} naming what is wrong.
function readHeader(buffer) {
  const code = buffer[0];
  if (code === Protocol.ROOM_DATA_BYTES) return { error: "raw-bytes message" };
  if (code !== Protocol.ROOM_DATA) return { type: undefined, offset: buffer.length };
  let at = 1;
  const prefix = buffer[at++];
  const uint = (n) => {
    if (at + n > buffer.length) return null;
    let v = 0;
    for (let i = n - 1; i >= 0; i--) v = v * 256 + buffer[at + i];
    at += n;
    return v;
  };
  if (prefix === undefined) return { error: "message without a type" };
  if ((prefix > 0xa0 && prefix < 0xc0) || prefix === 0xd9 || prefix === 0xda || prefix === 0xdb) {
    const length = prefix < 0xc0 ? prefix & 0x1f : uint({ 0xd9: 1, 0xda: 2, 0xdb: 4 }[prefix]);
    if (length === null || at + length > buffer.length) return { error: "message type cut short" };
    let type;
    try {
      type = utf8.decode(buffer.subarray(at, at + length));
    } catch {
      return { error: "message type that is not UTF-8" };
    }
    return { type, offset: at + length };
  }
  if (prefix < 0x80) return { type: prefix, offset: at };
  const width = { 0xcc: 1, 0xcd: 2, 0xce: 4 }[prefix];
  if (width === undefined) return { error: "message type that is no string or small number" };
  const type = uint(width);
  return type === null ? { error: "message type cut short" } : { type, offset: at };
}

// Big-endian unsigned integer of `n` bytes at `at`, or null past the end.
function readUint(bytes, at, n) {
  if (at + n > bytes.length) return null;
  let v = 0;
  for (let i = 0; i < n; i++) v = v * 256 + bytes[at + i];
  return v;
}

// {count, end} of the array of strings at `at` (a record's keys), or null.
function readRecordKeys(bytes, at) {
  const head = bytes[at++];
  let count;
  if (head >= 0x90 && head <= 0x9f) count = head & 0x0f;
  else if (head === 0xdc) [count, at] = [readUint(bytes, at, 2), at + 2];
  else if (head === 0xdd) [count, at] = [readUint(bytes, at, 4), at + 4];
  if (count === null || count === undefined || count > bytes.length - at) return null;
  for (let i = 0; i < count; i++) {
    const b = bytes[at++];
    let length;
    if (b >= 0xa0 && b <= 0xbf) length = b & 0x1f;
    else if (b === 0xd9) [length, at] = [readUint(bytes, at, 1), at + 1];
    else if (b === 0xda) [length, at] = [readUint(bytes, at, 2), at + 2];
    else if (b === 0xdb) [length, at] = [readUint(bytes, at, 4), at + 4];
    else return null;
    if (length === null) return null;
    at += length;
    if (at > bytes.length) return null;
  }
  return { count, end: at };
}

// Null when `bytes` (from `start`) is exactly one MessagePack value without extension types,
// within the item and depth caps; else what is wrong with it.
function checkBody(bytes, start) {
  let at = start;
  let items = 0;
  const records = new Map(); // record id (0 to 63) -> keys, as the decoder reads them in this frame
  // Values still to read at each open level; reading goes depth first.
  const pending = [1];
  while (pending.length > 0) {
    if (pending[pending.length - 1] === 0) {
      pending.pop();
      continue;
    }
    pending[pending.length - 1]--;
    if (++items > limits.maxFrameItems) return "too many items";
    if (at >= bytes.length) return "cut short";
    const b = bytes[at++];
    let skip = 0;
    let children = 0;
    if (b >= 0x40 && b <= 0x7f && records.has(b & 0x3f)) children = records.get(b & 0x3f);
    else if (b <= 0x7f || b >= 0xe0 || b === 0xc0 || b === 0xc2 || b === 0xc3) skip = 0;
    else if (b === 0xd4 && bytes[at] === 0x72) {
      // A record definition: its id, an array of string keys, then its values.
      const id = bytes[at + 1];
      at += 2;
      const keys = readRecordKeys(bytes, at);
      if (id === undefined || keys === null) return "a malformed record";
      items += keys.count;
      if (items > limits.maxFrameItems) return "too many items";
      at = keys.end;
      records.set(id & 0x3f, keys.count);
      children = keys.count;
    }
    else if (b >= 0xa0 && b <= 0xbf) skip = b & 0x1f;
    else if (b >= 0x90 && b <= 0x9f) children = b & 0x0f;
    else if (b >= 0x80 && b <= 0x8f) children = 2 * (b & 0x0f);
    else {
      switch (b) {
        case 0xcc: case 0xd0: skip = 1; break;
        case 0xcd: case 0xd1: skip = 2; break;
        case 0xce: case 0xd2: case 0xca: skip = 4; break;
        case 0xcf: case 0xd3: case 0xcb: skip = 8; break;
        case 0xc4: case 0xd9: skip = readUint(bytes, at, 1); at += 1; break;
        case 0xc5: case 0xda: skip = readUint(bytes, at, 2); at += 2; break;
        case 0xc6: case 0xdb: skip = readUint(bytes, at, 4); at += 4; break;
        case 0xdc: children = readUint(bytes, at, 2); at += 2; break;
        case 0xdd: children = readUint(bytes, at, 4); at += 4; break;
        case 0xde: children = 2 * readUint(bytes, at, 2); at += 2; break;
        case 0xdf: children = 2 * readUint(bytes, at, 4); at += 4; break;
        case 0xc7: case 0xc8: case 0xc9: case 0xd4: case 0xd5: case 0xd6: case 0xd7: case 0xd8:
          return "an extension type";
        default:
          return `byte 0x${b.toString(16)}`;
      }
    }
    if (skip === null || Number.isNaN(children) || at > bytes.length) return "cut short";
    at += skip;
    if (at > bytes.length) return "cut short";
    if (children > 0) {
      // Every item takes a byte at least, so a count past what is left is a lie.
      if (children > bytes.length - at) return "cut short";
      if (pending.length > limits.maxFrameDepth) return "nested too deep";
      pending.push(children);
    }
  }
  return at === bytes.length ? null : "bytes after the value";
}

// {type, error}: the frame's message type (undefined for the framework's own frames), and
// null or what makes the frame unreadable.
function checkFrame(buffer) {
  const header = readHeader(buffer);
  if (header.error) return { type: undefined, error: header.error, header: true };
  if (header.offset >= buffer.length) return { type: header.type, error: null };
  return { type: header.type, error: checkBody(buffer, header.offset) };
}

module.exports = { checkFrame, readHeader, checkBody };
