#!/usr/bin/env bash
# Meetings end to end: the real app and engine on a virtual X11 desktop (window manager, tray and
# the accessibility bus) under the private session bus that dbus-run-session gives this script,
# with a PulseAudio daemon of its own: null outputs "speaker" and "mic", the microphones "TestMic"
# and "BT Headset" over the monitor of "mic", and a notification server of the test's own. First a
# meeting left at its analysis, sent "process:" over D-Bus, reaches its ready report: the menu
# reads "Report ready · …", "process:" of a folder outside the meetings changes nothing, the ready
# notification's click opens the "Meeting report" window, and a line's Recording button plays it
# for (end - start) + 0.5 s on the sound server. Then the D-Bus command "start" records;
# espeak-ng speaks the learner into "mic" and another voice into "speaker"; "stop" leaves two
# 16 kHz mono tracks, each voice on its own, and meta.json; "open" lists the meeting in the
# meetings window beside a recording and an interrupted one, each state in its colour on the
# screen, and Delete… removes its folder. The panel's microphone menu names and checks Automatic's microphone, takes the
# headset, and keeps it chosen while it is unplugged. Then the app records a call (the learner
# on the microphone line, another voice on the speakers) and a room (both on the microphone
# line); the transcribe tool finds the learner by the microphone in the call, learning the
# voiceprint, and by that voiceprint in the room; the learner's lines, checked by the engine in
# spoken tone, draw no finding on their first letter's case or their final stop. Each stopped
# recording is made into its report before the meetings window lists it.
#   meetings_e2e.sh <Quillmore> <quillmore-engine> <support folder> <screenshots> <transcribe>
set -euo pipefail
app=$1 engine=$2 support=$3 shots=$4 transcribe=$5
source "$(dirname "$0")/desktop.sh"
needs trayer gdbus pulseaudio pactl pacat paplay espeak-ng sox soxi stdbuf
mkdir -p "$shots"
meetings=$QUILLMORE_SUPPORT_DIR/meetings

# The sound server: -n loads none of the machine's configuration; as root it runs as a user
# daemon all the same, in this run's own runtime folder.
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse-native PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --log-target=stderr \
  "--load=module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse-native" >"$work/pulse.out" 2>&1 &
pids+=($!)
within 'pactl info >/dev/null 2>&1' || fail "the sound server did not start"
pactl load-module module-null-sink sink_name=speaker sink_properties=device.description=Speaker >/dev/null
pactl load-module module-null-sink sink_name=mic sink_properties=device.description=MicLine >/dev/null
pactl load-module module-remap-source master=mic.monitor source_name=testmic rate=48000 channels=2 \
  "source_properties='device.description=TestMic device.form_factor=internal'" >/dev/null
headset=$(pactl load-module module-remap-source master=mic.monitor source_name=bt_headset channels=1 \
  "source_properties='device.description=\"BT Headset\" device.bus=bluetooth'")
pactl set-default-sink speaker
pactl set-default-source bt_headset
# An idle null output renders ahead in blocks of up to two seconds, so a recording of it, or of a
# source over its monitor, would begin only when the block ends. A low-latency recording of each
# output's monitor keeps it rendering in short blocks, as a sound card and a microphone run; it
# does so once its own first sound has come.
for output in speaker mic; do
  pacat --record --raw --latency-msec=20 --rate=8000 --channels=1 --format=u8 --device=$output.monitor \
    >"$work/$output-line.raw" &
  pids+=($!)
done
within '[ -s "$work/speaker-line.raw" ] && [ -s "$work/mic-line.raw" ]' || fail "the outputs do not run"

start_desktop
start_tray
start_accessibility
# The desktop's notification server, there before the app asks for it.
notified=$work/notifications.jsonl
$python "$support/notification_server.py" "$notified" >"$work/notifications.out" 2>&1 &
pids+=($!)
within 'has_line "dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames" org.freedesktop.Notifications' \
  || fail "the notification server did not start"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLMORE_ENGINE=$engine "$app" >>"$work/app.out" 2>&1 &
