// The lobby: every connected room client sits here for as long as it is connected. It
// creates and finds match rooms (in any process of the deployment), hands out seats in
// them, pushes the list of visible rooms, and answers friend lookups.
"use strict";
const crypto = require("crypto");
const { matchMaker } = require("@colyseus/core");
const { GuardedRoom } = require("./GuardedRoom");
const codes = require("./codes");
const keys = require("./keys");
const wire = require("./wire");
const { authenticate } = require("./verifier");
const processAddress = require("./processAddress");
const limits = require("./limits");
const { propertiesOverCap } = require("./MatchRoom");


function createLobbyRoom(verifier) {
  return class LobbyRoom extends GuardedRoom {
    static onAuth(token, options) {
      return authenticate(verifier, token, options);
    }

    onCreate() {
      this.maxClients = 1000;
      processAddress.advertise(this);
      this.listTimer = null;
      this.listVersion = 0; // counts the listing changes heard of
      this.changedRooms = new Set(); // names of rooms whose listing changed since the last push
      this.creating = new Map(); // user id -> creates of this lobby still under way
      this.seatRequests = new Map(); // user id -> the last of its seat requests, run one at a time
      this.onRoomsChanged = (name) => this.scheduleRoomList(name);
      this.presence.subscribe(keys.roomsChanged, this.onRoomsChanged);
      this.onMessage("create", (client, m) => this.requestSeat(client, "createResult", () => this.createRoom(client, m)));
      this.onMessage("join", (client, m) => this.requestSeat(client, "joinResult", () => this.joinRoom(client, m)));
      this.onMessage("joinRandom", (client, m) => this.requestSeat(client, "joinRandomResult", () => this.joinRandom(client, m)));
      this.onMessage("findFriends", (client, m) => this.findFriends(client, m));
    }

    // A seat request past the rate is answered as refused; a friend lookup is dropped (the
    // answer before it still holds).
    refuseRate(client, type) {
      super.refuseRate(client, type);
      if (type !== "findFriends") client.send(`${type}Result`, { code: codes.invalidRequest, message: "too many requests" });
    }

    async onJoin(client, _options, auth) {
      client.userData = { userId: auth.userId };
      await this.presence.hincrby(keys.online, keys.field(auth.userId), 1);
      await this.sendRoomList(client);
    }

    async onLeave(client) {
      const userId = client.userData && client.userData.userId;
      if (!userId) return;
      await this.releaseClaim(userId, client.sessionId);
      // One user may hold several lobby sessions (two devices); online until the last goes.
      if ((await this.presence.hincrby(keys.online, keys.field(userId), -1)) <= 0) {
        await this.presence.hdel(keys.online, keys.field(userId));
      }
    }

    onDispose() {
      clearTimeout(this.listTimer);
      this.presence.unsubscribe(keys.roomsChanged, this.onRoomsChanged);
    }

    // A user's seat requests run one after the other, and a new seat gives up the one the
    // user claimed before and did not use: one user holds one unused seat at a time. (In
    // the same room the room itself replaces the claim, keeping its player number.)
    requestSeat(client, type, work) {
      const userId = client.userData.userId;
      const run = (this.seatRequests.get(userId) || Promise.resolve()).then(() => this.reply(client, type, async () => {
        const result = await work();
        if (result.code === codes.ok) {
          await this.releaseClaim(userId);
          await this.presence.hset(keys.seatClaims, keys.field(userId),
            JSON.stringify({ roomId: result.roomId, claimId: result.claimId, sessionId: client.sessionId }));
        }
        delete result.claimId;
        return result;
      }));
      this.seatRequests.set(userId, run);
      run.then(() => { if (this.seatRequests.get(userId) === run) this.seatRequests.delete(userId); });
    }

    // Drops the user's last claim (a used one is gone from its room already); with a
    // session id, only when that lobby session made it.
    async releaseClaim(userId, sessionId) {
      const text = await this.presence.hget(keys.seatClaims, keys.field(userId));
      if (!text) return;
      const claim = JSON.parse(text);
      if (sessionId && claim.sessionId !== sessionId) return;
      await this.presence.hdel(keys.seatClaims, keys.field(userId));
      await matchMaker.remoteRoomCall(claim.roomId, "dropClaim", [claim.claimId]).catch(() => {});
    }

    // Runs one request and always answers it, failures included.
    async reply(client, type, work) {
      let result;
      try {
        result = await work();
      } catch (e) {
        console.error(`realtime: lobby: ${type} failed: ${e && e.message}`);
        result = { code: codes.internal, message: "server error" };
      }
      client.send(type, result);
    }

    async createRoom(client, m) {
      const name = m && wire.readString(m.name, limits.maxRoomNameLength);
      const props = m && wire.readProperties(m.props || {});
      const maxPlayers = m && wire.readInt(m.maxPlayers, 1, limits.maxPlayers);
      const lobbyKeys = m && Array.isArray(m.lobbyKeys) && m.lobbyKeys.every((k) => typeof k === "string") ? m.lobbyKeys : null;
      if (!name || !props || !maxPlayers || !lobbyKeys) return { code: codes.invalidRequest, message: "malformed create" };
      const tooBig = propertiesOverCap(props, lobbyKeys);
      if (tooBig) return { code: codes.invalidRequest, message: tooBig };
      const userId = client.userData.userId;
      this.creating.set(userId, (this.creating.get(userId) || 0) + 1);
      try {
        return await this.createOwnRoom(client, m, { name, props, maxPlayers, lobbyKeys });
      } finally {
        const left = this.creating.get(userId) - 1;
        if (left > 0) this.creating.set(userId, left);
        else this.creating.delete(userId);
      }
    }

    // The rooms a user created that still exist, and its creates under way here. Past the
    // cap, the user's rooms that nobody is in or coming to (a search given up, waiting out
    // its empty-room time) are closed first, so searching again and again never runs into it.
    async roomsOf(userId) {
      let rooms = (await this.matchListings()).filter((r) => r.metadata && r.metadata.creator === userId);
      const underWay = (this.creating.get(userId) || 0) - 1; // less the create asking
      if (rooms.length + underWay >= limits.maxRoomsPerUser) {
        for (const r of rooms.filter((r) => r.metadata.players === 0)) {
          await matchMaker.remoteRoomCall(r.roomId, "closeIfAbandoned", []).catch(() => false);
        }
        rooms = (await this.matchListings()).filter((r) => r.metadata && r.metadata.creator === userId);
      }
      return rooms.length + underWay;
    }

    async createOwnRoom(client, m, { name, props, maxPlayers, lobbyKeys }) {
      const userId = client.userData.userId;
      if ((await this.roomsOf(userId)) >= limits.maxRoomsPerUser) {
        return { code: codes.invalidRequest, message: "too many rooms of yours exist" };
      }
      if ((await this.presence.hincrby(keys.roomNames, keys.field(name), 1)) !== 1) {
        await this.presence.hincrby(keys.roomNames, keys.field(name), -1);
        return { code: codes.roomNameTaken, message: "a room with this name exists" };
      }
      // The creator's seat is claimed as the room is made, so the room holds it from its start
      // (an empty room with no time to live would otherwise be gone before the claim).
      const claim = { code: codes.ok, actorNumber: 1, claimId: newClaimId() };
      let listing;
      try {
        listing = await matchMaker.createRoom("match", {
          name,
          creator: userId,
          creatorClaim: claim.claimId,
          maxPlayers,
          open: m.open !== false,
          visible: m.visible !== false,
          playerTtlMs: wire.readInt(m.playerTtlMs, -1, 2147483647) ?? 0,
          emptyRoomTtlMs: Math.min(wire.readInt(m.emptyRoomTtlMs, 0, 2147483647) ?? 0, limits.maxEmptyRoomTtlMs),
          lobbyKeys,
          properties: wire.propertiesToBase64(props),
        });
      } catch (e) {
        await this.presence.hdel(keys.roomNames, keys.field(name));
        throw e;
      }
      return this.seatWith(client, listing, claim);
    }

    async joinRoom(client, m) {
      const name = m && wire.readString(m.name, limits.maxRoomNameLength);
      const actor = m && wire.readInt(m.actor ?? 0, 0, 1 << 30);
      if (!name || actor === null) return { code: codes.invalidRequest, message: "malformed join" };
      const listing = (await this.matchListings()).find((r) => r.metadata && r.metadata.roomName === name);
      if (!listing) return { code: codes.noSuchRoom, message: "no such room" };
      return this.seatIn(client, listing, actor);
    }

    async joinRandom(client, m) {
      const expected = m && wire.readProperties(m.expected || {});
      const maxPlayers = m && wire.readInt(m.maxPlayers ?? 0, 0, limits.maxPlayers);
      if (!expected || maxPlayers === null) return { code: codes.invalidRequest, message: "malformed joinRandom" };
      const wanted = wire.propertiesToBase64(expected);
      const candidates = (await this.matchListings()).filter((r) => {
        const meta = r.metadata;
        if (!meta || !meta.open || !meta.visible || meta.players >= meta.maxPlayers) return false;
        if (maxPlayers > 0 && meta.maxPlayers !== maxPlayers) return false;
        return Object.entries(wanted).every(([k, v]) => meta.lobby && meta.lobby[k] === v);
      });
      // Random order; a room filled by someone else meanwhile refuses, so try the next.
      for (let i = candidates.length - 1; i > 0; i--) {
        const j = Math.floor(Math.random() * (i + 1));
        [candidates[i], candidates[j]] = [candidates[j], candidates[i]];
      }
      for (const listing of candidates) {
        const result = await this.seatIn(client, listing, 0);
        if (result.code === codes.ok) return result;
      }
      return { code: codes.noMatch, message: "no match found" };
    }

    async seatIn(client, listing, actor) {
      const userId = client.userData.userId;
      const claim = await matchMaker.remoteRoomCall(listing.roomId, "claimSeat", [userId, actor, newClaimId()]);
      if (!claim || claim.code !== codes.ok) return claim || { code: codes.internal, message: "no answer" };
      return this.seatWith(client, listing, claim);
    }

    // Answers success only with a seat the room has reserved for the claim.
    async seatWith(client, listing, claim) {
      const userId = client.userData.userId;
      let seat;
      try {
        seat = await matchMaker.reserveSeatFor(listing, { userId, claimId: claim.claimId });
      } catch (e) {
        console.warn(`realtime: lobby: no seat in room ${listing.roomId}: ${e && e.message}`);
        matchMaker.remoteRoomCall(listing.roomId, "dropClaim", [claim.claimId]).catch(() => {});
        return { code: codes.internal, message: "the room could not seat you" };
      }
      return {
        code: codes.ok,
        address: listing.publicAddress,
        processId: listing.processId,
        roomId: listing.roomId,
        claimId: claim.claimId,
        sessionId: seat.sessionId,
        actor: claim.actorNumber,
      };
    }

    async findFriends(client, m) {
      const ids = m && Array.isArray(m.ids) ? m.ids.filter((id) => typeof id === "string").slice(0, limits.maxFriendIds) : [];
      // A fresh room list first, when the rooms changed since the client was last sent the
      // whole list (the caller reads the two together; changes reach it as they happen).
      if (client.userData.listVersion !== this.listVersion) await this.sendRoomList(client);
      const friends = [];
      for (const id of ids) {
        const online = (await this.presence.hget(keys.online, keys.field(id))) != null;
        const room = online ? await this.presence.hget(keys.inRoom, keys.field(id)) : null;
        friends.push({ name: id, online, inRoom: room != null, room: room || "" });
      }
      client.send("friends", { friends });
    }

    async sendRoomList(client) {
      const version = this.listVersion;
      client.send("roomList", { rooms: (await this.matchListings()).filter(isListed).map(listEntry) });
      client.userData.listVersion = version;
    }

    async matchListings() {
      return await matchMaker.query({ name: "match" });
    }

    // Every lobby client has the whole list from its join on; after that it is sent the
    // rooms that changed, gathered over a fraction of a second (however often a room changes,
    // it is sent once per gathering), never the whole list again unasked.
    scheduleRoomList(name) {
      this.changedRooms.add(name);
      this.listVersion++;
      if (this.listTimer) return;
      this.listTimer = setTimeout(async () => {
        this.listTimer = null;
        const names = this.changedRooms;
        this.changedRooms = new Set();
        const listed = new Map();
        for (const r of await this.matchListings()) {
          if (isListed(r) && names.has(r.metadata.roomName)) listed.set(r.metadata.roomName, r);
        }
        const removed = [...names].filter((n) => !listed.has(n));
        this.broadcast("roomListChanges", { rooms: [...listed.values()].map(listEntry), removed });
      }, limits.roomListIntervalMs);
    }
  };
}

// A claim id lets its holder into a seat, so it is not guessable.
function newClaimId() {
  return crypto.randomBytes(12).toString("base64url");
}

function isListed(listing) {
  return listing.metadata && listing.metadata.visible;
}

function listEntry(listing) {
  const meta = listing.metadata;
  return {
    name: meta.roomName,
    players: meta.players,
    maxPlayers: meta.maxPlayers,
    open: meta.open,
    props: wire.propertiesToObject(wire.propertiesFromBase64(meta.lobby)),
  };
}

module.exports = { createLobbyRoom };
