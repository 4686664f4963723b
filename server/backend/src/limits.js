'use strict';
// Every bound the backend puts on a client, each a setting (environment variable) with its
// default; server/backend/README.md lists them.

function setting(name, fallback) {
  const value = Number(process.env[name]);
  return Number.isFinite(value) && value > 0 ? value : fallback;
}

const limits = {
  // connections
  maxConnections: setting('QM_BACKEND_MAX_CONNECTIONS', 1000),
  maxConnectionsPerAddress: setting('QM_BACKEND_MAX_CONNECTIONS_PER_ADDRESS', 200),
  // new connections per address and second (each costs a TLS handshake)
  newConnectionsPerAddress: setting('QM_BACKEND_NEW_CONNECTIONS_PER_ADDRESS', 50),
  handshakeTimeoutMs: setting('QM_BACKEND_HANDSHAKE_TIMEOUT_MS', 10000),
  headersTimeoutMs: setting('QM_BACKEND_HEADERS_TIMEOUT_MS', 10000),
  requestTimeoutMs: setting('QM_BACKEND_REQUEST_TIMEOUT_MS', 30000),
  idleTimeoutMs: setting('QM_BACKEND_IDLE_TIMEOUT_MS', 30000),
  // rates: calls per address per second (Parse Server's rateLimit, a batch's calls counted one
  // by one); calls of one account waiting behind the running one
  ratePerAddress: setting('QM_BACKEND_RATE_PER_ADDRESS', 30),
  accountQueue: setting('QM_BACKEND_ACCOUNT_QUEUE', 32),
  // sizes
  maxBody: `${setting('QM_BACKEND_MAX_BODY_KB', 64)}kb`,
  // a stored file uploaded with the master key (a resource package)
  maxFile: `${setting('QM_BACKEND_MAX_FILE_MB', 20)}mb`,
  maxBodyDepth: setting('QM_BACKEND_MAX_BODY_DEPTH', 16),
  maxBodyTerms: setting('QM_BACKEND_MAX_BODY_TERMS', 5000),
  maxQueryDepth: setting('QM_BACKEND_MAX_QUERY_DEPTH', 6),
  maxQueryTerms: setting('QM_BACKEND_MAX_QUERY_TERMS', 1000),
  maxBatch: setting('QM_BACKEND_MAX_BATCH', 10),
  maxLimit: setting('QM_BACKEND_MAX_QUERY_LIMIT', 1000),
};

module.exports = { limits };
