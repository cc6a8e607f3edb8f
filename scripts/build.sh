#!/usr/bin/env bash
# Configures and builds one kind of build under build/<kind>:
#   native  Linux: portable logic, its tests, the tools and the benchmarks
#   asan    Linux with address and undefined-behaviour sanitizers (tests and fuzz tables)
#   win64   Windows x86_64: Quorvel.dll, Quorvel.scr and the Windows test programs
#   win32   Windows i686: the same programs for 32-bit Windows
#   fuzz    Linux with clang: the libFuzzer target over what the programs read from outside
# Every kind fails on a compiler warning in the project's code.
# Targets after the kind build only those (scripts/release.sh: the two programs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
kind=${1:?native, asan, win64 or win32}
shift
build="$root/build/$kind"

args=(-G Ninja -S "$root" -B "$build" -DQUORVEL_WARNINGS_AS_ERRORS=ON)
case "$kind" in
  native) ;;
  asan)   args+=(-DQUORVEL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug) ;;
  win64)  args+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-x86_64.cmake") ;;
  win32)  args+=(-DCMAKE_TOOLCHAIN_FILE="$root/cmake/toolchain-mingw-i686.cmake") ;;
  fuzz)   args+=(-DQUORVEL_FUZZ=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac

cmake "${args[@]}" >/dev/null
targets=()
(($#)) && targets=(--target "$@")
cmake --build "$build" -j "$(nproc)" "${targets[@]}"