app_pid=$!
pids+=($app_pid)
meeting() {
  gdbus call --session --dest app.quillmore.Quillmore --object-path /app/quillmore/Quillmore \
    --method app.quillmore.Quillmore.Meeting "$1" >/dev/null
}
within 'has_line "dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.ListNames" app.quillmore.Quillmore' \
  || fail "the app did not take its bus name"

# The learner and another voice, spoken ahead of time.
espeak-ng -v en-us+f2 -w "$work/learner.wav" "I think we should ship the release on Friday, after the tests pass."
espeak-ng -v en-us+edward -w "$work/other.wav" "That sounds good to me. Let us check the numbers tomorrow morning."
start_probe

# A meeting left at its analysis, as a quit during it leaves one: meta.json, the learner's line
# spoken into mic.wav, and a report.json at "analyzing". No meetings window is made yet, so the
# ready notification is posted; that window, once open, is in front and takes the place of later ones.
fixture=$meetings/2025-03-01T10-00-00Z
mkdir -p "$fixture"
echo '{"started":"2025-03-01T10:00:00Z","seconds":8}' >"$fixture/meta.json"
fixture_line="I has went to the office yesterday."
espeak-ng -v en-us+f2 -w "$work/fixture.wav" "$fixture_line"
said=$(soxi -D "$work/fixture.wav")
# Five seconds of silence after the line: a playback that ran to the file's end would last far
# longer than one its own timer ends.
sox "$work/fixture.wav" -r 16000 -c 1 "$fixture/mic.wav" pad 0 5
$python - "$fixture/report.json" "$said" "$fixture_line" <<'PY'
import json, sys
line = {"id": 0, "speaker": 0, "start": 0.0, "end": float(sys.argv[2]), "text": sys.argv[3], "confidence": 0.9}
transcript = {"mode": "call", "speakers": [{"id": 0, "name": "You", "seconds": line["end"], "words": 7}],
              "lines": [line], "you": 0, "youConfirmed": True, "seconds": line["end"], "youBy": "mic"}
report = {"started": "2025-03-01T10:00:00Z", "stage": "analyzing", "note": "", "transcript": transcript,
          "mistakes": [], "clarity": [], "natural": [], "phrases": [], "checked": 0, "skippedUnclear": 0}
json.dump(report, open(sys.argv[1], "w"))
PY
stage() { $python -c "import json, sys; print(json.load(open(sys.argv[1]))['stage'])" "$1/report.json" 2>/dev/null || true; }
# The channel opens once the launch has set meetings up; until then the call finds no method.
within 'meeting "process:$fixture" 2>/dev/null' || fail "the process command was refused"
within_tenths=1200 within '[ "$(stage "$fixture")" = ready ]' || fail "the fixture's report never became ready: $(stage "$fixture")"
within 'logged "meeting: report ready ("' || fail "no report ready line"
mistakes=$($python -c "import json, sys; print(len(json.load(open(sys.argv[1]))['mistakes']))" "$fixture/report.json")
[ "$mistakes" -ge 1 ] || fail "\"I has went\" is no mistake in the report: $(cat "$fixture/report.json")"
to_fix="$mistakes thing to fix"
[ "$mistakes" = 1 ] || to_fix="$mistakes things to fix"
# The ready notification, posted once the report is saved: its id on the test's server.
ready_notice() {
  $python - "$notified" "$to_fix" <<'PY'
import json, sys
ids = [n["id"] for n in map(json.loads, open(sys.argv[1]))
       if n["summary"] == "Your meeting report is ready" and n["body"].startswith(sys.argv[2])]
print(ids[0] if ids else "")
PY
}
within '[ -n "$(ready_notice 2>/dev/null)" ]' || fail "no ready notification: $(cat "$notified" 2>/dev/null)"
ready_id=$(ready_notice)
# This engine has no model: the report and its notification say that only the rules checked.
$python - "$fixture/report.json" "$notified" "$ready_id" <<'PY' || fail "the report claims a check the model did not make"
import json, sys
report = json.load(open(sys.argv[1]))
assert report.get("rulesOnly") is True and report["checked"] == 1, report
body = [n["body"] for n in map(json.loads, open(sys.argv[2])) if str(n["id"]) == sys.argv[3]][0]
assert body.endswith(" \u00b7 checked by the grammar rules only"), body
PY
echo "meetings e2e: process: resumed the analysis to a ready report with $mistakes mistakes, and notified"

