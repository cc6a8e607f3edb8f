#!/usr/bin/env bash
# The whole test run, from a fresh Debian machine: installs what is missing, checks the
# code's format, builds the native, sanitizer and both Windows builds (a compiler warning
# fails them), checks the code with clang-tidy, makes the release packages (the Windows
# builds' installer tests install the very installer users get), runs every test and the
# fuzz target for a minute, then checks the packages. The Windows tests of each
# architecture run under Wine, in a prefix of that architecture, on a virtual display that
# ctest's wine_env fixture starts and stops. Any finding fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "$(id -u)" = 0 ]; then
  scripts/install-deps.sh
else
  sudo scripts/install-deps.sh
fi

status=0
echo "== format"
scripts/check-style.sh format || status=1

for kind in native asan win64 win32; do
  echo "== build $kind"
  scripts/build.sh "$kind"
done

# The portable code, its tests and tools as the native build compiles them; the win32/
# folders as the 64-bit Windows build does.
for kind in native win64; do
  echo "== tidy $kind"
  scripts/check-style.sh tidy "$kind" || status=1
done

echo "== release packages"
scripts/release.sh || status=1

# A Windows test program that fails is run once more, and its first output stays in the
# log. Wine and the window manager settle activation and the X pointer in their own time,
# and now and then an end-to-end case meets it, a different one each time; a fault of the
# programs fails both times.
for kind in native asan win64 win32; do
  echo "== test $kind"
  retry=()
  case "$kind" in win64|win32) retry=(--repeat until-pass:2) ;; esac
  ctest --test-dir "build/$kind" --output-on-failure --timeout 900 -j 2 "${retry[@]}" || status=1
done

# A minute of libFuzzer over what the programs read from outside, from the kept seeds.
echo "== fuzz"
scripts/build.sh fuzz launcher_fuzz
mkdir -p build/fuzz/corpus
build/fuzz/bin/launcher_fuzz -max_total_time=60 -artifact_prefix=build/fuzz/ \
  build/fuzz/corpus tests/launcher/fuzz_seeds || status=1

echo "== release check"
tests/release/check_packages.py "$root" || status=1
version=$(sed -n 's/^#define QUORVEL_VERSION_TEXT "\(.*\)"$/\1/p' build/native/generated/quorvel_version.h)
tests/release/check_deb.py "dist/quorvel_${version}_amd64.deb" || status=1
exit $status
