#!/usr/bin/env bash
# Runs a screen test on a private X11 desktop (Xvfb and openbox), with "composited" also under a
# compositing manager (xcompmgr), which the test is told through QUILLMORE_SCREENS_COMPOSITED.
#   screens_test.sh <screen test binary> <screenshots> [composited]
set -euo pipefail
test_binary=$1 shots=$2 composited=${3:-}
for tool in Xvfb openbox xprop ${composited:+xcompmgr}; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
source "$(dirname "$0")/../e2e/desktop.sh"
start_desktop
# The window manager is up once it names itself on the root window: a window mapped before
# that is taken over later, and its state set only then.
within 'has_line "xprop -root _NET_SUPPORTING_WM_CHECK" "window id"' || fail "openbox did not start"
if [ -n "$composited" ]; then
  xcompmgr >/dev/null 2>&1 &
  pids+=($!)
  export QUILLMORE_SCREENS_COMPOSITED=1
else
  unset QUILLMORE_SCREENS_COMPOSITED
fi
mkdir -p "$shots"
QT_QPA_PLATFORM=xcb "$test_binary" "$shots"
