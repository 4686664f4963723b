// A match room: at most a few players (two for a match), custom properties merged here and
// broadcast, custom events relayed to every player in the order they were sent. Players are
// numbered from 1 and never renumbered; the creator is always player 1 and master client for
// the room's life. A player whose connection drops becomes inactive, keeps its number and may
// come back with it. Only the lobby lets clients in (it claims a seat first), so every
// player's user id here is one the verifier vouched for.
"use strict";
const { ServerError } = require("@colyseus/core");
const { GuardedRoom } = require("./GuardedRoom");
const codes = require("./codes");
const keys = require("./keys");
const wire = require("./wire");
const processAddress = require("./processAddress");
const limits = require("./limits");
const { describe } = require("./logText");
const propertyOwners = require("./propertyOwners");
const invitations = require("./invitations");
const { Bucket } = require("./rateLimit");

const foreverMs = 2147483647;
const masterNumber = 1; // the creator, for the room's whole life

// What keeps a room's properties from being stored: null when they fit every cap. The
// lobby-listed ones are checked when `lobbyKeys` is given.
function propertiesOverCap(properties, lobbyKeys) {
  if (properties.size > limits.maxRoomPropertyKeys) return "too many room properties";
  if (wire.propertyBytes(properties) > limits.maxRoomPropertyBytes) return "room properties too large";
  if (lobbyKeys && wire.listedBytes(properties, lobbyKeys) > limits.maxListedBytes) return "listed properties too large";
  return null;
}

class MatchRoom extends GuardedRoom {
  onCreate(options) {
    this.autoDispose = false;
    processAddress.advertise(this);
    this.maxClients = options.maxPlayers + 1; // one extra seat for a rejoin racing a stale connection
    this.setSeatReservationTime(limits.seatClaimMs / 1000);
    this.name = options.name;
    this.creator = options.creator;
    this.maxPlayers = options.maxPlayers;
    this.isOpen = options.open;
    this.isVisible = options.visible;
    this.playerTtlMs = options.playerTtlMs;
    this.emptyRoomTtlMs = options.emptyRoomTtlMs;
    this.lobbyKeys = new Set(options.lobbyKeys);
    this.listedChanges = new Bucket(limits.listedChangesPerSecond, limits.listedChangeBurst);
    this.properties = wire.propertiesFromBase64(options.properties);
    this.actors = new Map(); // number -> {userId, client, inactiveTimer}
    this.claims = new Map(); // claim id -> {number, userId, timer}
    this.emptyTimer = null;
    if (options.creatorClaim) this.addClaim(options.creatorClaim, masterNumber, options.creator);

    this.onMessage("props", (client, message) => this.mergeProperties(client, message));
    this.onMessage("event", (client, message) => this.relayEvent(client, message));
    this.onMessage("flags", (client, message) => this.setFlags(client, message));

    this.armEmptyTimer();
    return this.publishListing();
  }

  // Called by the lobby (possibly from another process) before it hands out a seat.
  // Answers {code, actorNumber, claimId}.
  claimSeat(userId, requestedNumber, claimId) {
    let number;
    if (requestedNumber > 0) {
      const actor = this.actors.get(requestedNumber);
      if (!actor || actor.userId !== userId) {
        return { code: codes.rejoinRefused, message: "no such player of yours in this room" };
      }
      number = requestedNumber;
    } else {
      const existing = [...this.actors].find(([, a]) => a.userId === userId);
      const pending = [...this.claims.values()].find((c) => c.userId === userId && !this.actors.has(c.number));
      if (existing) {
        number = existing[0];
      } else if (pending) {
        number = pending.number; // the same user asking again gets the same seat, not a second one
      } else if (!this.isOpen && userId !== this.creator) {
        return { code: codes.roomClosed, message: "room is closed" };
      } else if (!invitations.mayEnter(this.properties, this.creator, userId)) {
        return { code: codes.roomClosed, message: "not invited to this room" };
      } else {
        number = this.freeNumber(userId);
        if (!number) return { code: codes.roomFull, message: "room is full" };
      }
    }
    // One claim per user and room: the new one replaces any the user still held here.
    const replaced = [...this.claims].filter(([, c]) => c.userId === userId).map(([id]) => id);
    this.addClaim(claimId, number, userId);
    for (const id of replaced) this.dropClaim(id);
    return { code: codes.ok, actorNumber: number, claimId };
  }

