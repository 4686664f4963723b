'use strict';
// The development backend: Parse Server mounted at /1 over HTTPS on loopback, on the
// PostgreSQL cluster start.sh runs, with the game's cloud code. Prints "READY <port>" once it
// answers, and writes client.json (what a client needs to reach it) into the data folder.
//   node src/main.js --data DIR [--port P]      (the database port comes in QM_BACKEND_DB_PORT)
// start.sh runs it in the data folder, where the files adapter keeps the stored files.

const cluster = require('cluster');
const fs = require('fs');
const https = require('https');
const path = require('path');
const express = require('express');
const { ParseServer } = require('parse-server');
const FSFilesAdapter = require('@parse/fs-files-adapter');
const { loadSettings } = require('./settings');
const { ensureDatabase } = require('./database');
const { limits } = require('./limits');
const { gate } = require('./gate');

// Bounds on connections: in all, per address, and the time a handshake, a request's headers,
// a whole request and an idle connection may take.
function limitConnections(server) {
  server.maxConnections = limits.maxConnections;
  server.headersTimeout = limits.headersTimeoutMs;
  server.requestTimeout = limits.requestTimeoutMs;
  server.keepAliveTimeout = 5000;
  server.timeout = limits.idleTimeoutMs;
  const perAddress = new Map();
  const opened = new Map();  // address -> { second, count }
  server.on('connection', (socket) => {
    const address = socket.remoteAddress || '';
    const count = (perAddress.get(address) || 0) + 1;
    const second = Math.floor(Date.now() / 1000);
    let recent = opened.get(address);
    if (!recent || recent.second !== second) {
      if (opened.size > 10000) opened.clear();
      recent = { second, count: 0 };
      opened.set(address, recent);
    }
    // The machine's own address opens as often as it likes (as Parse Server's rate limit lets it).
    const paced = address !== '127.0.0.1' && address !== '::ffff:127.0.0.1';
    if (count > limits.maxConnectionsPerAddress || (paced && ++recent.count > limits.newConnectionsPerAddress)) {
      socket.destroy();
      return;
    }
    perAddress.set(address, count);
    socket.once('close', () => {
      const left = (perAddress.get(address) || 1) - 1;
      if (left > 0) perAddress.set(address, left);
      else perAddress.delete(address);
    });
  });
}

function argument(name, fallback) {
  const index = process.argv.indexOf(name);
  return index >= 0 && index + 1 < process.argv.length ? process.argv[index + 1] : fallback;
}

async function main() {
  const data = path.resolve(argument('--data', path.join(__dirname, '..', 'data')));
  const requestedPort = Number(argument('--port', '0'));
  const dbPort = Number(process.env.QM_BACKEND_DB_PORT);
  if (!Number.isInteger(dbPort) || dbPort <= 0) throw new Error('QM_BACKEND_DB_PORT is not set');
  const settings = loadSettings(data);
  const databaseURI = `postgres://quellmoor:${encodeURIComponent(settings.databasePassword)}@127.0.0.1:${dbPort}/quellmoor`;
  await ensureDatabase(settings, dbPort);

  const app = express();
  const server = https.createServer({
    key: fs.readFileSync(settings.tls.key), cert: fs.readFileSync(settings.tls.cert),
    handshakeTimeout: limits.handshakeTimeoutMs,
  }, app);
  limitConnections(server);
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(requestedPort, '127.0.0.1', resolve);
  });
  const port = server.address().port;
  const serverURL = `https://127.0.0.1:${port}/1`;

  process.env.QM_BACKEND_DATA = data;
  const parse = new ParseServer({
    appId: settings.applicationId,
    masterKey: settings.masterKey,
    restAPIKey: settings.restKey,
    masterKeyIps: ['127.0.0.1', '::1'],
    databaseURI,
    serverURL,
    publicServerURL: serverURL,
    cloud: path.join(__dirname, 'cloud', 'main.js'),
    // Stored under the working folder (the data folder, see start.sh) in files/.
    filesAdapter: new FSFilesAdapter(),
    fileUpload: { enableForPublic: false, enableForAnonymousUser: false, enableForAuthenticatedUser: false },
    allowClientClassCreation: false,
    enforcePrivateUsers: true,
    maxUploadSize: limits.maxFile,
    maxLimit: limits.maxLimit,
    // Loopback's own address is never limited by Parse Server (its internal requests).
    rateLimit: [{ requestPath: '*', requestTimeWindow: 1000, requestCount: limits.ratePerAddress,
      errorResponseMessage: 'too many requests from this address', includeInternalRequests: false }],
    requestComplexity: { queryDepth: limits.maxQueryDepth, subqueryDepth: 1, includeDepth: 2, includeCount: 4 },
    logLevel: 'warn',
    logsFolder: path.join(data, 'logs'),
    silent: false,
    directAccess: true,
    enableInsecureAuthAdapters: false,
    encodeParseObjectInCloudFunction: true,
    databaseOptions: { allowPublicExplain: false },
    pages: { enableRouter: false },
  });
  app.use('/1', gate({ masterKey: settings.masterKey }), parse.app);
  await parse.start();
  await require('./schema').ensureSchema(settings);

  const client = {
    serverURL, host: `127.0.0.1:${port}`, applicationId: settings.applicationId, restKey: settings.restKey,
    caFile: settings.tls.ca,
    storePrivateKeyFile: path.join(data, 'keys', 'store-private.pem'),
    gamesServicePrivateKeyFile: path.join(data, 'keys', 'games-service-private.pem'),
    testHooks: settings.testHooks,
  };
  fs.writeFileSync(path.join(data, 'client.json'), JSON.stringify(client, null, 2) + '\n', { mode: 0o600 });
  if (cluster.isWorker) {
    process.send({ ready: port });
  } else {
    fs.writeFileSync(path.join(data, 'backend.pid'), `${process.pid}\n`);
    console.log(`READY ${port}`);
  }

  const stop = () => {
    server.close();
    parse.handleShutdown().finally(() => process.exit(0));
    setTimeout(() => process.exit(0), 3000).unref();
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

// Several processes (QM_BACKEND_PROCESSES) share the port and the database: the first one
// makes the schema and the seeds, the others start once it answers; the first process stops
// them all.
async function primary(count) {
  const data = path.resolve(argument('--data', path.join(__dirname, '..', 'data')));
  const start = () => new Promise((resolve, reject) => {
    const worker = cluster.fork();
    worker.once('message', (message) => (message && message.ready ? resolve(message.ready) : null));
    worker.once('exit', (code) => reject(new Error(`a backend process stopped while starting (${code})`)));
  });
  const port = await start();
  for (let i = 1; i < count; ++i) await start();
  fs.writeFileSync(path.join(data, 'backend.pid'), `${process.pid}\n`);
  console.log(`READY ${port} (${count} processes)`);
  const stop = () => {
    for (const worker of Object.values(cluster.workers)) worker.process.kill('SIGTERM');
    setTimeout(() => process.exit(0), 3000).unref();
    cluster.on('exit', () => {
      if (Object.keys(cluster.workers).length === 0) process.exit(0);
    });
  };
  process.on('SIGTERM', stop);
  process.on('SIGINT', stop);
}

const processes = Math.max(1, Math.min(64, Number(process.env.QM_BACKEND_PROCESSES) || 1));
(processes > 1 && cluster.isPrimary ? primary(processes) : main()).catch((error) => {
  console.error(`backend: ${error.message}`);
  process.exit(1);
});
