#!/usr/bin/env bash
# Makes the Debian package of the Linux program from a native build:
#   make-deb.sh BUILD OUTDIR     → OUTDIR/quorvel_<version>_amd64.deb
# The build's install (the program in /usr/libexec/xscreensaver, its settings page in
# /usr/share/xscreensaver/config, the man page), stripped and compressed as Debian wants
# them, with the copyright and changelog every package carries, and the shared libraries
# the program links declared by dpkg-shlibdeps. Built with dpkg-deb, owned by root.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:?native build folder}")
out=$(realpath -m "${2:?output folder}")
version=$(sed -n 's/^#define QUORVEL_VERSION_TEXT "\(.*\)"$/\1/p' "$build/generated/quorvel_version.h")
[ -n "$version" ] || { echo "make-deb: no version in $build" >&2; exit 1; }

stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
pkg=$stage/pkg
DESTDIR=$pkg cmake --install "$build" --prefix /usr --component Unspecified >/dev/null
program=$pkg/usr/libexec/xscreensaver/quorvel
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$program"
gzip -9n "$pkg/usr/share/man/man6/quorvel.6"

doc=$pkg/usr/share/doc/quorvel
mkdir -p "$doc"
{
  echo "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
  echo "Upstream-Name: Quorvel"
  echo
  echo "Files: *"
  echo "Copyright: the Quorvel authors"
  echo "License: Expat"
  sed 's/^$/./; s/^/ /' "$root/LICENSE"
} >"$doc/copyright"
{
  echo "quorvel ($version) unstable; urgency=medium"
  echo
  echo "  * Release $version."
  echo
  echo " -- The Quorvel authors <quorvel@example.org>  $(date -R -d @"${SOURCE_DATE_EPOCH:-$(git -C "$root" log -1 --format=%ct 2>/dev/null || date +%s)}")"
} | gzip -9n >"$doc/changelog.gz"

# dpkg-shlibdeps reads the package's name from a control file in a debian/ folder.
mkdir -p "$stage/debian"
printf 'Source: quorvel\n\nPackage: quorvel\nArchitecture: amd64\n' >"$stage/debian/control"
depends=$(cd "$stage" && dpkg-shlibdeps -O "${program#"$stage"/}" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')
[ -n "$depends" ] || { echo "make-deb: dpkg-shlibdeps found no dependencies" >&2; exit 1; }

mkdir -p "$pkg/DEBIAN"
size=$(du -sk --exclude=DEBIAN "$pkg" | cut -f1)
sed -e "s/@VERSION@/$version/" -e "s/@SIZE@/$size/" -e "s/@DEPENDS@/$depends/" \
  "$root/packaging/linux/control.in" >"$pkg/DEBIAN/control"
(cd "$pkg" && find usr -type f -exec md5sum {} + | sort -k2) >"$pkg/DEBIAN/md5sums"
find "$pkg" -type d -exec chmod 755 {} +
find "$pkg/usr" -type f -exec chmod 644 {} +
chmod 755 "$program"

mkdir -p "$out"
deb=$out/quorvel_${version}_amd64.deb
dpkg-deb --root-owner-group --build "$pkg" "$deb" >/dev/null
echo "$deb"
