#!/usr/bin/env bash
# The backend benchmarks on a backend of their own (started with the test hooks, stopped after):
#   bench/backend/run.sh [--clients 50] [--calls 200] [--shared 5]     the load check (load.js)
#   bench/backend/run.sh attack [--seconds 5] [--players 4]            another player under attack (attack.js)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
data="$repo/build/backend-bench-data"
script=load.js
if [ "${1:-}" = attack ]; then script=attack.js; shift; fi
trap '"$repo/server/backend/stop.sh" --data "$data" >/dev/null' EXIT
QM_BACKEND_TEST_HOOKS=1 "$repo/server/backend/start.sh" --data "$data"
QM_BACKEND_DATA="$data" node "$repo/bench/backend/$script" "$@"
