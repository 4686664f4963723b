// Every cap the server holds its clients to, with its default and the environment setting
// that changes it (the README lists them). Read once, when the process starts.
"use strict";

const table = {
  // Connections (TCP sockets, counted before any HTTP or WebSocket traffic).
  maxConnections: ["QM_REALTIME_MAX_CONNECTIONS", 10000],
  maxConnectionsPerAddress: ["QM_REALTIME_MAX_CONNECTIONS_PER_ADDRESS", 256],
  handshakeTimeoutMs: ["QM_REALTIME_HANDSHAKE_TIMEOUT_MS", 5000],
  // HTTP seat requests.
  maxRequestBodyBytes: ["QM_REALTIME_MAX_REQUEST_BYTES", 4096],
  maxTokenLength: ["QM_REALTIME_MAX_TOKEN_LENGTH", 1024],
  maxTokenLifetimeS: ["QM_REALTIME_MAX_TOKEN_LIFETIME_S", 86400],
  // Room connections.
  maxMessageBytes: ["QM_REALTIME_MAX_MESSAGE_BYTES", 256 * 1024],
  joinAckTimeoutMs: ["QM_REALTIME_JOIN_ACK_TIMEOUT_MS", 5000],
  maxQueuedBytes: ["QM_REALTIME_MAX_QUEUED_BYTES", 4 * 1024 * 1024],
  maxFrameItems: ["QM_REALTIME_MAX_FRAME_ITEMS", 4096],
  maxFrameDepth: ["QM_REALTIME_MAX_FRAME_DEPTH", 8],
  maxFailedFrames: ["QM_REALTIME_MAX_FAILED_FRAMES", 32],
  // Request rates (token buckets): lobby and chat requests of each kind, and match-room
  // messages of each kind, per connection and per user.
  requestsPerSecond: ["QM_REALTIME_REQUESTS_PER_SECOND", 10],
  requestBurst: ["QM_REALTIME_REQUEST_BURST", 30],
  userRequestsPerSecond: ["QM_REALTIME_USER_REQUESTS_PER_SECOND", 20],
  userRequestBurst: ["QM_REALTIME_USER_REQUEST_BURST", 60],
  roomMessagesPerSecond: ["QM_REALTIME_ROOM_MESSAGES_PER_SECOND", 100],
  roomMessageBurst: ["QM_REALTIME_ROOM_MESSAGE_BURST", 400],
  // Lobby requests.
  maxFriendIds: ["QM_REALTIME_MAX_FRIEND_IDS", 500],
  maxRoomNameLength: ["QM_REALTIME_MAX_ROOM_NAME_LENGTH", 128],
  maxPlayers: ["QM_REALTIME_MAX_PLAYERS", 16],
  // Match rooms.
  seatClaimMs: ["QM_REALTIME_SEAT_CLAIM_MS", 15000],
  maxRoomsPerUser: ["QM_REALTIME_MAX_ROOMS_PER_USER", 4],
  maxEmptyRoomTtlMs: ["QM_REALTIME_MAX_EMPTY_ROOM_TTL_MS", 300000],
  maxListedBytes: ["QM_REALTIME_MAX_LISTED_BYTES", 1024],
  listedChangesPerSecond: ["QM_REALTIME_LISTED_CHANGES_PER_SECOND", 1],
  listedChangeBurst: ["QM_REALTIME_LISTED_CHANGE_BURST", 5],
  roomListIntervalMs: ["QM_REALTIME_ROOM_LIST_INTERVAL_MS", 250],
  maxRoomPropertyKeys: ["QM_REALTIME_MAX_ROOM_PROPERTY_KEYS", 256],
  maxRoomPropertyBytes: ["QM_REALTIME_MAX_ROOM_PROPERTY_BYTES", 256 * 1024],
  maxPropertyKeyLength: ["QM_REALTIME_MAX_PROPERTY_KEY_LENGTH", 128],
  maxValueBytes: ["QM_REALTIME_MAX_VALUE_BYTES", 64 * 1024],
  // Chat.
  chatHistory: ["QM_REALTIME_CHAT_HISTORY", 100],
  maxChatMessageBytes: ["QM_REALTIME_MAX_CHAT_MESSAGE_BYTES", 4096],
  maxChannelLength: ["QM_REALTIME_MAX_CHANNEL_LENGTH", 64],
  maxChannelsPerRequest: ["QM_REALTIME_MAX_CHANNELS_PER_REQUEST", 16],
  maxChannelsPerClient: ["QM_REALTIME_MAX_CHANNELS_PER_CLIENT", 16],
  maxChannelsPerUser: ["QM_REALTIME_MAX_CHANNELS_PER_USER", 16],
  maxHistoryMessageBytes: ["QM_REALTIME_MAX_HISTORY_MESSAGE_BYTES", 1024],
  maxChannels: ["QM_REALTIME_MAX_CHANNELS", 256],
  chatIdleMs: ["QM_REALTIME_CHAT_IDLE_MS", 600000],
  // Log lines.
  maxLoggedTypeLength: ["QM_REALTIME_MAX_LOGGED_TYPE_LENGTH", 64],
};

function read(name, fallback) {
  const text = process.env[name];
  if (text === undefined || text === "") return fallback;
  const value = Number(text);
  if (!Number.isSafeInteger(value) || value < 0) {
    console.warn(`realtime: ${name}=${JSON.stringify(text)} is not a count; using ${fallback}`);
    return fallback;
  }
  return value;
}

const limits = {};
for (const [key, [name, fallback]] of Object.entries(table)) limits[key] = read(name, fallback);

module.exports = limits;