# "process:" of a folder outside the meetings folder, of the meetings folder itself, or of the
# outside one through "..", is refused: nothing is made there, and the menu keeps the fixture's line.
outside=$work/2025-03-01T11-00-00Z
mkdir -p "$outside"
cp "$fixture/meta.json" "$fixture/mic.wav" "$outside/"
for target in "$outside" "$meetings" "$meetings/../../../../$(basename "$outside")"; do
  meeting "process:$target" 2>/dev/null || true
done
[ ! -e "$outside/report.json" ] && [ ! -e "$meetings/report.json" ] || fail "a folder outside the meetings was processed"
within '[ -n "$(icon_window)" ]' || fail "the icon never appeared in the tray"
click_icon
within '[ -n "$(panel_window)" ]' || fail "the tray icon opened no panel"
within 'has_line "probe names $app_pid" "Report ready · $to_fix"' \
  || fail "the menu has not the fixture's ready line: $(probe names "$app_pid")"
probe shot 0 0 1280 800 "$shots/panel-report-ready.png" >/dev/null
xdotool key Escape
within '[ -z "$(panel_window)" ]' || fail "the panel did not close"
echo "meetings e2e: process: of an outside folder changed nothing"

# A click on the notification (its default action) opens the meetings window at the fixture.
gdbus call --session --dest org.freedesktop.Notifications --object-path /org/freedesktop/Notifications \
  --method app.quillmore.TestNotifications.Click "$ready_id" >/dev/null
within '[ -n "$(xdotool search --onlyvisible --name "^Meeting report\$" 2>/dev/null || true)" ]' \
  || fail "the notification's click did not open the Meeting report window"
report_window=$(xdotool search --onlyvisible --name '^Meeting report$' | sed -n 1p)
# The window, under its title bar, ends inside the 800-pixel screen.
read -r wx wy ww wh <<<"$(geometry_of "$report_window")"
[ "$wy" -gt 0 ] && [ $((wy + wh)) -le 800 ] || fail "the meetings window runs off the screen: $wx,$wy ${ww}x$wh"
within 'probe button "$app_pid" Recording >/dev/null 2>&1' || fail "the report has no Recording button: $(probe names "$app_pid")"
has_line "probe names $app_pid" "The AI check was not available, so only the grammar rules checked the 1 sentence." \
  || fail "the report does not say the AI check was missing: $(probe names "$app_pid")"
probe shot 0 0 1280 800 "$shots/report-from-notification.png" >/dev/null
echo "meetings e2e: the ready notification opened the meeting report"

# The mistake's Recording button plays its line: one stream on the sound server, from the press
# until (end - start) + 0.5 s later. The server's own events are stamped as they come.
stdbuf -oL pactl subscribe 2>/dev/null | while IFS= read -r event; do echo "$(date +%s%3N) $event"; done >"$work/sound-events" &
# The job is known by its first process: ending pactl ends the stamping after it.
pids+=($(jobs -p %+))
pactl load-module module-null-sink sink_name=marker >/dev/null
# A change of the spare output's volume shows once the events are heard.
within 'pactl set-sink-volume marker $((RANDOM % 50 + 10))% && grep -q "on sink #" "$work/sound-events"' \
  || fail "the sound server's events are not heard"
read -r wx wy ww wh <<<"$(geometry_of "$report_window")"
for _ in $(seq 40); do
  read -r x y w h <<<"$(probe button "$app_pid" Recording)"
  [ "$y" -ge "$wy" ] && [ $((y + h)) -le $((wy + wh)) ] && break
  xdotool mousemove $((wx + ww / 2)) $((wy + wh / 2)) click 5  # the page scrolls down to it
