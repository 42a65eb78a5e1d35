#!/usr/bin/env bash
# A plain build without a language model, end to end, as a new user meets it: the real app and
# engine (no model, no download address) on the private desktop of desktop.sh, with a tray, the
# accessibility bus and a Qt test window, over a history whose focus area is verb tenses. The
# first-run setup's model card says no model is installed and offers no retry; the menu panel
# says "Spelling and grammar only" and that no model is installed once, marks the practice chat,
# the new lesson and Rewrite and Explain as needing the AI model, and its "Set up AI model" opens
# Settings on the AI model pane, which names no list that could come; the lesson opens on the
# model's state without a retry; Rewrite and Explain from the hot keys open their cards on the
# model's state and send the engine nothing; the selection check says that only the rules
# checked. No button shown fails at once, and no "No mistakes found" or "didn't download" is said
# over what did not run.
#   nomodel_e2e.sh <Quillmore> <quillmore-engine> <fields_qt> <support folder> <screenshots>
set -euo pipefail
app=$1 engine=$2 fields_qt=$3 support=$4 shots=$5

source "$(dirname "$0")/desktop.sh"
needs trayer xprop
mkdir -p "$shots" "$QUILLMORE_SUPPORT_DIR"
# The first-run setup shows: this profile starts empty.
rm -f "$QUILLMORE_SUPPORT_DIR/settings.json"
unset QUILLMORE_DOWNLOAD_BASE
requests=$work/requests
fail_files=("$requests")
within_tenths=300

start_desktop
start_accessibility
start_tray
start_probe

# Three accepted verb-tense fixes, told the engine itself: the panel's focus area and its lesson.
{
  for _ in 1 2 3; do
    printf '%s\n' '{"id":1,"cmd":"feedback","app":"org.example.Editor","feedback":{"category":"verb_tense","kind":"grammar","source":"rules","original":"goed","replacement":"went","message":"","outcome":"accepted","before":"I ","after":" home."}}'
  done
  printf '%s\n' '{"id":2,"cmd":"shutdown"}'
} | "$engine" --db "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite" >"$work/seed.out" 2>&1 || fail "the engine did not take the seed"
grep -q '"ok":false' "$work/seed.out" && fail "seeding failed: $(cat "$work/seed.out")"

source "$(dirname "$0")/app_on_desktop.sh"
window_shot() {
  local x y w h
  read -r x y w h <<<"$(geometry_of "$1")"
  probe shot "$x" "$y" "$w" "$h" "$shots/$2.png"
}
# No text of the app's windows says that something failed that was never tried, or that all is
# well where nothing ran.
nothing_false() {
  local shown
  shown=$(names)
  for text in "didn't download" "Try again" "No mistakes found" "local model unavailable"; do
    [[ $shown != *"$text"* ]] || fail "$1 shows \"$text\": $shown"
  done
}
count_of() { grep -c "\"cmd\":\"$1\"" "$requests" || true; }

start_app
within 'logged "engine model: no model configured"' || fail "the engine did not start without a model"

# The first-run setup's card: no model, how to add one, nothing to retry.
within '[ -n "$(window_named "Set up Quillmore")" ]' || fail "the first-run setup did not open"
within 'showing "No AI model installed"' || fail "the setup's rail does not say no model is installed: $(names)"
showing "To add a model by hand, see" || fail "the setup's card does not say how to add a model: $(names)"
nothing_false "the setup"
window_shot "$(window_named "Set up Quillmore")" setup
close_with_keys "$(window_named "Set up Quillmore")"
within '[ -z "$(window_named "Set up Quillmore")" ]' || fail "the setup did not close"
echo "setup: no model, how to add one, no retry"

# The menu panel, which a first run's setup opens as it closes: the state once, what needs the
# model marked, nothing to start that would fail.
within '[ -n "$(panel_window)" ]' || fail "closing the first-run setup did not open the menu panel"
within 'showing "Spelling and grammar only"' || fail "the panel's status does not say what runs: $(names)"
within 'showing "A new lesson needs the AI model"' || fail "the focus row does not mark the lesson: $(names)"
for text in "No AI model installed" "Needs the AI model" "Rewrite and Explain need the AI model" "5-min lesson"; do
  showing "$text" || fail "the panel does not show \"$text\": $(names)"