  addClaim(claimId, number, userId) {
    const timer = setTimeout(() => this.dropClaim(claimId), limits.seatClaimMs);
    this.claims.set(claimId, { number, userId, timer });
  }

  // Number 1 is the creator's, whenever it comes in (its claim may have lapsed meanwhile), so
  // the master client is always a seated player; everyone else takes the lowest number free
  // of players and claims, so a two-player room always has numbers 1 and 2. 0: none free.
  freeNumber(userId) {
    const taken = (n) => this.actors.has(n) || [...this.claims.values()].some((c) => c.number === n);
    if (userId === this.creator) return taken(masterNumber) ? 0 : masterNumber;
    for (let n = masterNumber + 1; n <= this.maxPlayers; n++) if (!taken(n)) return n;
    return 0;
  }

  // Also called by the lobby when the claim's user claimed a seat elsewhere. The seat the
  // framework reserved for an unused claim goes with it, so it no longer counts as taken.
  dropClaim(claimId) {
    const claim = this.claims.get(claimId);
    if (!claim) return;
    clearTimeout(claim.timer);
    this.claims.delete(claimId);
    this.releaseReservation(claimId);
    this.armEmptyTimer();
  }

  releaseReservation(claimId) {
    for (const [sessionId, [options, , consumed]] of Object.entries(this.reservedSeats)) {
      if (consumed || !options || options.claimId !== claimId) continue;
      clearTimeout(this.reservedSeatTimeouts[sessionId]);
      delete this.reservedSeatTimeouts[sessionId];
      delete this.reservedSeats[sessionId];
      this._decrementClientCount().catch((e) => console.error(`realtime: releasing a seat failed: ${e && e.message}`));
    }
  }

  // Called by the lobby when the creator is over its room cap: a room without players (active
  // or inactive) or claimed seats serves nobody.
  async closeIfAbandoned() {
    if (this.actors.size > 0 || this.claims.size > 0) return false;
    this.disarmEmptyTimer();
    await this.disconnect();
    return true;
  }

  onAuth(client, options) {
    const claim = this.claims.get(options && options.claimId);
    if (!claim || claim.userId !== options.userId) {
      throw new ServerError(codes.rejoinRefused, "seat was not claimed");
    }
    return { userId: claim.userId, number: claim.number, claimId: options.claimId };
  }

  onJoin(client, _options, auth) {
    this.dropClaim(auth.claimId);
    const number = auth.number;
    let actor = this.actors.get(number);
    if (actor && actor.client && actor.client !== client) {
      // The same player came back while its old connection still looked alive.
      const stale = actor.client;
      actor.client = null;
      stale.userData = null;
      stale.leave();
    }
    if (!actor) {
      actor = { userId: auth.userId, client: null, inactiveTimer: null };
      this.actors.set(number, actor);
    }
    clearTimeout(actor.inactiveTimer);
    actor.inactiveTimer = null;
    actor.client = client;
    client.userData = { number };
    this.disarmEmptyTimer();

    client.send("joined", {
      actor: number,
      room: this.name,
      master: masterNumber,
      maxPlayers: this.maxPlayers,
      open: this.isOpen,
      visible: this.isVisible,
      players: this.playerList(),
      props: wire.propertiesToObject(this.properties),
    });
    this.broadcast("playerJoined", { actor: number, name: actor.userId }, { except: client });
    this.presence.hset(keys.inRoom, keys.field(actor.userId), this.name);
    return this.publishListing();
  }

  onLeave(client, consented) {
    const number = client.userData && client.userData.number;
    const actor = number && this.actors.get(number);
    if (!actor || actor.client !== client) return; // replaced by a rejoin
    actor.client = null;
    this.clearInRoom(actor.userId);
    const forever = this.playerTtlMs < 0 || this.playerTtlMs >= foreverMs;
    if (consented || this.playerTtlMs === 0) {
      this.removeActor(number);
    } else {
      this.broadcast("playerLeft", { actor: number, inactive: true });
      if (!forever) actor.inactiveTimer = setTimeout(() => this.removeActor(number), this.playerTtlMs);
    }
    this.armEmptyTimer();
    return this.publishListing();
  }

  removeActor(number) {
    const actor = this.actors.get(number);
    if (!actor) return;
    clearTimeout(actor.inactiveTimer);
    this.actors.delete(number);
    this.broadcast("playerLeft", { actor: number, inactive: false });
    this.armEmptyTimer();
    this.publishListing();
  }

