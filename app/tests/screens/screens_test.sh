#!/usr/bin/env bash
# Runs a screen test on a private X11 desktop (Xvfb and openbox), with "composited" also under a
# compositing manager (xcompmgr), which the test is told through QUILLMORE_SCREENS_COMPOSITED, with
# "tray" also with a tray along the top of the screen (trayer, whose strip the work area leaves
# out), and on a screen of the size given as WIDTHxHEIGHT (1280x800 without one).
#   screens_test.sh <screen test binary> <screenshots> [composited] [tray] [WIDTHxHEIGHT]
set -euo pipefail
test_binary=$1 shots=$2
shift 2
composited= tray= size=
for option; do
  case $option in
    composited) composited=1 ;;
    tray) tray=1 ;;
    [0-9]*x[0-9]*) size=$option ;;
    *) echo "unknown option $option"; exit 1 ;;
  esac
done
for tool in Xvfb openbox xprop ${composited:+xcompmgr} ${tray:+trayer xdotool}; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
source "$(dirname "$0")/../e2e/desktop.sh"
start_desktop ${size:+"$size"}
# The window manager is up once it names itself on the root window: a window mapped before
# that is taken over later, and its state set only then.
within 'has_line "xprop -root _NET_SUPPORTING_WM_CHECK" "window id"' || fail "openbox did not start"
if [ -n "$tray" ]; then
  start_tray --widthtype pixel --width 120
  # trayer reserves no strip of the screen; a desktop's top bar does, across the whole width.
  xprop -id "$(tray_panel)" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "0, 0, 24, 0, 0, 0, 0, 0, 0, $((${screen%x*} - 1)), 0, 0"
  within 'wake_wm; has_line "xprop -root _NET_WORKAREA" " 0, 24, "' || fail "the work area never left out the top bar"
fi
if [ -n "$composited" ]; then
  xcompmgr >/dev/null 2>&1 &
  pids+=($!)
  export QUILLMORE_SCREENS_COMPOSITED=1
else
  unset QUILLMORE_SCREENS_COMPOSITED
fi
mkdir -p "$shots"
QT_QPA_PLATFORM=xcb "$test_binary" "$shots"
