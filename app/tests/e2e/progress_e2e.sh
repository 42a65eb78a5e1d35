#!/usr/bin/env bash
# Progress and lessons, end to end: the real app and engine (no language model) on the private
# desktop of desktop.sh (with a tray and the accessibility bus), over a data folder whose history
# the engine wrote itself: accepted fixes in two categories and five dismissed suggestions of a
# third. The panel's "Your progress" opens
# the 680 x 640 "Your progress" window on Insights with the engine's own numbers (read over AT-SPI);
# History lists the seeded categories; "Stop flagging" stores the category in settings.json. The
# panel says that a new lesson needs the AI model, and its "5-min lesson" without a model shows
# that state in the lesson window, with its setup and no retry. Then a lesson of
# the focus category, stored two days ago at level B1, is seeded: the same action shows "Saved 2
# days ago", its exercises are answered and graded by the engine, the summary counts them, and
# the progress numbers are asked for again.
#   progress_e2e.sh <Quillmore> <quillmore-engine> <support folder> <screenshots>
set -euo pipefail
app=$1 engine=$2 support=$3 shots=$4

source "$(dirname "$0")/desktop.sh"
needs trayer xprop
mkdir -p "$shots" "$QUILLMORE_SUPPORT_DIR"
requests=$work/requests
fail_files=("$requests")
start_desktop
start_accessibility
start_tray
start_probe
source "$(dirname "$0")/app_on_desktop.sh"

# Requests to the engine, one JSON line each, written by the engine itself into the data folder.
seed_engine() {
  "$engine" --db "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite" >"$work/seed.out" 2>&1 || fail "the engine did not take the seed"
  grep -q '"ok":false' "$work/seed.out" && fail "seeding failed: $(cat "$work/seed.out")"
  return 0
}

feedback() {  # category kind original replacement outcome
  printf '{"id":1,"cmd":"feedback","app":"org.example.Editor","feedback":{"category":"%s","kind":"%s","source":"rules","original":"%s","replacement":"%s","message":"","outcome":"%s","before":"I ","after":" home."}}\n' "$@"
}
{
  for _ in 1 2 3; do feedback verb_tense grammar goed went accepted; done
  feedback article grammar "a apple" "an apple" accepted
  for _ in 1 2 3 4 5; do feedback passive_voice style "was written" wrote dismissed; done
  printf '%s\n' '{"id":2,"cmd":"shutdown"}'
} | seed_engine

# What the engine says of this learner, asked directly: the texts the window must show.
printf '%s\n' '{"id":1,"cmd":"profile"}' '{"id":2,"cmd":"shutdown"}' \
  | "$engine" --db "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite" >"$work/profile.out" 2>/dev/null
read -r due week focus < <($python -c 'import json, sys
for line in open(sys.argv[1]):
    reply = json.loads(line)
    if reply.get("id") == 1 and "profile" in reply:
        p = reply["profile"]
        print(p["due"], p["week_mistakes"], p["focus"][0]["category"] if p["focus"] else "-")' "$work/profile.out")
[ "$week" = 4 ] || fail "the engine counts $week fixes this week, not 4"
[ "$focus" != - ] || fail "the profile has no focus area"
if [ "$due" -ge 1 ]; then practice="Practice now · $due"; else practice=Practice; fi
echo "engine: $due due, $week fixes this week, focus $focus"

# The managed window named Your progress: the menu panel's button bears the name too, but the
# panel is a window the window manager leaves alone (override-redirect).
progress_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Your progress$' 2>/dev/null || true); do
    if has_line "xwininfo -id $id" "Override Redirect State: no"; then echo "$id"; return; fi
  done
}

start_app
open_panel
within 'showing "Your progress"' || fail "no Your progress in the panel"
click_until "Your progress" '[ -n "$(progress_window)" ]' || fail "Your progress opened no progress window"
window=$(progress_window)
read -r wx wy width height <<<"$(geometry_of "$window")"
[ "$width" = 680 ] && [ "$height" = 640 ] || fail "the progress window is ${width}x${height}, not 680x640"
functions=$(window_functions "$window")
[ -n "$functions" ] && (( (functions & 0x8) && !(functions & 0x10) )) || fail "the window's functions are $functions"
within 'showing "4 mistakes fixed this week"' || fail "no week line of the engine's numbers: $(names)"
for text in "$practice" "to practice" "learning" "mastered" "Suggestions you usually reject" "Where you make them" \
            "rules · rejected 100% of 5"; do
  showing "$text" || fail "the insights do not show \"$text\": $(names)"
done
[ "$(probe pixels "$wx" "$wy" 680 640 FFE07A)" -gt 3000 ] || fail "no butter pill and tile on the insights"
probe shot "$wx" "$wy" 680 640 "$shots/insights.png"
echo "insights: the engine's numbers"

