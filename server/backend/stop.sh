#!/usr/bin/env bash
# Stops the backend and its database cluster started on a data folder:
#   server/backend/stop.sh [--data DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
data="${QM_BACKEND_DATA:-$here/data}"
[ "${1:-}" = "--data" ] && data="$2"
[ -d "$data" ] || exit 0
if [ -f "$data/backend.pid" ]; then
  pid=$(cat "$data/backend.pid")
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -f "$data/backend.pid"
fi
bindir="$(pg_config --bindir 2>/dev/null || echo /usr/lib/postgresql/15/bin)"
as_db=()
[ "$(id -u)" -eq 0 ] && as_db=(runuser -u postgres --)
if [ -f "$data/pg/postmaster.pid" ]; then
  "${as_db[@]}" "$bindir/pg_ctl" -D "$data/pg" -m fast -w stop >/dev/null 2>&1 || true
fi
echo "backend: stopped (data $data)"
