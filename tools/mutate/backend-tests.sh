#!/usr/bin/env bash
# One run of the cloud code's tests for Stryker's command runner (cwd server/backend): the
# server is started afresh for the run, so that it loads the code with the mutant that
# $__STRYKER_ACTIVE_MUTANT__ names, and stopped at the end; the database cluster is kept
# running from one mutant to the next (scripts/mutate stops it at the end). Its server is
# found by a mark in its environment (slot-servers.sh), not by the pid file alone. Runs at the same
# moment ($QM_MUTATE_WORKERS of them) each hold one of as many data folders (its server, port
# and database) by a lock for as long as they last: runs that shared one folder were seen to
# test each other's servers. Stryker runs this command in its own process, so no worker
# number tells them apart. $QM_MUTATE_TESTS narrows the test files (default: every
# test/*.test.js).
set -euo pipefail
base="${QM_MUTATE_DATA:?scripts/mutate sets the data folder}"
data=""
for ((slot = 0; slot < ${QM_MUTATE_WORKERS:-1}; slot++)); do
  exec 9>"$base-worker$slot.lock"
  if flock -n 9; then
    data="$base-worker$slot"
    break
  fi
  exec 9>&-
done
[ -n "$data" ] || { echo "mutate: every data folder is in use" >&2; exit 1; }
# shellcheck source=slot-servers.sh
. "$(dirname "$0")/slot-servers.sh"
# A server an earlier, killed run left on this folder goes first.
stop_slot_servers "$data"
trap 'stop_slot_servers "$data"' EXIT
# The servers it starts (the database outlives the run) must not hold the lock.
QM_MUTATE_SLOT="$data" QM_BACKEND_TEST_HOOKS=1 ./start.sh --data "$data" >/dev/null 9>&-
# shellcheck disable=SC2086
QM_BACKEND_DATA="$data" node --test ${QM_MUTATE_TESTS:-test/*.test.js} 9>&-
