#!/usr/bin/env bash
# The real app on a virtual X11 display with a window manager, under the private session bus that
# dbus-run-session gives this script (with the tests' own bus configuration): without a tray host the app still starts and its icon joins
# a tray that starts later; with one the icon is embedded at once and a click on it opens the menu
# panel under it, a second click closes it for good, a click elsewhere closes it too; the engine
# runs as the app's child; SIGTERM quits both cleanly.
#   tray_app_test.sh <Quillmore executable>
set -euo pipefail
app=$1
for tool in Xvfb openbox trayer xwininfo xdotool; do
  command -v "$tool" >/dev/null && continue
  echo "missing $tool"
  # Bootstrap installs every one of them: in CI a missing tool fails the test instead of skipping it.
  [ "${CI:-}" = true ] && exit 1
  exit 77
done

source "$(dirname "$0")/e2e/desktop.sh"

start_desktop

engine_of() { pgrep -P "$1" -f 'quillmore-engine --db' || true; }
# Engines on this test's own store: an ended engine's process number may soon be another program's.
engines() { pgrep -c -f "quillmore-engine --db $QUILLMORE_SUPPORT_DIR/" || true; }

# Whether the app's icon is in the tray.
icon_in_tray() { [ -n "$(icon_window)" ]; }

panel_shown() { [ -n "$(panel_window)" ]; }

quit_and_check() {
  local pid=$1
  signal "$pid"
  local code=0
  wait "$pid" || code=$?
  [ "$code" -eq 0 ] || fail "the app ended with $code after SIGTERM"
  within '[ "$(engines)" = 0 ]' || fail "the engine outlived the app"
}

# Without a tray host, until one starts.
"$app" >"$work/app1.out" 2>&1 &
first=$!
within '[ -n "$(engine_of $first)" ]' || fail "no engine started without a tray"
within 'grep -q "no system tray is running" "$XDG_STATE_HOME/Quillmore/logs/app.log" 2>/dev/null' \
  || fail "the missing tray was not logged"
start_tray
within icon_in_tray || fail "the icon did not join the tray that started later"
quit_and_check "$first"
within '! icon_in_tray' || fail "the icon outlived the app"

# With the tray host already there.
"$app" >"$work/app2.out" 2>&1 &
second=$!
within '[ -n "$(engine_of $second)" ]' || fail "no engine started"
within icon_in_tray || fail "the icon never appeared in the tray"
# The log is written from a thread of its own, a moment after what it tells of.
within '[ "$(log_count " launched (")" -eq 2 ]' || fail "two launch lines expected"
within 'grep -q "engine started: .*quillmore-engine --db $QUILLMORE_SUPPORT_DIR/quillmore.sqlite" "$log"' \
  || fail "the engine's start was not logged"
[ -f "$XDG_CONFIG_HOME/autostart/app.quillmore.Quillmore.desktop" ] || fail "the first launch made no login item"
[ "$(stat -c %a "$log")" = 600 ] || fail "app.log is not private"
# Every folder the app made for its state, under a state home that was not there before.
for folder in "$XDG_STATE_HOME" "$XDG_STATE_HOME/Quillmore" "$XDG_STATE_HOME/Quillmore/logs"; do
  [ "$(stat -c %a "$folder")" = 700 ] || fail "$folder is $(stat -c %a "$folder"), not private"
done

# The panel opens from the icon, under it.
click_icon
within panel_shown || fail "a click on the tray icon did not open the panel"
# It slides a few pixels down into its place as it shows.
hangs_below() {
  read -r _ icon_y _ icon_h <<<"$(geometry_of "$(icon_window)")"
  read -r _ panel_y _ _ <<<"$(geometry_of "$(panel_window)")"
  [ "$panel_y" -ge $((icon_y + icon_h)) ]
}
within hangs_below || fail "the panel ($panel_y) does not hang below the icon ($icon_y+$icon_h)"
# A second click on the icon closes it, and the press that closed it does not open it again.
sleep 0.5
click_icon
within '! panel_shown' || fail "a click on the tray icon did not close the open panel"
sleep 1.5
panel_shown && fail "the panel opened again after the click that closed it"
# A click anywhere else closes it.
click_icon
within panel_shown || fail "the panel did not open again"
sleep 0.5
xdotool mousemove 200 600 click 1
within '! panel_shown' || fail "a click elsewhere did not close the panel"

quit_and_check "$second"
echo "tray app: ok"
