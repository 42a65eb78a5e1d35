#!/usr/bin/env bash
# Practice, end to end: the real app and engine on a virtual X11 desktop (window manager, tray,
# the accessibility bus) under the private session bus that dbus-run-session gives this script,
# over a data folder seeded with two accepted fixes of "goed" to "went" in "I goed home." (a
# mistake practised before, so it comes back as a sentence to correct) and a long sentence the
# learner wrote three times. A click on the tray icon opens the menu panel, its Practice section's
# Start opens the 600 x 540 "Practice" window, every exercise is answered as a user would (the
# split by a click on a word, after the pointer on it previewed the cut), the summary counts every
# answer right on its butter badge, and after quitting the store holds one attempt per answer.
# With a fresh data folder the panel has nothing to start.
#   practice_e2e.sh <Quillmore> <quillmore-engine> <support folder> <screenshots>
set -euo pipefail
app=$1 engine=$2 support=$3 shots=$4

source "$(dirname "$0")/desktop.sh"
needs trayer
mkdir -p "$shots" "$QUILLMORE_SUPPORT_DIR"
requests=$work/requests
fail_files=("$requests")

start_desktop
start_accessibility
start_tray

start_probe

# The learner's history, written by the engine itself: the same fix accepted twice, and a long
# sentence (with a comma before "and" where it can be cut) seen three times.
long="We finished the quarterly report late on Friday evening after a long week of meetings, and then we sent it to every team in the company before the long holiday weekend finally started."
{
  for _ in 1 2; do
    printf '%s\n' '{"id":1,"cmd":"feedback","app":"org.example.Editor","feedback":{"category":"verb_tense","kind":"grammar","source":"rules","original":"goed","replacement":"went","message":"Use the past tense went.","outcome":"accepted","before":"I ","after":" home."}}'
  done
  for _ in 1 2 3; do
    printf '{"id":2,"cmd":"clarity_long","app":"org.example.Editor","save":true,"sentences":["%s"]}\n' "$long"
  done
  printf '%s\n' '{"id":3,"cmd":"shutdown"}'
} | "$engine" --db "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite" >"$work/seed.out" 2>&1 || fail "the engine did not take the seed"
grep -q '"ok":false' "$work/seed.out" && fail "seeding failed: $(cat "$work/seed.out")"
# The goed mistake was practised up to its fourth box and is due again: a whole sentence to fix.
$python -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
changed = db.execute("update items set box = 4, practiced = 3, due = 0 where original = ?", ("goed",)).rowcount
db.commit()
sys.exit(changed != 1)' "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite" || fail "the goed item was not seeded"

source "$(dirname "$0")/app_on_desktop.sh"

practice_window() { window_named Practice; }
# Opens the panel from the tray icon and the practice window from its Practice section.
open_practice() {
  open_panel
  within 'showing Practice' || fail "no Practice section in the panel"
  within 'click_start' || fail "the panel's Start could not be clicked"
  within '[ -n "$(practice_window)" ]' || fail "no Practice window"
}

start_app
open_practice
window=$(practice_window)
read -r _ _ width height <<<"$(geometry_of "$window")"
[ "$width" = 600 ] && [ "$height" = 540 ] || fail "the Practice window is ${width}x${height}, not 600x540"
# It asks the window manager for no minimise or maximise (functions without 0x8 and 0x10): a
# manager that offers them anyway may iconify it, and showing it again restores it.
functions=$(window_functions "$window")
[ -n "$functions" ] && (( (functions & 0x20) && !(functions & 0x18) )) || fail "the window's functions are $functions"
has_line "xprop -id $window WM_NORMAL_HINTS" "program specified maximum size: 600 by 540" || fail "the window can be resized"
echo "panel: Practice opened a 600x540 window"

