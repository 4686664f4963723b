// Starts one process of the realtime service on a loopback or given address.
//   node src/main.js [--host 127.0.0.1] [--port 2567] [--redis redis://host:port | /path/redis.sock]
//                    [--verifier path.js] [--tls-cert cert.pem --tls-key key.pem]
// Processes started with the same --redis share rooms, the lobby and chat. Once listening,
// the process prints "READY <port>" on its own line (tests start it on port 0 and read it).
"use strict";
const { Server, ServerError, ErrorCode, matchMaker } = require("@colyseus/core");
const { WebSocketTransport } = require("@colyseus/ws-transport");
const { MatchRoom } = require("./MatchRoom");
const { createLobbyRoom } = require("./LobbyRoom");
const { createChatRoom } = require("./ChatRoom");
const { loadVerifier } = require("./verifier");
const processAddress = require("./processAddress");
const { guardRequests, guardConnections } = require("./connectionGuard");
const limits = require("./limits");

function parseArguments(argv) {
  const args = {
    host: "127.0.0.1",
    port: 2567,
    redis: process.env.QM_REALTIME_REDIS || "",
    verifier: process.env.QM_REALTIME_VERIFIER || "",
    tlsCert: "",
    tlsKey: "",
  };
  for (let i = 0; i < argv.length; i++) {
    const flag = argv[i];
    const value = argv[i + 1];
    if (flag === "--host") args.host = value;
    else if (flag === "--port") args.port = Number(value);
    else if (flag === "--redis") args.redis = value;
    else if (flag === "--verifier") args.verifier = value;
    else if (flag === "--tls-cert") args.tlsCert = value;
    else if (flag === "--tls-key") args.tlsKey = value;
    else throw new Error(`unknown argument ${flag}`);
    i++;
  }
  if (!Number.isInteger(args.port) || args.port < 0 || args.port > 65535) throw new Error("bad --port");
  if (!args.tlsCert !== !args.tlsKey) throw new Error("--tls-cert and --tls-key go together");
  return args;
}

// The connection options for a redis:// (or rediss://) URL or the path of Redis's unix socket.
// While Redis is away, a request waits through a few quick reconnects (well under a second) and
// then fails and is answered as such, instead of holding its client for ten seconds or more.
function redisOptions(redis) {
  const failFast = { maxRetriesPerRequest: 3 };
  if (redis.startsWith("/")) return { path: redis, ...failFast };
  const url = new URL(redis);
  return {
    host: url.hostname.replace(/^\[|\]$/g, ""),
    port: Number(url.port) || 6379,
    ...(url.username ? { username: decodeURIComponent(url.username) } : {}),
    ...(url.password ? { password: decodeURIComponent(url.password) } : {}),
    ...(url.pathname.length > 1 ? { db: Number(url.pathname.slice(1)) } : {}),
    ...(url.protocol === "rediss:" ? { tls: {} } : {}),
    ...failFast,
  };
}

async function scaleOutOptions(redis) {
  if (!redis) return {};
  const { RedisPresence } = require("@colyseus/redis-presence");
  const { RedisDriver } = require("@colyseus/redis-driver");
  return { presence: new RedisPresence(redisOptions(redis)), driver: new RedisDriver(redisOptions(redis)) };
}

// With a certificate and key, clients speak TLS (https and wss) to this process.
function httpServer(args) {
  if (!args.tlsCert) return require("http").createServer();
  const fs = require("fs");
  return require("https").createServer({
    cert: fs.readFileSync(args.tlsCert),
    key: fs.readFileSync(args.tlsKey),
    handshakeTimeout: limits.handshakeTimeoutMs,
  });
}

async function main() {
  const args = parseArguments(process.argv.slice(2));
  const verifier = loadVerifier(args.verifier);
  const web = httpServer(args);
  const server = new Server({
    greet: false,
    // The transport's default message size (4 KiB) is less than a chat message may be.
    transport: new WebSocketTransport({ pingInterval: 3000, pingMaxRetries: 2, maxPayload: limits.maxMessageBytes, server: web }),
    ...(await scaleOutOptions(args.redis)),
  });
  guardRequests(web, matchMaker.controller.matchmakeRoute); // after the framework's routes, to run first
  guardConnections(web);
  // Clients only ever ask the HTTP routes for a seat in the lobby or in chat; match rooms
  // are created and joined through the lobby, which checks who may sit where.
  matchMaker.controller.exposedMethods = ["joinOrCreate"];
  const invokeMethod = matchMaker.controller.invokeMethod;
  matchMaker.controller.invokeMethod = function (method, roomName, ...rest) {
    if (roomName !== "lobby" && roomName !== "chat") {
      throw new ServerError(ErrorCode.MATCHMAKE_NO_HANDLER, `no public room type "${roomName}"`);
    }
    return invokeMethod.call(this, method, roomName, ...rest);
  };

  server.define("match", MatchRoom);
  server.define("lobby", createLobbyRoom(verifier));
  server.define("chat", createChatRoom(verifier));

  await server.listen(args.port, args.host);
  const port = server.transport.server.address().port;
  processAddress.set(`${args.host}:${port}`);
  console.log(`realtime: listening on ${processAddress.get()}${args.tlsCert ? " over TLS" : ""}` +
    `${args.redis ? " (shared through Redis)" : ""}`);
  console.log(`READY ${port}`);
}

// A message handler whose shared-store call fails (Redis gone for a moment) must cost that
// one request, not every room of the process: log it and keep serving.
process.on("unhandledRejection", (reason) => {
  console.error(`realtime: a request failed: ${(reason && reason.message) || reason}`);
});

main().catch((e) => {
  console.error(`realtime: ${e && e.message}`);
  process.exit(1);
});
