#!/usr/bin/env bash
# Starts one process of the realtime service, on loopback port 2567 unless told otherwise:
#   server/realtime/start.sh [--host H] [--port P] [--redis redis://host:port | /path/redis.sock] [--verifier file.js]
set -euo pipefail
cd "$(dirname "$0")"
[ -d node_modules/@colyseus/core ] || { echo "realtime: packages missing, run scripts/setup" >&2; exit 1; }
exec node src/main.js "$@"
