#!/usr/bin/env bash
# Checking in real editors from Debian, a GTK one (Mousepad) and a Qt one (FeatherPad), side by
# side on a virtual X11 desktop with the real app and engine, as a user works with them:
#  - each underline stands below its word's letters and ends with the word;
#  - clicking from one editor into the other moves the checking with it, every time;
#  - a fix taken from the card is one edit: the editor's own Ctrl+Z takes it back at once;
#  - Ctrl+Alt+E opens the explain card beside the selected word, Ctrl+Alt+R the rewrite card;
#  - the badge stays inside the editor's window (or on its frame), never over the window behind;
#  - a window that says nothing of its application (no class, no process) detaches checking:
#    the underlines go and Ctrl+Alt+Return writes nothing into the editor behind it;
#  - an issue on a second line is never underlined on the first line's words (FeatherPad gives
#    both lines one height).
#   editors_e2e.sh <Quillmore> <quillmore-engine> <bare_window> <support folder> <screenshots>
set -euo pipefail
app=$1 engine=$2 bare_window=$3 support=$4 shots=$5

source "$(dirname "$0")/desktop.sh"
needs mousepad featherpad
# The bare window reads its stdin from descriptor 9 and ends when it closes.
trap 'exec 9>&- 2>/dev/null || true; cleanup' EXIT
mkdir -p "$shots"

start_desktop 1600x900
start_accessibility

start_probe

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >"$work/app.out" 2>&1 &
app_pid=$!
pids+=($app_pid)
within '[ "$(log_count "Accessibility permission granted; starting")" -ge 1 ]' || fail "checking never started"

sentence="I recieve teh letter."
fixed="I recieve the letter."
: >"$work/mousepad.txt"
: >"$work/featherpad.txt"
GTK_MODULES=gail:atk-bridge mousepad "$work/mousepad.txt" >"$work/mousepad.out" 2>&1 &
mousepad_pid=$!
pids+=($mousepad_pid)
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 featherpad --standalone "$work/featherpad.txt" >"$work/featherpad.out" 2>&1 &
featherpad_pid=$!
pids+=($featherpad_pid)
within 'mousepad_window=$(window_of_pid $mousepad_pid)' || fail "Mousepad never showed its window"
within 'featherpad_window=$(window_of_pid $featherpad_pid)' || fail "FeatherPad never showed its window"
xdotool windowsize "$mousepad_window" 760 520 windowmove "$mousepad_window" 10 10
xdotool windowsize "$featherpad_window" 760 520 windowmove "$featherpad_window" 820 10
declare -A pid_of=([mousepad]=$mousepad_pid [featherpad]=$featherpad_pid)
declare -A window_of=([mousepad]=$mousepad_window [featherpad]=$featherpad_window)
# The identities the app knows them by: Mousepad's desktop file, FeatherPad's window class.
declare -A id_of=([mousepad]=org.xfce.mousepad [featherpad]=featherpad)

