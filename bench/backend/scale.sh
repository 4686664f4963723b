#!/usr/bin/env bash
# The load check on 1, 2 and 4 backend processes over one PostgreSQL, for 100 and 400 clients
# (each client on a loopback address of its own); prints calls per second, p50/p95 and the
# ledger checks of each run. Each run starts from a fresh data folder of its own.
#   bench/backend/scale.sh [processes...]          (default: 1 2 4)
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
data="$repo/build/backend-scale-data"
trap '"$repo/server/backend/stop.sh" --data "$data" >/dev/null' EXIT
for processes in "${@:-1 2 4}"; do
  for processes_one in $processes; do
    QM_BACKEND_TEST_HOOKS=1 "$repo/server/backend/start.sh" --fresh --processes "$processes_one" --data "$data" >/dev/null
    for clients in 100 400; do
      echo "== $processes_one process(es), $clients clients"
      QM_BACKEND_DATA="$data" node "$repo/bench/backend/load.js" --clients "$clients" --calls $((4000 / clients)) \
        --shared $((clients / 20)) || echo "(checks failed)"
    done
  done
done
