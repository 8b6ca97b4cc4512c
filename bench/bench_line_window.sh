#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The remote panel watching five units with the line window open, against the same panel with
# monitoring off, in one run: CPU use of one core and resident memory of each.
#
#   bench/bench_line_window.sh [build-dir] [seconds]     (defaults: build, 60)
#
# One z48sim with units 1 to 5 on a paced line (bytes at the 9600 baud rate), so the panel sees
# the timing of a real line. Each panel gets a temporary settings file with the five generators
# enabled: monitoring off; monitoring on at the default interval (5 s) with the line window open
# (the target: under 2 % of one core and 120 MB); the same with the others polled every second,
# five times the traffic, for comparison. They run one after the other on the same simulator.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
secs=${2:-60}
# shellcheck source=bench/sim_start.sh
source "$top/bench/sim_start.sh"
sim_start --address 1,2,3,4,5 --pace

export QT_QPA_PLATFORM=offscreen
tck=$(getconf CLK_TCK)

# run NAME MONITOR INTERVAL [extra panel options]: prints one result line.
run() {
  local name=$1 monitor=$2 interval=$3
  shift 3
  local conf="$work/$name.conf"
  {
    printf '[Software%%5CQOR%%5CZ48Plus%%5CP01]\n'
    for n in 1 2 3 4 5; do printf 'G%dCB=1\nG%dADD=%d\nG%dTXT=Grupo %d\n' "$n" "$n" "$n" "$n" "$n"; done
    printf '[Software%%5CQOR%%5CZ48Plus%%5CFerramentas]\nMonitorarTodos=%d\nIntervaloOutros=%d\n' \
      "$monitor" "$interval"
  } >"$conf"
  XDG_DATA_HOME="$work/data-$name" "$panel_bin" --port "$work/tty" --online --settings "$conf" \
    "$@" 2>"$work/$name.err" &
  panel_pid=$!
  sleep 3 # start-up and the first polls are not the steady state
  local c0 t0 c1 t1 rss
  c0=$(awk '{print $14 + $15}' "/proc/$panel_pid/stat"); t0=$(date +%s%N)
  sleep "$secs"
  c1=$(awk '{print $14 + $15}' "/proc/$panel_pid/stat"); t1=$(date +%s%N)
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$panel_pid/status")
  kill "$panel_pid"
  wait "$panel_pid" 2>/dev/null || true
  panel_pid=""
  awk -v n="$name" -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v tck="$tck" -v rss="$rss" \
    'BEGIN { printf "%-28s cpu %5.2f %% of one core   resident %6.1f MB\n", n,
             100 * (c1 - c0) / tck / ((t1 - t0) / 1e9), rss / 1024 }'
}

echo "over $secs s each, offscreen, z48sim with units 1-5 on a paced line"
run "monitoring-off" 0 5
run "five-units+line-window" 1 5 --line-window
run "five-units+window, 1 s" 1 1 --line-window
