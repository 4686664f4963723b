'use strict';
// The start script: a second start on a running data folder reuses the server, and a port in
// use is a clear error before anything is made.

const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { spawnSync } = require('child_process');
const { client } = require('./client');

const START = path.join(__dirname, '..', 'start.sh');

test('a second start on the same data folder finds the running server', () => {
  const run = spawnSync(START, ['--data', process.env.QM_BACKEND_DATA],
    { encoding: 'utf8', env: { ...process.env, QM_BACKEND_TEST_HOOKS: '1' } });
  assert.equal(run.status, 0, run.stderr);
  assert.equal(run.stdout.trim(), `backend: already running at ${client.serverURL} (data ${process.env.QM_BACKEND_DATA})`);
});

test('a port in use is refused before a data folder is made', () => {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-backend-'));
  try {
    const port = new URL(client.serverURL).port;
    const run = spawnSync(START, ['--data', data, '--port', port], { encoding: 'utf8' });
    assert.equal(run.status, 1);
    assert.equal(run.stderr.trim(), `backend: port ${port} is in use`);
    assert.equal(fs.existsSync(path.join(data, 'pg')), false);
    const bad = spawnSync(START, ['--data', data, '--port', 'eighty'], { encoding: 'utf8' });
    assert.equal(bad.status, 2);
  } finally {
    fs.rmSync(data, { recursive: true, force: true });
  }
});
