#!/usr/bin/env bash
# The whole test run, from a fresh Debian machine: installs what is missing, builds the
# native, sanitizer and both Windows builds, makes the release packages (the Windows
# builds' installer tests install the very installer users get), runs every test, then
# checks the packages. The Windows tests of each architecture run under Wine, in a
# prefix of that architecture, on a virtual display that ctest's wine_env fixture starts
# and stops.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

if [ "$(id -u)" = 0 ]; then
  scripts/install-deps.sh
else
  sudo scripts/install-deps.sh
fi

for kind in native asan win64 win32; do
  echo "== build $kind"
  scripts/build.sh "$kind"
done

status=0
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

echo "== release check"
tests/release/check_packages.py "$root" || status=1
version=$(sed -n 's/^#define QUORVEL_VERSION_TEXT "\(.*\)"$/\1/p' build/native/generated/quorvel_version.h)
tests/release/check_deb.py "dist/quorvel_${version}_amd64.deb" || status=1
exit $status
