#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fresh starts of the remote panel on the simulated controller while its previous run is going
# away, as an operator starts it again right after closing or killing it:
# `z48plus --port LINK --online`. Every start must go on-line; a start that shows a dialog
# (the port dialog "Configurações Modbus" for a port that works, or any other) is counted and
# its picture kept.
#
#   bench/bench_start_race.sh [build-dir] [starts]     (defaults: build, 200)
#
# Each trial starts a panel, then a second one 0.5 s later, and ends the first (SIGTERM) 0.3 s
# after that, about when the second opens the port. The second takes its picture
# (--screenshot, which draws the open dialogs below the window) 1.5 s after its start; the
# picture of a panel started without --online is the reference, and a picture of another size
# shows a dialog. Exits 1 when any start showed one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$top/build}
starts=${2:-200}
# shellcheck source=bench/sim_start.sh
source "$top/bench/sim_start.sh"
sim_start --address 1,2,3
# Three generators, all watched, as an operator who uses the line window has them.
printf '%s\n' '[Software%5CQOR%5CZ48Plus%5CP01]' 'G2CB=1' 'G2ADD=2' 'G3CB=1' 'G3ADD=3' '' \
  '[Software%5CQOR%5CZ48Plus%5CFerramentas]' 'MonitorarTodos=1' >"$work/start.conf"
export LANG=pt_BR.UTF-8 QT_QPA_PLATFORM=offscreen

png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]))' "$1"; }

"$panel_bin" --port "$work/tty" --settings "$work/reference.conf" --screenshot "$work/reference.png" \
  --after 800 >/dev/null 2>&1
reference=$(png_size "$work/reference.png")

bad=0
for i in $(seq "$starts"); do
  cp "$work/start.conf" "$work/first.conf"
  "$panel_bin" --port "$work/tty" --online --settings "$work/first.conf" >/dev/null 2>&1 &
  first=$!
  panel_pid=$first
  sleep 0.5
  shot="$work/start.png"
  rm -f "$shot"
  "$panel_bin" --port "$work/tty" --online --settings "$work/start.conf" --screenshot "$shot" \
    --after 1500 >/dev/null 2>"$work/start.err" &
  second=$!
  sleep 0.3
  kill -TERM "$first" 2>/dev/null || true
  wait "$first" 2>/dev/null || true
  status=0
  wait "$second" || status=$?
  panel_pid=""
  if [[ $status -ne 0 || ! -s "$shot" ]]; then
    echo "start $i: exit status $status" >&2
    cat "$work/start.err" >&2
    bad=$((bad + 1))
    continue
  fi
  size=$(png_size "$shot")
  if [[ "$size" != "$reference" ]]; then
    bad=$((bad + 1))
    keep="${TMPDIR:-/tmp}/z48plus-start-$i.png"
    cp "$shot" "$keep"
    echo "start $i: a dialog was shown ($size, alone $reference); picture: $keep" >&2
  fi
done
echo "starts              $starts"
echo "with a dialog       $bad"
[[ $bad -eq 0 ]]
