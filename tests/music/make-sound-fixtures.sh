#!/usr/bin/env bash
# Makes the sound files of the music tests in DIR: "short tone.mp3", a 0.8 s tone (so
# that it ends well inside each one-second restart period), and "short tone.wav", a 0.5 s
# tone for the sound player's loop. Both are loud (half of full scale) and plain sines, so
# the captured sound is easy to tell from silence.
set -euo pipefail
dir=${1:?output directory}
mkdir -p "$dir"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
sox -n -r 44100 -c 2 -b 16 "$tmp/mp3 source.wav" synth 0.8 sine 440 vol 0.5
lame --quiet -b 128 "$tmp/mp3 source.wav" "$dir/short tone.mp3"
sox -n -r 22050 -c 1 -b 16 "$dir/short tone.wav" synth 0.5 sine 660 vol 0.5
