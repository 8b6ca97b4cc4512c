# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the panel benchmarks (bench_panel.sh, bench_line_window.sh): the panel and z48sim
# from the build folder, a work folder, and z48sim on a pseudo-terminal link.
#
# Set `build` before sourcing. It gives panel_bin and sim_bin (checked to be built), work (a
# temporary folder), panel_pid (set it to a running panel so the exit trap ends it) and
# sim_start ARGS..., which starts z48sim --link "$work/tty" ARGS with its stdin on fd 3, sets
# sim_pid and returns once the link exists. On exit the panel, the simulator and an Xvfb whose
# pid is in xvfb_pid are ended and the work folder removed.

: "${build:?set build (the build folder) before sourcing sim_start.sh}"
panel_bin="$build/src/apps/z48plus/z48plus"
sim_bin="$build/src/sim/z48sim"
for b in "$panel_bin" "$sim_bin"; do
  [[ -x "$b" ]] || { echo "missing $b: cmake --build $build --target z48plus z48sim" >&2; exit 1; }
done

work=$(mktemp -d)
sim_pid="" panel_pid=""
cleanup() {
  [[ -n "$panel_pid" ]] && kill "$panel_pid" 2>/dev/null || true
  [[ -n "$sim_pid" ]] && kill "$sim_pid" 2>/dev/null || true
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

sim_start() {
  mkfifo "$work/sim.in"
  "$sim_bin" --link "$work/tty" "$@" <"$work/sim.in" >"$work/sim.out" 2>&1 &
  sim_pid=$!
  exec 3>"$work/sim.in" # keeps the simulator's stdin open
  for _ in $(seq 100); do [[ -e "$work/tty" ]] && break; sleep 0.05; done
  [[ -e "$work/tty" ]] || { echo "z48sim did not start" >&2; cat "$work/sim.out" >&2; exit 1; }
}
