#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The remote panel against the simulated controller: CPU use and resident memory over a run
# with moving needles, and the time from start to the first painted window.
#
#   bench/bench_panel.sh [build-dir] [seconds]     (defaults: build, 30)
#
# z48sim runs at 20 simulated seconds per real one and loses its mains at once, so the engine
# starts, takes the load and the needles sweep while the panel polls. The panel runs on a virtual
# X display (Xvfb) when there is no display and Xvfb is installed, else on the offscreen
# platform, with a temporary settings file (nothing of the operator's changes).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
secs=${2:-30}
# shellcheck source=bench/sim_start.sh
source "$top/bench/sim_start.sh"
sim_start --time-scale 20
echo "mains off" >&3

xvfb_pid=""
if [[ -z "${DISPLAY:-}" ]] && command -v Xvfb >/dev/null; then
  # A virtual display of our own, started before the clock runs: its start-up is not the panel's.
  Xvfb -displayfd 4 -screen 0 1280x1024x24 -nolisten tcp 4>"$work/display" 2>/dev/null &
  xvfb_pid=$!
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.05; done
  export DISPLAY=":$(cat "$work/display")"
  platform="xcb (Xvfb)"
elif [[ -n "${DISPLAY:-}" ]]; then
  platform="xcb"
else
  export QT_QPA_PLATFORM=offscreen
  platform=offscreen
fi
start_ms=$(date +%s%3N)
"$panel_bin" --port "$work/tty" --online --settings "$work/Z48Plus.conf" --startup-time \
  2>"$work/panel.err" &
panel_pid=$!
for _ in $(seq 200); do grep -q "first paint" "$work/panel.err" && break; sleep 0.05; done
paint_epoch=$(sed -n 's/.*epoch \([0-9]*\) ms.*/\1/p' "$work/panel.err" | head -1)

sleep 3 # start-up and the first polls are not the steady state
tck=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$panel_pid/stat"; }
c0=$(cpu); t0=$(date +%s%N)
sleep "$secs"
c1=$(cpu); t1=$(date +%s%N)
rss=$(awk '/VmRSS/ {print $2}' "/proc/$panel_pid/status")
hwm=$(awk '/VmHWM/ {print $2}' "/proc/$panel_pid/status")

awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v tck="$tck" -v rss="$rss" -v hwm="$hwm" \
    -v paint="${paint_epoch:-0}" -v start="$start_ms" -v plat="$platform" -v secs="$secs" 'BEGIN {
  wall = (t1 - t0) / 1e9
  printf "platform            %s\n", plat
  printf "cpu (one core)      %.2f %%  over %d s on-line\n", 100 * (c1 - c0) / tck / wall, secs
  printf "resident memory     %.1f MB (peak %.1f MB)\n", rss / 1024, hwm / 1024
  if (paint > 0) printf "first paint         %d ms after launch\n", paint - start
}'
