# The app on the private desktop of desktop.sh, for the end-to-end tests that drive it through its
# tray icon and its windows; sourced after desktop.sh, with app, engine and requests set. The
# engine runs behind a tee, so that the test sees every request the app sends; the app's buttons
# are found in its own accessible tree (the probe) and clicked as a user would.
cat >"$work/engine" <<EOF
#!/bin/sh
tee -a "$requests" | exec "$engine" "\$@"
EOF
chmod +x "$work/engine"
: >"$requests"
start_app() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLMORE_ENGINE=$work/engine "$app" >>"$work/app.out" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
  within 'has_line "cat $requests" "\"cmd\":\"status\""' || fail "the app never talked to the engine"
}
quit_app() {
  signal "$app_pid"
  wait "$app_pid" || fail "the app did not quit cleanly"
}

# Opens the menu panel from the tray icon.
open_panel() {
  within '[ -n "$(icon_window)" ]' || fail "the icon never appeared in the tray"
  click_icon
}
names() { probe names "$app_pid" 2>/dev/null || true; }
# Gives the app's field of that name the keyboard's focus, once it has it: keys typed before would
# go to whatever had it.
focus_field() {
  local field=$1
  within 'probe focus "$app_pid" "$field" 2>/dev/null && probe focused "$app_pid" "$field" 2>/dev/null' \
    || fail "the field \"$field\" never had the keyboard's focus"
}
showing() { has_line names "$1"; }
# Clicks the middle of the showing object of that name: checkable cards and rows are no push
# buttons to assistive tools.
click_named() { click_middle "$(probe where "$app_pid" "$1" 2>/dev/null)"; }
# Clicks the panel's Start that is the widest ("tail") or the narrowest ("head") of that name (the
# practice Start is a button, the chat's a link), once two looks in a row find it in one place:
# the panel slides in and fits its height to its cards.
click_start_by_width() {
  local first second
  first=$( (probe buttons "$app_pid" Start 2>/dev/null || true) | sort -k3,3n | "$1" -n 1)
  second=$( (probe buttons "$app_pid" Start 2>/dev/null || true) | sort -k3,3n | "$1" -n 1)
  [ -n "$second" ] && [ "$first" = "$second" ] && click_middle "$second"
}
click_start() { click_start_by_width tail; }
click_chat_start() { click_start_by_width head; }
# Clicks the button once it stands still, and then waits until the condition holds.
click_until() { within "click_button \"$1\"" && within "$2"; }
# The visible top-level window of that title, none when there is none.
window_named() { local found; found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); echo "${found%%$'\n'*}"; }
# The window functions it asks the window manager for (_MOTIF_WM_HINTS): 0x8 minimise, 0x10
# maximise, 0x20 close.
window_functions() {
  awk -F'[=,]' '{ gsub(/ /, "", $3); print $3 }' <<<"$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null || true)"
}