# The editor's text, and where a word of it stands on screen.
text_of() { probe document "${pid_of[$1]}"; }
extents_of() { probe document-extents "${pid_of[$1]}" "$2"; }
# Reads where a word stands into x y w h; fails while the editor gives no box for it.
box_of() { local box; box=$(extents_of "$1" "$2") && read -r x y w h <<<"$box"; }
# Pixels of a spelling underline's colour in the band just under the word.
underline_pixels() {
  local x y w h
  read -r x y w h <<<"$(extents_of "$1" "$2")" || { echo 0; return; }
  probe pixels "$x" $((y + h - 3)) "$w" 12 E2486F
}
# Whether the app's badge lies inside the editor's window or on the window manager's frame
# around it.
badge_inside() {
  local ids bx by bw bh wx wy ww wh left right top bottom
  ids=$(xdotool search --onlyvisible --name "Quillmore issue badge" 2>/dev/null) || return 1
  read -r bx by bw bh <<<"$(geometry_of "${ids%%$'\n'*}")"
  read -r wx wy ww wh <<<"$(geometry_of "${window_of[$1]}")"
  read -r left right top bottom <<<"$(xprop -id "${window_of[$1]}" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
  (( bx >= wx - left && by >= wy - top && bx + bw <= wx + ww + right && by + bh <= wy + wh + bottom ))
}
# Moves the pointer as a mouse does: a jump next to the point (xdotool warps, which the app does
# not hear), then one unit of real motion onto it; done once the X server has the pointer there.
# The server takes each client's requests in its own order, and after a stall a key sent next
# by another xdotool could be handled before the motion, with the pointer still where it was.
point_at() {
  xdotool mousemove $(($1 - 1)) "$2" mousemove_relative 1 0
  within "pointer_at $1 $2" || fail "the pointer never reached $1,$2: $(xdotool getmouselocation 2>&1)"
}
pointer_at() { [[ $(xdotool getmouselocation 2>/dev/null) == "x:$1 y:$2 "* ]]; }
# Reads where the editor's text area stands into x y w h; fails while the editor gives no box.
frame_of() { local box; box=$(probe document-frame "${pid_of[$1]}") && read -r x y w h <<<"$box"; }
# Clicks into the middle of the editor's text area, as a user moving to it does.
click_into() {
  local x y w h
  within "frame_of $1" || fail "$1: no box for its text area"
  point_at $((x + w / 2)) $((y + h / 2))
  xdotool click 1
}
# Clicks near the bottom left corner of its text area, away from the cards.
click_corner() {
  local x y w h
  within "frame_of $1" || fail "$1: no box for its text area"
  point_at $((x + 20)) $((y + h - 20))
  xdotool click 1
}
followed() { log_count "focus: ${id_of[$1]} role="; }
# The application whose field checking followed last.
last_followed() { local line; line=$(grep -F "focus: " "$log" 2>/dev/null | tail -1) || true; line=${line#* focus: }; echo "${line%% *}"; }
# Clicks into the editor's text and waits until the keyboard is in it and checking follows it. The
# window manager moves the keyboard on the click: keys typed before it has done so go to the
# editor in front before, and a focus followed earlier says nothing of this click.
focus_into() {
  click_into "$1"
  within '[ "$(xdotool getwindowfocus 2>/dev/null)" = '"${window_of[$1]}"' ] && [ "$(last_followed)" = '"${id_of[$1]}"' ]' \
    || fail "$1: the click into its text left the keyboard in window $(xdotool getwindowfocus 2>/dev/null) (its own is ${window_of[$1]}) and checking on \"$(last_followed)\""
}
# Double-clicks at x y and waits a second for the editor to have that word selected.
double_click_word() {
  local pid=${pid_of[$3]} word=$4
  xdotool mousemove "$1" "$2" click --repeat 2 --delay 80 1
  within '[ "$(probe document-selection "'"$pid"'")" = "'"$word"'" ]' 10
}

for editor in mousepad featherpad; do
  focus_into "$editor"
  xdotool key ctrl+End
  xdotool type --delay 40 "$sentence"
  within '[ "$(text_of "$editor")" = "$sentence" ]' || fail "$editor: the editor never held the sentence"
  within '[ "$(underline_pixels "$editor" teh)" -gt 5 ]' || { probe shot 0 0 1600 900 "$shots/$editor-failed.png"; fail "$editor: no underline under \"teh\""; }
  # Each stroke stands clear below its word's letters and ends with the word: a blank row between
  # the lowest ink of "teh" and its underline, and none of the colour under the space before it.
  read -r x y w h <<<"$(probe document-letters "${pid_of[$editor]}" teh)"
  read -r rx _ rw _ <<<"$(probe document-letters "${pid_of[$editor]}" recieve)"
  ink=($(probe ink-rows "$x" "$y" "$w" $((h + 8))))
  stroke=($(probe rows "$x" "$y" "$w" $((h + 8)) E2486F))
  [ ${#ink[@]} -gt 0 ] && [ ${#stroke[@]} -gt 0 ] || fail "$editor: no letters or no stroke under \"teh\""
  [ "${stroke[0]}" -ge $((${ink[-1]} + 2)) ] \
    || { probe shot $((x - 20)) $((y - 10)) $((w + 40)) $((h + 20)) "$shots/$editor-stroke.png"; fail "$editor: the stroke at row ${stroke[0]} touches the letters ending at row ${ink[-1]}"; }
  between=$(probe pixels $((rx + rw + 1)) "$y" $((x - rx - rw - 2)) $((h + 8)) E2486F)
  [ "$between" = 0 ] || { probe shot $((rx - 10)) $((y - 10)) $((x + w - rx + 20)) $((h + 20)) "$shots/$editor-gap.png"; fail "$editor: the underlines run into the space between the words ($between pixels)"; }
  within 'badge_inside "$editor"' || { probe shot 0 0 1600 900 "$shots/$editor-badge.png"; fail "$editor: the badge is not inside its window"; }
  echo "$editor: the misspellings are underlined, each stroke below its letters and within its word, the badge inside the window"
done
probe shot 0 0 1600 900 "$shots/editors.png"

# Switching by clicking into the other editor, ten times: each click moves checking to that
# editor, its underlines come back, and the other's go.
switches=0 slowest=0
for round in $(seq 10); do
  for editor in mousepad featherpad; do
    other=$([ "$editor" = mousepad ] && echo featherpad || echo mousepad)
    before=$(followed "$editor")
    started=$(date +%s%N)
    click_into "$editor"
    within '[ "$(followed "$editor")" -gt '"$before"' ]' || fail "switch $round to $editor: the click into it was not noticed"
    within '[ "$(underline_pixels "$editor" teh)" -gt 5 ] && [ "$(underline_pixels "$other" teh)" = 0 ]' \
      || { probe shot 0 0 1600 900 "$shots/switch-failed.png"; fail "switch $round to $editor: the underlines did not follow"; }
    took=$(( ($(date +%s%N) - started) / 1000000 ))
    [ "$took" -gt "$slowest" ] && slowest=$took
    switches=$((switches + 1))
  done
done
[ "$(log_count "access hint: ")" = 0 ] || fail "switching showed an access hint"
echo "switching: $switches of $switches clicks followed, the slowest in $slowest ms"

# A fix from the card is one edit: one Ctrl+Z in the editor brings the misspelling back.
card_shown() { xdotool search --onlyvisible --name "Quillmore issue card" >/dev/null 2>&1; }
tremble=1
for editor in mousepad featherpad; do
  focus_into "$editor"
  within '[ "$(underline_pixels "$editor" teh)" -gt 5 ]' || fail "$editor: no underline to fix"
  within 'box_of "$editor" teh' || fail "$editor: no box for \"teh\""
  point_at $((x + w / 2)) $((y + h / 2))
  within 'card_shown || { xdotool mousemove_relative -- "$tremble" 0; tremble=$((-tremble)); false; }' \
    || { probe shot 0 0 1600 900 "$shots/$editor-no-card.png"; fail "$editor: no card after resting on \"teh\" at $x,$y"; }
  within 'click_button the' || fail "$editor: the card has no button \"the\""
  within '[ "$(text_of "$editor")" = "$fixed" ]' || fail "$editor: the fix never reached the editor"
  # Away from the card, which then closes; the editor keeps the keyboard all along.
  point_at 1590 890
  within '! card_shown' || fail "$editor: the card stayed open"
  xdotool key ctrl+z
  within '[ "$(text_of "$editor")" = "$sentence" ]' \
    || fail "$editor: one Ctrl+Z left \"$(text_of "$editor")\", not the sentence as it was"
  echo "$editor: the fix written, undone by one Ctrl+Z"
done

# The explain and rewrite hot keys over a selection, with the pointer far from it: the explain
# card opens beside the selected word, the rewrite card opens at all.
not_ready="Explain needs the AI model."
for editor in mousepad featherpad; do
  focus_into "$editor"
  within 'box_of "$editor" letter' || fail "$editor: no box for \"letter\""
  # A double click selects the word; one that came too soon after the click into the editor
  # counts with it, and is made again.
  within "double_click_word $((x + w / 2)) $((y + h / 2)) $editor letter" 10 \
    || fail "$editor: a double click never selected \"letter\""
  point_at 1590 890
  xdotool key ctrl+alt+e
  within '[[ $(probe names "$app_pid") == *"$not_ready"* ]]' || { probe shot 0 0 1600 900 "$shots/$editor-explain-failed.png"; fail "$editor: Ctrl+Alt+E opened no card; the app shows: $(probe names "$app_pid" | tr '\n' '|')"; }
  read -r cx cy cw ch <<<"$(probe where "$app_pid" "Explain card")"
  [ "$cx" -le $((x + w + 40)) ] && [ $((cx + cw)) -ge $((x - 40)) ] && [ "$cy" -le $((y + h + 200)) ] && [ "$cy" -ge $((y - 300)) ] \
    || { probe shot 0 0 1600 900 "$shots/$editor-explain-placed.png"; fail "$editor: the explain card at $cx,$cy is not beside \"letter\" at $x,$y"; }
  probe shot 0 0 1600 900 "$shots/$editor-explain.png"
  click_corner "$editor"
  within '! [[ $(probe names "$app_pid") == *"$not_ready"* ]]' || fail "$editor: a click in the editor left the explain card open"
  xdotool key ctrl+a
  xdotool key ctrl+alt+r
  within '[[ $(probe names "$app_pid") == *"Rewrite card"* ]]' || { probe shot 0 0 1600 900 "$shots/$editor-rewrite-failed.png"; fail "$editor: Ctrl+Alt+R opened no rewrite card"; }
  probe shot 0 0 1600 900 "$shots/$editor-rewrite.png"
  click_corner "$editor"
  within '! [[ $(probe names "$app_pid") == *"Rewrite card"* ]]' || fail "$editor: a click in the editor left the rewrite card open"
  xdotool key ctrl+End
  echo "$editor: the explain card beside the selection, the rewrite card opened"
done

# A window in front that names no application: checking lets go of the editor behind it.
for editor in mousepad featherpad; do
  focus_into "$editor"
  within '[ "$(underline_pixels "$editor" teh)" -gt 5 ]' || fail "$editor: no underline before the bare window"
  within 'box_of "$editor" teh' || fail "$editor: no box for \"teh\""
  # The caret on the misspelling, where Ctrl+Alt+Return would fix it.
  xdotool mousemove $((x + 1)) $((y + h / 2)) click 1
  exec 9> >("$bare_window" "bare window" 600 600 300 200 >"$work/bare.out")
  within '[ -s "$work/bare.out" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$(head -1 "$work/bare.out")" ]' \
    || fail "$editor: the bare window never came to the front"
  within '[ "$(underline_pixels "$editor" teh)" = 0 ]' || { probe shot 0 0 1600 900 "$shots/bare-$editor.png"; fail "$editor: its underlines stayed under the bare window"; }
  refusals=$(log_count "hotkey acceptAtCaret Ctrl+Alt+Return: no field followed")
  xdotool key ctrl+alt+Return
  within '[ "$(log_count "hotkey acceptAtCaret Ctrl+Alt+Return: no field followed")" -gt '"$refusals"' ]' || fail "$editor: Ctrl+Alt+Return was not refused"
  [ "$(text_of "$editor")" = "$sentence" ] || fail "$editor: Ctrl+Alt+Return wrote into the editor behind the bare window"
  exec 9>&-
  within '[ "$(xdotool getactivewindow 2>/dev/null)" != "$(head -1 "$work/bare.out")" ]' || true
  echo "$editor: a bare window in front detached checking; Ctrl+Alt+Return wrote nothing"
done

# A second line whose misspelling stands under the first line's "letter": once the app has
# checked both lines, nothing is drawn under "letter" (FeatherPad puts the second line at the
# first one's height, and its underline was drawn there); Mousepad still places all three.
second="So then you will recieve it."
for editor in mousepad featherpad; do
  focus_into "$editor"
  xdotool key ctrl+End Return
  xdotool type --delay 40 "$second"
  within '[ "$(text_of "$editor")" = "$(printf "%s\n%s" "$sentence" "$second")" ]' || fail "$editor: the editor never held both lines"
  within '[ "$(log_count "underlines: ${id_of[$editor]}, $((${#sentence} + 1 + ${#second})) chars")" -gt 0 ]' \
    || fail "$editor: the two lines were never checked"
  sleep 0.5
  read -r x y w h <<<"$(extents_of "$editor" letter)"
  under_letter=$(probe pixels "$x" $((y + h - 3)) "$w" 12 E2486F)
  [ "$under_letter" = 0 ] || { probe shot 0 0 1600 900 "$shots/$editor-second-line.png"; fail "$editor: the second line's underline is drawn under the first line's \"letter\" ($under_letter pixels)"; }
  echo "$editor: the second line's issue is not drawn on the first line"
done
checked=$(grep -F "underlines: org.xfce.mousepad, $((${#sentence} + 1 + ${#second})) chars" "$log" || true)
placed=$(sed -n 's/.* \([0-9]*\) placed in .*/\1/p' <<<"${checked##*$'\n'}")
[ "${placed:-0}" -ge 3 ] || fail "mousepad: the misspellings of both lines were not all placed: $checked"

signal "$app_pid"
wait "$app_pid" || fail "the app did not quit cleanly"
echo "editors e2e: ok"