answers=0
for step in $(seq 12); do
  within 'showing "Session complete" || showing "Show answer" || showing "Next" || showing "See results" || has_line names "to answer"' \
    || fail "exercise $step never showed"
  showing "Session complete" && break
  if showing "Corrected sentence"; then
    [ "$(probe text "$app_pid" "Corrected sentence")" = "I goed home." ] || fail "the fix field holds \"$(probe text "$app_pid" "Corrected sentence")\""
    focus_field "Corrected sentence"
    xdotool key ctrl+a
    xdotool type --delay 20 "I went home."
    within '[ "$(probe text "$app_pid" "Corrected sentence")" = "I went home." ]' || fail "the fix field never held the answer"
    xdotool key Return
    echo "exercise $step: fix answered"
  elif showing "Your answer"; then
    focus_field "Your answer"
    xdotool type --delay 20 "went"
    within '[ "$(probe text "$app_pid" "Your answer")" = went ]' || fail "the answer field never held the answer"
    xdotool key Return
    echo "exercise $step: fill answered"
  elif has_line names "Press 1"; then
    within 'click_button went' || fail "exercise $step: the option \"went\" could not be clicked"
    echo "exercise $step: choose answered"
  elif showing "Point at a word to preview, click to end the sentence there"; then
    # The pointer on the word previews the cut: the word on lilac, the full stop after it in the
    # link colour.
    read -r x y w h <<<"$(probe button "$app_pid" "meetings," 2>/dev/null)" || fail "exercise $step: no word \"meetings,\""
    xdotool mousemove $((x + w / 2 - 1)) $((y + h / 2)) mousemove_relative 1 0
    within '[ "$(probe pixels "$x" "$y" "$w" "$h" ECE2FF)" -gt 200 ]' || fail "exercise $step: no lilac under the pointer"
    within '[ "$(probe pixels $((x + w - 14)) "$y" 14 "$h" 6A4FC2)" -gt 3 ]' || fail "exercise $step: no full stop in the link colour"
    probe shot 0 0 1280 800 "$shots/split-preview.png"
    within 'click_button "meetings."' || fail "exercise $step: the word \"meetings\" could not be clicked"
    echo "exercise $step: split answered"
  else
    fail "exercise $step: a kind of exercise this test does not know: $(names)"
  fi
  answers=$((answers + 1))
  within 'showing Next || showing "See results"' || fail "exercise $step was never graded"
  showing "Correct!" || fail "exercise $step was not graded correct: $(names)"
  if has_line names "One good split: "; then fail "the split's expected text was not found among its words"; fi
  probe shot 0 0 1280 800 "$shots/answered-$step.png"
  # The next look must see what the click brought, not the answered exercise still there: an
  # exercise waiting for its answer offers "Show answer" or a hint "… to answer", an answered one
  # neither.
  if showing "See results"; then
    next="See results" after='showing "Session complete"'
  else
    next=Next after='showing "Show answer" || has_line names "to answer"'
  fi
  within 'click_button "$next"' || fail "exercise $step: $next could not be clicked"
  within "$after" || fail "exercise $step: $next did not move on: $(names)"
done
within 'showing "Session complete"' || fail "no summary"
within "showing \"$answers/$answers correct\"" || fail "the summary does not count $answers/$answers: $(names)"
probe shot 0 0 1280 800 "$shots/summary.png"
read -r wx wy _ _ <<<"$(geometry_of "$(practice_window)")"
[ "$(probe pixels $((wx + 24)) $((wy + 24)) 112 112 FFE07A)" -gt 3000 ] || fail "no butter score badge on the summary"
echo "summary: $answers/$answers correct"
[ "$answers" -ge 2 ] || fail "only $answers exercises came"

quit_app
attempts=$($python -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("select count(*) from attempts").fetchone()[0])' \
  "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite")
[ "$attempts" = "$answers" ] || fail "the store holds $attempts attempts for $answers answers"
echo "store: one attempt per answer"

# A fresh data folder: the panel has nothing to start.
export QUILLMORE_SUPPORT_DIR=$work/home/fresh
setup_done "$QUILLMORE_SUPPORT_DIR"
: >"$requests"
start_app
within '[ -n "$(icon_window)" ]' || fail "the icon never appeared in the tray"
click_icon
within 'showing "All caught up"' || fail "a fresh folder did not say all caught up: $(names)"
showing "Today's mix" && fail "a fresh folder offers practice"
probe shot 0 0 1280 800 "$shots/fresh-panel.png"
quit_app
echo "practice e2e: ok"
