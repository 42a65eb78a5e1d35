#!/usr/bin/env bash
# Practice chat, end to end: the real app and engine on a virtual X11 desktop under the private
# session bus that dbus-run-session gives this script, with a test model that coaches every
# answer the same way. The panel's "Practice chat" opens the 740 x 600 "Practice chat" window on
# the engine's five scenarios; six answers to the interview (the first, "I has a apple.", marked
# in pink) are coached and closed by the partner; the summary's "Add n to practice" stores n
# accepted fixes for the app; opened again, the window is back on the picker with the record.
# Without a model the picker says that the chat needs the AI model, in place of the scenarios,
# and starts no chat.
#   chat_e2e.sh <Quillmore> <quillmore-engine> <model.gguf> <support folder> <screenshots>
set -euo pipefail
app=$1 engine=$2 gguf=$3 support=$4 shots=$5

source "$(dirname "$0")/desktop.sh"
needs trayer xprop
mkdir -p "$shots" "$QUILLMORE_SUPPORT_DIR"
requests=$work/requests
fail_files=("$requests")
within_tenths=300

start_desktop
start_accessibility
start_tray
start_probe
source "$(dirname "$0")/app_on_desktop.sh"

chat_window() { window_named "Practice chat"; }
open_chat() {
  open_panel
  within 'showing "Practice chat"' || fail "no Practice chat in the panel"
  # The chat is offered once the engine has loaded the model.
  within 'showing "interview, standup, small talk"' || fail "the chat was never offered: $(names)"
  within 'click_chat_start' || fail "the panel's chat Start could not be clicked"
  within '[ -n "$(chat_window)" ]' || fail "no Practice chat window"
}
# Whether the bubble of that text holds pink dots, looked for where the bubble is now: the
# transcript scrolls on as the partner's next line comes in.
marked_pink() {
  local x y w h dots
  read -r x y w h <<<"$(probe where "$app_pid" "$1" 2>/dev/null)"
  [ -n "$h" ] && dots=$(probe pixels "$x" "$y" "$w" $((h + 4)) E2486F) && [ "$dots" -gt 3 ]
}
count_of() { grep -c "\"cmd\":\"$1\"" "$requests" || true; }
# Types an answer into the composer and sends it with Return.
answer() {
  focus_field Answer
  xdotool type --delay 15 "$1"
  within "[ \"\$(probe text $app_pid Answer)\" = \"$1\" ]" || fail "the field never held \"$1\""
  xdotool key Return
}

export QUILLMORE_MODEL=$gguf
start_app
open_chat
window=$(chat_window)
read -r _ _ width height <<<"$(geometry_of "$window")"
[ "$width" = 740 ] && [ "$height" = 600 ] || fail "the chat window is ${width}x${height}, not 740x600"
for title in "Job interview" "Standup update" "Small talk" "Unhappy client" "Free chat"; do
  within "showing \"$title\"" || fail "the picker has no \"$title\": $(names)"
done
showing "Set your first score" || fail "no empty score bar"
probe shot 0 0 1280 800 "$shots/picker.png"
echo "panel: Practice chat opened the picker with five scenarios"

within 'click_button "Job interview"' || fail "the interview card could not be clicked"
within 'showing "Answer 1 of 6"' || fail "the chat did not start: $(names)"
replies=(
  "I has a apple."
  "I like my team and the work we do together."
  "I enjoy solving problems with other people."
  "We finished a big project last month."
  "I would like to grow as a team lead."
  "Thank you for your time today."
)
for n in 1 2 3 4 5 6; do
  answer "${replies[n - 1]}"
  within "[ \"\$(count_of chat_turn)\" -ge $n ]" || fail "answer $n sent no chat_turn"
  if [ "$n" -lt 6 ]; then
    within "showing \"Answer $((n + 1)) of 6\"" || fail "answer $n was not coached: $(names)"
  else
    within 'showing "See your insights"' || fail "the sixth answer did not close the chat: $(names)"
  fi
  within 'showing "You answered the question directly."' || fail "no praise for answer $n"
  showing "Add one example from your work." || fail "no tip for answer $n"
  if [ "$n" = 1 ]; then
    # The rule check's marks under the answer: dots in the pink of grammar.
    within 'marked_pink "I has a apple."' || fail "the first answer has no pink marks"
    probe shot 0 0 1280 800 "$shots/first-answer.png"
  fi
done
grep '"cmd":"chat_turn"' "$requests" | head -n 1 | grep -q '"turn":1' || fail "the first chat_turn is not turn 1"
grep '"cmd":"chat_turn"' "$requests" | grep -q '"turns":6' || fail "chat_turn does not plan six answers"
showing "Thanks. What do you enjoy most about it?" || fail "no closing line"
probe shot 0 0 1280 800 "$shots/closing.png"
echo "chat: six answers coached and closed"

within 'click_button "See your insights"' || fail "See your insights could not be clicked"
within 'showing "Session insights"' || fail "no summary: $(names)"
add=$( (names | grep -E '^Add [0-9]+ to practice$') || true)
[ -n "$add" ] || fail "the summary offers no mistakes to practice: $(names)"
n=$(awk '{ print $2 }' <<<"$add")
probe shot 0 0 1280 800 "$shots/summary.png"
within "click_button \"$add\"" || fail "\"$add\" could not be clicked"
within 'showing "Added to practice"' || fail "the summary does not say the mistakes were added"
within "[ \"\$(count_of feedback)\" -ge $n ]" || fail "fewer than $n feedback requests"
echo "summary: $add"
quit_app
stored=$($python -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
print(db.execute("select count(*) from events where outcome = ? and app = ?", ("accepted", "app.quillmore.Quillmore")).fetchone()[0])' \
  "$QUILLMORE_SUPPORT_DIR/quillmore.sqlite")
[ "$stored" = "$n" ] || fail "the store holds $stored accepted fixes of the app, not $n"
echo "store: $n accepted fixes from app.quillmore.Quillmore"

# The app's next run: the window opens on the picker with the interview's record. The request
# log starts empty, so that start_app waits for this run's own first request.
: >"$requests"
start_app
open_chat
within 'has_line names "Last "' || fail "the interview's card has no record: $(names)"
probe shot 0 0 1280 800 "$shots/picker-record.png"
quit_app
echo "picker: the record is kept"

# Without a model the picker says so in place of the scenarios, and no chat starts.
unset QUILLMORE_MODEL
: >"$requests"
start_app
open_panel
within 'showing "Practice chat"' || fail "no Practice chat in the panel"
within 'showing "Needs the AI model"' || fail "the panel's chat row does not say it needs the model: $(names)"
quit_app
echo "chat: without a model the panel leads to the model's setup"
echo "chat e2e: ok"
