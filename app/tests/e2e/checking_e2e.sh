#!/usr/bin/env bash
# Checking text in other applications, end to end: the real app and engine on a virtual X11
# desktop (window manager, compositor, the accessibility bus) under the private session bus that
# dbus-run-session gives this script, with a Qt and a GTK test window as the other applications.
# A sentence typed into each field by XTest gets its misspellings underlined where they stand on
# screen; resting the pointer on one opens the issue card under it, a click on its suggestion
# writes the fix into the field and Undo takes it back (by paste in a field that ignores writes,
# with the clipboard put back); Ctrl+Alt+E explains a selected word; a password field and a
# terminal's window are never read or sent to the engine (no vocabulary scan either); a French
# line gets no underline (English only); the words the learner types are counted in the learner
# store, but not the text a field held when it was focused nor a paste; a field that hides its
# text gets the access hint once, and never again after a restart. In the test windows and in two
# editors from Debian, the screen before the app starts and after it has underlined a sentence
# differs only under the misspelled words and the badge; the badge counts them and lists them when
# clicked; the caret shortcuts show and accept fixes.
#   checking_e2e.sh [--timing] [--no-compositor] <Quillmore> <quillmore-engine> <fields_qt> <support folder> <screenshots>
# --timing also measures, on the Qt window, the time from a keystroke to its underline.
# --no-compositor runs the desktop without a compositing manager, as many X11 desktops do.
set -euo pipefail
timing=0 compositor=1
while [ $# -gt 0 ]; do
  case $1 in --timing) timing=1 ;; --no-compositor) compositor=0 ;; *) break ;; esac
  shift
done
app=$1 engine=$2 fields_qt=$3 support=$4 shots=$5

source "$(dirname "$0")/desktop.sh"
needs xcompmgr xmodmap mousepad featherpad
mkdir -p "$shots" "$XDG_DATA_HOME/applications"
requests=$work/requests
fail_files=("$requests")

start_desktop
# The emoji the test types has no key. A spare key code is given it for the whole run, before any
# window starts: xdotool would map one for a single press, which a busy window could read with
# its older map.
keymap=$(xmodmap -pke)
spare_key=$(awk '$1 == "keycode" && NF == 3 { print $2; exit }' <<<"$keymap")
[ -n "$spare_key" ] || fail "no spare key code for the emoji"
xmodmap -e "keycode $spare_key = U1F600"
if [ "$compositor" = 1 ]; then
  xcompmgr >/dev/null 2>&1 &
  pids+=($!)
fi
start_accessibility

start_probe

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
# Starts the app (the nth time) and waits until it checks. A fixed row offers Undo for ten minutes
# rather than 3 s: on a loaded machine finding and clicking Undo can take longer than 3 s.
start_app() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLMORE_UNDO_SECONDS=600 QUILLMORE_ENGINE=$work/engine "$app" >>"$work/app.out" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
  within '[ "$(log_count "Accessibility permission granted; starting")" -ge '"$1"' ]' || fail "checking never started (run $1)"
}
start_app 1
within 'has_line "cat $requests" "\"cmd\":\"status\""' || fail "the app never talked to the engine"

