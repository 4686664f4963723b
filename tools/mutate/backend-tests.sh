#!/usr/bin/env bash
# One run of the cloud code's tests for Stryker's command runner (cwd server/backend): the
# server is started afresh for the run, so that it loads the code with the mutant that
# $__STRYKER_ACTIVE_MUTANT__ names, and stopped at the end; the database cluster is kept
# running from one mutant to the next (scripts/mutate stops it at the end). One mutant at a
# time: the workers of a concurrent run were seen to share one data folder and to test each
# other's servers. $QM_MUTATE_TESTS narrows the test files (default: every test/*.test.js).
set -euo pipefail
data="${QM_MUTATE_DATA:?scripts/mutate sets the data folder}"
stop_server() {
  [ -f "$data/backend.pid" ] || return 0
  local pid
  pid=$(cat "$data/backend.pid")
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  rm -f "$data/backend.pid"
}
stop_server
trap stop_server EXIT
QM_BACKEND_TEST_HOOKS=1 ./start.sh --data "$data" >/dev/null
# shellcheck disable=SC2086
QM_BACKEND_DATA="$data" node --test ${QM_MUTATE_TESTS:-test/*.test.js}
