#!/usr/bin/env bash
# Starts the development backend, or finds the one already running on the same data folder:
#   server/backend/start.sh [--data DIR] [--port P] [--processes N]
# The data folder (default server/backend/data, or $QM_BACKEND_DATA) holds everything made on
# first start: the PostgreSQL cluster, the CA and the server certificate, the settings with the
# keys, the store's and the games service's signing keys. --port 0 (the default) takes a free
# port. --processes N (or $QM_BACKEND_PROCESSES) runs N server processes on the port and the one
# database. Prints "backend: listening on https://127.0.0.1:PORT/1 (data DIR)" once it answers.
# --fresh stops a backend running on the data folder and starts from an empty one (the tests:
# a folder left by an older run holds the seed data of its day).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="${QM_BACKEND_DATA:-$here/data}"
port=0
fresh=0
while [ $# -gt 0 ]; do
  case "$1" in
    --data) data="$2"; shift 2 ;;
    --port) port="$2"; shift 2 ;;
    --fresh) fresh=1; shift ;;
    --processes) export QM_BACKEND_PROCESSES="$2"; shift 2 ;;
    *) echo "backend: unknown option $1 (use --data DIR, --port P, --fresh, --processes N)" >&2; exit 2 ;;
  esac
done
case "$port" in (*[!0-9]*|'') echo "backend: --port takes a number" >&2; exit 2 ;; esac
if [ "$fresh" = 1 ] && [ -d "$data" ]; then
  # Only a folder this script made (or an empty one) is emptied, never one named by mistake.
  if [ ! -f "$data/settings.json" ] && [ -n "$(ls -A "$data")" ]; then
    echo "backend: --fresh refuses $data: not a backend data folder" >&2; exit 2
  fi
  "$here/stop.sh" --data "$data" >/dev/null
  rm -rf "$data"
fi
# A fresh folder is thrown away by the next start: its cluster never waits for the disk.
nosync_init=()
nosync_opts=""
if [ "$fresh" = 1 ]; then
  nosync_init=(--no-sync)
  nosync_opts="-c fsync=off -c synchronous_commit=off -c full_page_writes=off"
fi
mkdir -p "$data"
data="$(cd "$data" && pwd)"
log="$data/backend.log"

fail() { echo "backend: $*" >&2; exit 1; }

# A running backend on this data folder is reused.
# A running backend on this data folder is reused, unless the test hooks are asked for and it
# runs without them: then it is started again.
if [ -f "$data/backend.pid" ] && kill -0 "$(cat "$data/backend.pid")" 2>/dev/null && [ -f "$data/client.json" ]; then
  hooks=$(node -e 'console.log(require(process.argv[1]).testHooks ? 1 : 0)' "$data/client.json")
  if [ "${QM_BACKEND_TEST_HOOKS:-0}" != 1 ] || [ "$hooks" = 1 ]; then
    url=$(node -e 'console.log(require(process.argv[1]).serverURL)' "$data/client.json")
    echo "backend: already running at $url (data $data)"
    exit 0
  fi
  "$here/stop.sh" --data "$data" >/dev/null
fi

[ -d "$here/node_modules/parse-server" ] || fail "packages missing, run scripts/setup"
bindir=""
for candidate in "$(pg_config --bindir 2>/dev/null || true)" /usr/lib/postgresql/15/bin; do
  if [ -n "$candidate" ] && [ -x "$candidate/initdb" ] && [ -x "$candidate/pg_ctl" ]; then bindir="$candidate"; break; fi
done
[ -n "$bindir" ] || fail "PostgreSQL 15 is not installed (initdb and pg_ctl not found); run scripts/setup"
sharedir="$("$bindir/pg_config" --sharedir 2>/dev/null || echo /usr/share/postgresql/15)"
[ -f "$sharedir/extension/postgis.control" ] || fail "PostGIS is not installed for PostgreSQL ($sharedir); run scripts/setup"
command -v openssl >/dev/null || fail "openssl is missing; run scripts/setup"