emoji="😀" words=" I recieve teh letter."
sentence="$emoji$words"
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
stop() { signal "$1"; wait "$1" 2>/dev/null || true; }
# The names of the app's windows on show, from the top of the stack down (xwininfo lists the
# root's children top first).
stacked() {
  local id name
  while read -r id name; do
    if [[ $(xwininfo -id "$id" 2>/dev/null || true) == *"IsViewable"* ]]; then echo "$name"; fi
  done < <( (xwininfo -root -children 2>/dev/null || true) | sed -n 's/^ *\(0x[0-9a-f]*\) "\(Quillmore[^"]*\)".*/\1 \2/p')
}
# How long ago that moment (date +%s%N) was, for the reasons of a failure.
since() { echo "$(( ($(date +%s%N) - $1) / 1000000 )) ms after the click on the fix"; }
# Pixels of the spelling colour in the band just under a word of the field (Qt's boxes end at the
# baseline, the others' below it: the band reaches 8 pixels under the box).
underline_pixels() {
  local pid=$1 name=$2 word=$3 x y w h
  read -r x y w h <<<"$(probe extents "$pid" "$name" "$word")"
  probe pixels "$x" $((y + h - 3)) "$w" 12 "$spelling"
}
shot_of() {
  local pid=$1 name=$2 file=$3 x y w h
  read -r x y w h <<<"$(probe extents "$pid" "$name" "letter.")"
  probe shot 40 $((y - 60)) 700 $((h + 120)) "$shots/$file"
}
# Neither the app's log nor the engine's holds a word the user typed.
unlogged() {
  local word
  for word in "$@"; do
    grep -qiF -- "$word" "$log" "$(dirname "$log")/engine.log" && fail "a log holds the typed word \"$word\": $(grep -iF -- "$word" "$log" "$(dirname "$log")/engine.log" | head -n 1)"
  done
  return 0
}
# Types the sentence into the focused field (the emoji by its own key, mapped above).
type_sentence() {
  local pid=$1 name=$2 label=$3
  xdotool type "$emoji"
  within '[ "$(probe text "$pid" "$name")" = "$emoji" ]' || fail "$label: the emoji never reached the field"
  xdotool type --delay 50 "$words"
  within '[ "$(probe text "$pid" "$name")" = "$sentence" ]' || fail "$label: the field never held the sentence: it holds \"$(probe text "$pid" "$name")\""
}
# Types the sentence into the focused field and checks what the app drew.
type_and_check() {
  local pid=$1 name=$2 label=$3
  type_sentence "$pid" "$name" "$label"
  within '[ "$(underline_pixels "$pid" "$name" recieve)" -gt 10 ]' || { shot_of "$pid" "$name" "$label-failed.png"; fail "$label: no underline under \"recieve\""; }
  within '[ "$(underline_pixels "$pid" "$name" teh)" -gt 5 ]' || fail "$label: no underline under \"teh\""
  [ "$(underline_pixels "$pid" "$name" letter)" = 0 ] || fail "$label: \"letter\" is underlined"
  shot_of "$pid" "$name" "$label.png"
  echo "$label: underlines under recieve and teh, none under letter"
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
# Rests the pointer there until the card shows, trembling by a unit now and then as a hand does:
# a single motion the app missed while busy would otherwise leave it waiting for the next one.
tremble=1
rest_at() {
  point_at "$1" "$2"
  within 'card_shown || { xdotool mousemove_relative -- "$tremble" 0; tremble=$((-tremble)); false; }'
}
# Away from the card until it has closed, then once more with it closed, as a hand keeps moving.
point_away() {
  point_at 1200 780
  within '! card_shown' || fail "the card stayed open with the pointer away"
  point_at 1180 780
}
card_shown() { xdotool search --onlyvisible --name "Quillmore issue card" >/dev/null 2>&1; }
# The height of the issue card's window, empty while none shows.
card_height() {
  local shown
  shown=$(xdotool search --onlyvisible --name "Quillmore issue card" getwindowgeometry --shell 2>/dev/null || true)
  [[ $shown == *HEIGHT=* ]] || return 0
  shown=${shown#*HEIGHT=}
  echo "${shown%%$'\n'*}"
}
# Rests the pointer on "teh", takes the card's "the", and undoes it.
fix_and_undo() {
  local pid=$1 name=$2 label=$3 x y w h fixed="😀 I recieve the letter."
  read -r x y w h <<<"$(probe extents "$pid" "$name" teh)"
  rest_at $((x + w / 2)) $((y + h / 2)) || { probe shot 0 0 1280 800 "$shots/$label-no-card.png"; fail "$label: no card after resting on \"teh\""; }
  sleep 0.3
  probe shot 40 $((y - 60)) 700 420 "$shots/$label-card.png"
  local tall
  tall=$(card_height)
  within 'click_button the' || fail "$label: the card has no button \"the\""
  local fixed_at=$(date +%s%N)
  within '[ "$(probe text "$pid" "$name")" = "$fixed" ]' || fail "$label: the fix never reached the field"
  # Once its rows have settled the card shrinks to the fixed row, which moves Undo: a click
  # aimed at where it stood before would miss it.
  within 'card_h=$(card_height); [ -n "$card_h" ] && [ "$card_h" -lt "$tall" ]' || fail "$label: the card never fitted its fixed row $(since "$fixed_at")"
  probe shot 40 $((y - 60)) 700 420 "$shots/$label-fixed.png"
  within 'click_button Undo' || fail "$label: no Undo on the card $(since "$fixed_at")"
  local clicked=$(since "$fixed_at")
  within '[ "$(probe text "$pid" "$name")" = "$sentence" ]' || fail "$label: Undo did not bring \"teh\" back (Undo clicked $clicked)"
  point_away
  echo "$label: card under \"teh\", fix written, undone"
}

# The Qt window.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" >"$work/qt.out" 2>&1 &
qt_pid=$!
pids+=($qt_pid)
qt_window=$(window_of "Quillmore test fields") || fail "the Qt window never appeared"
xdotool windowactivate --sync "$qt_window"
within 'logged "focus: fields_qt role=text"' || fail "the Qt field was never followed"
type_and_check "$qt_pid" area qt
fix_and_undo "$qt_pid" area qt

# The global Ctrl+Alt+E explains the word selected in the Qt field: the explain card opens on it.
read -r x y w h <<<"$(probe extents "$qt_pid" area letter)"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 80 1
within 'probe where "$app_pid" Explain >/dev/null 2>&1' || fail "explain hot key: the word was never selected"
xdotool key ctrl+alt+e
within 'has_line "probe names $app_pid" "Explain needs the AI model."' || fail "explain hot key: no card after Ctrl+Alt+E"
probe shot 0 0 1280 800 "$shots/explain-hotkey.png"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
within '! has_line "probe names $app_pid" "Explain needs the AI model."' || fail "explain hot key: a click in the field left the card open"
echo "explain hot key: Ctrl+Alt+E opened the card on the selected word"

# The selection check: Ctrl+A, then Ctrl+Alt+G over "I has a apple." open the panel under the
# selection, wherever the pointer is; Replace selection writes the corrected text, and the user's
# clipboard is as it was.
probe focus "$qt_pid" line
xdotool type --delay 20 "earlier clip"
xdotool key ctrl+a ctrl+c
within '[ "$(probe clipboard)" = "earlier clip" ]' || fail "selection: the user's copy never reached the clipboard"
probe focus "$qt_pid" area
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "I has a apple."
within '[ "$(probe text "$qt_pid" area)" = "I has a apple." ]' || fail "selection: the field never held the passage"
xdotool key ctrl+a
point_at 420 300
xdotool key ctrl+alt+g
within 'probe button "$app_pid" "Replace selection" >/dev/null 2>&1' || { probe shot 0 0 1280 800 "$shots/selection-failed.png"; fail "selection: no panel after Ctrl+Alt+G"; }
# A frameless card like the others: its top left corner is under the selection's first word,
# once it has slid in.
panel_at() { xdotool search --onlyvisible --name "Quillmore — selection check" getwindowgeometry --shell | sed -n 's/^[XY]=//p' | tr '\n' ' '; }
read -r sx sy sw sh <<<"$(probe extents "$qt_pid" area I)"
# Within a few pixels: the toolkit's box of the selection can reach past a character's own.
near() { [ $(($1 - $2)) -ge -3 ] && [ $(($1 - $2)) -le 8 ]; }
within 'read -r px py <<<"$(panel_at)"; [ -n "$py" ] && near "$px" "$sx" && near "$py" $((sy + sh))' \
  || fail "selection: the panel at $(panel_at) is not under the selection ($sx,$((sy + sh)))"
panel_id=$(window_of "Quillmore — selection check") || fail "selection: no panel window"
[[ $(xwininfo -id "$panel_id") == *"Override Redirect State: yes"* ]] || fail "selection: the panel is a managed window, framed by the window manager"
# One stacking order, kept while the underlines are laid out again every 0.3 s: the panel over
# the badge over the underlines, looked at eight times over a second once the passage's
# underlines and badge have come (the check of the field can end after the panel has opened).
floating_order() { stacked | { grep -E '^(Quillmore — selection check|Quillmore issue badge|Quillmore underlines)$' || true; } | tr '\n' '|'; }
panel_badge_underlines="Quillmore — selection check|Quillmore issue badge|Quillmore underlines|"
within '[ "$(floating_order)" = "$panel_badge_underlines" ]' || fail "selection: the floating windows are stacked as $(floating_order)"
for _ in $(seq 8); do
  order=$(floating_order)
  [ "$order" = "$panel_badge_underlines" ] || fail "selection: the floating windows are stacked as $order"
  sleep 0.125
done
probe shot 0 0 1280 800 "$shots/selection-panel.png"
within 'click_button "Replace selection"' || fail "selection: Replace selection could not be clicked"
within '[ "$(probe text "$qt_pid" area)" = "I have an apple." ]' || fail "selection: the corrected text never reached the field"
within '[ "$(probe clipboard)" = "earlier clip" ]' || fail "selection: the clipboard was not put back"
echo "selection: panel under the selection above the badge and underlines, corrected text replaced, clipboard as it was"

# One card at a time: the explain card, opened on the selection, closes the selection check's
# panel instead of lying beside it.
selection_panel() { xdotool search --onlyvisible --name "Quillmore — selection check" >/dev/null 2>&1; }
xdotool key ctrl+a
xdotool key ctrl+alt+g
within selection_panel || fail "one card: no panel after Ctrl+Alt+G"
xdotool key ctrl+alt+e
within 'has_line "probe names $app_pid" "Explain needs the AI model."' || fail "one card: no explain card after Ctrl+Alt+E"
within '! selection_panel' || { probe shot 0 0 1280 800 "$shots/two-cards.png"; fail "one card: the selection check's panel stayed open beside the explain card"; }
probe shot 0 0 1280 800 "$shots/one-card.png"
read -r x y w h <<<"$(probe extents "$qt_pid" area apple)"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
within '! has_line "probe names $app_pid" "Explain needs the AI model."' || fail "one card: a click in the field left the explain card open"
echo "one card: the explain card closed the selection check's panel"

if [ "$timing" = 1 ]; then
  # From the last key of a misspelled word to its underline (the 0.15-s quiet time included).
  xdotool key ctrl+a BackSpace
  within '[ "$(probe text "$qt_pid" area)" = "" ]' || fail "the Qt field did not clear"
  xdotool type --delay 20 "We went to teh"
  start=$(date +%s%N)
  xdotool type " "
  within '[ "$(underline_pixels "$qt_pid" area teh)" -gt 5 ]' || fail "timing: no underline"
  end=$(date +%s%N)
  echo "timing: keystroke to underline $(( (end - start) / 1000000 )) ms on the Qt window"
fi

# English only (the default): a French line is judged foreign, and its findings ("avons", "pris"
# and "amis" are misspellings in English) are dropped. No accents: xdotool types those by
# remapping a key, which a busy window can miss.
french="Nous avons pris le train pour voir nos amis dans le village."
xdotool key ctrl+a BackSpace
within '[ "$(probe text "$qt_pid" area)" = "" ]' || fail "the Qt field did not clear"
xdotool type --delay 20 "$french"
within '[ "$(probe text "$qt_pid" area)" = "$french" ]' || fail "the Qt field never held the French line: it holds \"$(probe text "$qt_pid" area)\""
within 'logged "skipping non-English text (fr "' || fail "english only: the French line was not judged French"
sleep 1
for word in avons pris amis; do
  [ "$(underline_pixels "$qt_pid" area $word)" = 0 ] || fail "english only: \"$word\" is underlined"
done
echo "english only: a French line has no underlines"
stop "$qt_pid"

# A Qt window whose fields drop writes over the bus: the fix arrives by Ctrl+V, and the text the
# user had copied is on the clipboard again afterwards.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" --ignore-writes --title "Ignoring fields" >"$work/ignoring.out" 2>&1 &
ignoring_pid=$!
pids+=($ignoring_pid)
ignoring_window=$(window_of "Ignoring fields") || fail "the ignoring window never appeared"
xdotool windowactivate --sync "$ignoring_window"
probe focus "$ignoring_pid" line
xdotool type --delay 20 "earlier clip"
xdotool key ctrl+a ctrl+c
within '[ "$(probe clipboard)" = "earlier clip" ]' || fail "the user's copy never reached the clipboard"
probe focus "$ignoring_pid" area
type_sentence "$ignoring_pid" area ignoring
within '[ "$(underline_pixels "$ignoring_pid" area teh)" -gt 5 ]' || fail "ignoring: no underline under \"teh\""
read -r x y w h <<<"$(probe extents "$ignoring_pid" area teh)"
rest_at $((x + w / 2)) $((y + h / 2)) || fail "ignoring: no card"
within 'click_button the' || fail "ignoring: no button \"the\""
within '[ "$(probe text "$ignoring_pid" area)" = "😀 I recieve the letter." ]' || fail "ignoring: no fix by paste"
# Over AT-SPI a write is a delete and an insert, two edits to undo: the fix goes in as one
# paste first, so it is never tried as a write that this field would drop.
logged "AX replace ignored in fields_qt; using paste" && fail "ignoring: the fix was tried as a write first"
within '[ "$(probe clipboard)" = "earlier clip" ]' || fail "ignoring: the clipboard was not put back"
point_away
echo "ignoring: fix by paste, clipboard put back"
stop "$ignoring_pid"

# The GTK window, with its identity from the desktop file.
GTK_MODULES=gail:atk-bridge $python "$support/fields_gtk.py" --wm-class quillmore-gtk-fields >"$work/gtk.out" 2>&1 &
gtk_pid=$!
pids+=($gtk_pid)
gtk_window=$(window_of "Quillmore GTK fields") || fail "the GTK window never appeared"
xdotool windowactivate --sync "$gtk_window"
within 'logged "focus: org.example.GtkFields role=text"' || fail "the GTK field was not known by its desktop file"
type_and_check "$gtk_pid" area gtk
fix_and_undo "$gtk_pid" area gtk

# A double click on a word offers the explain button by the pointer; a click on it opens the
# card, which says that Explain needs the AI model and asks the engine nothing (the engine runs
# without one). The app's own
# windows are read through its accessibility tree.
read -r x y w h <<<"$(probe extents "$gtk_pid" area letter)"
px=$((x + w / 2)) py=$((y + h / 2))
xdotool mousemove "$px" "$py" click --repeat 2 --delay 80 1
within 'probe where "$app_pid" Explain >/dev/null 2>&1' || fail "explain: no button after a double click on \"letter\""
read -r bx by bw bh <<<"$(probe where "$app_pid" Explain)"
[ "$bx" -ge "$px" ] && [ "$bx" -le $((px + 20)) ] && [ "$by" -ge "$py" ] && [ "$by" -le $((py + 20)) ] \
  || fail "explain: the button at $bx,$by is not next to the pointer at $px,$py"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
within 'has_line "probe names $app_pid" "Explain needs the AI model."' || fail "explain: the card never said the model is not ready"
has_line "cat $requests" '"cmd":"meaning"' && fail "explain: a meaning was asked for without a model"
probe shot 0 0 1280 800 "$shots/explain-card.png"
# Listen reads the word aloud; a click in the field closes the card.
# The card slides in: Listen is clicked once it stands still.
within 'click_button "Listen (click again to stop)"' || fail "explain: Listen could not be clicked"
within 'logged "read aloud: 6 chars, "' || fail "explain: Listen did not read the word aloud"
xdotool mousemove "$px" "$py" click 1
within '! has_line "probe names $app_pid" "Explain needs the AI model."' || fail "explain: a click in the field left the card open"
echo "explain: button by the pointer, card with the model's status, read aloud, closed by a click"

# Its password entry: never followed, never sent.
secret="Secret passwrod wrods"
probe focus "$gtk_pid" password
sleep 0.5
xdotool type --delay 20 "$secret"
sleep 2
has_line "cat $requests" "passwrod" && fail "the password reached the engine (a check or a vocabulary scan)"
probe shot 0 0 1280 800 "$shots/password.png"
stop "$gtk_pid"

# A terminal's window (WM_CLASS xterm): never checked.
terminal="Termnal wrods in a shell"
RESOURCE_NAME=xterm QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" --title "xterm-named" >"$work/xterm.out" 2>&1 &
xterm_pid=$!
pids+=($xterm_pid)
xterm_window=$(window_of "xterm-named") || fail "the xterm-named window never appeared"
xdotool windowactivate --sync "$xterm_window"
xdotool type --delay 20 "$terminal"
within '[ "$(probe text "$xterm_pid" area)" = "$terminal" ]' || fail "the xterm-named field never held its text"
within 'logged "focus: xterm role=text"' || fail "the terminal's window was not known as xterm"
sleep 2
has_line "cat $requests" "Termnal" && fail "a terminal's text reached the engine"
[ "$(underline_pixels "$xterm_pid" area Termnal)" = 0 ] || fail "a terminal's text is underlined"
# The check and rewrite hot keys read nothing there: no copy, no paste, nothing sent.
clip=$(probe clipboard)
xdotool key ctrl+a ctrl+alt+g ctrl+alt+r
sleep 2
[ "$(probe text "$xterm_pid" area)" = "$terminal" ] || fail "a hot key changed the terminal's text"
[ "$(probe clipboard)" = "$clip" ] || fail "a hot key changed the clipboard in a terminal"
has_line "cat $requests" "Termnal" && fail "a hot key sent a terminal's text"
echo "password and terminal: nothing sent, nothing drawn, nothing read by the hot keys"

# The words the learner leans on: a field that already says "very" twice is only a baseline; the
# "very" typed after it is counted once when typing pauses; a paste of 300 characters full of
# "very" counts nothing. The paste is copied in the terminal's window, which is never counted.
paste=$(printf 'very %.0s' $(seq 60))
xdotool key ctrl+a BackSpace
xdotool type --delay 5 "$paste"
xdotool key ctrl+a ctrl+c
within '[ "$(probe clipboard)" = "$paste" ]' || fail "vocabulary: the paste never reached the clipboard"
counts_sent() { local n; n=$(grep -c '"cmd":"vocab_count"' "$requests") || true; echo "${n:-0}"; }
scans_sent() { local n; n=$(grep -c '"cmd":"vocab_scan"' "$requests") || true; echo "${n:-0}"; }
last_count() { local lines; lines=$(grep -F '"cmd":"vocab_count"' "$requests" || true); echo "${lines##*$'\n'}"; }
scanned() { local lines; lines=$(grep -F '"cmd":"vocab_scan"' "$requests" || true); [[ $lines == *"\"text\":\"$1\""* ]]; }
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" --title "Vocabulary fields" --text "It was very very long." \
  >"$work/vocabulary.out" 2>&1 &
vocabulary_pid=$!
pids+=($vocabulary_pid)
vocabulary_window=$(window_of "Vocabulary fields") || fail "the vocabulary window never appeared"
xdotool windowactivate --sync "$vocabulary_window"
within 'scanned "It was very very long."' || fail "vocabulary: the field was not scanned when it was focused"
before=$(counts_sent)
xdotool type --delay 40 " It is very nice."
within '[ "$(probe text "$vocabulary_pid" area)" = "It was very very long. It is very nice." ]' || fail "vocabulary: the field never held the sentence"
within '[ "$(counts_sent)" -gt "$before" ]' || fail "vocabulary: no count after the pause in typing"
[[ $(last_count) == *'"very":1'* ]] || fail "vocabulary: the count sent is not one \"very\": $(last_count)"
before=$(counts_sent)
scans=$(scans_sent)
xdotool key ctrl+End ctrl+v
within '[ "$(probe text "$vocabulary_pid" area)" = "It was very very long. It is very nice.$paste" ]' || fail "vocabulary: the paste never reached the field"
within '[ "$(scans_sent)" -ge $((scans + 2)) ]' || fail "vocabulary: the paste was not scanned as a new baseline"
stop "$xterm_pid"
# The next word typed is counted alone: the paste only moved the marks.
xdotool type --delay 40 " Fine."
within '[ "$(counts_sent)" -gt "$before" ]' || fail "vocabulary: no count for the word typed after the paste"
[[ $(last_count) == *'"counts":{},'*'"words":1}'* ]] || fail "vocabulary: the paste was counted: $(last_count)"
echo "vocabulary: the focused field a baseline, one \"very\" counted after the pause, the paste not counted"
stop "$vocabulary_pid"

signal "$app_pid"
wait "$app_pid" || fail "the app did not quit cleanly"
# The fixes that stood (the paste, the selection check's two) were reported; the undone ones were not.
[ "$(grep -c '"outcome":"accepted"' "$requests")" = 3 ] || fail "not exactly three accepted fixes were reported"
# The learner store holds one "accepted" for each issue the selection check wrote.
$python - "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite" <<'PY' || fail "the learner store does not hold the selection check's fixes"
import sqlite3, sys
rows = sqlite3.connect(sys.argv[1]).execute(
    "SELECT original, replacement FROM events WHERE outcome = 'accepted' ORDER BY original").fetchall()
wanted = [("a", "an"), ("has", "have")]
sys.exit(0 if all(rows.count(row) == 1 for row in wanted) else f"accepted rows: {rows}")
PY
# And it counts "very" once: the typed one, not those the field held nor the pasted ones.
$python - "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite" <<'PY' || fail "the learner store does not count \"very\" once"
import sqlite3, sys
very = sqlite3.connect(sys.argv[1]).execute(
    "SELECT COALESCE(SUM(count), 0) FROM vocab_counts WHERE word_group = 'very'").fetchone()[0]
sys.exit(0 if very == 1 else f"very counted {very} times")
PY

# A field that never shows what is typed in it: the hint comes once, and not after a restart.
unreadable_hint() {
  local run=$1
  local followed window
  start_app "$run"
  followed=$(log_count "focus: fields_qt role=text")
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" --unreadable --title "Unreadable fields" >"$work/unreadable.out" 2>&1 &
  unreadable_pid=$!
  pids+=($unreadable_pid)
  window=$(window_of "Unreadable fields") || fail "the unreadable window never appeared"
  xdotool windowactivate --sync "$window"
  within '[ "$(log_count "focus: fields_qt role=text")" -gt '"$followed"' ]' || fail "run $run: the unreadable field was never followed"
  xdotool type --delay 30 "typing where nobody can read it"
  within '[ "$(log_count "text access: fields_qt unreadable")" -ge '"$((run - 1))"' ]' || fail "run $run: the field was not found unreadable"
}
hint_shown() { xdotool search --onlyvisible --name "Quillmore access hint" >/dev/null 2>&1; }
unreadable_hint 2
within hint_shown || fail "no access hint for the unreadable field"
probe shot 0 0 1280 800 "$shots/access-hint.png"
signal "$app_pid"
wait "$app_pid" || fail "the app did not quit cleanly (run 2)"
stop "$unreadable_pid"
unreadable_hint 3
sleep 1
hint_shown && fail "the access hint came again after a restart"
[ "$(log_count "access hint: fields_qt|unreadable")" = 1 ] || fail "the access hint was not logged exactly once"
echo "access hint: shown once for the unreadable field, not after a restart"
signal "$app_pid"
wait "$app_pid" || fail "the app did not quit cleanly (run 3)"
stop "$unreadable_pid"

# Again with scripted engine answers, a ready model and a native language: the card of a word in
# the Qt field shows its meaning, and Show translation the translation fetched ahead.
$python - "$QUILLMORE_SUPPORT_DIR/settings.json" <<'PY'
import json, sys
with open(sys.argv[1]) as f:
    stored = json.load(f)
stored["nativeLanguage"] = "French"
with open(sys.argv[1], "w") as f:
    json.dump(stored, f)
PY
cat >"$work/replies.json" <<'JSON'
{"status": {"ok": true, "llm": "ready"},
 "meaning": {"ok": true, "kind": "word", "part_of_speech": "noun", "meaning": "A written message sent to someone.",
             "example": "She wrote him a letter.", "ms": 850, "translation": "une lettre"},
 "rewrite": {"ok": true, "text": "I have an apple.", "ms": 1000}}
JSON
unlogged recieve teh apple avons village passwrod Termnal
echo "logs: no word typed so far is in the app's log or the engine's"
scripted=$work/scripted-requests
: >"$scripted"
: >"$log"
FAKE_ENGINE_REPLIES=$work/replies.json FAKE_ENGINE_REQUESTS=$scripted QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  QUILLMORE_ENGINE="$(dirname "$app")/fake_engine" "$app" >"$work/app-scripted.out" 2>&1 &
app_pid=$!
pids+=($app_pid)
within 'logged "Accessibility permission granted; starting"' || fail "scripted: checking never started"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" >"$work/qt-scripted.out" 2>&1 &
qt_pid=$!
pids+=($qt_pid)
qt_window=$(window_of "Quillmore test fields") || fail "scripted: the Qt window never appeared"
xdotool windowactivate --sync "$qt_window"
within 'logged "focus: fields_qt role=text"' || fail "scripted: the Qt field was never followed"
xdotool type --delay 20 "A letter came."
within '[ "$(probe text "$qt_pid" area)" = "A letter came." ]' || fail "scripted: the field never held its text"
read -r x y w h <<<"$(probe extents "$qt_pid" area letter)"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 80 1
within 'probe where "$app_pid" Explain >/dev/null 2>&1' || fail "scripted: no button after a double click on \"letter\""
read -r bx by bw bh <<<"$(probe where "$app_pid" Explain)"
xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
within 'has_line "probe names $app_pid" "noun · 850 ms"' \
  || { probe shot 0 0 1280 800 "$shots/explain-word-failed.png"; fail "scripted: no subtitle \"noun · 850 ms\""; }
has_line "probe names $app_pid" "A written message sent to someone." || fail "scripted: the card does not show the meaning"
probe where "$app_pid" letter >/dev/null 2>&1 || fail "scripted: the card's title is not the word"
within 'has_line "cat $scripted" "\"translate\":true"' || fail "scripted: the translation was not fetched ahead"
probe shot 0 0 1280 800 "$shots/explain-word.png"
# The button names the explain shortcut.
within 'click_button "Show translation  Ctrl+Alt+E"' || fail "scripted: no Show translation button"
within 'has_line "probe names $app_pid" "une lettre"' || fail "scripted: the translation is not shown"
probe shot 0 0 1280 800 "$shots/explain-translated.png"
echo "scripted explain: the word's meaning, \"noun · 850 ms\", its French translation"
# The explain hot key over a selection opens the card, and pressed again shows the translation;
# Listen reads the word aloud and a click in the field closes the card.
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
within '! has_line "probe names $app_pid" "noun · 850 ms"' || fail "scripted: a click in the field left the card open"
sleep 0.6  # longer than a double click, so the next two clicks are not counted with this one
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click --repeat 2 --delay 80 1
xdotool key ctrl+alt+e
within 'has_line "probe names $app_pid" "noun · 850 ms"' || fail "hot key: Ctrl+Alt+E opened no card over \"letter\""
has_line "probe names $app_pid" "une lettre" && fail "hot key: the translation was shown before it was asked for"
xdotool key ctrl+alt+e
within 'has_line "probe names $app_pid" "une lettre"' || fail "hot key: Ctrl+Alt+E again did not show the translation"
within 'click_button "Listen (click again to stop)"' || fail "hot key: Listen could not be clicked"
within 'logged "read aloud: 6 chars, "' || fail "hot key: Listen did not read the word aloud"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
within '! has_line "probe names $app_pid" "noun · 850 ms"' || fail "hot key: a click in the field left the card open"
echo "hot key: Ctrl+Alt+E opens the card, again shows the translation; read aloud; closed by a click"

# Rewriting: Ctrl+A, then Ctrl+Alt+R over "I has a apple." open the rewrite card with the
# scripted "I have an apple."; Replace writes back only the changed words.
rewrite_in() {
  local pid=$1 out=$2 label=$3 before
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 "I has a apple."
  within '[ "$(probe text "$pid" area)" = "I has a apple." ]' || fail "$label: the field never held the passage"
  xdotool key ctrl+a ctrl+alt+r
  within 'probe button "$app_pid" Replace >/dev/null 2>&1' || { probe shot 0 0 1280 800 "$shots/$label-failed.png"; fail "$label: no rewrite card with Replace"; }
  probe shot 0 0 1280 800 "$shots/$label-card.png"
  before=$(wc -l <"$out")
  within 'click_button Replace' || fail "$label: Replace could not be clicked"
  within '[ "$(probe text "$pid" area)" = "I have an apple." ]' || fail "$label: the rewrite never reached the field"
  tail -n +$((before + 1)) "$out" >"$work/$label-changes"
}
rewrite_in "$qt_pid" "$work/qt-scripted.out" rewrite
within 'logged "rewrite: writing 1 changes in fields_qt"' || fail "rewrite: the write-back was not logged"
# Every change of the field lies within "has a" (2 to 7) and what replaces it ("have an", 2 to 9).
awk '/^area change at/ { split($4, at, ":"); removed = -$5; added = +$6
       if (at[1] < 2 || at[1] + removed > 7 || at[1] + added > 9) bad = 1 }
     END { exit bad }' "$work/rewrite-changes" || fail "rewrite: a change reached past \"has a\": $(cat "$work/rewrite-changes")"
echo "rewrite: one change written, only \"has a\" touched"
stop "$qt_pid"

# In a field that drops writes over the bus, each edit is pasted.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" --ignore-writes --title "Ignoring fields" >"$work/ignoring-scripted.out" 2>&1 &
ignoring_pid=$!
pids+=($ignoring_pid)
ignoring_window=$(window_of "Ignoring fields") || fail "the ignoring window never appeared"
xdotool windowactivate --sync "$ignoring_window"
rewrite_in "$ignoring_pid" "$work/ignoring-scripted.out" rewrite-ignoring
within 'logged "rewrite: AX replace ignored in fields_qt; using paste"' || fail "rewrite-ignoring: the paste was not logged"
echo "rewrite-ignoring: the edit pasted"
stop "$ignoring_pid"

# A field that cannot report its text: the explain hot key takes the selection the window owns.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" --unreadable --title "Unreadable fields" >"$work/unreadable.out" 2>&1 &
unreadable_pid=$!
pids+=($unreadable_pid)
unreadable_window=$(window_of "Unreadable fields") || fail "the unreadable window never appeared"
xdotool windowactivate --sync "$unreadable_window"
xdotool type --delay 20 "Dear friend"
sleep 0.5
xdotool key ctrl+a ctrl+alt+e
within 'probe where "$app_pid" "Dear friend" >/dev/null 2>&1' || fail "unreadable: no card for the selection the field holds"
echo "unreadable: the explain hot key read the selection from the window's own selection"
stop "$unreadable_pid"
signal "$app_pid"
wait "$app_pid" || fail "scripted: the app did not quit cleanly"

# The screen before the app starts and once it has underlined a sentence, in each test window and
# in two editors from Debian: nothing but the bands under the two misspelled words and the badge
# changes, so no window of the app covers the text, with a compositing manager or without one.
# Then the badge counts the two issues and a click on it lists them; the caret shortcuts show the
# fix at the caret and accept both fixes, and every press is logged with what it did.
plain="I recieve teh letter."
corrected="I receive the letter."
# x,y,w,h of the box read on stdin (x y w h), grown by $1 on every side.
box() { local x y w h; read -r x y w h; echo "$((x - $1)),$((y - $1)),$((w + 2 * $1)),$((h + 2 * $1))"; }
# The band a word's underline is drawn in.
band() { local x y w h; read -r x y w h <<<"$(probe extents "$1" @focus "$2")"; echo "$((x - 2)),$((y + h - 3)),$((w + 4)),12"; }
# Pixels of the two shots that changed outside the underline bands, the badge and the caret;
# fails when either misspelled word's band did not change.
changed_elsewhere() {
  local label=$1 pid=$2 after=$3 bx by bw bh under_recieve under_teh rest
  read -r bx by bw bh <<<"$(xdotool search --onlyvisible --name "Quillmore issue badge" getwindowgeometry --shell \
    | sed -n 's/^[XY]=//p; s/^WIDTH=//p; s/^HEIGHT=//p' | tr '\n' ' ')"
  probe shot "$sx0" "$sy0" "$sw0" "$sh0" "$after"
  read -r under_recieve under_teh _ _ rest <<<"$(probe diff "$shots/$label-before.png" "$after" "$sx0" "$sy0" \
    "$(band "$pid" recieve)" "$(band "$pid" teh)" "$(echo "$bx $by $bw $bh" | box 2)" \
    "$(probe caret "$pid" @focus | box 3)")"
  [ "$under_recieve" -gt 0 ] && [ "$under_teh" -gt 0 ] || return 1
  echo "$rest"
}
# Puts the caret $3 characters into the line by the keyboard (a click would rest the pointer on a
# word and open its card) and waits until it stands in the word $2.
caret_into() {
  local pid=$1 word=$2 x y w h cx
  xdotool key Home
  xdotool key --repeat "$3" Right
  read -r x y w h <<<"$(probe extents "$pid" @focus "$word")"
  within 'read -r cx _ <<<"$(probe caret "$pid" @focus)"; [ "$cx" -gt "$x" ] && [ "$cx" -lt $((x + w)) ]' \
    || fail "the caret never stood in \"$word\""
}
screen_and_keys() {
  local label=$1 class=$2 pid window fx fy fw fh x y w h bx by bw bh
  shift 2
  "$@" >"$work/$label.out" 2>&1 &
  pid=$!
  pids+=($pid)
  within 'window=$(xdotool search --onlyvisible --class "$class" 2>/dev/null | head -n 1); [ -n "$window" ]' \
    || fail "$label: its window never appeared"
  xdotool windowactivate --sync "$window"
  within 'probe text "$pid" @focus >/dev/null 2>&1' || fail "$label: no text field has the keyboard focus"
  xdotool type --delay 30 "$plain"
  within '[ "$(probe text "$pid" @focus)" = "$plain" ]' || fail "$label: the field never held the sentence"
  xdotool mousemove 1279 799
  # The part of the field the sentence stands in.
  read -r fx fy fw fh <<<"$(probe frame "$pid" @focus)"
  read -r x y w h <<<"$(probe extents "$pid" @focus "$plain")"
  sx0=$((x - 30 > fx ? x - 30 : fx)) sy0=$((y - 10 > fy ? y - 10 : fy))
  sw0=$(((x + w + 100 < fx + fw ? x + w + 100 : fx + fw) - sx0)) sh0=$(((y + h + 10 < fy + fh ? y + h + 10 : fy + fh) - sy0))
  probe shot "$sx0" "$sy0" "$sw0" "$sh0" "$shots/$label-before.png"

  # Each editor gets a log of its own.
  : >"$log"
  start_app 1
  if [ "$compositor" = 1 ]; then
    within 'logged "compositing: a compositing manager runs"' || fail "$label: the app did not see the compositing manager"
  else
    within 'logged "compositing: no compositing manager"' || fail "$label: the app took the desktop for a composited one"
  fi
  within '[ "$(underline_pixels "$pid" @focus recieve)" -gt 10 ] && [ "$(underline_pixels "$pid" @focus teh)" -gt 5 ]' \
    || { probe shot 0 0 1280 800 "$shots/$label-no-underlines.png"; fail "$label: no underlines under \"recieve\" and \"teh\""; }
  within 'probe where "$app_pid" 2 >/dev/null 2>&1' || fail "$label: the badge does not count 2 issues"
  local elsewhere
  within 'elsewhere=$(changed_elsewhere "$label" "$pid" "$shots/$label-after.png") && [ "$elsewhere" = 0 ]' \
    || { probe shot 0 0 1280 800 "$shots/$label-changed.png"; fail "$label: ${elsewhere:-no underline drawn;} pixels of the field changed outside the underline bands and the badge"; }
  echo "$label: the screen changed under \"recieve\", \"teh\" and the badge only"

  if [ "$compositor" = 0 ] && [ "$label" = qt ]; then
    # A compositing manager that comes and goes while the app runs: the windows follow it.
    xcompmgr >/dev/null 2>&1 &
    local manager=$!
    pids+=($manager)
    within 'logged "compositing: a compositing manager runs"' || fail "$label: the app missed the compositing manager starting"
    within 'elsewhere=$(changed_elsewhere "$label" "$pid" "$shots/$label-composited.png") && [ "$elsewhere" = 0 ]' \
      || fail "$label: with a compositing manager started, ${elsewhere:-no underline drawn;} pixels changed elsewhere"
    stop "$manager"
    within '[ "$(log_count "compositing: no compositing manager")" -ge 2 ]' || fail "$label: the app missed the compositing manager stopping"
    within 'elsewhere=$(changed_elsewhere "$label" "$pid" "$shots/$label-uncomposited.png") && [ "$elsewhere" = 0 ]' \
      || fail "$label: with the compositing manager gone, ${elsewhere:-no underline drawn;} pixels changed elsewhere"
    echo "$label: the windows followed a compositing manager starting and stopping"
  fi

  # The badge's click lists both issues on the card.
  read -r bx by bw bh <<<"$(probe where "$app_pid" 2)"
  xdotool mousemove $((bx + bw / 2)) $((by + bh / 2)) click 1
  within 'card_shown && probe button "$app_pid" receive >/dev/null 2>&1 && probe button "$app_pid" the >/dev/null 2>&1' \
    || { probe shot 0 0 1280 800 "$shots/$label-badge-failed.png"; fail "$label: a click on the badge did not list both issues"; }
  probe shot 0 0 1280 800 "$shots/$label-badge-card.png"
  point_away

  # The caret in "teh": the first shortcut shows its card and hides it again, the second accepts
  # its fix; then the caret in "recieve", and its fix accepted without a card.
  caret_into "$pid" teh 11
  xdotool key ctrl+alt+space
  within 'card_shown' || fail "$label: Ctrl+Alt+Space showed no card at the caret"
  within 'probe button "$app_pid" the >/dev/null 2>&1 && ! probe button "$app_pid" receive >/dev/null 2>&1' \
    || fail "$label: the card at the caret is not the one of \"teh\""
  within 'logged "hotkey showAtCaret Ctrl+Alt+Space: showed the card of the spelling issue at the caret"' || fail "$label: the press was not logged"
  xdotool key ctrl+alt+space
  within '! card_shown' || fail "$label: Ctrl+Alt+Space again left the card open"
  within 'logged "hotkey showAtCaret Ctrl+Alt+Space: hid the card"' || fail "$label: the second press was not logged"
  xdotool key ctrl+alt+Return
  within '[ "$(probe text "$pid" @focus)" = "I recieve the letter." ]' || fail "$label: Ctrl+Alt+Return did not fix \"teh\""
  within 'probe where "$app_pid" 1 >/dev/null 2>&1' || fail "$label: the badge does not count the 1 issue left"
  caret_into "$pid" recieve 4
  xdotool key ctrl+alt+Return
  within '[ "$(probe text "$pid" @focus)" = "$corrected" ]' || fail "$label: Ctrl+Alt+Return did not fix \"recieve\""
  within '[ "$(log_count "hotkey acceptAtCaret Ctrl+Alt+Return: accepting the first fix of the spelling issue at the caret")" = 2 ]' \
    || fail "$label: the two accepting presses were not logged"
  # With nothing left to fix, a press does nothing, and the log says why.
  within '! probe where "$app_pid" 1 >/dev/null 2>&1' || fail "$label: the badge stayed after the last fix"
  xdotool key ctrl+alt+space
  within 'logged "hotkey showAtCaret Ctrl+Alt+Space: no issue in the field"' || fail "$label: a press with nothing to show was not logged"
  echo "$label: the badge counted and listed the issues; the caret shortcuts showed and accepted the fixes"

  signal "$app_pid"
  wait "$app_pid" || fail "$label: the app did not quit cleanly"
  unlogged recieve teh
  stop "$pid"
}
screen_and_keys qt fields_qt env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt"
screen_and_keys gtk quillmore-gtk-fields env GTK_MODULES=gail:atk-bridge $python "$support/fields_gtk.py" --wm-class quillmore-gtk-fields
screen_and_keys mousepad mousepad env GTK_MODULES=gail:atk-bridge mousepad
screen_and_keys featherpad featherpad env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 featherpad
echo "checking e2e: ok"
