#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds, starts the simulated printer on
# 127.0.0.1:9100 and then the program with that printer as its start port
# (NV_DEFAULT_PORT); the simulator stops when the program ends.
#   --no-sim (or NV_NO_SIM=1)   start the program without the simulated printer
#   NV_SIM_PERSONALITY=<name>   the printer the simulator plays (sim/personalities.ini)
# Every other argument goes to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
bin="${BUILD_DIR:-build}/bin"

with_sim=1
[ "${NV_NO_SIM:-0}" = "1" ] && with_sim=0
args=()
for arg in "$@"; do
  if [ "$arg" = "--no-sim" ]; then with_sim=0; else args+=("$arg"); fi
done

if [ "$with_sim" = "1" ]; then
  sim_args=(--bind 127.0.0.1 --port 9100 --quiet --personalities sim/personalities.ini)
  [ -n "${NV_SIM_PERSONALITY:-}" ] && sim_args+=(--personality "$NV_SIM_PERSONALITY")
  "$bin/norvo-sim" "${sim_args[@]}" &
  sim_pid=$!
  trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true' EXIT
  trap 'exit 130' INT TERM
  sleep 0.3
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo "The simulated printer did not start (is 127.0.0.1:9100 in use?); starting the program alone." >&2
    trap - EXIT
  else
    export NV_DEFAULT_PORT="${NV_DEFAULT_PORT:-NET,127.0.0.1,9100}"
  fi
fi

"$bin/norvo-utility" "${args[@]+"${args[@]}"}"
