#!/usr/bin/env bash
# The backend load check on a backend of its own (started with the test hooks, stopped after):
#   bench/backend/run.sh [--clients 50] [--calls 200] [--shared 5]
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
data="$repo/build/backend-bench-data"
trap '"$repo/server/backend/stop.sh" --data "$data" >/dev/null' EXIT
QM_BACKEND_TEST_HOOKS=1 "$repo/server/backend/start.sh" --data "$data"
QM_BACKEND_DATA="$data" node "$repo/bench/backend/load.js" "$@"
