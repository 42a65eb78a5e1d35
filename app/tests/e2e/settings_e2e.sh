#!/usr/bin/env bash
# The settings window, end to end: the real app and engine on a virtual X11 desktop (window
# manager, tray, the accessibility bus) under the private session bus that dbus-run-session gives
# this script, over a data folder whose engine was told of fixes accepted in one application and
# of long sentences, so that it keeps sentences for practice. The panel's gear hides the panel and
# opens the 800 x 620 "Quillmore Settings" window on "About you"; the C1 card stores "level": "C1"
# in settings.json and the next practice request carries it; Checking lists the application the
# learner wrote in; Privacy and data's Delete… and Delete Sentences say how many the engine
# deleted, and the store holds none; the pane shown survives closing the window and relaunching.
#   settings_e2e.sh <Quillmore> <quillmore-engine> <support folder> <screenshots>
set -euo pipefail
app=$1 engine=$2 support=$3 shots=$4

source "$(dirname "$0")/desktop.sh"
needs trayer xprop
mkdir -p "$shots" "$QUILLMORE_SUPPORT_DIR"
requests=$work/requests
store=$QUILLMORE_SUPPORT_DIR/quillmore.sqlite
fail_files=("$requests")

start_desktop
start_accessibility
start_tray
start_probe

# The learner's history, written by the engine itself: a fix accepted in org.example.Editor with
# the sentence around it, and two long sentences kept for practice.
{
  printf '%s\n' '{"id":1,"cmd":"feedback","app":"org.example.Editor","feedback":{"category":"verb_tense","kind":"grammar","source":"rules","original":"goed","replacement":"went","message":"Use the past tense went.","outcome":"accepted","before":"I ","after":" home."}}'
  for sentence in \
    "We finished the quarterly report late on Friday evening after a long week of meetings, and then we sent it to every team in the company before the long holiday weekend finally started." \
    "The new colleagues who joined the support team last month have already answered more questions from our customers than anyone expected, and they still find time to write down what they learn."; do
    printf '{"id":2,"cmd":"clarity_long","app":"org.example.Editor","save":true,"sentences":["%s"]}\n' "$sentence"
  done
  printf '%s\n' '{"id":3,"cmd":"shutdown"}'
} | "$engine" --db "$store" >"$work/seed.out" 2>&1 || fail "the engine did not take the seed"
grep -q '"ok":false' "$work/seed.out" && fail "seeding failed: $(cat "$work/seed.out")"
# The mistake was practised before and is due again, so the panel offers practice.
$python -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
changed = db.execute("update items set box = 4, practiced = 3, due = 0 where original = ?", ("goed",)).rowcount
db.commit()
sys.exit(changed != 1)' "$store" || fail "the goed item was not seeded"
sentences() { $python -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("select count(*) from examples").fetchone()[0])' "$store"; }
seeded=$(sentences)
[ "$seeded" -ge 2 ] || fail "the engine kept $seeded sentences"

source "$(dirname "$0")/app_on_desktop.sh"

# Closes the settings window as its title bar's close button would.
close_settings() {
  close_with_keys "$(settings_window)"
  within '[ -z "$(settings_window)" ]' || fail "the settings window did not close"
}
settings_window() { window_named "Quillmore Settings"; }
practice_window() { window_named Practice; }
shot_window() {
  local x y w h
  read -r x y w h <<<"$(geometry_of "$(settings_window)")"
  probe shot "$x" "$y" "$w" "$h" "$shots/$1.png"
}
# The header of the pane shown: its title over its caption.
pane_shown() { showing "$1" && showing "$2"; }
open_settings() {
  open_panel
  within 'showing "Quit Quillmore"' || fail "the panel did not open"
  within 'click_button Settings' || fail "the panel's gear could not be clicked"
  within '[ -n "$(settings_window)" ]' || fail "no Quillmore Settings window"
  within '! showing "Quit Quillmore"' || fail "the panel stayed open over the settings"
}
setting() {
  $python -c 'import json, sys; print(json.load(open(sys.argv[1])).get(sys.argv[2], ""))' \
    "$QUILLMORE_SUPPORT_DIR/settings.json" "$1" 2>/dev/null || true
}

