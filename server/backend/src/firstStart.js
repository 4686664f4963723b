'use strict';
// Makes what the backend needs on the first start of a data folder, and nothing on a later
// one: the settings (keys and secrets, mode 0600), a CA and the server's certificate signed by
// it, and the key pairs of the desktop store and games-service stand-ins. Run by start.sh.
//   node src/firstStart.js DATA

const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');

// Forty letters and digits, the form the client's key settings take.
function randomKey(length = 40) {
  const alphabet = 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789';
  const bytes = crypto.randomBytes(length);
  let key = '';
  for (const byte of bytes) key += alphabet[byte % alphabet.length];
  return key;
}

function writeSecret(file, text) {
  fs.writeFileSync(file, text, { mode: 0o600 });
}

function openssl(args, cwd) {
  execFileSync('openssl', args, { cwd, stdio: ['ignore', 'ignore', 'pipe'] });
}

function makeSettings(data) {
  const file = path.join(data, 'settings.json');
  if (fs.existsSync(file)) return;
  writeSecret(file, JSON.stringify({
    applicationId: process.env.QM_BACKEND_APPLICATION_ID || randomKey(),
    restKey: process.env.QM_BACKEND_REST_KEY || randomKey(),
    masterKey: process.env.QM_BACKEND_MASTER_KEY || randomKey(),
    realtimeTokenSecret: process.env.QM_REALTIME_TOKEN_SECRET || randomKey(64),
    databasePassword: randomKey(),
  }, null, 2) + '\n');
}

function makeCertificates(data) {
  const tls = path.join(data, 'tls');
  if (fs.existsSync(path.join(tls, 'server.pem'))) return;
  fs.mkdirSync(tls, { recursive: true, mode: 0o700 });
  openssl(['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '3650', '-subj', '/CN=Quellmoor development CA',
    '-keyout', 'ca-key.pem', '-out', 'ca.pem', '-addext', 'basicConstraints=critical,CA:TRUE',
    '-addext', 'keyUsage=critical,keyCertSign,cRLSign'], tls);
  openssl(['req', '-newkey', 'rsa:2048', '-nodes', '-subj', '/CN=localhost', '-keyout', 'server-key.pem',
    '-out', 'server.csr'], tls);
  fs.writeFileSync(path.join(tls, 'server.ext'),
    'subjectAltName=DNS:localhost,IP:127.0.0.1\nextendedKeyUsage=serverAuth\nbasicConstraints=CA:FALSE\n');
  openssl(['x509', '-req', '-in', 'server.csr', '-CA', 'ca.pem', '-CAkey', 'ca-key.pem', '-CAcreateserial',
    '-days', '825', '-extfile', 'server.ext', '-out', 'server.pem'], tls);
  for (const name of ['ca-key.pem', 'server-key.pem']) fs.chmodSync(path.join(tls, name), 0o600);
}

// RSA pairs: the private halves sign on the desktop stand-ins' side, the public halves are
// what the backend trusts.
function makeSigningKeys(data) {
  const keys = path.join(data, 'keys');
  fs.mkdirSync(keys, { recursive: true, mode: 0o700 });
  for (const name of ['store', 'games-service']) {
    if (fs.existsSync(path.join(keys, `${name}-public.pem`))) continue;
    const { privateKey, publicKey } = crypto.generateKeyPairSync('rsa', { modulusLength: 2048 });
    writeSecret(path.join(keys, `${name}-private.pem`), privateKey.export({ type: 'pkcs8', format: 'pem' }));
    fs.writeFileSync(path.join(keys, `${name}-public.pem`), publicKey.export({ type: 'spki', format: 'pem' }));
  }
}

function main() {
  const data = process.argv[2];
  if (!data) throw new Error('usage: firstStart.js DATA');
  fs.mkdirSync(data, { recursive: true });
  makeSettings(data);
  makeCertificates(data);
  makeSigningKeys(data);
}

main();
