#!/usr/bin/env bash
# The first-run setup, end to end: the real app and engine on a virtual X11 desktop of two
# screens side by side (window manager, tray, the accessibility bus switched off) under the
# private session bus that dbus-run-session gives this script, with a fresh profile and Brazilian
# Portuguese as the desktop's language. "Set up Quillmore" opens on the screen under the pointer
# with Portuguese picked; Return saves it, then the level B1 (settings.json); Continue on the
# Accessibility step switches the service on, "All set. Checking is on." shows and a moment later
# the try-it step, where the window floats above others; pointing at each marked word and Fix
# (found in the app's accessible tree) fix both; Return continues, and Return on "Start writing"
# records the setup done and the menu introduced, closes the window and opens the menu panel. A
# second launch shows nothing; with the service off again, the setup opens on its Accessibility
# step with the other steps done.
#   onboarding_e2e.sh <Quillmore> <quillmore-engine> <support folder> <screenshots>
set -euo pipefail
app=$1 engine=$2 support=$3 shots=$4

source "$(dirname "$0")/desktop.sh"
needs trayer xprop xrandr
mkdir -p "$shots"
# This test's profile starts empty: the setup has never run.
rm -f "$QUILLMORE_SUPPORT_DIR/settings.json"
requests=$work/requests
settings=$QUILLMORE_SUPPORT_DIR/settings.json
fail_files=("$requests" "$settings")
export LANGUAGE=pt_BR

# Two screens side by side: one desktop across them, split into two monitors.
start_desktop 2560x800
xrandr --setmonitor left 1280/338x800/211+0+0 screen >/dev/null
xrandr --setmonitor right 1280/338x800/211+1280+0 none >/dev/null
start_accessibility
a11y() {
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties."$@"
}
a11y Set string:org.a11y.Status string:IsEnabled variant:boolean:false >/dev/null
enabled() { has_line "a11y Get string:org.a11y.Status string:IsEnabled" "boolean true"; }
enabled && fail "the accessibility service is on before the test"
start_tray
start_probe
source "$(dirname "$0")/app_on_desktop.sh"

setting() {
  $python -c 'import json, sys; print(json.dumps(json.load(open(sys.argv[1])).get(sys.argv[2])))' "$settings" "$1" 2>/dev/null || true
}
setup_window() { window_named "Set up Quillmore"; }
floating() { has_line "xprop -id $(setup_window) _NET_WM_STATE" "_NET_WM_STATE_ABOVE"; }
shot() {
  local x y w h
  read -r x y w h <<<"$(geometry_of "$(setup_window)")"
  probe shot "$x" "$y" "$w" "$h" "$shots/$1.png"
}
# Points at the middle of the showing button of that name, as a user moving the mouse would.
point_at() {
  local x y w h
  read -r x y w h <<<"$(probe button "$app_pid" "$1" 2>/dev/null)" || return 1
  [ -n "$h" ] || return 1
  xdotool mousemove $((x + w / 2 - 1)) $((y + h / 2)) mousemove_relative 1 0
}
press_return() { xdotool key --window "$(setup_window)" --clearmodifiers Return; }

# The pointer rests on the second screen.
xdotool mousemove 1900 400
start_app
within '[ -n "$(setup_window)" ]' || fail "no Set up Quillmore window on the first launch"
read -r x y w h <<<"$(geometry_of "$(setup_window)")"
[ "$w" = 712 ] && [ "$h" = 500 ] || fail "the setup window is ${w}x${h}, not 712x500"
(( x >= 1280 && x + w <= 2560 )) || fail "the setup window is at x $x, not on the screen under the pointer"
within 'showing "Português"' || fail "no Português row: $(names)"
showing "Your computer also uses Portuguese, so it’s picked. Change it below if that’s wrong." \
  || fail "the computer's language is not noted: $(names)"
floating && fail "the setup window floats on the language step"
shot language
echo "launch: the setup opened under the pointer with Portuguese picked"

within 'xdotool windowactivate --sync "$(setup_window)" >/dev/null 2>&1' || fail "the setup window could not be activated"
press_return
within '[ "$(setting nativeLanguage)" = "\"Portuguese\"" ]' || fail "settings.json holds the language $(setting nativeLanguage)"
within 'showing "How do you write in English?"' || fail "no level step"
press_return
within '[ "$(setting level)" = "\"B1\"" ]' || fail "settings.json holds the level $(setting level)"
within 'showing "One permission to start"' || fail "no Accessibility step: $(names)"
floating && fail "the setup window floats on the Accessibility step"
shot access
echo "answers: Portuguese and B1 saved"

press_return
within 'enabled' || fail "Continue did not switch the accessibility service on"
within 'showing "All set. Checking is on."' || fail "the grant was not shown: $(names)"
shot granted
within 'showing "Try it yourself"' || fail "the setup did not move on to the try-it step"
within 'floating' || fail "the setup window does not float after the Accessibility step"
echo "access: switched on, then the try-it step"

within 'point_at "report, possible mistake"' || fail "no marked word report: $(names)"
within 'showing "Use “the” when you both know which one you mean."' || fail "pointing at report opened no card"
shot try-it-card
within 'click_button Fix' || fail "the card's Fix could not be clicked"
within 'showing "the report"' || fail "report was not fixed"
within 'showing "With “I”, use “have”: I have, she has."' || fail "the card of has did not open by itself"
within 'click_button Fix' || fail "the second Fix could not be clicked"
within 'showing "have" && ! showing "has, possible mistake"' || fail "has was not fixed"
within 'showing "Fix both mistakes (2 of 2)"' || fail "the task does not count both fixes"
shot try-it-done
echo "try it: both words fixed"

press_return
within 'showing "Shortcuts and the tray"' || fail "no shortcuts step"
shot shortcuts
press_return
within '[ "$(setting setupDone)" = true ] && [ "$(setting menuIntroduced)" = true ]' \
  || fail "settings.json holds setupDone $(setting setupDone), menuIntroduced $(setting menuIntroduced)"
within '[ -z "$(setup_window)" ]' || fail "the setup window did not close"
within '[ -n "$(panel_window)" ]' || fail "the menu panel did not open at the end of the first run"
probe shot 0 0 2560 800 "$shots/menu-introduced.png"
echo "end: setup done, menu introduced, panel open"
quit_app

# A second launch shows nothing.
: >"$requests"
start_app
within '[ -n "$(icon_window)" ]' || fail "the icon never appeared in the tray"
[ -z "$(setup_window)" ] || fail "the setup opened again after it was done"
[ -z "$(panel_window)" ] || fail "the menu panel opened by itself on a later launch"
quit_app
echo "second launch: nothing to set up"

# With the service off again, the Accessibility step opens with the other steps done.
a11y Set string:org.a11y.Status string:IsEnabled variant:boolean:false >/dev/null
: >"$requests"
start_app
within '[ -n "$(setup_window)" ]' || fail "the setup did not open for the missing access"
within 'showing "One permission to start"' || fail "the setup did not open on its Accessibility step: $(names)"
shot access-again
quit_app
echo "onboarding e2e: ok"
