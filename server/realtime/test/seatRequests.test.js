// Seat requests over HTTP: no token, no reading; and never more than a few KiB of body.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const net = require("net");
const { serverWithBystanders, assertStillServing, mib } = require("./support/harness");
const { requestSeat } = require("./support/client");

const head = ({ token, length, line = "POST /matchmake/joinOrCreate/lobby" }) => [
  `${line} HTTP/1.1`, "Host: 127.0.0.1",
  ...(token ? [`Authorization: Bearer ${token}`] : []),
  length === undefined ? "Transfer-Encoding: chunked" : `Content-Length: ${length}`, "", ""].join("\r\n");

// Sends the head and `body`, then more body for as long as the server takes it (up to
// `upload` bytes); answers the status line the server sent, if any, and how much it took.
function post(port, request, body, upload = 0) {
  return new Promise((resolve) => {
    const socket = net.connect(port, "127.0.0.1");
    let answer = "";
    let sent = 0;
    const chunk = Buffer.alloc(1024 * 1024, 0x20);
    const pump = () => {
      while (sent < upload && !socket.destroyed) {
        sent += chunk.length;
        if (!socket.write(chunk)) return socket.once("drain", pump);
      }
    };
    socket.on("data", (d) => { answer += d; });
    socket.on("error", () => {});
    socket.on("close", () => resolve({ status: answer.split("\r\n")[0], sent }));
    socket.write(head(request) + body, pump);
  });
}

test("a request for no route is answered and its connection closed", async (t) => {
  const context = await serverWithBystanders(t);
  for (const line of ["GET /foo", "POST /foo", "PUT /matchmake/joinOrCreate/lobby", "GET /matchmake-x"]) {
    const answer = await post(context.port, { token: "token-for:a", length: 0, line }, "");
    assert.match(answer.status, /^HTTP\/1.1 404 /, line);
  }
  await assertStillServing(context);
});

test("a seat request without a token, or with a large body, is refused unread", async (t) => {
  const context = await serverWithBystanders(t);
  const cases = [
    ["no token", { length: 256 * mib }, "", "401"],
    ["no token, chunked", {}, "", "401"],
    ["a large declared body", { token: "token-for:a", length: 256 * mib }, "", "413"],
    ["a large chunked body", { token: "token-for:a" }, `2000\r\n${" ".repeat(0x2000)}\r\n`, "413"],
  ];
  for (const [what, request, body, status] of cases) {
    assert.match((await post(context.port, request, body)).status, new RegExp(`^HTTP/1.1 ${status} `), what);
  }
  // A quarter-GiB upload is cut off early, and a real seat request still works.
  const upload = await post(context.port, { length: 256 * mib }, "", 256 * mib);
  assert.ok(upload.sent < 64 * mib, `the server took ${upload.sent} bytes`);
  assert.ok((await requestSeat(context.port, "lobby", "player")).room);
  await assertStillServing(context, { maxRssMiB: 150 });
});
