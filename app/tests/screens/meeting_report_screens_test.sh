#!/usr/bin/env bash
# Runs the meeting report's screen test on a private X11 desktop (Xvfb and openbox).
#   meeting_report_screens_test.sh <meeting_report_screens_test> <screenshots>
set -euo pipefail
test_binary=$1 shots=$2
for tool in Xvfb openbox xprop; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
source "$(dirname "$0")/../e2e/desktop.sh"
start_desktop
within 'has_line "xprop -root _NET_SUPPORTING_WM_CHECK" "window id"' || fail "openbox did not start"
mkdir -p "$shots"
QT_QPA_PLATFORM=xcb "$test_binary" "$shots"
