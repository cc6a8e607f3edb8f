#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the benchmarks need.
# Idempotent: packages already present are left alone and apt's lists are read once.
set -euo pipefail

packages=(
  # native build and unit tests
  cmake ninja-build g++ pkg-config googletest libgtest-dev libgmock-dev libbenchmark-dev
  libosmesa6-dev libglu1-mesa-dev libpng-dev libjpeg-dev clang libclang-rt-14-dev
  # the code's habits: its format and the faults clang-tidy finds
  clang-format clang-tidy
  # cross toolchains for the Windows programs
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 binutils-mingw-w64-x86-64 binutils-mingw-w64-i686
  # Windows programs under Wine on a virtual display, with sound captured to a file
  wine64 xvfb openbox xdotool x11-utils imagemagick locales
  # the Japanese captions: IPA's metric twins of the MS Gothic faces (mapped in the prefix)
  fonts-ipafont-gothic
  # a display of two monitors side by side for the multi-monitor tests
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-tools libasound2-plugins alsa-utils
  # the 32-bit programs under Wine: the 32-bit loader with the i386 pieces that OpenGL, the
  # music and the X display driver load (the 64-bit side gets them through the packages above)
  wine32:i386 libgl1:i386 libglx-mesa0:i386 libgl1-mesa-dri:i386 libasound2-plugins:i386
  gstreamer1.0-plugins-good:i386 libxrandr2:i386 libxcursor1:i386 libxi6:i386
  libxinerama1:i386 libxcomposite1:i386 libxxf86vm1:i386
  # the native Linux program: X11, GLX and GStreamer to build it, XScreenSaver's daemon
  # and settings tool to test it under, lintian to check its Debian package
  libx11-dev libxrandr-dev libgl-dev libglx-dev libgstreamer1.0-dev gstreamer1.0-alsa xscreensaver lintian
  # fixtures: short MP3 and WAV made from generated tones
  sox libsox-fmt-mp3 lame python3
  # the Windows installer: makensis, and 7-Zip to read it back in the release check
  nsis 7zip
)

# The i386 packages need the architecture in dpkg; apt's lists are then updated below,
# because its packages are missing at first.
dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Wine takes its ANSI code page from the locale: Japanese (932) for the programs' own
# system, English (1252) and Simplified Chinese (936) for the runs that prove they read,
# show and save the same on other systems.
missing_locales=0
for locale in ja_JP en_US zh_CN; do
  locale -a 2>/dev/null | grep -qi "^$locale\.utf8$" && continue
  sed -i "s/^# *\($locale.UTF-8 UTF-8\)/\1/" /etc/locale.gen
  grep -q "^$locale.UTF-8 UTF-8" /etc/locale.gen || echo "$locale.UTF-8 UTF-8" >> /etc/locale.gen
  missing_locales=1
done
if ((missing_locales)); then locale-gen >/dev/null; fi