  clearInRoom(userId) {
    return this.presence.hget(keys.inRoom, keys.field(userId)).then((room) => {
      if (room === this.name) return this.presence.hdel(keys.inRoom, keys.field(userId));
    });
  }

  mergeProperties(client, message) {
    const props = wire.readProperties(message && message.props);
    const sender = this.senderOf(client);
    if (!props || !sender) return this.refuse(client, "props");
    for (const key of props.keys()) {
      const owner = propertyOwners.ownerOf(key, this.properties);
      if (owner && owner !== sender) return this.refuse(client, "props", `property ${describe(key)} is player ${owner}'s`);
    }
    const merged = new Map(this.properties);
    let lobbyChanged = false;
    for (const [key, value] of props) {
      if (wire.isNil(value)) merged.delete(key);
      else merged.set(key, value);
      if (this.lobbyKeys.has(key)) lobbyChanged = true;
    }
    // A listed change goes to every lobby client: a room makes only a few a second.
    if (lobbyChanged && !this.listedChanges.take()) return this.refuse(client, "props", "listed properties change too often");
    // A merge that would pass a cap is refused whole: nothing of it is kept or sent on.
    const tooBig = propertiesOverCap(merged, lobbyChanged ? this.lobbyKeys : null);
    if (tooBig) return this.refuse(client, "props", tooBig);
    this.properties = merged;
    this.broadcast("props", { actor: sender, props: wire.propertiesToObject(props) });
    if (lobbyChanged) this.publishListing();
  }

  relayEvent(client, message) {
    const code = message && wire.readInt(message.code, 0, 255);
    const content = message && message.content;
    const sender = this.senderOf(client);
    if (code === null || !wire.isBytes(content) || content.length > limits.maxValueBytes || !sender) {
      return this.refuse(client, "event");
    }
    this.broadcast("event", { actor: sender, code, content: Buffer.from(content) });
  }

  setFlags(client, message) {
    const sender = this.senderOf(client);
    if (!sender || !message) return this.refuse(client, "flags");
    if (sender !== masterNumber) return this.refuse(client, "flags", "only the master client may open or hide the room");
    if (typeof message.open === "boolean") this.isOpen = message.open;
    if (typeof message.visible === "boolean") this.isVisible = message.visible;
    this.broadcast("flags", { open: this.isOpen, visible: this.isVisible });
    this.publishListing();
  }

  requestRates() {
    const rate = [limits.roomMessagesPerSecond, limits.roomMessageBurst];
    return { client: rate, user: rate };
  }

  userIdOf(client) {
    const actor = client.userData && this.actors.get(client.userData.number);
    return actor ? actor.userId : null;
  }

  // The sender is the player the connection was admitted as, never what the message says.
  senderOf(client) {
    return client.userData ? client.userData.number : null;
  }

  refuse(client, what, reason = `malformed ${what}`) {
    console.warn(`realtime: room ${describe(this.name)}: refused '${what}' from a client: ${reason}`);
    client.send("error", { op: what, code: codes.invalidRequest, message: reason });
  }

  playerList() {
    return [...this.actors].map(([number, a]) => ({ actor: number, name: a.userId, inactive: a.client === null }));
  }

  armEmptyTimer() {
    const anyoneActive = [...this.actors.values()].some((a) => a.client !== null);
    if (anyoneActive || this.claims.size > 0 || this.emptyTimer) return;
    this.emptyTimer = setTimeout(() => this.disconnect(), Math.max(0, Math.min(this.emptyRoomTtlMs, foreverMs)));
  }

  disarmEmptyTimer() {
    clearTimeout(this.emptyTimer);
    this.emptyTimer = null;
  }

  async publishListing() {
    const lobby = {};
    for (const key of this.lobbyKeys) {
      const value = this.properties.get(key);
      if (value) lobby[key] = value.toString("base64");
    }
    await this.setMetadata({
      roomName: this.name,
      creator: this.creator,
      open: this.isOpen,
      visible: this.isVisible,
      maxPlayers: this.maxPlayers,
      players: this.actors.size,
      lobby,
    });
    await this.presence.publish(keys.roomsChanged, this.name);
  }

  async onDispose() {
    this.disarmEmptyTimer();
    for (const claim of this.claims.values()) clearTimeout(claim.timer);
    for (const actor of this.actors.values()) clearTimeout(actor.inactiveTimer);
    await this.presence.hdel(keys.roomNames, keys.field(this.name));
    await this.presence.publish(keys.roomsChanged, this.name);
  }
}

module.exports = { MatchRoom, propertiesOverCap };
