#!/usr/bin/env bash
# Makes resources/preview.jpg, the still of the swarm that the preview in Display Properties shows:
# the real simulation and scene rendered headless by tools/swarm_sim at 152 x 112, saved
# as a baseline (not progressive) JPEG so that every picture loader reads it.
#
#   resources/make_preview.sh [path/to/swarm_sim]
# Without an argument, swarm_sim is built in build/native.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

sim=${1:-}
if [ -z "$sim" ]; then
  build="$root/build/native"
  [ -f "$build/build.ninja" ] || cmake -G Ninja -S "$root" -B "$build" >/dev/null
  cmake --build "$build" --target swarm_sim >/dev/null
  sim="$build/bin/swarm_sim"
fi

# Seed 1 after five seconds at 30 frames per second: the swarm has flown in and spread.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$sim" --seed 1 --size 152x112 --frames 150 --dt 0.0333 --csv /dev/null --png "$work/preview.png"
convert "$work/preview.png" -strip -interlace none -sampling-factor 2x2 -quality 92 \
  "$root/resources/preview.jpg"
echo "wrote $root/resources/preview.jpg"
