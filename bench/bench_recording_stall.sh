#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Mounts bench/slowfs over a scratch folder, runs bench_recording_stall on it, unmounts.
# Usage: bench/bench_recording_stall.sh [BUILD_DIR] [STALL_MS]   (needs fuse3 and /dev/fuse)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$top/build}")
stall=${2:-500}
work=$(mktemp -d)
mkdir "$work/backing" "$work/mnt"
"$build/bench/slowfs" "$work/backing" "$work/mnt" &
fs=$!
cleanup() {
  fusermount3 -u "$work/mnt" 2>/dev/null || true
  wait "$fs" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
for _ in $(seq 50); do mountpoint -q "$work/mnt" && break; sleep 0.1; done
"$build/bench/bench_recording_stall" "$work/mnt" "$work/backing/.delay_ms" "$stall"
