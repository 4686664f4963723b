# Sourced by backend-tests.sh and scripts/mutate: finds and stops the backend servers started
# for one mutation data folder. Each server is started with QM_MUTATE_SLOT naming its folder
# in its environment (its cluster workers inherit it), so a server is found by that mark even
# when the pid file never got written (a mutant that hangs the start) or the run that started
# it was killed before it could stop it (Stryker kills a timed-out run's process tree, and the
# server, detached by start.sh, is not in that tree). The database cluster is not marked: it
# outlives the runs on purpose.

# Whether pid $1 is a live server marked with folder $2 (cmdline and environ are lists of
# NUL-ended strings; a process that ended has an empty cmdline).
is_slot_server() {
  [ "$1" != "$$" ] || return 1
  grep -qzx -e '.*src/main\.js' "/proc/$1/cmdline" 2>/dev/null &&
    grep -qzxF -e "QM_MUTATE_SLOT=$2" "/proc/$1/environ" 2>/dev/null
}

# Those of pids $2... that are still live servers of folder $1.
live_slot_servers() {
  local data="$1" pid
  shift
  for pid in "$@"; do is_slot_server "$pid" "$data" && echo "$pid"; done
  return 0
}

# Stops every server marked with folder $1: SIGTERM, up to 10 s to stop, then SIGKILL.
stop_slot_servers() {
  local data="$1" dir pids=()
  for dir in /proc/[0-9]*; do
    is_slot_server "${dir#/proc/}" "$data" && pids+=("${dir#/proc/}")
  done
  if [ ${#pids[@]} -gt 0 ]; then
    kill "${pids[@]}" 2>/dev/null || true
    for _ in $(seq 1 100); do
      mapfile -t pids < <(live_slot_servers "$data" "${pids[@]}")
      [ ${#pids[@]} -eq 0 ] && break
      sleep 0.1
    done
    [ ${#pids[@]} -eq 0 ] || kill -9 "${pids[@]}" 2>/dev/null || true
  fi
  rm -f "$data/backend.pid"
}