done
# The press is timed from just before its click, once two looks find the button in one place.
within 'button=$(probe button "$app_pid" Recording) && [ "$button" = "$(probe button "$app_pid" Recording)" ]' \
  || fail "the Recording button does not stand still"
pressed=$(date +%s%3N)
click_middle "$button"
# The stream's number, once it has come and gone.
stream_event() { sed -n "s/^\([0-9]*\) Event '$1' on sink-input #\([0-9]*\)\$/\1 \2/p" "$work/sound-events" | tail -1; }
within '[ -n "$(stream_event new)" ]' || fail "the Recording press plays nothing"
read -r began stream <<<"$(stream_event new)"
within_tenths=300 within '[[ $(stream_event remove) == *" $stream" ]]' || fail "the line's playback does not end"
read -r ended _ <<<"$(stream_event remove)"
played=$((ended - pressed)) streamed=$((ended - began))
expected=$($python -c "print(round(($said + 0.5) * 1000))")
whole=$($python -c "print(round(($said + 5) * 1000))")
# The stream ends by the line's timer, which starts at the press: never earlier, and long before
# the silence after the line would have run out, 5 s after it. How late the app hears the press
# and starts the stream is the machine's load, not the timer's: the stream itself is timed.
$python -c "import sys; sys.exit(0 if $began >= $pressed - 20 and $played >= $expected and $streamed <= $whole - 1500 else 1)" \
  || fail "the line played $played ms from the press and $streamed ms from the stream's start, not (end - start) + 0.5 s = $expected ms: $(cat "$work/sound-events")"
echo "meetings e2e: the Recording press played $played ms for a line of $said s"

readied=$(log_count "meeting: report ready (")
meeting start || fail "the start command was refused"
within 'logged "meeting: recording to "' || fail "no recording started"
folder_name=$(sed -n 's/.*meeting: recording to \([^ ]*\) (.*/\1/p' "$log" | tail -1)
within 'logged "meeting: recording to $folder_name (TestMic, 48000.0 Hz 2 ch)"' \
  || fail "the recording did not use TestMic at its own format: $(grep 'recording to' "$log")"
