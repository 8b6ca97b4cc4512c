#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The large fleet, by hand: 50 sites of five units (250 units) in network namespaces, cuts of ten
# minutes, with the same faults and checks as the CI's five-site run. Prints the uplink bytes per
# unit and day and the centre's CPU and memory. Needs root.
#   bench/bench_many_sites.sh BUILD_DIR [SITES] [CUT_SECONDS]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: bench_many_sites.sh BUILD_DIR [SITES] [CUT_SECONDS]}
# Linux's neighbour table and the bridge's backlog fit about 32 hosts by default.
sysctl -q -w net.ipv4.neigh.default.gc_thresh2=4096 net.ipv4.neigh.default.gc_thresh3=8192 \
  net.core.netdev_max_backlog=10000 fs.inotify.max_user_instances=8192 || true
exec "$here/../tests/fleet/many_sites.py" "$build" --sites "${2:-50}" --cut "${3:-600}"
