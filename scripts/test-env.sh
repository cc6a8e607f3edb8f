#!/usr/bin/env bash
# The environment the Windows programs are tested in: a virtual X display with a small
# window manager, a fresh Wine prefix in the Japanese locale (ANSI code page 932) and an
# ALSA default device that writes whatever Wine plays to a file instead of a sound card.
#
#   test-env.sh up DIR [win64|win32] [two-monitors] [cp1252|cp936]
#                           create it under DIR and write DIR/env.sh for scripts/wine-run.sh:
#                           a 64-bit prefix (the default) or a 32-bit one; two-monitors: a
#                           display of two monitors side by side instead of one; cp1252,
#                           cp936: the prefix in the English or Simplified Chinese locale
#                           (ANSI code page 1252 or 936) instead of the Japanese one
#   test-env.sh down DIR    stop the display and the Wine server, remove the prefix
#   test-env.sh prefix DIR  only a prefix set up the same way, DIR/prefix, on the display
#                           there is (for people running the programs by hand)
#   test-env.sh display DIR [two-monitors]
#                           only the display, without a window manager or Wine (the native
#                           Linux program's tests); DIR/env.sh sets DISPLAY; down stops it
#
# A win32 environment has a 32-bit prefix of its own, run by the 32-bit loader: a
# 32-bit program under the 64-bit loader without wine32 does not start, yet exits 0.
# Either kind of prefix is made afresh here, after every package is installed: a prefix
# made before wine32 was installed stops running programs.
#
# DIR/audio/ receives the captured sound; a test picks its own file there through
# QUORVEL_AUDIO_FILE (default DIR/audio/default.wav). The prefix maps the Japanese UI fonts
# to the IPA fonts, and its browser is scripts/record-browser.sh, which writes every
# address a program opens to DIR/browser.log.
set -euo pipefail

cmd=${1:?up or down}
dir=$(realpath -m "${2:?directory}")
arch=win64
screens=one
locale=ja_JP.UTF-8
for option in "${@:3}"; do
  case "$option" in
    win64|win32) arch=$option ;;
    two-monitors) screens=two-monitors ;;
    cp1252) locale=en_US.UTF-8 ;;
    cp936) locale=zh_CN.UTF-8 ;;
    *) echo "unknown option: $option (win64, win32, two-monitors, cp1252 or cp936)" >&2; exit 2 ;;
  esac
done
case "$arch" in
  win64) WINE=/usr/lib/wine/wine64 ;;
  win32) WINE=/usr/lib/wine/wine ;;
esac
WINESERVER=/usr/lib/wine/wineserver

# Starts Xvfb on the first display number that is free; several test runs may start at
# once, so a number taken between the look and the start is passed over. Arguments are
# passed on to Xvfb.
start_display() {
  local n
  for n in $(seq 90 160); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # 1024x768 is the reference size of the renderer's figures; 24-bit for GLX on llvmpipe.
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp +extension GLX "$@" >"$dir/xvfb.log" 2>&1 &
    echo $! >"$dir/xvfb.pid"
    for _ in $(seq 100); do
      kill -0 "$(cat "$dir/xvfb.pid")" 2>/dev/null || break
      [ -e "/tmp/.X11-unix/X$n" ] && { echo "$n"; return; }
      sleep 0.05
    done
    kill "$(cat "$dir/xvfb.pid")" 2>/dev/null || true
  done
  echo "no free X display number" >&2; exit 1
}

# Two monitors side by side as Wine sees them (Xvfb's screens all share one origin):
# Xorg's dummy driver with one wide screen that RandR splits into a 1024x768 primary
# monitor and an 800x600 one to its right. Xorg runs as root here; it reads no input
# devices of the machine. The root is painted grey, so that an uncovered monitor shows
# in a screenshot.
start_two_monitor_display() {
  cat >"$dir/xorg.conf" <<'XORG'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0-1000.0
  VertRefresh 5.0-200.0
  Modeline "1024x768" 65.00 1024 1048 1184 1344 768 771 777 806 -hsync -vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1024x768"
    Virtual 2048 768
  EndSubSection
EndSection
XORG
  local n
  for n in $(seq 161 230); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xorg ":$n" -config "$dir/xorg.conf" -noreset -nolisten tcp -sharevts -novtswitch \
      -logfile "$dir/xorg.log" >"$dir/xorg.out" 2>&1 &
    echo $! >"$dir/xorg.pid"
    for _ in $(seq 200); do
      kill -0 "$(cat "$dir/xorg.pid")" 2>/dev/null || break
      if [ -e "/tmp/.X11-unix/X$n" ] && DISPLAY=":$n" xrandr >/dev/null 2>&1; then
        # The last query probes the outputs again: until then the server's current
        # resources, which Wine reads, still show DUMMY1 disconnected (one monitor).
        DISPLAY=":$n" xrandr --addmode DUMMY1 800x600 &&
          DISPLAY=":$n" xrandr --output DUMMY1 --mode 800x600 --right-of DUMMY0 &&
          DISPLAY=":$n" xrandr >/dev/null &&
          DISPLAY=":$n" xsetroot -solid grey50 || { echo "xrandr failed on :$n" >&2; exit 1; }
        echo "$n"; return
      fi
      sleep 0.05
    done
    kill "$(cat "$dir/xorg.pid")" 2>/dev/null || true
  done
  echo "no two-monitor display could be started (see $dir/xorg.log)" >&2; exit 1
}

