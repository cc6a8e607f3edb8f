#!/usr/bin/env bash
# Makes the release packages from the two Windows builds and the native one:
#   dist/Quorvel-<version>-x86.zip   the 32-bit programs (build/win32)
#   dist/Quorvel-<version>-x64.zip   the 64-bit programs (build/win64)
#   dist/quorvel_<version>_amd64.deb the Linux program for XScreenSaver (build/native),
#                                    made by packaging/linux/make-deb.sh
# each holding, in a folder of the same name, Quorvel.scr and Quorvel.dll stripped of
# symbols and debugging information, README.txt for Windows users (Japanese and English)
# and LICENSE.txt, both with Windows line ends; and
#   dist/Quorvel-<version>-setup.exe the Windows installer (packaging/setup.nsi), holding
#                                    the programs of both zips
# The version is the CMake project's. tests/release/check_packages.py and check_deb.py
# check what this makes, and the installer tests run the installer under Wine;
# scripts/test.sh runs all.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# makensis and the cross toolchains, on a fresh machine too.
if [ "$(id -u)" = 0 ]; then scripts/install-deps.sh; else sudo scripts/install-deps.sh; fi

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
# The installer's version information takes four numbers: ours and a 0.
[[ "$version" =~ ^[0-9]+\.[0-9]+\.[0-9]+$ ]] || {
  echo "release: version $version is not three numbers, which the installer needs" >&2
  exit 1
}

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
for kind in win32 win64; do
  case "$kind" in
    win32) arch=x86 strip=i686-w64-mingw32-strip ;;
    win64) arch=x64 strip=x86_64-w64-mingw32-strip ;;
  esac
  name="Quorvel-$version-$arch"
  mkdir "$stage/$name"
  for program in Quorvel.scr Quorvel.dll; do
    "$strip" --strip-all -o "$stage/$name/$program" "build/$kind/bin/$program"
  done
  # Notepad on Windows XP reads UTF-8 with its byte order mark and CRLF line ends.
  { printf '\xef\xbb\xbf'; sed 's/$/\r/' packaging/README.txt; } >"$stage/$name/README.txt"
  sed 's/$/\r/' LICENSE >"$stage/$name/LICENSE.txt"
  rm -f "dist/$name.zip"
  (cd "$stage" && python3 -m zipfile -c "$root/dist/$name.zip" "$name")
  echo "dist/$name.zip: $(stat -c %s "dist/$name.zip") bytes"
done

# The installer, from the very files of the zips.
setup="dist/Quorvel-$version-setup.exe"
rm -f "$setup"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" \
  -DX86="$stage/Quorvel-$version-x86" -DX64="$stage/Quorvel-$version-x64" \
  -DLICENSE="$stage/Quorvel-$version-x86/LICENSE.txt" -DOUTFILE="$root/$setup" \
  "$root/packaging/setup.nsi"
echo "$setup: $(stat -c %s "$setup") bytes"

scripts/build.sh native quorvel
deb=$(packaging/linux/make-deb.sh build/native dist)
echo "$deb: $(stat -c %s "$deb") bytes"
