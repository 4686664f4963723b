// A room client written straight against the wire (HTTP seat request, WebSocket, the
// framework's frames, MessagePack), so a test can behave as no real client would.
"use strict";
const http = require("http");
const WebSocket = require("ws");
const { Protocol } = require("@colyseus/core");
const { decode } = require("@colyseus/schema");
const { pack, unpack } = require("@colyseus/msgpackr");
const { signToken } = require("../../src/tokens");

const waitMs = 5000; // no test waits this long unless the server is broken

// The tests' verifier vouches for "token-for:<user id>"; a server started with a secret (the
// built-in verifier) takes tokens signed with it, for an hour from now, of one session.
let signingSecret = null;
function useSecret(secret) {
  signingSecret = secret;
}
function tokenFor(userId) {
  if (!signingSecret) return `token-for:${userId}`;
  const now = Math.floor(Date.now() / 1000);
  return signToken(signingSecret, { userId, sessionTag: "session", issuedAt: now, expiresAt: now + 3600 });
}

// POST /matchmake/joinOrCreate/<type>: resolves to the parsed answer (a seat or an error).
function requestSeat(port, roomType, userId, { token = tokenFor(userId), body, localAddress } = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request({
      host: "127.0.0.1", port, method: "POST", path: `/matchmake/joinOrCreate/${roomType}`, agent: false, localAddress,
      headers: { "content-type": "application/json", ...(token ? { authorization: `Bearer ${token}` } : {}) },
    }, (response) => {
      let text = "";
      response.on("data", (c) => { text += c; });
      response.on("end", () => {
        try { resolve({ status: response.statusCode, ...JSON.parse(text) }); } catch { resolve({ status: response.statusCode, text }); }
      });
    });
    request.on("error", reject);
    request.end(body ?? JSON.stringify({ userId }));
  });
}

class RoomSocket {
  constructor(ws) {
    this.ws = ws;
    this.messages = []; // [type, message] not yet taken by next()
    this.receivedBytes = 0;
    this.counts = new Map(); // type -> messages of it received
    this.waiters = [];
    this.closed = new Promise((resolve) => ws.once("close", (code) => resolve(code)));
    this.joined = new Promise((resolve) => { this.onJoinFrame = resolve; });
    ws.on("message", (data) => {
      this.receivedBytes += data.length;
      this.receive(Buffer.from(data));
    });
    ws.on("error", () => {});
  }

  receive(buffer) {
    if (buffer[0] === Protocol.JOIN_ROOM) return this.onJoinFrame();
    if (buffer[0] === Protocol.ERROR) return this.deliver("!error", buffer);
    if (buffer[0] !== Protocol.ROOM_DATA) return;
    const it = { offset: 1 };
    const type = decode.stringCheck(buffer, it) ? decode.string(buffer, it) : decode.number(buffer, it);
    this.deliver(type, buffer.length > it.offset ? unpack(buffer.subarray(it.offset)) : undefined);
  }

  deliver(type, message) {
    this.counts.set(type, (this.counts.get(type) || 0) + 1);
    const i = this.waiters.findIndex((w) => w.type === type);
    if (i >= 0) return this.waiters.splice(i, 1)[0].resolve(message);
    this.messages.push([type, message]);
  }

  // The next message of this type (one that came earlier and was not taken counts).
  next(type, timeoutMs = waitMs) {
    const i = this.messages.findIndex(([t]) => t === type);
    if (i >= 0) return Promise.resolve(this.messages.splice(i, 1)[0][1]);
    return new Promise((resolve, reject) => {
      const waiter = { type, resolve: (m) => { clearTimeout(timer); resolve(m); } };
      const timer = setTimeout(() => {
        this.waiters.splice(this.waiters.indexOf(waiter), 1);
        reject(new Error(`no '${type}' within ${timeoutMs} ms`));
      }, timeoutMs);
      this.waiters.push(waiter);
    });
  }

  // Drops what arrived so far of this type.
  discard(type) {
    this.messages = this.messages.filter(([t]) => t !== type);
  }

  acknowledge() {
    this.ws.send(Buffer.from([Protocol.JOIN_ROOM]));
  }

  // A room message: its type as a MessagePack string or number, then the message.
  send(type, message) {
    this.ws.send(Buffer.concat([Buffer.from([Protocol.ROOM_DATA]), pack(type), pack(message)]));
  }