up() {
  down_quietly
  mkdir -p "$dir/home" "$dir/audio"
  local n
  if [ "$screens" = two-monitors ]; then n=$(start_two_monitor_display); else n=$(start_display); fi
  DISPLAY=":$n" openbox >"$dir/openbox.log" 2>&1 &
  echo $! >"$dir/openbox.pid"

  # ALSA's file plugin: a wav file (its header gives the format Wine chose) over the null
  # device, so playback runs at the real rate without a sound card.
  cat >"$dir/home/.asoundrc" <<ASOUND
pcm.!default {
  type file
  slave.pcm "null"
  format "wav"
  file {
    @func getenv
    vars [ QUORVEL_AUDIO_FILE ]
    default "$dir/audio/default.wav"
  }
}
ASOUND

  cat >"$dir/env.sh" <<ENV
export DISPLAY=:$n
export HOME=$dir/home
export WINEPREFIX=$dir/prefix
export WINEARCH=$arch
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LANG=$locale
export LC_ALL=$locale
export XDG_CACHE_HOME=$dir/home/.cache
export QUORVEL_WINE=$WINE
export QUORVEL_WINE_ENV_DIR=$dir
ENV
  # shellcheck disable=SC1091
  . "$dir/env.sh"
  make_prefix
  # The first MPEGVideo open in a new prefix waits for GStreamer to build its registry.
  gst-inspect-1.0 >/dev/null 2>&1 || true
  # Keep one wine server alive for the whole run, so that every test starts quickly.
  "$WINESERVER" -p >/dev/null 2>&1 </dev/null
  # Start the prefix's system processes (services, plugplay, rpcss...) now, with no pipe of
  # ours open: the first Wine program would otherwise start them holding its output pipe,
  # and ctest would wait for that pipe to close until the test timed out.
  "$WINE" cmd /c exit >/dev/null 2>&1 </dev/null || true
  echo "test environment up on :$n in $dir"
}

# A fresh prefix at $WINEPREFIX, set up as below.
make_prefix() {
  "$WINE" wineboot --init >"$dir/wineboot.log" 2>&1
  "$WINESERVER" -w
  configure_prefix
}

# What the programs need of the prefix beyond a fresh one: "ＭＳ Ｐゴシック" and "ＭＳ ゴシック"
# drawn with IPA's metric twins (without them every Japanese caption is boxes), and a
# browser that records instead of browsing. Registry files with Japanese names are UTF-16.
configure_prefix() {
  local root
  root=$(cd "$(dirname "$0")/.." && pwd)
  {
    printf 'Windows Registry Editor Version 5.00\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
    printf '"ＭＳ Ｐゴシック"="IPAPGothic"\r\n"ＭＳ ゴシック"="IPAGothic"\r\n'
    printf '"MS PGothic"="IPAPGothic"\r\n"MS Gothic"="IPAGothic"\r\n\r\n'
    printf '[HKEY_CURRENT_USER\\Software\\Wine\\WineBrowser]\r\n'
    printf '"Browsers"="%s"\r\n' "$root/scripts/record-browser.sh"
  } | iconv -f UTF-8 -t UTF-16 >"$dir/prefix-settings.reg"
  "$WINE" regedit /S "$(winepath_of "$dir/prefix-settings.reg")" >/dev/null 2>&1
  "$WINESERVER" -w
  : >"$dir/browser.log"
}

# The Windows path of a file of ours: Wine shows the Linux root as drive Z:.
winepath_of() { printf 'Z:%s' "${1//\//\\}"; }

# The display alone, for programs that are no Wine programs. With no window manager the
# last program to leave would reset the server, and the next one to come would find it
# closed for a moment: it never resets.
display_only() {
  down_quietly
  mkdir -p "$dir"
  local n
  if [ "$screens" = two-monitors ]; then n=$(start_two_monitor_display); else n=$(start_display -noreset); fi
  echo "export DISPLAY=:$n" >"$dir/env.sh"
  echo "display :$n up in $dir"
}

down_quietly() {
  if [ -f "$dir/env.sh" ]; then
    . "$dir/env.sh"
    [ -n "${WINEPREFIX:-}" ] && { "$WINESERVER" -k >/dev/null 2>&1 || true; }
  fi
  for f in openbox xvfb xorg; do
    [ -f "$dir/$f.pid" ] && { kill "$(cat "$dir/$f.pid")" 2>/dev/null || true; rm -f "$dir/$f.pid"; }
  done
  rm -rf "$dir/prefix" "$dir/env.sh"
}

prefix_only() {
  mkdir -p "$dir"
  export WINEPREFIX=$dir/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
  make_prefix
}

case "$cmd" in
  up) up ;;
  prefix) prefix_only ;;
  display) display_only ;;
  down) down_quietly; echo "test environment down" ;;
  *) echo "usage: $0 up|down|prefix|display DIR" >&2; exit 2 ;;
esac
