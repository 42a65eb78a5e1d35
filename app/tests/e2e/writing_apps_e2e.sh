#!/usr/bin/env bash
# Checking in the applications people write in, as a user works with them: LibreOffice Writer,
# started before the app, and a Firefox text area, started after it, on a virtual X11 desktop
# with the real app and engine:
#  - Writer's first window is checked although it was open before the app started;
#  - a fix taken from the card lands in Writer's first window, in a window opened with Ctrl+N and
#    in the text area, Writer and Firefox stay up, and one Ctrl+Z takes the fix back;
#  - the caret stays where the user left it;
#  - Writer's first window, not yet passed over by the pointer, says its words stand higher than
#    they do: no underline is drawn where it says, only under the words once the pointer passed;
#  - a Firefox window made too small for its text area keeps the badge and the underlines inside
#    the window (or on its frame), never over the window behind;
#  - with the user's own copy on Writer's clipboard, a fix writes the fix, not the copy, and the
#    copy is still there after;
#  - a fix by the keyboard in the text area with the caret before the issue's words
#    (Ctrl+Alt+Space, then Ctrl+Alt+Return) writes it over the words, not at the caret;
#  - the log says how long each application took from the last key to the underline.
#   writing_apps_e2e.sh [--no-compositor] <Quillmore> <quillmore-engine> <support folder> <screenshots>
set -euo pipefail
compositor=1
[ "${1:-}" = --no-compositor ] && { compositor=0; shift; }
app=$1 engine=$2 support=$3 shots=$4

source "$(dirname "$0")/desktop.sh"
needs soffice firefox-esr xcompmgr
mkdir -p "$shots"
within_tenths=300

start_desktop 1600x900
if [ "$compositor" = 1 ]; then
  xcompmgr >/dev/null 2>&1 &
  pids+=($!)
fi
start_accessibility
start_probe

spelling=E2486F
# Writer corrects a few common misspellings as they are typed ("teh"): this one it leaves.
sentence="He have a appel and a pear."
fixed="He have a apple and a pear."

# The text that has the keyboard's focus in that process, and where a word of it stands.
focused_text() { probe text "$1" @focus; }
# Reads where a word stands into x y w h once two looks half a second apart agree: Writer reports
# the place its window had before the window manager moved it until it next hears of the pointer.
box_of() {
  local first second
  first=$(probe extents "$1" @focus "$2") || return 1
  sleep 0.5
  second=$(probe extents "$1" @focus "$2") || return 1
  [ "$first" = "$second" ] && read -r x y w h <<<"$second"
}
underline_pixels() {
  local x y w h
  read -r x y w h <<<"$(probe extents "$1" @focus "$2")" || { echo 0; return; }
  probe pixels "$x" $((y + h - 3)) "$w" 12 "$spelling" || echo 0
}
point_at() {
  xdotool mousemove $(($1 - 1)) "$2" mousemove_relative 1 0
  within "[[ \$(xdotool getmouselocation 2>/dev/null) == \"x:$1 y:$2 \"* ]]" || fail "the pointer never reached $1,$2"
}
# The window in front, as the app reads it: its class and process.
front_window() {
  local id
  id=$(xdotool getactivewindow 2>/dev/null) || { echo none; return; }
  echo "$id $(xprop -id "$id" WM_CLASS _NET_WM_PID 2>/dev/null | tr '\n' ' ')"
}
card_shown() { xdotool search --onlyvisible --name "Quillmore issue card" >/dev/null 2>&1; }
# The caret's place in the focused text of that process.
caret_of() { probe caret-offset "$1" @focus; }