  sendRaw(bytes) {
    this.ws.send(bytes);
  }

  get isOpen() { return this.ws.readyState === WebSocket.OPEN; }

  close() {
    this.ws.terminate();
    return this.closed;
  }

  // Leaves on purpose (a dropped connection is close()).
  leave() {
    this.ws.send(Buffer.from([Protocol.LEAVE_ROOM]));
    return this.closed;
  }
}

// Opens the WebSocket of a seat; `acknowledge: false` leaves the join unacknowledged, and
// `localAddress` picks the loopback address the client comes from.
async function openSeat(port, seat, { acknowledge = true, localAddress } = {}) {
  const ws = new WebSocket(`ws://127.0.0.1:${port}/${seat.processId}/${seat.roomId}?sessionId=${seat.sessionId}`,
    { maxPayload: 64 * 1024 * 1024, localAddress });
  const socket = new RoomSocket(ws);
  await Promise.race([socket.joined, socket.closed.then((code) => { throw new Error(`seat refused (${code})`); })]);
  if (acknowledge) socket.acknowledge();
  return socket;
}

async function joinService(port, roomType, userId, options = {}) {
  const answer = await requestSeat(port, roomType, userId, { localAddress: options.localAddress, ...(options.token ? { token: options.token } : {}) });
  if (!answer.room) throw new Error(`no ${roomType} seat for ${userId}: ${JSON.stringify(answer)}`);
  // With processes sharing Redis the room may live in another process: the one it names.
  const at = answer.room.publicAddress ? Number(answer.room.publicAddress.split(":").pop()) : port;
  return openSeat(at, { processId: answer.room.processId, roomId: answer.room.roomId, sessionId: answer.sessionId }, options);
}

async function joinLobby(port, userId, options) {
  const lobby = await joinService(port, "lobby", userId, options);
  lobby.userId = userId;
  return lobby;
}

const joinChat = (port, userId, options) => joinService(port, "chat", userId, options);

// Asks the lobby for a seat (create, join or joinRandom) and answers the lobby's reply.
async function requestRoom(lobby, op, request) {
  lobby.send(op, request);
  return lobby.next(`${op}Result`);
}

async function enterSeat(port, result, options) {
  if (result.code !== 0) throw new Error(`refused: ${JSON.stringify(result)}`);
  const room = await openSeat(port, result, options);
  if (options && options.acknowledge === false) return room;
  room.welcome = await room.next("joined");
  return room;
}

const defaultRoom = { maxPlayers: 2, lobbyKeys: [], props: {}, emptyRoomTtlMs: 60000, playerTtlMs: 2147483647 };

async function createMatch(port, lobby, name, options = {}) {
  const result = await requestRoom(lobby, "create", { ...defaultRoom, name, ...options });
  return enterSeat(port, result);
}

async function joinMatch(port, lobby, name, actor = 0) {
  return enterSeat(port, await requestRoom(lobby, "join", { name, actor }));
}

// Two players in a room of their own, to show that the server still serves everyone else.
async function bystanderRoom(port) {
  const a = await joinLobby(port, "bystander-a");
  const b = await joinLobby(port, "bystander-b");
  const roomA = await createMatch(port, a, "bystanders");
  const roomB = await joinMatch(port, b, "bystanders");
  let code = 0;
  return {
    // The worst of a few round trips of an event (ms), once both players got it.
    async roundTripMs(tries = 5) {
      let worst = 0;
      for (let i = 0; i < tries; i++) {
        code = (code + 1) % 256;
        const start = process.hrtime.bigint();
        roomA.send("event", { code, content: Buffer.from([code]) });
        const [own, other] = await Promise.all([roomA.next("event"), roomB.next("event")]);
        if (own.code !== code || other.code !== code) throw new Error("events out of order");
        worst = Math.max(worst, Number(process.hrtime.bigint() - start) / 1e6);
      }
      return worst;
    },
    close: () => Promise.all([a, b, roomA, roomB].map((s) => s.close())),
  };
}

module.exports = {
  tokenFor, useSecret, requestSeat, openSeat, joinLobby, joinChat, requestRoom, enterSeat, createMatch, joinMatch, bystanderRoom,
};
