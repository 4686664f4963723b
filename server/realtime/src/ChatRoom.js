// Chat: public channels with a short history, and private messages between user ids.
// Every message is stamped with the sender's verified user id; the payload is passed on
// untouched. Channels and private messages go through the presence store's publish and
// subscribe, so users connected to different processes reach each other.
"use strict";
const { GuardedRoom } = require("./GuardedRoom");
const keys = require("./keys");
const wire = require("./wire");
const { authenticate } = require("./verifier");
const processAddress = require("./processAddress");
const limits = require("./limits");


// The channels each user holds in this process, over all its connections: user id ->
// channel -> connections of the user subscribed to it.
const userChannels = new Map();

function holdChannel(userId, channel, delta) {
  let held = userChannels.get(userId);
  if (!held) userChannels.set(userId, (held = new Map()));
  const count = (held.get(channel) || 0) + delta;
  if (count > 0) held.set(channel, count);
  else held.delete(channel);
  if (held.size === 0) userChannels.delete(userId);
}

// Private messages name their conversation "sender:recipient"; ids holding the separator
// would make two conversations meet in one name, so they send and receive none.
const separator = ":";

function createChatRoom(verifier) {
  return class ChatRoom extends GuardedRoom {
    static onAuth(token, options) {
      return authenticate(verifier, token, options);
    }

    onCreate() {
      this.maxClients = 1000;
      processAddress.advertise(this);
      this.channelListeners = new Map(); // channel -> {listener, clients:Set}
      this.userListeners = new Map(); // user id -> {listener, clients:Set}
      this.sweepTimer = setInterval(() => this.forgetIdleChannels().catch((e) =>
        console.error(`realtime: chat: forgetting idle channels failed: ${e && e.message}`)), Math.max(50, limits.chatIdleMs / 2));
      this.onMessage("subscribe", (client, m) => this.inTurn(client, () => this.subscribe(client, m)));
      this.onMessage("unsubscribe", (client, m) => this.inTurn(client, () => this.unsubscribe(client, m)));
      this.onMessage("publish", (client, m) => this.publish(client, m));
      this.onMessage("private", (client, m) => this.sendPrivate(client, m));
    }

    refuseRate(client, type) {
      super.refuseRate(client, type);
      client.send("error", { op: type, message: "too many requests" });
    }

    onJoin(client, _options, auth) {
      client.userData = { userId: auth.userId, channels: new Set() };
      this.listen(this.userListeners, keys.chatUser(auth.userId), auth.userId, client, (data, c) => {
        c.send("private", { sender: data.sender, channel: data.channel, message: Buffer.from(data.message, "base64") });
      });
    }

    onLeave(client) {
      const data = client.userData;
      if (!data) return;
      for (const channel of data.channels) {
        this.unlisten(this.channelListeners, keys.chatChannel(channel), channel, client);
        holdChannel(data.userId, channel, -1);
      }
      this.unlisten(this.userListeners, keys.chatUser(data.userId), data.userId, client);
    }

    onDispose() {
      clearInterval(this.sweepTimer);
      for (const [channel, entry] of this.channelListeners) this.presence.unsubscribe(keys.chatChannel(channel), entry.listener);
      for (const [userId, entry] of this.userListeners) this.presence.unsubscribe(keys.chatUser(userId), entry.listener);
    }

    // A client's subscription changes run one after the other, so that each sees what the
    // one before it subscribed (and a channel's history goes out once).
    inTurn(client, work) {
      const data = client.userData;
      data.turn = (data.turn || Promise.resolve()).then(work).catch((e) =>
        console.error(`realtime: chat: a subscription change failed: ${e && e.message}`));
    }

    // One presence subscription per topic and process, shared by the local clients that want it.
    listen(table, topic, name, client, deliver) {
      let entry = table.get(name);
      if (!entry) {
        entry = { clients: new Set(), listener: null };
        entry.listener = (data) => {
          for (const c of entry.clients) deliver(data, c);
        };
        table.set(name, entry);
        this.presence.subscribe(topic, entry.listener);
      }
      entry.clients.add(client);
    }

    unlisten(table, topic, name, client) {
      const entry = table.get(name);
      if (!entry) return;
      entry.clients.delete(client);
      if (entry.clients.size === 0) {
        this.presence.unsubscribe(topic, entry.listener);
        table.delete(name);
      }
    }

    readChannels(client, m, op) {
      const channels = m && Array.isArray(m.channels) ? m.channels : null;
      if (!channels || channels.length === 0 || channels.length > limits.maxChannelsPerRequest ||
          !channels.every((c) => wire.readString(c, limits.maxChannelLength))) {
        client.send("error", { op, message: `malformed ${op}` });
        return null;
      }
      return channels;
    }

    async subscribe(client, m) {
      const channels = this.readChannels(client, m, "subscribe");
      if (!channels) return;
      const historyCount = Math.min(wire.readInt(m.history ?? 0, -1, 1 << 30) ?? 0, limits.chatHistory);
      const histories = [];
      const results = [];
      for (const channel of channels) {
        // A channel subscribed to already is not sent its history again.
        const already = client.userData.channels.has(channel);
        const subscribed = already || (await this.mayAdd(client, channel));
        results.push(subscribed);
        if (!subscribed) continue;
        await this.touch(channel);
        if (already) continue;
        client.userData.channels.add(channel);
        holdChannel(client.userData.userId, channel, 1);
        this.listen(this.channelListeners, keys.chatChannel(channel), channel, client, (data, c) => {
          c.send("messages", { channel, senders: [data.sender], messages: [Buffer.from(data.message, "base64")] });
        });
        const count = historyCount < 0 ? limits.chatHistory : historyCount;
        histories.push([channel, count > 0 ? await this.history(channel, count) : []]);
      }
      client.send("subscribed", { channels, results });
      for (const [channel, entries] of histories) {
        if (entries.length === 0) continue;
        client.send("messages", {
          channel,
          senders: entries.map((e) => e.sender),
          messages: entries.map((e) => Buffer.from(e.message, "base64")),
        });
      }
    }

    unsubscribe(client, m) {
      const channels = this.readChannels(client, m, "unsubscribe");
      if (!channels) return;
      for (const channel of channels) {
        if (client.userData.channels.delete(channel)) {
          this.unlisten(this.channelListeners, keys.chatChannel(channel), channel, client);
          holdChannel(client.userData.userId, channel, -1);
        }
      }
      client.send("unsubscribed", { channels });
    }

    readMessage(client, m, op) {
      const message = m && m.message;
      if (!wire.isBytes(message) || message.length > limits.maxChatMessageBytes) {
        client.send("error", { op, message: `malformed ${op}` });
        return null;
      }
      return Buffer.from(message).toString("base64");
    }

    async publish(client, m) {
      const channel = m && wire.readString(m.channel, limits.maxChannelLength);
      const message = this.readMessage(client, m, "publish");
      if (!message) return;
      if (!channel || !client.userData.channels.has(channel)) {
        client.send("error", { op: "publish", message: "not subscribed to that channel" });
        return;
      }
      const entry = { sender: client.userData.userId, message };
      // Long messages are delivered but not kept: what histories hold stays small.
      if (m.message.length <= limits.maxHistoryMessageBytes) await this.remember(channel, entry);
      await this.presence.publish(keys.chatChannel(channel), entry);
    }

    async sendPrivate(client, m) {
      const to = m && wire.readString(m.to, limits.maxChannelLength);
      const message = this.readMessage(client, m, "private");
      if (!message) return;
      const from = client.userData.userId;
      if (!to || to.includes(separator) || from.includes(separator)) {
        client.send("error", { op: "private", message: "no recipient" });
        return;
      }
      const data = { sender: from, channel: `${from}${separator}${to}`, message };
      await this.presence.publish(keys.chatUser(to), data);
      if (to !== from) await this.presence.publish(keys.chatUser(from), data); // the sender's echo
    }

    // A client and a user (over its connections) hold a few channels at most, and the
    // deployment knows only so many at once (a channel is known from its first subscriber
    // until it has been idle for a while).
    async mayAdd(client, channel) {
      if (client.userData.channels.size >= limits.maxChannelsPerClient) return false;
      const held = userChannels.get(client.userData.userId);
      if (held && !held.has(channel) && held.size >= limits.maxChannelsPerUser) return false;
      if ((await this.presence.hget(keys.chatUsed, keys.field(channel))) != null) return true;
      return (await this.presence.hlen(keys.chatUsed)) < limits.maxChannels;
    }

    touch(channel) {
      return this.presence.hset(keys.chatUsed, keys.field(channel), String(Date.now()));
    }

    // A channel nobody subscribed to or published in for a while is forgotten with its
    // history. Channels with subscribers here count as used: every process keeps its own
    // alive, more often than the idle time.
    async forgetIdleChannels() {
      for (const channel of this.channelListeners.keys()) await this.touch(channel);
      const now = Date.now();
      let forgotten = 0;
      for (const [field, at] of Object.entries((await this.presence.hgetall(keys.chatUsed)) || {})) {
        if (now - Number(at) < limits.chatIdleMs) continue;
        const channel = field.slice(keys.field("").length);
        await this.presence.hdel(keys.chatUsed, field);
        await this.presence.del(keys.chatHistory(channel));
        await this.presence.hdel(keys.chatSequence, field);
        forgotten++;
      }
      if (forgotten > 0) console.log(`realtime: chat: forgot ${forgotten} idle channels`);
    }

    // History lives in a hash of sequence slots so that any presence store can hold it.
    async remember(channel, entry) {
      await this.touch(channel);
      const sequence = await this.presence.hincrby(keys.chatSequence, keys.field(channel), 1);
      await this.presence.hset(keys.chatHistory(channel), String(sequence % limits.chatHistory),
        JSON.stringify({ sequence, ...entry }));
    }

    async history(channel, count) {
      const slots = (await this.presence.hgetall(keys.chatHistory(channel))) || {};
      return Object.values(slots)
        .map((text) => JSON.parse(text))
        .sort((a, b) => a.sequence - b.sequence)
        .slice(-count);
    }
  };
}

module.exports = { createChatRoom };