folder=$meetings/$folder_name
[ -d "$folder" ] || fail "no meeting folder $folder"
# When each voice played, in ms on the clock the tracks' starts are stamped with in meta.json (the
# monotonic one, which /proc/uptime reads to the hundredth): each voice is looked for where its
# track's own start puts it, however late this script saw the recording begin.
clock_ms() { local up _; read -r up _ </proc/uptime; echo $((10#${up/./} * 10)); }
learner_from=$(clock_ms)
paplay --device=mic "$work/learner.wav"
learner_to=$(clock_ms)
paplay --device=speaker "$work/other.wav"
other_to=$(clock_ms)
sleep 1  # a second of silence after the last voice, as the recording's tail
meeting stop || fail "the stop command was refused"
within '[ -f "$folder/meta.json" ]' || fail "stop wrote no meta.json"
within 'logged "meeting: saved "' || fail "no saved line"

for track in mic system; do
  [ "$(soxi -r "$folder/$track.wav")" = 16000 ] || fail "$track.wav is not 16 kHz"
  [ "$(soxi -c "$folder/$track.wav")" = 1 ] || fail "$track.wav is not mono"
done
# RMS amplitude of a part of a track, in seconds.
level() { sox "$1" -n trim "$2" "$3" stat 2>&1 | awk '/RMS +amplitude/ { print $3 }'; }
louder() { $python -c "import sys; sys.exit(0 if float('$1') > float('$2') else 1)"; }
quiet() { louder 0.001 "$1"; }
read -r mic_start system_start <<<"$($python -c 'import json, sys
meta = json.load(open(sys.argv[1]))
print(round(meta["micStart"] * 1000), round(meta["systemStart"] * 1000))' "$folder/meta.json")"
# The part of a track that began at $3 from 0.3 s after the moment $1 to 0.3 s before $2, as the
# start and length sox trims to.
part() { $python -c "print(($1 + 300 - $3) / 1000, ($2 - $1 - 600) / 1000)"; }
# Each voice is on its own track only.
# shellcheck disable=SC2046 # a part is two words, its start and its length
heard=$(level "$folder/mic.wav" $(part "$learner_from" "$learner_to" "$mic_start"))
louder "$heard" 0.01 || fail "no speech on mic.wav where the learner spoke ($heard)"
# shellcheck disable=SC2046
heard=$(level "$folder/system.wav" $(part "$learner_from" "$learner_to" "$system_start"))
quiet "$heard" || fail "the learner's speech, played into the microphone line, is on system.wav ($heard)"
# shellcheck disable=SC2046
heard=$(level "$folder/system.wav" $(part "$learner_to" "$other_to" "$system_start"))
louder "$heard" 0.01 || fail "no speech on system.wav where the other voice spoke ($heard)"
# shellcheck disable=SC2046
heard=$(level "$folder/mic.wav" $(part "$learner_to" "$other_to" "$mic_start"))
quiet "$heard" || fail "the other voice is on mic.wav ($heard)"
$python - "$folder/meta.json" <<'PY' || fail "meta.json: $(cat "$folder/meta.json")"
import json, sys
meta = json.load(open(sys.argv[1]))
assert sorted(meta) == ["input", "micStart", "output", "seconds", "started", "systemStart"], meta
assert meta["input"] == "TestMic" and meta["output"] == "Speaker", meta
assert meta["micStart"] > 0 and meta["systemStart"] > 0, meta
print("meetings e2e: systemStart - micStart = %.3f s" % (meta["systemStart"] - meta["micStart"]))
PY

# The stopped recording is made into its report; the window below lists it once that is done,
# so its row is not drawn anew under the pointer.
within_tenths=1800 within '[ "$(log_count "meeting: report ready (")" -gt "$readied" ] || logged "meeting: transcript failed: "' \
  || fail "the stopped recording was not made into a report"
[ -f "$folder/report.json" ] || fail "the stopped recording has no report.json"

# The meetings window lists the meeting, beside a folder a recording left without meta.json, one
# whose report is not begun, and a recording running now; each row's state is drawn in its colour.
mkdir -p "$meetings/2025-03-03T09-00-00Z" "$meetings/2025-03-02T09-00-00Z"
echo '{"started":"2025-03-02T09:00:00Z","seconds":61}' >"$meetings/2025-03-02T09-00-00Z/meta.json"
meeting start || fail "the second start was refused"
within '[ "$(log_count "meeting: recording to ")" = 2 ]' || fail "no second recording started"
meeting open || fail "the open command was refused"
within 'has_line "probe names $app_pid" "Preparing…"' || fail "the meetings window shows no prepared meeting"
names=$(probe names "$app_pid")
[[ $names == *"Meeting at "* ]] || fail "no row named for its time: $names"
[[ $names == *" · 1 min"* ]] || fail "no day and length: $names"
[[ $(xdotool search --onlyvisible --name '^Meeting report$' 2>/dev/null || true) ]] || fail "no window titled Meeting report"
# How many pixels of the showing object named $1 are near the colour $2.
coloured() { local x y w h; read -r x y w h <<<"$(probe where "$app_pid" "$1")" && probe pixels "$x" "$y" "$w" "$h" "$2"; }
pink=E2486F soft_ink=5B5778 ink=2E2A47
# A window on the accessibility bus may not have been painted yet: each look is waited for.
for status in "Recording now…" "Recording interrupted"; do
  within '[ "$(coloured "$status" $pink)" -ge 10 ]' || fail "the row's \"$status\" is not drawn in pink: $names"
done
within '[ "$(coloured "Preparing…" $soft_ink)" -ge 10 ] && [ "$(coloured "Preparing…" $pink)" = 0 ]' \
  || fail "the row's \"Preparing…\" is not drawn in the soft ink"
probe shot 0 0 1280 800 "$shots/meetings-window.png" >/dev/null

# Delete… from the row's menu, then the dialog's Delete.
# The row is found by the state it shows: its name is also the title of the report side beside it.
row_state=$($python - "$folder/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
mistakes, checked = len(report["mistakes"]), report["checked"]
partly = report["skippedUnclear"] > checked or report.get("rulesOnly", False)
print({"needsYou": "Which voice is yours?", "failed": "Couldn't be made"}.get(report["stage"])
      or (f"{mistakes} to fix" if mistakes else "Nothing checked" if checked == 0
          else "Partly checked" if partly else "Nothing to fix"))
PY
)
# The fixture's row may show the same state: the list is the leftmost column, newest first, and
# this meeting is newer than the fixture.
read -r x y w h <<<"$(probe wheres "$app_pid" "$row_state" | sort -k1,1n -k2,2n | sed -n 1p)"
[ -n "$h" ] || fail "the row is not on screen: $names"
# The app's windows on screen, a line each.
app_windows() { xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | sort || true; }
windows() { app_windows | grep -c . || true; }
before=$(windows)
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 3
# The menu is a popup window of its own, not on the accessibility bus: once it shows, its one
# item is chosen by key.
within '[ "$(windows)" -gt "$before" ]' || fail "no menu on the row"
probe shot 0 0 1280 800 "$shots/row-menu.png" >/dev/null
xdotool key Down Return
within 'probe button "$app_pid" Delete >/dev/null 2>&1' || { probe shot 0 0 1280 800 "$shots/delete-failed.png"; fail "no confirmation"; }
probe shot 0 0 1280 800 "$shots/delete-dialog.png" >/dev/null
has_line "probe names $app_pid" " — its report and recording will be removed from this computer. Mistakes you added to Practice stay." \
  || fail "the confirmation does not say what goes: $(probe names "$app_pid")"
# Clicked once the window manager has placed the dialog: two looks find its button in one place.
within 'click_button Delete' || fail "the dialog's Delete could not be clicked"
within '[ ! -e "$folder" ]' || fail "Delete left the folder"
within 'logged "meeting: deleted $folder_name"' || fail "no deleted line"
echo "meetings e2e: recorded, listed and deleted $folder_name"
meeting stop || fail "the second stop was refused"
within '[ "$(log_count "meeting: saved ")" = 2 ]' || fail "the second recording was not saved"

# The panel's microphone menu names the microphone Automatic takes: TestMic, not the default headset.
within '[ -n "$(icon_window)" ]' || fail "the icon never appeared in the tray"
click_icon
within '[ -n "$(panel_window)" ]' || fail "the tray icon opened no panel"
within 'probe where "$app_pid" TestMic >/dev/null 2>&1' || fail "the panel names no microphone: $(probe names "$app_pid")"
probe shot 0 0 1280 800 "$shots/panel-microphone.png" >/dev/null
within '[ "$(coloured TestMic $ink)" -ge 10 ]' || fail "the microphone's name is not drawn"
# Opens the microphone menu: the window that was not there before.
open_mic_menu() {
  local x y w h shown
  shown=$(app_windows)
  read -r x y w h <<<"$(probe where "$app_pid" TestMic)"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
  within '[ -n "$(comm -13 <(echo "$shown") <(app_windows))" ]' || fail "no microphone menu"
  menu=$(comm -13 <(echo "$shown") <(app_windows) | tail -n 1)
}
# Which of the menu's three entries (1 to 3, top down) carries the check mark. The menu is no
# accessible object, so the mark is looked for in the menu's margin on the screen.
checked_entry() {
  local x y w h entry most=0 found=0 n
  read -r x y w h <<<"$(geometry_of "$menu")"
  for entry in 1 2 3; do
    n=$(probe pixels $((x + 2)) $((y + (entry - 1) * h / 3)) 22 $((h / 3)) $ink)
    if [ "$n" -gt "$most" ]; then most=$n found=$entry; fi
  done
  echo "$found"
}
# Automatic (TestMic), TestMic, BT Headset: Automatic is chosen; the headset is taken by keys.
open_mic_menu
within '[ "$(checked_entry)" = 1 ]' || fail "Automatic is not the chosen entry of the microphone menu"
probe shot 0 0 1280 800 "$shots/microphone-menu.png" >/dev/null
xdotool key Down Down Down Return
within 'probe where "$app_pid" "BT Headset" >/dev/null 2>&1' \
  || fail "the chosen headset is not the panel's microphone: $(probe names "$app_pid")"

# The chosen headset goes away: the panel names the microphone used meanwhile, and the menu keeps
# the headset chosen, as not connected.
pactl unload-module "$headset"
within 'probe where "$app_pid" TestMic >/dev/null 2>&1' \
  || fail "without the headset the panel does not name TestMic: $(probe names "$app_pid")"
open_mic_menu
within '[ "$(checked_entry)" = 3 ]' || fail "the missing headset is not the chosen entry of the microphone menu"
probe shot 0 0 1280 800 "$shots/microphone-menu-missing.png" >/dev/null
xdotool key Escape
echo "meetings e2e: the panel's microphone menu chose the headset and kept it while it was gone"

# A recorded meeting of turns "<voice>|<sink>|<sentence>[|<sox effects>]", each followed by 0.8 s
# of silence; the folder's name in $recorded.
record_turns() {
  local saved turn voice sink text effects
  saved=$(log_count "meeting: saved ")
  meeting start || fail "a start was refused"
  within '[ "$(log_count "meeting: recording to ")" -gt "$saved" ]' || fail "no recording started"
  recorded=$(sed -n 's/.*meeting: recording to \([^ ]*\) (.*/\1/p' "$log" | tail -1)
  while IFS='|' read -r voice sink text effects; do
    espeak-ng -v "$voice" -w "$work/said.wav" "$text" </dev/null
    # shellcheck disable=SC2086 # the effects are words of their own
    sox "$work/said.wav" "$work/turn.wav" $effects pad 0 0.8 </dev/null
    paplay --device="$sink" "$work/turn.wav" </dev/null
  done
  meeting stop || fail "a stop was refused"
  within '[ "$(log_count "meeting: saved ")" -gt "$saved" ]' || fail "the recording $recorded was not saved"
}
learner=en-us+f2 other=en-us+edward
turns() {
  local room=$1 remote=speaker
  [ "$room" = room ] && remote=mic
  cat <<TURNS
$learner|mic|I think we should ship the release on Friday, after the tests pass.
$other|$remote|Please remember to update the calendar when you book the room.
$learner|mic|Could you send me the report before the meeting starts?
$learner|mic|We moved the deadline because the design review took longer than planned.
$other|$remote|The new version starts faster and uses much less memory.
$learner|mic|The customer asked for a second screen in the settings window.
$learner|mic|I will write the notes and share them with everyone this afternoon.
$other|$remote|We need one more person on the support team before the summer.
$learner|mic|Our budget for the next quarter is a little smaller than last year.
$learner|mic|Maria found the problem in the payment page last night.
$learner|mic|Let me share my screen so that everyone can see the chart.
TURNS
}
speech=$work/speech
record_turns < <(turns call)
call=$recorded
"$transcribe" --speech "$speech" "$meetings/$call" >"$work/call.json" 2>>"$work/transcribe.out" || fail "the call was not transcribed: $(cat "$work/transcribe.out")"
[ -f "$speech/my-voice.json" ] || fail "the call taught no voiceprint: $(cat "$work/call.json")"
record_turns < <(turns room)
room=$recorded
"$transcribe" --speech "$speech" "$meetings/$room" >"$work/room.json" 2>>"$work/transcribe.out" || fail "the room was not transcribed: $(cat "$work/transcribe.out")"
# The learner's lines of both, checked as the meeting analysis will: check_fast in spoken tone.
$python - "$work/call.json" "$work/room.json" "$engine" <<'PY' || fail "the transcripts: $(cat "$work/call.json" "$work/room.json")"
import json, subprocess, sys
call, room = (json.load(open(p)) for p in sys.argv[1:3])
assert call["mode"] == "call" and call["you"] == 0 and call["youBy"] == "mic" and call["youConfirmed"], call
assert room["mode"] == "room" and room["youBy"] == "voice" and room["youConfirmed"], room
lines = [l["text"] for t in (call, room) for l in t["lines"] if l["speaker"] in [t["you"]] + t.get("alsoYou", [])]
assert len(lines) >= 4, lines
requests = [json.dumps({"id": i + 1, "cmd": "check_fast", "text": text, "tone": "spoken"}) for i, text in enumerate(lines)]
out = subprocess.run([sys.argv[3]], input="\n".join(requests + ['{"id":9999,"cmd":"shutdown"}']) + "\n",
                     capture_output=True, text=True, timeout=120).stdout
replies = {r["id"]: r for r in map(json.loads, out.splitlines()) if "id" in r}
for i, text in enumerate(lines):
    reply = replies[i + 1]
    assert reply["ok"], reply
    for issue in reply["issues"]:
        first = issue["start"] == 0 and issue["category"] == "capitalization"
        stop = issue["end"] >= len(text) and issue["category"] == "punctuation"
        assert not first and not stop, (text, issue)
print("meetings e2e: the call found you by the mic (%d lines), the room by your voice (%d lines); %d of your lines checked"
      % (len(call["lines"]), len(room["lines"]), len(lines)))
PY

# A short call in which the recording makes most of the learner's lines unclear (the learner's
# voice muffled): its report says how much could be checked, never "Nice work", and so does its
# notification when one is posted. The app makes its own reports of the call and the room
# meanwhile, and on a busy machine is still at the room's when this one starts: the ready line
# and notification counted from here on are this call's only once those reports are ready.
for made in "$call" "$room"; do
  within_tenths=1800 within '[ "$(stage "$meetings/$made")" = ready ]' \
    || fail "the app never made $made into a ready report: $(cat "$meetings/$made/report.json" 2>/dev/null)"
done
readied=$(log_count "meeting: report ready (")
notices=$(grep -c '"Your meeting report is ready"' "$notified" || true)
record_turns <<TURNS
$learner|mic|We should move the launch to the first week of next month.|lowpass 400
$other|speaker|That works for me, the team needs a little more time.
$learner|mic|I will tell the customer about the new date this afternoon.|lowpass 400
$learner|mic|Then we can test the payment page again on Monday morning.|lowpass 400
TURNS
muffled=$meetings/$recorded
within_tenths=1800 within '[ "$(log_count "meeting: report ready (")" -gt "$readied" ]' \
  || fail "the muffled call was not made into a report: $(cat "$muffled/report.json" 2>/dev/null)"
verdict=$($python - "$muffled/report.json" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
checked, unclear = report["checked"], report["skippedUnclear"]
assert report["stage"] == "ready" and unclear > checked, report
if checked == 0:
    print(f"None of your {unclear} sentences could be checked: the recording was unclear there." if unclear > 1
          else "Your one sentence could not be checked: the recording was unclear there.")
else:
    print(f"Only {checked} of {checked + unclear} sentences could be checked: the recording was unclear in the others.")
PY
) || fail "the muffled call's report: $(cat "$muffled/report.json")"
$python - "$notified" "$notices" "$verdict" <<'PY' || fail "the muffled call's notification: $(tail -n 2 "$notified")"
import json, sys
ready = [n["body"] for n in map(json.loads, open(sys.argv[1])) if n["summary"] == "Your meeting report is ready"]
for body in ready[int(sys.argv[2]):]:
    if sys.argv[3].startswith("None") or sys.argv[3].startswith("Your one"):
        assert body == "Nothing could be checked", body
    else:
        assert " could be checked" in body and "0 things to fix" not in body, body
PY
meeting open || fail "the open command was refused"
within 'has_line "probe names $app_pid" "$verdict"' || fail "the report does not say how much could be checked: $(probe names "$app_pid")"
names=$(probe names "$app_pid")
[[ $names != *"Nice work"* ]] || fail "the muffled call's report says Nice work: $names"
probe shot 0 0 1280 800 "$shots/report-mostly-unclear.png" >/dev/null
echo "meetings e2e: the muffled call's report says: $verdict"