start_app
open_settings
window=$(settings_window)
read -r _ _ width height <<<"$(geometry_of "$window")"
[ "$width" = 800 ] && [ "$height" = 620 ] || fail "the settings window is ${width}x${height}, not 800x620"
has_line "xprop -id $window WM_NORMAL_HINTS" "program specified maximum size: 800 by 620" || fail "the window can be resized"
# It can be closed and minimised, not maximised.
functions=$(window_functions "$window")
[ -n "$functions" ] && (( (functions & 0x28) == 0x28 && !(functions & 0x10) )) || fail "the window's functions are $functions"
within 'pane_shown "About you" "Suggestions and explanations are pitched to this."' || fail "it did not open on About you: $(names)"
showing "English level" || fail "no English level section: $(names)"
shot_window about-you
echo "gear: Quillmore Settings opened on About you"

within 'click_named "C1 · Advanced"' || fail "the C1 card could not be clicked"
within '[ "$(setting level)" = C1 ]' || fail "settings.json holds the level \"$(setting level)\""
within 'showing "“Mostly correct. I polish style and tone.” Suggestions get subtler as the level goes up."' \
  || fail "the C1 caption is not shown"
shot_window about-you-c1
echo "about you: C1 stored"

# The next practice request carries the level chosen (before the sentences its exercise needs go).
close_settings
: >"$requests"
open_panel
within "showing \"Today's mix\"" || fail "the panel offers no practice: $(names)"
within 'click_start' || fail "the panel's practice Start could not be clicked"
within 'has_line "cat $requests" "\"cmd\":\"practice_session\""' || fail "no practice request"
grep '"cmd":"practice_session"' "$requests" | grep -q '"level":"C1"' || fail "the practice request lacks the level: $(grep practice_session "$requests")"
within '[ -n "$(practice_window)" ]' || fail "no Practice window"
close_with_keys "$(practice_window)"
within '[ -z "$(practice_window)" ]' || fail "the Practice window did not close"
echo "engine: the practice request carries level C1"

open_settings
within 'pane_shown "About you" "Suggestions and explanations are pitched to this."' || fail "About you was not shown again"

click_named Checking || fail "the Checking row could not be clicked"
within 'pane_shown Checking "What Quillmore checks, and in which apps."' || fail "no Checking pane"
within 'showing org.example.Editor' || fail "the profile's application is not listed: $(names)"
showing "Check in org.example.Editor" || fail "the application has no switch"
shot_window checking
echo "checking: the profile's application is listed"

click_named "Privacy and data" || fail "the Privacy and data row could not be clicked"
within 'showing "Kept on this computer"' || fail "no privacy section"
within 'click_button "Delete…"' || fail "Delete… could not be clicked"
within 'showing "Delete all saved sentences?"' || fail "no confirmation"
probe shot 0 0 1280 800 "$shots/delete-confirmation.png"
within 'click_button "Delete Sentences"' || fail "Delete Sentences could not be clicked"
within "showing \"Deleted $seeded sentences.\"" || fail "no \"Deleted $seeded sentences.\": $(names)"
[ "$(sentences)" = 0 ] || fail "the store still holds $(sentences) sentences"
shot_window privacy-deleted
echo "privacy: deleted $seeded sentences"

# Closed and opened again from the panel, the window shows the pane last chosen.
close_settings
open_settings
windows=$(xdotool search --onlyvisible --name '^Quillmore Settings$' 2>/dev/null || true)
[ "$(wc -l <<<"$windows")" = 1 ] || fail "a second settings window was made: $windows"
within 'pane_shown "Privacy and data" "What Quillmore keeps on this computer, how to remove it, and what it sends."' \
  || fail "reopening did not show Privacy and data: $(names)"
showing "Practice keeps your mistakes if you delete these." || fail "the deletion's result outlived the pane"
[ "$(setting settingsPane)" = privacy ] || fail "settings.json holds the pane \"$(setting settingsPane)\""
echo "reopened: Privacy and data"

quit_app
: >"$requests"
start_app
open_settings
within 'pane_shown "Privacy and data" "What Quillmore keeps on this computer, how to remove it, and what it sends."' \
  || fail "the relaunch did not show Privacy and data: $(names)"
shot_window relaunched
quit_app
echo "settings e2e: ok"
