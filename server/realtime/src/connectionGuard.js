// The process's HTTP server before any room sees a client: a cap on connections in all and per
// address, a few seconds for a connection to become a WebSocket (or to have sent its whole
// seat request), and seat requests refused before their body is read when they carry no
// token, or once the body passes a few KiB.
"use strict";
const codes = require("./codes");
const limits = require("./limits");
const { throttledWarning } = require("./logText");

// The TCP socket under a request's socket (the same one, unless TLS wraps it).
const rawSocket = (socket) => socket._parent || socket;

function guardConnections(server) {
  const perAddress = new Map(); // address -> open connections
  let total = 0;
  const warnRefused = throttledWarning("refused a connection over the connection caps");
  const warnSlow = throttledWarning("closed a connection that sent no complete request in time");
  const states = new WeakMap(); // raw socket -> {upgraded, working, expired}

  server.on("connection", (socket) => {
    const address = socket.remoteAddress || "";
    const open = perAddress.get(address) || 0;
    if (total >= limits.maxConnections || open >= limits.maxConnectionsPerAddress) {
      warnRefused();
      socket.destroy();
      return;
    }
    total++;
    perAddress.set(address, open + 1);
    const state = { upgraded: false, working: 0, expired: false };
    states.set(socket, state);
    const timer = setTimeout(() => {
      state.expired = true;
      if (state.upgraded || state.working > 0) return;
      warnSlow();
      socket.destroy();
    }, limits.handshakeTimeoutMs);
    socket.once("close", () => {
      clearTimeout(timer);
      total--;
      const left = perAddress.get(address) - 1;
      if (left > 0) perAddress.set(address, left);
      else perAddress.delete(address);
    });
  });

  server.on("upgrade", (req) => {
    const state = states.get(rawSocket(req.socket));
    if (state) state.upgraded = true;
  });

  // A request whose body has arrived is being worked on: its connection waits for the answer.
  server.on("request", (req, res) => {
    const socket = rawSocket(req.socket);
    const state = states.get(socket);
    if (!state) return;
    let working = false;
    req.once("end", () => {
      working = true;
      state.working++;
    });
    res.once("close", () => {
      if (working) state.working--;
      if (state.expired && state.working === 0 && !state.upgraded) socket.destroy();
    });
  });
}

function bearerToken(header) {
  const match = typeof header === "string" ? /^Bearer (.+)$/.exec(header) : null;
  return match ? match[1] : "";
}

function refuse(req, res, status, code, message) {
  if (res.headersSent) return req.socket.destroy();
  res.writeHead(status, { "Content-Type": "application/json", Connection: "close" });
  res.end(JSON.stringify({ code, error: message }));
  res.once("finish", () => req.socket.destroy()); // whatever of the body is still coming is not read
}

// Runs before the framework's own request handlers (which read a body whole, of any size,
// and leave a request they have no route for unanswered, its connection open).
function guardRequests(server, route) {
  const handlers = server.listeners("request");
  server.removeAllListeners("request");
  server.on("request", (req, res) => {
    if (!req.url.startsWith(`/${route}/`) || !["POST", "GET", "OPTIONS"].includes(req.method)) {
      return refuse(req, res, 404, codes.invalidRequest, "no such route");
    }
    if (req.method === "POST") {
      const token = bearerToken(req.headers.authorization);
      if (!token || token.length > limits.maxTokenLength) {
        return refuse(req, res, 401, codes.authenticationFailed, "authentication failed");
      }
      if (Number(req.headers["content-length"]) > limits.maxRequestBodyBytes) {
        return refuse(req, res, 413, codes.invalidRequest, "request too large");
      }
      let received = 0;
      req.on("data", (chunk) => {
        received += chunk.length;
        if (received > limits.maxRequestBodyBytes) {
          req.removeAllListeners("data");
          req.removeAllListeners("end");
          refuse(req, res, 413, codes.invalidRequest, "request too large");
        }
      });
    }
    for (const handler of handlers) handler.call(server, req, res);
  });
}

module.exports = { guardConnections, guardRequests };
