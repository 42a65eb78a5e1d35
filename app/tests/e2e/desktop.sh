# The virtual desktop of the app's end-to-end tests, sourced by each of them after it has set
# app, engine, support and shots: a private home and data folder, Xvfb with a window manager
# (openbox), the accessibility bus and a tray (trayer), the screen and accessibility probe, and
# the engine behind a tee so that the test sees every request the app sends. It runs under the
# private session bus that dbus-run-session gives the test. Everything it starts is ended on exit.
for tool in Xvfb openbox trayer xdotool xwininfo xprop dbus-send /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
python=/usr/bin/python3

work=$(mktemp -d)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_STATE_HOME=$work/home/state \
       XDG_DATA_HOME=$work/home/data QUILLMORE_SUPPORT_DIR=$work/home/support XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$shots" "$QUILLMORE_SUPPORT_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QUILLMORE_MODEL
log=$XDG_STATE_HOME/Quillmore/logs/app.log
requests=$work/requests
fail() {
  echo "FAIL: $*"
  probe shot 0 0 1280 800 "$shots/failed.png" >/dev/null 2>&1 || true
  for f in "$log" "$requests" "$work"/*.out; do echo "--- $f"; tail -n 60 "$f" 2>/dev/null || true; done
  exit 1
}
# Runs until the condition holds or 20 seconds (or the tenths of a second given) have passed.
within() {
  for _ in $(seq "${2:-200}"); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}
# Whole outputs are read before they are searched: no pipe may end its writer early.
has_line() { local text; text=$($1 2>/dev/null || true); [[ $text == *"$2"* ]]; }

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
within '[ -s "$work/display" ]' || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.out" 2>&1 &
pids+=($!)
within 'has_line "dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames" org.a11y.Bus' \
  || fail "the accessibility bus did not start"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
trayer --edge top --align right --widthtype request --height 24 >"$work/trayer.out" 2>&1 &
pids+=($!)

mkfifo "$work/probe-in.fifo" "$work/probe-answers.fifo"
$python "$support/probe.py" serve <"$work/probe-in.fifo" >"$work/probe-answers.fifo" 2>"$work/probe.out" &
pids+=($!)
exec 7>"$work/probe-in.fifo" 8<"$work/probe-answers.fifo"
probe() {
  local IFS=$'\t' line
  printf '%s\n' "$*" >&7
  while IFS= read -r -t 60 line <&8; do
    if [[ $line == $'\x1e'* ]]; then return "${line#$'\x1e'}"; fi
    printf '%s\n' "$line"
  done
  echo "the probe did not answer: $*" >&2
  return 1
}

# Requests to the engine, one JSON line each, written by the engine itself into the data folder.
seed_engine() {
  "$engine" --db "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite" >"$work/seed.out" 2>&1 || fail "the engine did not take the seed"
  grep -q '"ok":false' "$work/seed.out" && fail "seeding failed: $(cat "$work/seed.out")"
  return 0
}

# The engine behind a tee, so the test sees every request the app sends.
cat >"$work/engine" <<EOS
#!/bin/sh
tee -a "$requests" | exec "$engine" "\$@"
EOS
chmod +x "$work/engine"
: >"$requests"
start_app() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLMORE_ENGINE=$work/engine "$app" >>"$work/app.out" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
  within 'has_line "cat $requests" "\"cmd\":\"status\""' || fail "the app never talked to the engine"
}
quit_app() {
  kill -TERM "$app_pid"
  wait "$app_pid" || fail "the app did not quit cleanly"
}

window_tree() { xwininfo -root -tree 2>/dev/null || true; }
icon_window() {
  window_tree | awk '
    /\("panel" "trayer"\)/ { depth = index($0, "0x"); inside = 1; next }
    inside && index($0, "0x") && index($0, "0x") <= depth { inside = 0 }
    inside && !id && /"Quillmore": \("Quillmore" "Quillmore"\)/ { id = $1 }
    END { if (id) print id }'
}
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}
click_icon() {
  local x y w h
  read -r x y w h <<<"$(geometry_of "$(icon_window)")"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
# Opens the menu panel from the tray icon.
open_panel() {
  within '[ -n "$(icon_window)" ]' || fail "the icon never appeared in the tray"
  click_icon
}
names() { probe names "$app_pid" 2>/dev/null || true; }
showing() { has_line names "$1"; }
# Clicks the middle of the app's button of that name, found in the app's own accessible tree.
click_button() {
  local x y w h
  read -r x y w h <<<"$(probe button "$app_pid" "$1" 2>/dev/null)" || return 1
  [ -n "$h" ] || return 1
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
# The visible top-level window of that title, none when there is none.
window_named() { local found; found=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true); echo "${found%%$'\n'*}"; }
# The window functions it asks the window manager for (_MOTIF_WM_HINTS): 0x8 minimise, 0x10 maximise.
window_functions() {
  awk -F'[=,]' '{ gsub(/ /, "", $3); print $3 }' <<<"$(xprop -id "$1" _MOTIF_WM_HINTS 2>/dev/null || true)"
}