# Takes the fix of "appel" from the card in the focused text of process $1 (named $2 in the log),
# checks that the application lives on with the fix, the caret where the user left it, and that
# one Ctrl+Z takes the fix back.
take_fix() {
  local pid=$1 name=$2 caret tremble=1
  within '[ "$(underline_pixels "$pid" appel)" -gt 5 ]' || { probe shot 0 0 1600 900 "$shots/$name-no-underline.png"; fail "$name: no underline under \"appel\" (in front: $(front_window))"; }
  probe shot 0 0 1600 900 "$shots/$name-underlined.png"
  caret=$(caret_of "$pid")
  # The pointer comes over the window first, as a user's does.
  point_at 1000 700
  within 'box_of "$pid" appel' || fail "$name: no box for \"appel\""
  point_at $((x + w / 2)) $((y + h / 2))
  within 'card_shown || { xdotool mousemove_relative -- "$tremble" 0; tremble=$((-tremble)); false; }' \
    || { probe shot 0 0 1600 900 "$shots/$name-no-card.png"; fail "$name: no card after resting on \"appel\" at $x,$y ($(xdotool getmouselocation 2>&1))"; }
  probe shot 0 0 1600 900 "$shots/$name-card.png"
  within 'click_button apple' || fail "$name: the card has no button \"apple\""
  within '[ "$(focused_text "$pid")" = "$fixed" ] || ! kill -0 "$pid" 2>/dev/null' || fail "$name: the fix never reached it; it holds \"$(focused_text "$pid")\""
  kill -0 "$pid" 2>/dev/null || fail "$name: it closed while the fix was written"
  # The caret is put back after the words land, so it is read once the write has settled.
  within '[ "$(caret_of "$pid")" = "$caret" ]' || fail "$name: the caret moved from $caret to $(caret_of "$pid")"
  point_at 1590 890
  within '! card_shown' || fail "$name: the card stayed open"
  xdotool key ctrl+z
  within '[ "$(focused_text "$pid")" = "$sentence" ]' \
    || fail "$name: one Ctrl+Z left \"$(focused_text "$pid")\", not the sentence as it was"
  kill -0 "$pid" 2>/dev/null || fail "$name: it closed after the Undo"
  echo "$name: the fix written with the caret kept, undone by one Ctrl+Z"
}
# The user copies the first word in Writer: the clipboard is then Writer's own.
copy_in_writer() {
  xdotool key ctrl+Home ctrl+shift+Right ctrl+c ctrl+End
  within '[ "$(probe clipboard)" = "He " ]' || fail "$1: copying in Writer left \"$(probe clipboard)\" on the clipboard"
}
users_copy_kept() {
  within '[ "$(probe clipboard)" = "He " ]' || fail "$1: the clipboard holds \"$(probe clipboard)\", not the user's copy"
}
# The caret's fix by the keyboard, with the caret just before the words of the issue (at the end
# of the first sentence): Ctrl+Alt+Space shows the card of "go", which stays open though Firefox
# focuses the text area again as it shows, and Ctrl+Alt+Return writes "goes" over "go", not at
# the caret.
next_sentence=" She go to school."
key_fix() {
  local pid=$1 name=$2 text="$sentence$next_sentence" caret=${#sentence} checks
  checks=$(log_count ", ${#text} chars:")
  xdotool key ctrl+End
  xdotool type --delay 40 "$next_sentence"
  within '[ "$(focused_text "$pid")" = "$text" ] && [ "$(log_count ", ${#text} chars:")" -gt "$checks" ]' \
    || fail "$name: the second sentence was never checked; it holds \"$(focused_text "$pid")\""
  xdotool key ctrl+Home
  xdotool key --delay 20 --repeat "$caret" Right
  within '[ "$(caret_of "$pid")" = "$caret" ]' || fail "$name: the caret stands at $(caret_of "$pid"), not $caret"
  xdotool key ctrl+alt+space
  within '[ "$(log_count "hotkey showAtCaret Ctrl+Alt+Space: showed the card of the grammar issue")" -gt 0 ]' \
    || { probe shot 0 0 1600 900 "$shots/$name-no-key-card.png"; fail "$name: Ctrl+Alt+Space showed no card of \"go\""; }
  sleep 1
  card_shown || { probe shot 0 0 1600 900 "$shots/$name-key-card-closed.png"; fail "$name: the card of \"go\" closed by itself"; }
  probe shot 0 0 1600 900 "$shots/$name-key-card.png"
  xdotool key ctrl+alt+Return
  within '[ "$(focused_text "$pid")" = "$sentence She goes to school." ]' \
    || { probe shot 0 0 1600 900 "$shots/$name-key-fix.png"; fail "$name: Ctrl+Alt+Return left \"$(focused_text "$pid")\""; }
  kill -0 "$pid" 2>/dev/null || fail "$name: it closed while the fix was written"
  echo "$name: the keyboard's fix written over its words, with the caret before them"
}
# Types the sentence and logs the time from its last key to the underline under "appel".
type_sentence() {
  local pid=$1 name=$2 started took
  xdotool type --delay 40 "$sentence"
  started=$(date +%s%N)
  within '[ "$(underline_pixels "$pid" appel)" -gt 5 ]' || { probe shot 0 0 1600 900 "$shots/$name-no-underline.png"; fail "$name: no underline under \"appel\""; }
  took=$(( ($(date +%s%N) - started) / 1000000 ))
  # A busy application can underline "appel" before it has taken the sentence's last keys.
  within '[ "$(focused_text "$pid")" = "$sentence" ]' || fail "$name: it holds \"$(focused_text "$pid")\", not the sentence typed"
  echo "$name: last key to underline in $took ms (the test's own looks included)"
}

# Writer, before the app: its profile in the test's home, no first-start dialogs.
soffice --writer --norestore --nologo --nofirststartwizard "-env:UserInstallation=file://$work/office" \
  >"$work/writer.out" 2>&1 &
pids+=($!)
# A new profile makes Writer start itself again once: its process is the one that shows the window.
within_tenths=900 within 'writer_pid=$(pgrep -n -f "soffice.bin.*$work/office") && writer_window=$(window_of_pid "$writer_pid")' \
  || fail "Writer never showed its window"
xdotool windowactivate --sync "$writer_window" >/dev/null 2>&1 || true
within 'focused_text "$writer_pid" >/dev/null 2>&1' || fail "Writer's page never had the keyboard's focus"
xdotool type --delay 40 "$sentence"
within '[ "$(focused_text "$writer_pid")" = "$sentence" ]' || fail "Writer never held the sentence: \"$(focused_text "$writer_pid")\""

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLMORE_UNDO_SECONDS=600 QUILLMORE_ENGINE=$engine "$app" >"$work/app.out" 2>&1 &
app_pid=$!
pids+=($app_pid)
within '[ "$(log_count "Accessibility permission granted; starting")" -ge 1 ]' || fail "checking never started"

# The first window, open before the app: it is followed and checked.
xdotool windowactivate --sync "$writer_window" >/dev/null 2>&1 || true
# Until the pointer passes over it, Writer takes its frame's corner for its content's and puts
# its words too high: once the badge shows the check, nothing is drawn where it says they are.
said=$(probe extents "$writer_pid" @focus appel) || fail "writer-first: no box for \"appel\""
within 'xdotool search --onlyvisible --name "Quillmore issue badge" >/dev/null 2>&1' || fail "writer-first: no badge"
sleep 1
read -r x y w h <<<"$said"
off_the_words=$(probe pixels "$x" $((y + h - 3)) "$w" 12 "$spelling")
probe shot 0 0 1600 900 "$shots/writer-first-unpassed.png"
point_at 1000 700
within 'box_of "$writer_pid" appel' || fail "writer-first: no box for \"appel\" once the pointer passed"
if [ "$x $y $w $h" != "$said" ]; then
  [ "$off_the_words" = 0 ] || fail "writer-first: $off_the_words underline pixels at $said, where Writer said \"appel\" stood before the pointer passed; it stands at $x $y $w $h"
  echo "writer-first: nothing drawn at $said before the pointer passed; \"appel\" stands at $x $y $w $h"
fi
copy_in_writer writer-first
take_fix "$writer_pid" writer-first
users_copy_kept writer-first

# A second window of the same Writer.
xdotool key ctrl+n
within 'second=$(xdotool getactivewindow 2>/dev/null) && [ "$second" != "$writer_window" ] && [ "$(xdotool getwindowpid "$second" 2>/dev/null)" = "$writer_pid" ]' \
  || fail "Ctrl+N opened no Writer window in front"
within 'focused_text "$writer_pid" >/dev/null 2>&1 && [ -z "$(focused_text "$writer_pid")" ]' || fail "the new window's page never had the focus"
# Writer places the new window's words once the pointer has passed over it.
point_at 1000 700
type_sentence "$writer_pid" writer-new
take_fix "$writer_pid" writer-new

# A Firefox text area, after the app.
cat >"$work/area.html" <<'EOF'
<!doctype html><title>Text area</title><textarea autofocus rows="10" cols="60" spellcheck="false"></textarea>
EOF
mkdir -p "$work/firefox"
MOZ_CRASHREPORTER_DISABLE=1 firefox-esr --no-remote --profile "$work/firefox" "file://$work/area.html" \
  >"$work/firefox.out" 2>&1 &
firefox_pid=$!
pids+=($firefox_pid)
within_tenths=600 within 'firefox_window=$(window_of_pid "$firefox_pid")' || fail "Firefox never showed its window"
within_tenths=600 within 'focused_text "$firefox_pid" >/dev/null 2>&1' || fail "the text area never had the keyboard's focus"
type_sentence "$firefox_pid" firefox
take_fix "$firefox_pid" firefox
key_fix "$firefox_pid" firefox

# Firefox made smaller than its text area: what the app shows stays inside the window and its
# frame. The window is first moved off the screen's corner, so the badge has room outside it.
badge_window() { local ids; ids=$(xdotool search --onlyvisible --name "Quillmore issue badge" 2>/dev/null) && echo "${ids%%$'\n'*}"; }
# Whether the badge, if shown, lies inside the window $1 or on the window manager's frame.
badge_within() {
  local id bx by bw bh wx wy ww wh left right top bottom
  id=$(badge_window) || return 0
  read -r bx by bw bh <<<"$(geometry_of "$id")"
  read -r wx wy ww wh <<<"$(geometry_of "$1")"
  read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  (( bx >= wx - left && by >= wy - top && bx + bw <= wx + ww + right && by + bh <= wy + wh + bottom ))
}
xdotool windowmove "$firefox_window" 300 200
within 'badge_window >/dev/null' || fail "firefox: no badge by the text area"
# Too low for the text area, whose bottom stands some 260 pixels below the window's top.
xdotool windowsize "$firefox_window" 600 160
within '[ "$(geometry_of "$firefox_window" | cut -d" " -f4)" -lt 240 ]' || fail "firefox: the window never took its new size: $(geometry_of "$firefox_window")"
# The app lays its windows out again once it hears of the new size, later on a busy machine.
underlines_below() { local wx wy ww wh; read -r wx wy ww wh <<<"$(geometry_of "$firefox_window")"; probe pixels "$wx" $((wy + wh + 6)) 700 200 "$spelling"; }
within 'badge_within "$firefox_window"' || fail "firefox: the badge floats outside the window at $(geometry_of "$(badge_window)"), the window at $(geometry_of "$firefox_window")"
within '[ "$(underlines_below)" = 0 ]' || fail "firefox: $(underlines_below) underline pixels below the window"
probe shot 0 0 1600 900 "$shots/firefox-small.png"
echo "firefox: made smaller than its text area, the badge and underlines stay inside the window"

# Where the time to each underline went, as the app measured it.
grep -F "underlines: " "$log" || true
signal "$app_pid"
wait "$app_pid" || fail "the app did not quit cleanly"
echo "writing apps e2e: ok"
