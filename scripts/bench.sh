#!/usr/bin/env bash
# Builds and runs the benchmarks; every figure is printed beside its reference or target,
# none is asserted.
#   native: the swarm step without OpenGL, the scene's frame rate on Mesa offscreen, and
#           quorvel (the Linux program) against a raw GLX loop on a virtual display
#   win64:  the same step, and the scene's frame rate through WGL, under Wine on the
#           virtual display of the test environment, and the renderer window paced to a
#           low rate beside the same window unpaced (frame_pacing_bench takes TURNS and
#           RATE; on a loaded machine run it alone with a rate below what it draws)
#   win32:  the same as win64 for the 32-bit programs (x87 floating point), in a 32-bit
#           prefix
# Usage: scripts/bench.sh [native|win64|win32]...   (default: native and win64)
# The build folders default to build/native, build/win64 and build/win32;
# QUORVEL_NATIVE_BUILD, QUORVEL_WIN64_BUILD and QUORVEL_WIN32_BUILD choose others.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kinds=("$@")
((${#kinds[@]})) || kinds=(native win64)

# The benchmark programs of each kind, run in this order; add new ones here.
native_benches=(swarm_step_bench scene_fps_bench)
windows_benches=(swarm_step_bench.exe scene_fps_bench_win32.exe renderer_window_bench_win32.exe frame_pacing_bench.exe saver_run_bench_win32.exe
  draw_skin_bench_win32.exe dialog_open_bench_win32.exe)

configure() {
  local build=$1; shift
  [ -f "$build/build.ninja" ] || cmake -G Ninja -S "$root" -B "$build" "$@" >/dev/null
}

bench_native() {
  local build=${QUORVEL_NATIVE_BUILD:-$root/build/native}
  configure "$build"
  cmake --build "$build" --target "${native_benches[@]}" >/dev/null
  for b in "${native_benches[@]}"; do
    echo "== native $b"
    "$build/bin/$b"
  done
  cmake --build "$build" --target quorvel_fps_bench >/dev/null
  local env_dir="$build/x11-env-bench"
  "$root/scripts/test-env.sh" display "$env_dir" >/dev/null
  trap '"$root/scripts/test-env.sh" down "$env_dir" >/dev/null' RETURN
  echo "== native quorvel_fps_bench"
  (. "$env_dir/env.sh" && "$build/bin/quorvel_fps_bench" "$build/bin/quorvel")
}

bench_windows() {
  local kind=$1 build machine
  case "$kind" in
    win64) build=${QUORVEL_WIN64_BUILD:-$root/build/win64} machine=x86_64 ;;
    win32) build=${QUORVEL_WIN32_BUILD:-$root/build/win32} machine=i686 ;;
  esac
  configure "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-$machine.cmake"
  cmake --build "$build" --target "${windows_benches[@]%.exe}" >/dev/null
  local env_dir="$build/wine-env-bench"
  "$root/scripts/test-env.sh" up "$env_dir" "$kind" >/dev/null
  trap '"$root/scripts/test-env.sh" down "$env_dir" >/dev/null' RETURN
  for b in "${windows_benches[@]}"; do
    echo "== $kind (Wine) $b"
    (. "$env_dir/env.sh" && QUORVEL_AUDIO_FILE="$env_dir/audio/bench.wav" "$QUORVEL_WINE" "$build/bin/$b")
  done
}

for kind in "${kinds[@]}"; do
  case "$kind" in
    native) bench_native ;;
    win64|win32) bench_windows "$kind" ;;
    *) echo "unknown kind: $kind (native, win64 or win32)" >&2; exit 2 ;;
  esac
done
