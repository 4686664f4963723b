'use strict';
// The server's settings: the data folder's settings.json (made on first start), each value
// overridable from the environment. Secrets among them are never logged.

const fs = require('fs');
const path = require('path');

const overrides = {
  applicationId: 'QM_BACKEND_APPLICATION_ID',
  restKey: 'QM_BACKEND_REST_KEY',
  masterKey: 'QM_BACKEND_MASTER_KEY',
  realtimeTokenSecret: 'QM_REALTIME_TOKEN_SECRET',
};

function loadSettings(data) {
  const stored = JSON.parse(fs.readFileSync(path.join(data, 'settings.json'), 'utf8'));
  for (const [key, variable] of Object.entries(overrides)) {
    if (process.env[variable]) stored[key] = process.env[variable];
  }
  return {
    ...stored,
    data,
    tls: { key: path.join(data, 'tls', 'server-key.pem'), cert: path.join(data, 'tls', 'server.pem'),
      ca: path.join(data, 'tls', 'ca.pem') },
    storePublicKey: fs.readFileSync(path.join(data, 'keys', 'store-public.pem'), 'utf8'),
    gamesServicePublicKey: fs.readFileSync(path.join(data, 'keys', 'games-service-public.pem'), 'utf8'),
    // Requests older than this client version are answered "forceUpdate".
    minimumClientVersion: process.env.QM_BACKEND_MINIMUM_CLIENT_VERSION || '0',
    maintenance: process.env.QM_BACKEND_MAINTENANCE === '1',
    // Test hooks (the server clock's offset, the draw generator's seed) exist only when asked for.
    testHooks: process.env.QM_BACKEND_TEST_HOOKS === '1',
  };
}

module.exports = { loadSettings };
