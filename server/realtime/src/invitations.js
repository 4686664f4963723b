// Friend rooms list the players they invite in the property "InvitedPlayers": a MessagePack
// map from index to player id. Such a room lets in only its creator and the invited players;
// a room without the property lets in anyone its open flag allows.
"use strict";

// The integers of a MessagePack map's values, or null when the bytes are not a map of ints.
function mapIntValues(bytes) {
  let at = 0;
  const byte = () => (at < bytes.length ? bytes[at++] : null);
  const uint = (n) => {
    if (at + n > bytes.length) return null;
    let v = 0;
    for (let i = 0; i < n; i++) v = v * 256 + bytes[at++];
    return v;
  };
  const int = () => {
    const b = byte();
    if (b === null) return null;
    if (b <= 0x7f) return b;
    if (b >= 0xe0) return b - 256;
    switch (b) {
      case 0xcc: return uint(1);
      case 0xcd: return uint(2);
      case 0xce: return uint(4);
      case 0xd0: { const v = uint(1); return v === null ? null : (v << 24) >> 24; }
      case 0xd1: { const v = uint(2); return v === null ? null : (v << 16) >> 16; }
      case 0xd2: { const v = uint(4); return v === null ? null : v | 0; }
      default: return null;
    }
  };
  const head = byte();
  let count;
  if (head !== null && head >= 0x80 && head <= 0x8f) count = head - 0x80;
  else if (head === 0xde) count = uint(2);
  else if (head === 0xdf) count = uint(4);
  if (count === null || count === undefined) return null;
  const values = [];
  for (let i = 0; i < count; i++) {
    if (int() === null) return null;
    const value = int();
    if (value === null) return null;
    values.push(value);
  }
  return at === bytes.length ? values : null;
}

// Whether `userId` may take a new seat in a room with these properties and this creator.
function mayEnter(properties, creator, userId) {
  const invited = properties.get("InvitedPlayers");
  if (!invited || userId === creator) return true;
  const ids = mapIntValues(invited);
  return ids !== null && ids.some((id) => String(id) === userId);
}

module.exports = { mayEnter, mapIntValues };
