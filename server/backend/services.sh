#!/usr/bin/env bash
# Starts what the game needs on this machine, or finds it running: the development backend and
# the realtime server that trusts its tokens. Sourced by scripts/run:
#   source server/backend/services.sh; services_start DATA; ...; services_stop
# After services_start, QM_SERVICE_SETTINGS holds the game's "--setting key=value" arguments;
# services_stop stops only what services_start started.
services_here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
services_started=()

services_start() {
  local data="$1" output realtime_port secret
  mkdir -p "$data"
  output=$("$services_here/start.sh" --data "$data") || return 1
  echo "$output"
  case "$output" in *"listening on"*) services_started+=(backend) ;; esac
  data="$(cd "$data" && pwd)"
  secret=$(node -e 'process.stdout.write(require(process.argv[1]).realtimeTokenSecret)' "$data/settings.json")
  if [ -f "$data/realtime.pid" ] && kill -0 "$(cat "$data/realtime.pid")" 2>/dev/null && [ -f "$data/realtime.port" ]; then
    realtime_port=$(cat "$data/realtime.port")
    echo "realtime: already running at 127.0.0.1:$realtime_port"
  else
    : >"$data/realtime.log"
    QM_REALTIME_TOKEN_SECRET="$secret" setsid "$services_here/../realtime/start.sh" --port 0 >>"$data/realtime.log" 2>&1 &
    echo $! >"$data/realtime.pid"
    realtime_port=""
    for _ in $(seq 1 300); do
      realtime_port=$(sed -n 's/^READY \([0-9]*\).*/\1/p' "$data/realtime.log" | head -n 1)
      [ -n "$realtime_port" ] && break
      kill -0 "$(cat "$data/realtime.pid")" 2>/dev/null || break
      sleep 0.1
    done
    if [ -z "$realtime_port" ]; then
      echo "realtime: did not start, see $data/realtime.log" >&2
      return 1
    fi
    echo "$realtime_port" >"$data/realtime.port"
    services_started+=(realtime)
    echo "realtime: listening on 127.0.0.1:$realtime_port"
  fi
  services_data="$data"
  QM_SERVICE_SETTINGS=()
  while IFS= read -r line; do QM_SERVICE_SETTINGS+=(--setting "$line"); done < <(node -e '
    const c = require(process.argv[1]);
    console.log(`backend-host=${c.host}`);
    console.log(`backend-application-id=${c.applicationId}`);
    console.log(`backend-rest-key=${c.restKey}`);
    console.log(`backend-ca-file=${c.caFile}`);
    console.log(`desktop-store-key-file=${c.storePrivateKeyFile}`);
    console.log(`desktop-games-service-key-file=${c.gamesServicePrivateKeyFile}`);
    console.log(`realtime-host=127.0.0.1:${process.argv[2]}`);' "$data/client.json" "$realtime_port")
}

services_stop() {
  local what
  for what in "${services_started[@]}"; do
    case "$what" in
      realtime)
        kill "$(cat "$services_data/realtime.pid")" 2>/dev/null || true
        rm -f "$services_data/realtime.pid" "$services_data/realtime.port" ;;
      backend) "$services_here/stop.sh" --data "$services_data" >/dev/null || true ;;
    esac
  done
  services_started=()
}
