#!/usr/bin/env bash
# Checking text in other applications, end to end: the real app and engine on a virtual X11
# desktop (window manager, compositor, the accessibility bus) under the private session bus that
# dbus-run-session gives this script, with a Qt and a GTK test window as the other applications.
# A sentence typed into each field by XTest gets its misspellings underlined where they stand on
# screen; a password field and a terminal's window are never read or sent to the engine.
#   checking_e2e.sh [--timing] <Quillmore> <quillmore-engine> <fields_qt> <support folder> <screenshots>
# --timing also measures, on the Qt window, the time from a keystroke to its underline.
set -euo pipefail
timing=0
if [ "${1:-}" = --timing ]; then timing=1; shift; fi
app=$1 engine=$2 fields_qt=$3 support=$4 shots=$5
for tool in Xvfb openbox xcompmgr xdotool xwininfo dbus-send /usr/libexec/at-spi-bus-launcher /usr/bin/python3; do
  command -v "$tool" >/dev/null || { echo "missing $tool"; exit 1; }
done
python=/usr/bin/python3
probe="$python $support/probe.py"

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
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" "$shots" "$XDG_DATA_HOME/applications"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QUILLMORE_MODEL GTK_THEME NO_AT_BRIDGE
log=$XDG_STATE_HOME/Quillmore/logs/app.log
requests=$work/requests
fail() {
  echo "FAIL: $*"
  for f in "$log" "$requests" "$work"/*.out; do echo "--- $f"; cat "$f" 2>/dev/null || true; done
  exit 1
}
# Runs until the condition holds or 20 seconds have passed.
within() {
  for _ in $(seq 200); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}
# Whole outputs are read before they are searched: no pipe may end its writer early.
has_line() { local text; text=$($1 2>/dev/null || true); [[ $text == *"$2"* ]]; }
logged() { [ -f "$log" ] && has_line "cat $log" "$1"; }

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset 3>"$work/display" 2>/dev/null &
pids+=($!)
within '[ -s "$work/display" ]' || fail "Xvfb did not start"
export DISPLAY=:$(cat "$work/display")
openbox >/dev/null 2>&1 &
pids+=($!)
xcompmgr >/dev/null 2>&1 &
pids+=($!)
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/bus.out" 2>&1 &
pids+=($!)
within 'has_line "dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames" org.a11y.Bus' \
  || fail "the accessibility bus did not start"
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.freedesktop.DBus.Properties.Set \
  string:org.a11y.Status string:IsEnabled variant:boolean:true >/dev/null

# The GTK window is known by the desktop file whose StartupWMClass names its WM_CLASS
# (desktop files are read when the app starts).
cat >"$XDG_DATA_HOME/applications/org.example.GtkFields.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=GTK Fields
Exec=fields-gtk
StartupWMClass=quillmore-gtk-fields
EOF

# The engine behind a tee, so the test sees every request the app sends.
cat >"$work/engine" <<EOF
#!/bin/sh
tee -a "$requests" | exec "$engine" "\$@"
EOF
chmod +x "$work/engine"
: >"$requests"
QUILLMORE_ENGINE=$work/engine "$app" >"$work/app.out" 2>&1 &
app_pid=$!
pids+=($app_pid)
within 'logged "Accessibility permission granted; starting"' || fail "checking never started"
within 'has_line "cat $requests" "\"cmd\":\"status\""' || fail "the app never talked to the engine"

sentence="😀 I recieve teh letter."
spelling=E2486F

# The window of that title; a search that meets a window closing meanwhile is tried again.
window_of() {
  local found
  for _ in $(seq 100); do
    found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null || true)
    [ -n "$found" ] && { echo "${found%%$'\n'*}"; return 0; }
    sleep 0.2
  done
  return 1
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }
# Pixels of the spelling colour in the band just under a word of the field.
underline_pixels() {
  local pid=$1 name=$2 word=$3 x y w h
  read -r x y w h <<<"$($probe extents "$pid" "$name" "$word")"
  $probe pixels "$x" $((y + h - 3)) "$w" 8 "$spelling"
}
shot_of() {
  local pid=$1 name=$2 file=$3 x y w h
  read -r x y w h <<<"$($probe extents "$pid" "$name" "letter.")"
  $probe shot 40 $((y - 60)) 700 $((h + 120)) "$shots/$file"
}
# Types the sentence into the focused field and checks what the app drew.
type_and_check() {
  local pid=$1 name=$2 label=$3
  xdotool type --delay 50 "$sentence"
  within '[ "$($probe text "$pid" "$name")" = "$sentence" ]' || fail "$label: the field never held the sentence"
  within '[ "$(underline_pixels "$pid" "$name" recieve)" -gt 10 ]' || { shot_of "$pid" "$name" "$label-failed.png"; fail "$label: no underline under \"recieve\""; }
  within '[ "$(underline_pixels "$pid" "$name" teh)" -gt 5 ]' || fail "$label: no underline under \"teh\""
  [ "$(underline_pixels "$pid" "$name" letter)" = 0 ] || fail "$label: \"letter\" is underlined"
  shot_of "$pid" "$name" "$label.png"
  echo "$label: underlines under recieve and teh, none under letter"
}

# The Qt window.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" >"$work/qt.out" 2>&1 &
qt_pid=$!
pids+=($qt_pid)
qt_window=$(window_of "Quillmore test fields") || fail "the Qt window never appeared"
xdotool windowactivate --sync "$qt_window"
within 'logged "focus: fields_qt role=text"' || fail "the Qt field was never followed"
type_and_check "$qt_pid" area qt

if [ "$timing" = 1 ]; then
  # From the last key of a misspelled word to its underline (the 0.15-s quiet time included).
  xdotool key ctrl+a BackSpace
  within '[ "$($probe text "$qt_pid" area)" = "" ]' || fail "the Qt field did not clear"
  xdotool type --delay 20 "We went to teh"
  start=$(date +%s%N)
  xdotool type " "
  within '[ "$(underline_pixels "$qt_pid" area teh)" -gt 5 ]' || fail "timing: no underline"
  end=$(date +%s%N)
  echo "timing: keystroke to underline $(( (end - start) / 1000000 )) ms on the Qt window"
fi
stop "$qt_pid"

# The GTK window, with its identity from the desktop file.
GTK_MODULES=gail:atk-bridge $python "$support/fields_gtk.py" --wm-class quillmore-gtk-fields >"$work/gtk.out" 2>&1 &
gtk_pid=$!
pids+=($gtk_pid)
gtk_window=$(window_of "Quillmore GTK fields") || fail "the GTK window never appeared"
xdotool windowactivate --sync "$gtk_window"
within 'logged "focus: org.example.GtkFields role=text"' || fail "the GTK field was not known by its desktop file"
type_and_check "$gtk_pid" area gtk

# A double click on a word offers the explain button by the pointer; a click on it opens the
# card, which says that the model is not ready (the engine runs without one). The app's own
# windows are read through its accessibility tree.
read -r x y w h <<<"$($probe extents "$gtk_pid" area letter)"
px=$((x + w / 2)) py=$((y + h / 2))
xdotool mousemove "$px" "$py" click --repeat 2 --delay 80 1
within '$probe where "$app_pid" Explain >/dev/null 2>&1' || fail "explain: no button after a double click on \"letter\""
read -r bx by bw bh <<<"$($probe where "$app_pid" Explain)"
[ "$bx" -ge "$px" ] && [ "$bx" -le $((px + 20)) ] && [ "$by" -ge "$py" ] && [ "$by" -le $((py + 20)) ] \
  || fail "explain: the button at $bx,$by is not next to the pointer at $px,$py"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
within 'has_line "$probe names $app_pid" "The local AI model isn'"'"'t ready yet ("' || fail "explain: the card never said the model is not ready"
has_line "cat $requests" '"cmd":"meaning"' || fail "explain: no meaning request"
$probe shot 0 0 1280 800 "$shots/explain-card.png"
# Listen reads the word aloud; a click in the field closes the card.
read -r lx ly lw lh <<<"$($probe where "$app_pid" "Listen (click again to stop)")"
xdotool mousemove $((lx + lw / 2)) $((ly + lh / 2)) click 1
within 'logged "read aloud: 6 chars, "' || fail "explain: Listen did not read the word aloud"
xdotool mousemove "$px" "$py" click 1
within '! has_line "$probe names $app_pid" "The local AI model isn'"'"'t ready yet ("' || fail "explain: a click in the field left the card open"
echo "explain: button by the pointer, card with the model's status, read aloud, closed by a click"

# Its password entry: never followed, never sent.
secret="Secret passwrod wrods"
$probe focus "$gtk_pid" password
sleep 0.5
xdotool type --delay 20 "$secret"
sleep 2
has_line "cat $requests" "passwrod" && fail "the password reached the engine"
$probe shot 0 0 1280 800 "$shots/password.png"
stop "$gtk_pid"

# A terminal's window (WM_CLASS xterm): never checked.
terminal="Termnal wrods in a shell"
RESOURCE_NAME=xterm QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" --title "xterm-named" >"$work/xterm.out" 2>&1 &
xterm_pid=$!
pids+=($xterm_pid)
xterm_window=$(window_of "xterm-named") || fail "the xterm-named window never appeared"
xdotool windowactivate --sync "$xterm_window"
xdotool type --delay 20 "$terminal"
within '[ "$($probe text "$xterm_pid" area)" = "$terminal" ]' || fail "the xterm-named field never held its text"
logged "focus: xterm role=text" || fail "the terminal's window was not known as xterm"
sleep 2
has_line "cat $requests" "Termnal" && fail "a terminal's text reached the engine"
[ "$(underline_pixels "$xterm_pid" area Termnal)" = 0 ] || fail "a terminal's text is underlined"
echo "password and terminal: nothing sent, nothing drawn"

kill -TERM "$app_pid"
wait "$app_pid" || fail "the app did not quit cleanly"
echo "checking e2e: ok"
