#!/usr/bin/env bash
# Makes the release packages from the two Windows builds and the native one:
#   dist/Quorvel-<version>-x86.zip   the 32-bit programs (build/win32)
#   dist/Quorvel-<version>-x64.zip   the 64-bit programs (build/win64)
#   dist/quorvel_<version>_amd64.deb the Linux program for XScreenSaver (build/native),
#                                    made by packaging/linux/make-deb.sh
# each holding, in a folder of the same name, Quorvel.scr and Quorvel.dll stripped of
# symbols and debugging information, README.txt for Windows users (Japanese and English)
# and LICENSE.txt, both with Windows line ends. The version is the CMake project's.
# tests/release/check_packages.py and check_deb.py check what this makes; scripts/test.sh
# runs them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

version_of() {  # the version a configured build was made with
  sed -n 's/^#define QUORVEL_VERSION_TEXT "\(.*\)"$/\1/p' "build/$1/generated/quorvel_version.h"
}

mkdir -p dist
for kind in win32 win64; do
  scripts/build.sh "$kind" quorvel_scr quorvel_renderer
done
version=$(version_of win32)
[ -n "$version" ] && [ "$version" = "$(version_of win64)" ] || {
  echo "release: the two builds disagree on the version (reconfigure them)" >&2
  exit 1
}

for kind in win32 win64; do
  case "$kind" in
    win32) arch=x86 strip=i686-w64-mingw32-strip ;;
    win64) arch=x64 strip=x86_64-w64-mingw32-strip ;;
  esac
  name="Quorvel-$version-$arch"
  stage=$(mktemp -d)
  mkdir "$stage/$name"
  for program in Quorvel.scr Quorvel.dll; do
    "$strip" --strip-all -o "$stage/$name/$program" "build/$kind/bin/$program"
  done
  # Notepad on Windows XP reads UTF-8 with its byte order mark and CRLF line ends.
  { printf '\xef\xbb\xbf'; sed 's/$/\r/' packaging/README.txt; } >"$stage/$name/README.txt"
  sed 's/$/\r/' LICENSE >"$stage/$name/LICENSE.txt"
  rm -f "dist/$name.zip"
  (cd "$stage" && python3 -m zipfile -c "$root/dist/$name.zip" "$name")
  rm -rf "$stage"
  echo "dist/$name.zip: $(stat -c %s "dist/$name.zip") bytes"
done

scripts/build.sh native quorvel
deb=$(packaging/linux/make-deb.sh build/native dist)
echo "$deb: $(stat -c %s "$deb") bytes"