within 'click_button History' || fail "the History pill could not be clicked"
within 'showing "Your most frequent mistakes"' || fail "no history: $(names)"
for title in "Verb Tense" "Article" "Passive Voice"; do showing "$title" || fail "History does not list $title"; done
probe shot "$wx" "$wy" 680 640 "$shots/history.png"
echo "history: the seeded categories"

within 'click_button Insights' || fail "the Insights pill could not be clicked"
# The rejected suggestions are below the fold: the wheel over the tab brings them up.
xdotool mousemove $((wx + 340)) $((wy + 400))
for _ in $(seq 15); do xdotool click 5; done
within 'click_button "Stop flagging"' || fail "Stop flagging could not be clicked"
within 'showing "Turn on"' || fail "the row did not turn to Turn on"
$python -c 'import json, sys; sys.exit(json.load(open(sys.argv[1])).get("mutedCategories") != ["passive_voice"])' \
  "$QUILLMORE_SUPPORT_DIR/settings.json" || fail "settings.json holds $(cat "$QUILLMORE_SUPPORT_DIR/settings.json")"
echo "insights: Stop flagging mutes passive_voice in settings.json"

# Closed through the window manager, the window only hides; the panel's lesson of the focus area
# follows, without a model.
close_with_keys "$window"
within '[ -z "$(progress_window)" ]' || fail "the progress window did not close"
open_panel
within 'showing "5-min lesson"' || fail "no lesson in the panel: $(names)"
showing "A new lesson needs the AI model" || fail "the panel does not say a lesson needs the model: $(names)"
click_until "5-min lesson" '[ -n "$(window_named Lesson)" ]' || fail "the panel's lesson opened no lesson window"
within 'showing "This lesson needs the AI model"' || fail "no model state in the lesson window: $(names)"
showing "Set up AI model" || fail "the lesson window offers no way to the model's setup: $(names)"
showing "Try again" && fail "the lesson window offers a retry that cannot help: $(names)"
probe shot 0 0 1280 800 "$shots/lesson-no-model.png"
echo "lesson: the model's state without a model"
quit_app

# A lesson of the focus category, kept two days ago at level B1.
$python - "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite" "$focus" <<'PY' || fail "the lesson was not seeded"
import json, sqlite3, sys, time
created = int(time.time()) - 2 * 86400
body = {"category": sys.argv[2], "title": "Past forms", "explanation": "Irregular verbs have their own past.",
        "tips": ["Say the sentence aloud."],
        "exercises": [
            {"kind": "choose", "before": "Yesterday I ", "answer": "went", "wrong": ["goed"], "after": " home.", "why": "Go, went."},
            {"kind": "fill", "before": "She ", "answer": "went", "wrong": ["goed"], "after": " to work.", "why": "Go, went."},
            {"kind": "choose", "before": "We ", "answer": "went", "wrong": ["goed"], "after": " out.", "why": "Go, went."}],
        "mistakes": [{"original": "goed", "replacement": "went", "message": "Use went."}], "created": created}
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT OR REPLACE INTO lessons (category, ts, level, body) VALUES (?, ?, 'B1', ?)",
           (sys.argv[2], created, json.dumps(body)))
db.commit()
PY
start_app
open_panel
click_until "5-min lesson" '[ -n "$(window_named Lesson)" ]' || fail "the panel's lesson opened no lesson window"
within 'showing "Saved 2 days ago"' || fail "the stored lesson does not say when it was saved: $(names)"
showing "Past forms" || fail "no lesson title"
within 'click_button "Start · 3 exercises"' || fail "no Start · 3 exercises: $(names)"
for step in 1 2 3; do
  within 'showing "Your answer" || has_line names "Press 1"' || fail "exercise $step never showed: $(names)"
  if showing "Your answer"; then
    focus_field "Your answer"
    xdotool type --delay 20 went
    within '[ "$(probe text "$app_pid" "Your answer")" = went ]' || fail "exercise $step: the answer field never held the answer"
    xdotool key Return
  else
    within 'click_button went' || fail "exercise $step: the option went could not be clicked"
  fi
  within 'showing Next || showing "See results"' || fail "exercise $step was never graded"
  showing "Correct!" || fail "exercise $step was not graded correct: $(names)"
  stats_before=$(grep -c '"cmd":"stats"' "$requests" || true)
  if showing "See results"; then next="See results"; else next=Next; fi
  within 'click_button "$next"' || fail "exercise $step: $next could not be clicked"
done
within 'showing "Lesson complete"' || fail "no lesson summary: $(names)"
showing "3/3 correct" || fail "the summary does not count 3/3: $(names)"
within '[ "$(grep -c "\"cmd\":\"stats\"" "$requests")" -gt "$stats_before" ]' || fail "the progress numbers were not asked for again"
probe shot 0 0 1280 800 "$shots/lesson-summary.png"
echo "lesson: the stored lesson answered 3/3, the progress reloaded"
quit_app
echo "progress e2e: ok"