# A port asked for must be free before anything is made or started.
if [ "$port" != 0 ] && ! node -e 'const s=require("net").createServer();s.once("error",()=>process.exit(1));s.listen(+process.argv[1],"127.0.0.1",()=>s.close())' "$port"; then
  fail "port $port is in use"
fi

# PostgreSQL refuses to run as root: as root the cluster belongs to the postgres account.
as_db=()
if [ "$(id -u)" -eq 0 ]; then
  id postgres >/dev/null 2>&1 || fail "running as root needs the postgres account (package postgresql)"
  as_db=(runuser -u postgres --)
  "${as_db[@]}" test -x "$data" || fail "the postgres account cannot reach $data; give a data folder it can (--data)"
fi

# Settings, keys and certificates: made once, kept in the data folder, never committed.
(cd "$here" && node src/firstStart.js "$data") || fail "could not make the settings in $data"

cluster="$data/pg"
if [ ! -f "$cluster/PG_VERSION" ]; then
  rm -rf "$cluster"
  mkdir -p "$cluster"
  pwfile="$data/.pgpass-init"
  node -e 'process.stdout.write(require(process.argv[1]).databasePassword)' "$data/settings.json" > "$pwfile"
  if [ ${#as_db[@]} -gt 0 ]; then chown postgres "$cluster" "$pwfile"; fi
  chmod 700 "$cluster"; chmod 600 "$pwfile"
  "${as_db[@]}" "$bindir/initdb" "${nosync_init[@]}" -D "$cluster" -U quellmoor --pwfile="$pwfile" --auth=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$data/initdb.log" 2>&1 || { rm -f "$pwfile"; fail "initdb failed, see $data/initdb.log"; }
  rm -f "$pwfile"
fi

free_port() { node -e 'const s=require("net").createServer();s.listen(0,"127.0.0.1",()=>{console.log(s.address().port);s.close()})'; }

# The cluster: reused while its postmaster runs, else started on a free loopback port.
dbport=""
if "${as_db[@]}" "$bindir/pg_ctl" -D "$cluster" status >/dev/null 2>&1; then
  dbport=$(sed -n 4p "$cluster/postmaster.pid")
else
  dbport=$(free_port)
  sockdir="$data/pgsocket"
  mkdir -p "$sockdir"
  touch "$data/postgres.log"
  if [ ${#as_db[@]} -gt 0 ]; then chown postgres "$sockdir" "$data/postgres.log"; fi
  "${as_db[@]}" "$bindir/pg_ctl" -D "$cluster" -l "$data/postgres.log" -w -t 60 \
    -o "-p $dbport -c listen_addresses=127.0.0.1 -k $sockdir -c max_connections=200 $nosync_opts" start >/dev/null \
    || fail "PostgreSQL did not start, see $data/postgres.log"
fi

: >"$log"
rm -f "$data/backend.pid"
# Detached from this shell and its output, so that whoever runs this script is not kept
# waiting; the server writes its own pid file once it answers.
# Its working folder is the data folder: the stored files and the logs go there.
cd "$data"
QM_BACKEND_DB_PORT="$dbport" NODE_EXTRA_CA_CERTS="$data/tls/ca.pem" \
  setsid node "$here/src/main.js" --data "$data" --port "$port" </dev/null >>"$log" 2>&1 &
pid=$!
for _ in $(seq 1 600); do
  if grep -q '^READY ' "$log"; then
    url=$(node -e 'console.log(require(process.argv[1]).serverURL)' "$data/client.json")
    echo "backend: listening on $url (data $data)"
    exit 0
  fi
  kill -0 "$pid" 2>/dev/null || { tail -n 20 "$log" >&2; fail "the server stopped while starting, see $log"; }
  sleep 0.1
done
fail "the server did not answer within 60 s, see $log"
