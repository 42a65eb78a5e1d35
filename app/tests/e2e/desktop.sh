# The private desktop of the app's end-to-end tests, sourced by each once it has read its
# arguments: the tools every test needs checked (a test names its others with `needs`), a work
# folder and a home of its own (data, settings, logs and runtime folders in it, the first-run
# setup done), fail, within and has_line, and the pieces a test starts as it needs them:
# start_desktop (Xvfb with openbox, and close_with_keys, Alt+F4 through openbox, window_of_pid and
# wake_wm), start_tray (trayer, with tray_panel, icon_window, click_icon and panel_window),
# start_accessibility (the AT-SPI bus, switched on) and start_probe (the screen and accessibility
# probe, as `probe`). Everything started is ended on exit; a process is signalled only while it
# still runs (`signal`).
needs() {
  local tool
  for tool; do command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }; done
}
needs Xvfb openbox xdotool xset xwininfo xprop dbus-send dbus-update-activation-environment /usr/libexec/at-spi-bus-launcher /usr/bin/python3
python=/usr/bin/python3
work=$(mktemp -d)
pids=()
# Whether that process of this script still runs (or has ended and waits to be reaped). Once bash
# has reaped it, its number may already be another program's: on a busy machine process numbers
# come round again within seconds, and a late kill would end another test's X server or app.
running() { local pid; for pid in $(jobs -rp); do [ "$pid" = "$1" ] && return 0; done; return 1; }
# Sends the signal (TERM unless another is given) to that process of this script while it runs.
signal() { if running "$1"; then kill -"${2:-TERM}" "$1" 2>/dev/null || true; fi; }
cleanup() {
  for pid in "${pids[@]}"; do signal "$pid"; done
  wait 2>/dev/null || true
  # The document store the bus started keeps its file system mounted in the runtime folder until
  # the bus ends, after this script: it is let go first, or the folder could not be removed.
  if [ -d "$work/runtime/doc" ] && command -v fusermount3 >/dev/null; then
    fusermount3 -u -z "$work/runtime/doc" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_STATE_HOME=$work/home/state \
       XDG_DATA_HOME=$work/home/data XDG_CACHE_HOME=$work/home/cache QUILLMORE_SUPPORT_DIR=$work/home/support \
       XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# The services the test's own bus starts (the desktop portal that a GTK application waits for as
# it starts, its document store, dconf) get this home and runtime folder too. Otherwise they keep
# the caller's: every test running side by side would mount its document store's file system at
# the one ~/.cache/doc, and a GTK window waits up to 25 s while another test's store answers late.
if [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
  dbus-update-activation-environment HOME XDG_CONFIG_HOME XDG_STATE_HOME XDG_DATA_HOME XDG_CACHE_HOME XDG_RUNTIME_DIR
fi
unset QT_QPA_PLATFORM QUILLMORE_ENGINE QUILLMORE_MODEL GTK_THEME NO_AT_BRIDGE
log=$XDG_STATE_HOME/Quillmore/logs/app.log
# A profile whose first-run setup is done: the setup's window in front would take the keyboard
# from the fields and windows the tests drive. The setup's own test starts from an empty one.
setup_done() { mkdir -p "$1"; [ -s "$1/settings.json" ] || echo '{"setupDone": true}' >"$1/settings.json"; }
setup_done "$QUILLMORE_SUPPORT_DIR"
# Files printed after a failure, besides the app's log and the work folder's *.out.
fail_files=()
fail() {
  echo "FAIL: $*"
  if [ -n "${probe_started:-}" ] && [ -n "${shots:-}" ]; then
    probe shot 0 0 "${screen%x*}" "${screen#*x}" "$shots/failed.png" >/dev/null 2>&1 || true
  fi
  for f in "$log" "${fail_files[@]}" "$work"/*.out; do echo "--- $f"; cat "$f" 2>/dev/null || true; done
  exit 1
}
# Runs until the condition holds or $within_tenths tenths of a second (20 seconds unless the test
# set it), or the tenths given, have passed.
within() {
  for _ in $(seq "${2:-${within_tenths:-200}}"); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}
# Whole outputs are read before they are searched: no pipe may end its writer early.
has_line() { local text; text=$($1 2>/dev/null || true); [[ $text == *"$2"* ]]; }
# The app writes its log from a thread of its own, a moment after what a line tells of: a line
# that should follow an event seen on screen or on disk is waited for with `within`.
logged() { [ -f "$log" ] && has_line "cat $log" "$1"; }
# How many lines of the log hold the text.
log_count() { local n; n=$(grep -cF -- "$1" "$log" 2>/dev/null) || true; echo "${n:-0}"; }

# Xvfb (with -noreset: the display must not restart when its last client leaves, as the app's
# check of it does) of the size given, 1280x800 by default, and openbox on it, once it has taken
# the screen (its check window named on the root). What openbox says, with its account of the
# focus, goes to openbox.out, opened for appending so that the test's own marks (`wm_mark`) fall
# in place among its lines.
screen=1280x800
start_desktop() {
  screen=${1:-$screen}
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
  pids+=($!)
  within '[ -s "$work/display" ]' || fail "Xvfb did not start"
  export DISPLAY=:$(cat "$work/display")
  # The tests type with xdotool, each key's release 15 ms after its press; a loaded machine can
  # hold the release back past the server's repeat delay, and the key then repeats ("I has a
  # applee."). No key of the tests' server repeats.
  xset r off
  # The first key sent through XTEST moves the server's keyboard over to the XTEST device, and
  # every client is told that the keyboard's map changed. openbox then drops all its key grabs and
  # takes them back one by one, and a key that comes meanwhile goes past them to the window: the
  # first Alt+F4 of a test, whose own Alt press made that move, was lost so on a busy machine.
  # One key sent now, before openbox runs, makes the move while nobody listens.
  xdotool key shift
  : >"$work/openbox.out"
  openbox --debug --debug-focus >>"$work/openbox.out" 2>&1 &
  wm_pid=$!
  pids+=($wm_pid)
  within 'has_line "xprop -root _NET_SUPPORTING_WM_CHECK" "window id"' || fail "openbox did not start"
}
wm_mark() { echo "=== $(date +%T.%3N) $*" >>"$work/openbox.out"; }
# How many lines of openbox's output hold the text.
wm_count() { local n; n=$(grep -cF -- "$1" "$work/openbox.out" 2>/dev/null) || true; echo "${n:-0}"; }

# Closes the window as a user does, with Alt+F4 through the window manager, once the window
# manager has read the request to activate it, has made it the active window and the keyboard's
# focus is in it. The key is sent only while openbox runs: without it the root still names the
# last active window, so xdotool's `windowactivate --sync` returns at once and the key goes to the
# window itself, which ignores it. That --sync also gives up silently after 15 s, and a key sent
# before the focus came would close another window or none.
close_with_keys() {
  local id asked
  id=$(printf '0x%x' "$1")
  running "$wm_pid" || fail "openbox is not running: $(cat "$work/openbox.out")"
  asked=$(wm_count "net_active_window for $id ")
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  # openbox handles what it is sent in order: once it has read this activation, it has also done
  # whatever came before it, a change of the keyboard's map (and the taking back of its key
  # grabs) included.
  within "[ \$(wm_count 'net_active_window for $id ') -gt $asked ]" || fail "openbox never read the activation of $id"
  within "[ \"\$(xdotool getactivewindow 2>/dev/null)\" = $1 ] && [ \"\$(xdotool getwindowfocus 2>/dev/null)\" = $1 ]" \
    || fail "window $1 never became the active window with the keyboard's focus"
  running "$wm_pid" || fail "openbox is not running: $(cat "$work/openbox.out")"
  wm_mark "Alt+F4 for $id"
  xdotool key --clearmodifiers alt+F4
}

# The window tree, read to its end: under pipefail a reader that stops at its first match (grep -q,
# head, awk's exit) kills xwininfo with SIGPIPE and fails the pipeline although the window exists.
window_tree() { xwininfo -root -tree 2>/dev/null || true; }
# "x y width height" of a window on screen.
geometry_of() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# The main window of a process (the biggest it shows), once mapped.
window_of_pid() {
  local best="" size=0 w g
  for w in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
    g=$(xdotool getwindowgeometry "$w" 2>/dev/null | sed -n 's/.*Geometry: \([0-9]*\)x\([0-9]*\).*/\1 \2/p')
    [ -n "$g" ] || continue
    set -- "$1" $g
    if [ $(($2 * $3)) -gt "$size" ]; then size=$(($2 * $3)); best=$w; fi
  done
  [ -n "$best" ] && echo "$best"
}

# openbox 3.6 can leave an event it has already read unhandled until another one reaches it: on a
# busy machine a window mapped while nothing else happens on the desktop then stays unmanaged and
# unmapped for good. A change of a root property, which openbox watches and which means nothing to
# it, is that other event.
wake_wm() { xprop -root -f _QUILLMORE_TEST_WAKE 32c -set _QUILLMORE_TEST_WAKE 1; }
# trayer along the top right, with the arguments given after its own, once openbox has mapped its
# panel.
start_tray() {
  trayer --edge top --align right --widthtype request --height 24 "$@" >"$work/trayer.out" 2>&1 &
  pids+=($!)
  within '[[ $(window_tree) == *"(\"panel\" \"trayer\")"* ]]' || fail "trayer did not start"
  within 'wake_wm; [[ $(xwininfo -id "$(tray_panel)" 2>/dev/null || true) == *"Map State: IsViewable"* ]]' \
    || fail "openbox never mapped trayer's panel: $(window_tree | grep -F '("panel" "trayer")')"
}
# trayer's panel window.
tray_panel() { window_tree | awk '!id && /\("panel" "trayer"\)/ { id = $1 } END { if (id) print id }'; }
# The app's icon window in the tray, if it is there.
icon_window() {
  window_tree | awk '
    /\("panel" "trayer"\)/ { depth = index($0, "0x"); inside = 1; next }
    inside && index($0, "0x") && index($0, "0x") <= depth { inside = 0 }
    inside && !id && /"Quillmore": \("Quillmore" "Quillmore"\)/ { id = $1 }
    END { if (id) print id }'
}
# Clicks the middle of the app's icon once trayer has placed it: mapped, inside trayer's panel, and
# in one place on two looks in a row. The icon is in trayer's tree from the moment it docks, before
# trayer maps it and while its panel is still two pixels wide with the icon hanging off the
# screen's edge, and a click then goes to whatever lies under it.
click_icon() {
  icon_box=
  within icon_in_place || fail "the icon in the tray was never placed: $(window_tree | grep -F -A4 '("panel" "trayer")')"
  click_middle "$icon_box"
}
icon_in_place() {
  local id tray box x y w h tx ty tw th
  id=$(icon_window)
  [ -n "$id" ] && [[ $(xwininfo -id "$id" 2>/dev/null || true) == *"Map State: IsViewable"* ]] || return 1
  tray=$(tray_panel)
  [ -n "$tray" ] && box=$(geometry_of "$id" 2>/dev/null) || return 1
  read -r x y w h <<<"$box"
  read -r tx ty tw th <<<"$(geometry_of "$tray" 2>/dev/null || true)"
  [ -n "$th" ] && (( w > 1 && h > 1 && x >= tx && y >= ty && x + w <= tx + tw && y + h <= ty + th )) || return 1
  [ "$box" = "$icon_box" ] && return 0
  icon_box=$box
  return 1
}
# The panel: the app's own top-level window, 368 wide, mapped.
panel_window() {
  local id
  for id in $( (xwininfo -root -children 2>/dev/null || true) |
    awk '/"Quillmore": \("Quillmore" "Quillmore"\)  368x/ { print $1 }'); do
    if [[ $(xwininfo -id "$id" 2>/dev/null || true) == *"Map State: IsViewable"* ]]; then
      echo "$id"
      return
    fi
  done
}

start_accessibility() {
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.out" 2>&1 &
  pids+=($!)
  within 'has_line "dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames" org.a11y.Bus' \
    || fail "the accessibility bus did not start"
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
    string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null
}

# One probe answers every look: starting Python for each would cost seconds on a loaded machine.
# Its complaints go to probe.out.
start_probe() {
  mkfifo "$work/probe-in.fifo" "$work/probe-answers.fifo"
  /usr/bin/python3 "$support/probe.py" serve <"$work/probe-in.fifo" >"$work/probe-answers.fifo" 2>"$work/probe.out" &
  pids+=($!)
  exec 7>"$work/probe-in.fifo" 8<"$work/probe-answers.fifo"
  probe_started=1
}
# Each look carries an id of its own (looks are often asked from subshells), and its answer is the
# one under that id: the late answer of a look given up on is read and dropped, never taken for the
# answer of the next.
probe() {
  local IFS=$'\t' line id=$BASHPID-$EPOCHREALTIME lines=()
  printf '%s\t%s\n' "$id" "$*" >&7
  while IFS= read -r -t 60 line <&8; do
    if [[ $line == $'\x1e'* ]]; then
      line=${line#$'\x1e'}
      if [ "${line% *}" = "$id" ]; then
        [ "${#lines[@]}" = 0 ] || printf '%s\n' "${lines[@]}"
        return "${line##* }"
      fi
      lines=()
      continue
    fi
    lines+=("$line")
  done
  echo "the probe did not answer: $*" >&2
  return 1
}

# Clicks the middle of the box "x y width height" given; fails when there is no box.
click_middle() {
  local x y w h
  read -r x y w h <<<"$1"
  [ -n "$h" ] || return 1
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
}
# Clicks the middle of the app's button of that name, found in the app's own accessible tree,
# once two looks in a row find it in one place: a window that is still sliding in, or being
# fitted to new content (a card that came late, a rewrite that came in), moves its buttons, and a
# click aimed at the first look would miss.
click_button() {
  local first second
  first=$(probe button "$app_pid" "$1" 2>/dev/null) || return 1
  second=$(probe button "$app_pid" "$1" 2>/dev/null) || return 1
  [ "$first" = "$second" ] && click_middle "$second"
}
