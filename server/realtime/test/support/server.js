// The realtime server as the tests run it: its own process on a free loopback port, with the
// tests' token verifier and whatever caps a test sets, stopped when the test ends.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");

const root = path.resolve(__dirname, "../..");
const verifier = path.resolve(root, "../../tests/services/realtime/data/verifier.js");

class ServerProcess {
  constructor(child) {
    this.child = child;
    this.output = "";
    this.exited = new Promise((resolve) => child.once("exit", (code, signal) => resolve({ code, signal })));
    this.running = true;
    this.exited.then(() => { this.running = false; });
  }

  get pid() { return this.child.pid; }

  // Resident memory of the server process, in bytes.
  rssBytes() {
    const status = fs.readFileSync(`/proc/${this.pid}/status`, "utf8");
    return Number(/VmRSS:\s+(\d+) kB/.exec(status)[1]) * 1024;
  }

  // Processor time the server process has used, in seconds.
  cpuSeconds() {
    const fields = fs.readFileSync(`/proc/${this.pid}/stat`, "utf8").split(") ")[1].split(" ");
    return (Number(fields[11]) + Number(fields[12])) / 100; // utime and stime, in ticks of 10 ms
  }

  // Lines the server logged so far that contain `text`.
  logged(text) {
    return this.output.split("\n").filter((line) => line.includes(text));
  }

  async stop() {
    if (!this.running) return;
    this.child.kill("SIGKILL");
    await this.exited;
  }
}

// `settings`: environment settings of the server (the caps of src/limits.js); `preload`: a
// module the process loads first (a test's stand-in for a hook of the server); `main`: another
// server's main.js (a benchmark comparing two versions); `secret`: the built-in verifier with
// this token secret in place of the tests' verifier.
async function startServer(settings = {}, { preload, main = path.join(root, "src/main.js"), secret, args = [] } = {}) {
  const preloads = preload ? ["--require", preload] : [];
  const verifying = secret ? [] : ["--verifier", verifier];
  const child = spawn(process.execPath, [...preloads, main, "--port", "0", ...verifying, ...args], {
    env: { ...process.env, ...settings, ...(secret ? { QM_REALTIME_TOKEN_SECRET: secret } : {}) },
    stdio: ["ignore", "pipe", "pipe"],
  });
  const server = new ServerProcess(child);
  const onData = (chunk) => { server.output += chunk.toString(); };
  child.stdout.on("data", onData);
  child.stderr.on("data", onData);
  server.port = await new Promise((resolve, reject) => {
    const check = () => {
      const ready = /^READY (\d+)$/m.exec(server.output);
      if (ready) resolve(Number(ready[1]));
    };
    child.stdout.on("data", check);
    server.exited.then(() => reject(new Error(`server exited before it was ready:\n${server.output}`)));
  });
  return server;
}

module.exports = { startServer };
