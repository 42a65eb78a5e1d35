#!/usr/bin/env bash
# The real app on a virtual X11 desktop (window manager, a tray with a dark tint, a stand-in
# settings portal) under the private session bus that dbus-run-session gives this script:
# the tray icon stays visible on the dark tray whatever the desktop's scheme; a second launch
# hands over to the running copy, which shows its panel, and ends without touching the settings
# or starting an engine; the panel's tool tips show although the panel is never active.
#   desktop_shell_test.sh <Quillmore> <fake_portal> <screen_probe> <screenshot folder>
set -euo pipefail
app=$1 portal=$2 probe=$3 shots=$4
for tool in Xvfb openbox trayer xwininfo xdotool xprop; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done

source "$(dirname "$0")/e2e/desktop.sh"
mkdir -p "$shots"

start_desktop
start_tray --transparent true --alpha 0 --tint 0x202020

tooltip_shown() {
  local id
  for id in $(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ { print $1 }'); do
    has_line "xprop -id $id _NET_WM_WINDOW_TYPE" "_NET_WM_WINDOW_TYPE_TOOLTIP" &&
      has_line "xwininfo -id $id" "Map State: IsViewable" && return 0
  done
  return 1
}
# Engines on this test's own database (other tests may run engines of their own meanwhile).
engines() { pgrep -c -f "quillmore-engine --db $QUILLMORE_SUPPORT_DIR/" || true; }
start_portal() {
  "$portal" "$1" absent >"$work/portal-$1.out" 2>&1 &
  portal_pid=$!
  pids+=($portal_pid)
  within 'has_line "dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames" org.freedesktop.portal.Desktop' \
    || fail "the stand-in portal did not start"
}
launch() {
  "$app" >"$work/app-$1.out" 2>&1 &
  app_pid=$!
  within '[ -n "$(icon_window)" ]' || fail "the icon never appeared in the tray ($1)"
}
quit_app() {
  signal "$app_pid"
  wait "$app_pid" || fail "the app did not quit cleanly"
  within '[ "$(engines)" = 0 ]' || fail "the engine outlived the app"
}

# The mark on the dark tray, under a dark and under a light desktop scheme: it must stand out from
# the tray's background by a clear margin either way.
for scheme in 1 2; do
  start_portal $scheme
  launch "scheme-$scheme"
  # The icon is drawn some time after it docks, later still on a busy machine; each look starts a
  # program of its own, and some 60 looks take longer than the drawing ever should.
  within 'read -r x y w h <<<"$(geometry_of "$(icon_window)")" &&
    read -r background strongest <<<"$("$probe" "$x" "$y" "$w" "$h" "$shots/tray-icon-scheme-$scheme.png")" &&
    [ "$strongest" -ge 100 ]' 60 || fail "the icon hardly differs from the tray (${strongest:-nothing drawn}) under scheme $scheme"
  echo "scheme $scheme: tray background $background, strongest difference $strongest"
  [ "$scheme" = 2 ] && break
  quit_app
  signal "$portal_pid"
  wait "$portal_pid" 2>/dev/null || true
done

# A second launch hands over to the running copy.
settings=$QUILLMORE_SUPPORT_DIR/settings.json
[ -f "$settings" ] || fail "the first launch stored no settings"
before=$(sha256sum "$settings")
within '[ "$(engines)" = 1 ]' || fail "one engine expected before the second launch, not $(engines)"
code=0
timeout 20 "$app" >"$work/second.out" 2>&1 || code=$?
[ "$code" = 0 ] || fail "the second launch ended with $code"
has_line "cat $work/second.out" "already running" || fail "the second launch did not say why it ended"
within '[ -n "$(panel_window)" ]' || fail "the running copy did not show its panel"
[ "$(sha256sum "$settings")" = "$before" ] || fail "the second launch changed the settings"
[ "$(engines)" = 1 ] || fail "the second launch started an engine"
running "$app_pid" || fail "the running copy ended"

# The status line's tool tip shows over the never-activated panel.
read -r px py _ _ <<<"$(geometry_of "$(panel_window)")"
# The status line: under the title line (the title and the round buttons), right of the chip.
xdotool mousemove $((px + 24 + 14 + 36 + 10 + 40)) $((py + 14 + 32 + 3 + 7))
sleep 0.3
xdotool mousemove_relative 2 0
within tooltip_shown || fail "no tool tip over the panel's status line"
read -r _ _ pw ph <<<"$(geometry_of "$(panel_window)")"
"$probe" "$px" "$py" "$pw" "$ph" "$shots/panel-with-tooltip.png" >/dev/null
quit_app
echo "desktop shell: ok"