done
# The practice Start stays (practice needs no model); the chat has none.
[ "$( (probe buttons "$app_pid" Start 2>/dev/null || true) | wc -l)" -le 1 ] || fail "the chat still offers Start"
nothing_false "the panel"
probe shot 0 0 1280 800 "$shots/panel.png"

# The panel's lesson: a new lesson cannot be written, and the window says so without a retry.
click_until "5-min lesson" '[ -n "$(window_named Lesson)" ]' || fail "the panel's lesson opened no lesson window"
within 'showing "This lesson needs the AI model"' || fail "no model state in the lesson window: $(names)"
showing "Set up AI model" || fail "the lesson window offers no way to the model's setup"
nothing_false "the lesson window"
window_shot "$(window_named Lesson)" lesson
close_with_keys "$(window_named Lesson)"
within '[ -z "$(window_named Lesson)" ]' || fail "the lesson window did not close"
echo "lesson: the model's state, its setup, no retry"

# "Set up AI model" in the panel opens Settings on the AI model pane.
open_panel
within 'showing "Needs the AI model"' || fail "the panel did not open again"
click_until "Set up AI model" '[ -n "$(window_named "Quillmore Settings")" ]' || fail "Set up AI model opened no settings"
within 'showing "This build has no list of models to choose from."' || fail "the AI model pane promises a list: $(names)"
showing "No AI model installed" || fail "the AI model pane does not say no model is installed: $(names)"
nothing_false "the AI model pane"
window_shot "$(window_named "Quillmore Settings")" model-pane
close_with_keys "$(window_named "Quillmore Settings")"
within '[ -z "$(window_named "Quillmore Settings")" ]' || fail "the settings window did not close"
echo "panel: the chat, the lesson and the tiles marked; Set up AI model opened the AI model pane"

# Rewrite and Explain from the hot keys over a selection: their cards say what is missing, and the
# engine is asked nothing.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$fields_qt" >"$work/qt.out" 2>&1 &
qt_pid=$!
pids+=($qt_pid)
within '[ -n "$(window_named "Quillmore test fields")" ]' || fail "the Qt window never appeared"
xdotool windowactivate --sync "$(window_named "Quillmore test fields")"
within 'logged "focus: fields_qt role=text"' || fail "the Qt field was never followed"
probe focus "$qt_pid" area
xdotool type --delay 20 "We goes home yesterday."
within '[ "$(probe text "$qt_pid" area)" = "We goes home yesterday." ]' || fail "the field never held the sentence"
xdotool key ctrl+a ctrl+alt+r
within 'showing "Rewrite needs the AI model."' || fail "no rewrite card on the model's state: $(names)"
showing "Set up AI model" || fail "the rewrite card offers no way to the model's setup"
nothing_false "the rewrite card"
probe shot 0 0 1280 800 "$shots/rewrite.png"
xdotool key Escape
probe focus "$qt_pid" area
xdotool key ctrl+a ctrl+alt+e
within 'showing "Explain needs the AI model."' || fail "no explain card on the model's state: $(names)"
nothing_false "the explain card"
probe shot 0 0 1280 800 "$shots/explain.png"
[ "$(count_of rewrite)" = 0 ] || fail "a rewrite was sent without a model"
[ "$(count_of meaning)" = 0 ] || fail "an explanation was sent without a model"
echo "hot keys: Rewrite and Explain show the model's state and send nothing"

# The selection check over a sentence the rules find nothing in: the panel says that only the
# rules checked it, never "No mistakes found".
xdotool key Escape
probe focus "$qt_pid" area
xdotool key ctrl+a BackSpace
xdotool type --delay 20 "We went home yesterday."
within '[ "$(probe text "$qt_pid" area)" = "We went home yesterday." ]' || fail "the field never held the second sentence"
xdotool key ctrl+a ctrl+alt+g
within 'showing "The spelling and grammar rules found no mistakes."' \
  || fail "the selection check does not say that only the rules found nothing: $(names)"
showing "the AI check was not available." || fail "the selection check does not say the AI check did not run: $(names)"
nothing_false "the selection check"
probe shot 0 0 1280 800 "$shots/selection.png"
echo "selection check: the rules' verdict, with the AI check named as not run"
quit_app
echo "nomodel e2e: ok"
