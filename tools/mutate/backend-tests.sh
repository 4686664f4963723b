#!/usr/bin/env bash
# One run of the cloud code's tests for Stryker's command runner (cwd server/backend): a
# backend of its own is started for the run, so that it loads the code with the mutant that
# $__STRYKER_ACTIVE_MUTANT__ names, and stopped at the end. $QM_MUTATE_TESTS narrows the
# test files (default: every test/*.test.js).
set -euo pipefail
data="${QM_MUTATE_DATA:?scripts/mutate sets the data folder}"
./stop.sh --data "$data" >/dev/null 2>&1 || true
trap './stop.sh --data "$data" >/dev/null 2>&1 || true' EXIT
QM_BACKEND_TEST_HOOKS=1 ./start.sh --data "$data" >/dev/null
# shellcheck disable=SC2086
QM_BACKEND_DATA="$data" node --test ${QM_MUTATE_TESTS:-test/*.test.js}
