#!/usr/bin/env bash
# Live subtitles end to end: the real app and engine on a virtual X11 desktop with a compositing
# manager (window manager, tray and the accessibility bus) under the private session bus that
# dbus-run-session gives this script, with a PulseAudio daemon of its own and its null output
# "speaker". "liveSubtitles" stored true starts "All sound" at launch; espeak-ng speech played
# once by paplay, held until the app records its stream, becomes a caption line; a click on one
# of its words opens the explain card with the engine's answer; the settings open above the bar
# and a click on the bar's empty area reaches the desktop below and closes them. Two espeak-ng voices taking turns get
# speaker labels: the log names "Person 1", the bar shows its chip, a click on a labelled word
# still explains it, and "Label speakers" off restarts the run without chips. The panel's link
# turns subtitles off, stores false and hides the bar.
#   subtitles_e2e.sh <Quillmore> <quillmore-engine> <support folder> <screenshots>
set -euo pipefail
app=$1 engine=$2 support=$3 shots=$4
source "$(dirname "$0")/desktop.sh"
needs trayer xcompmgr xsetroot pulseaudio pactl pacat paplay espeak-ng
mkdir -p "$shots"

# The sound server: -n loads none of the machine's configuration, in this run's runtime folder.
export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse-native PULSE_RUNTIME_PATH=$XDG_RUNTIME_DIR/pulse
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --log-target=stderr \
  "--load=module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse-native" >"$work/pulse.out" 2>&1 &
pids+=($!)
within 'pactl info >/dev/null 2>&1' || fail "the sound server did not start"
pactl load-module module-null-sink sink_name=speaker sink_properties=device.description=Speaker >/dev/null
pactl set-default-sink speaker
# An idle null output renders ahead in blocks of up to two seconds; a low-latency recording of its
# monitor keeps it rendering in short blocks, as a sound card runs.
pacat --record --raw --latency-msec=20 --rate=8000 --channels=1 --format=u8 --device=speaker.monitor >"$work/line.raw" &
pids+=($!)
within '[ -s "$work/line.raw" ]' || fail "the output does not run"
espeak-ng -v en-us -s 140 -w "$work/speech.wav" \
  "Good morning everyone. Today we will talk about the budget for next year, and then we plan the trip."
# Two voices taking turns, about 20 s, with short pauses between the turns.
turns=("Good morning everyone, thank you for coming to the meeting today."
       "Thanks for having me. I would like to start with the budget for next year."
       "That sounds good. We spent a little more than we planned on travel."
       "Yes, the trip to the customer in the spring was expensive."
       "Then we should plan the next trip much earlier and book the train."
       "I agree. Let us also look at the new office and the rent.")
for i in "${!turns[@]}"; do
  voice=en+m3
  [ $((i % 2)) -eq 1 ] && voice=en+f4
  espeak-ng -v "$voice" -s 150 -w "$work/turn$i.wav" "${turns[$i]}"
done
python3 - "$work" "${#turns[@]}" <<'JOIN'
import sys, wave
work, n = sys.argv[1], int(sys.argv[2])
parts = [wave.open(f"{work}/turn{i}.wav") for i in range(n)]
params = parts[0].getparams()
pause = b"\0" * (params.sampwidth * params.nchannels * int(params.framerate * 0.6))
with wave.open(f"{work}/voices.wav", "wb") as out:
    out.setparams(params)
    for part in parts:
        out.writeframes(part.readframes(part.getnframes()) + pause)
JOIN

start_desktop
# A desktop of one colour, so the caption box shows against it.
xsetroot -solid "#3060a0"
xcompmgr >/dev/null 2>&1 &
pids+=($!)
start_tray
start_accessibility
start_probe

mkdir -p "$QUILLMORE_SUPPORT_DIR"
# The captions stay after the speech: the steps below look for their words, which on a loaded
# machine can be after the bar clears a quiet line (7 s). Three lines, so that the bar still shows
# a labelled line when the newest one waits for its person.
echo '{"liveSubtitles": true, "setupDone": true, "subtitleLines": 3, "subtitleClearWhenQuiet": false}' \
  >"$QUILLMORE_SUPPORT_DIR/settings.json"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLMORE_ENGINE=$engine "$app" >>"$work/app.out" 2>&1 &
app_pid=$!
pids+=($app_pid)
within 'logged "subtitles: starting"' || fail "subtitles did not start at launch"
within 'logged "subtitles: tapping All sound ("' || fail "the sound tap did not start"
within 'logged "subtitles: recognizer started (en-US, 16000.0 Hz)"' || fail "the recognizer did not start"
within 'logged "subtitles: starting, speaker labels"' || fail "subtitles started without speaker labels"
within 'logged "subtitles: speaker labels ready in "' || fail "the speaker labels did not load"
grep -q "subtitles: speaker labels ready in [0-9.]*s (from disk)" "$log" || fail "the speaker labels' model was not on disk"
echo "launch: \"liveSubtitles\" started All sound with speaker labels"

# The speech, played once. The app records a program's stream only once the server has told it
# that the stream is there, so the output is held (suspended) until the app records the player's
# stream: none of the speech goes by before the app hears it.
# How many playing streams the app records (it names each recording "Meeting sound").
followed() { local all; all=$(pactl list source-outputs 2>/dev/null || true); grep -c 'media.name = "Meeting sound"' <<<"$all" || true; }
[ "$(followed)" = 0 ] || fail "the app records a stream before any plays"
pactl suspend-sink speaker 1
paplay --latency-msec=30 --device=speaker "$work/speech.wav" &
speech=$!
pids+=($speech)
within '[ "$(followed)" = 1 ]' || fail "the app did not record the player's stream"
pactl suspend-sink speaker 0
wait "$speech" || fail "paplay did not play the speech"
# The caption line as the bar names it; the probe's whole answer is read before it is searched.
caption_line() { probe names "$app_pid" >"$work/names"; grep -m1 "^Caption: " "$work/names" || true; }
# The line comes once the recognizer has heard the speech end: on a loaded machine that can be
# well after the player ended.
within 'caption=$(caption_line) && [ -n "$caption" ]' 600 || fail "no caption line on the bar"
within 'logged "subtitles: line: "' || fail "no caption line in the log"
has_line "cat $log" "subtitles: line: ${caption#Caption: }" && fail "the log holds the caption's words without a developer log folder"
echo "caption: ${caption#Caption: }"
probe shot 0 0 1280 800 "$shots/subtitles-caption.png"
# The bar names its line before it has drawn it.
within '[ "$(probe pixels 210 600 860 200 0a1523)" -gt 2000 ]' || fail "no caption box over the desktop"

# Where a word of the bar stands (x y w h), once it is drawn there: the click goes where a user
# sees the word, never where the accessibility bus places it before the bar has drawn it.
drawn_word() {
  read -r x y w h <<<"$(probe where "$app_pid" "$1")" && [ "$(probe pixels "$x" "$y" "$w" "$h" ffffff)" -gt 10 ]
}

# A click on the line's longest word explains it with the engine's answer (no model here).
word=$(tr ' ' '\n' <<<"${caption#Caption: }" | awk '{ print length, $0 }' | sort -rn | head -1 | cut -d' ' -f2-)
within 'drawn_word "$word"' || fail "explain: \"$word\" is not drawn on the bar"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
within 'has_line "probe names $app_pid" "Explain needs the AI model."' || fail "explain: no card for \"$word\""
probe shot 0 0 1280 800 "$shots/subtitles-explain.png"
echo "explain: a click on \"$word\" opened the card with the engine's answer"

# A click elsewhere closes the card.
xdotool mousemove 640 100 click 1
within '! has_line "probe names $app_pid" "Explain needs the AI model."' || fail "explain: a click elsewhere left the card open"

# Opens the bar's settings: the pointer on the word at x, y shows the toolbar, whose gear opens them.
open_settings() {
  xdotool mousemove $((x + w / 2)) $((y + h / 2))
  within 'probe where "$app_pid" "Text size, lines, opacity and speaker labels" >/dev/null 2>&1' \
    || fail "$1: no toolbar while the pointer is over the bar"
  read -r gx gy gw gh <<<"$(probe where "$app_pid" "Text size, lines, opacity and speaker labels")"
  xdotool mousemove $((gx + gw / 2)) $((gy + gh / 2)) click 1
}

# The settings open above the captions; a click on the bar's empty top reaches the desktop and
# closes them.
open_settings settings
within 'probe where "$app_pid" "Done" >/dev/null 2>&1' || fail "settings: the panel did not open"
read -r dx dy dw dh <<<"$(probe where "$app_pid" "Done")"
read -r x y w h <<<"$(probe where "$app_pid" "$word")"
[ "$dy" -lt "$y" ] || fail "settings: the panel ($dy) is not above the captions ($y)"
probe shot 0 0 1280 800 "$shots/subtitles-settings.png"
xdotool mousemove 640 130 click 1
within '! probe where "$app_pid" "Done" >/dev/null 2>&1' || fail "settings: a click on the empty area did not close them"
echo "settings: above the bar, closed by a click through the empty area"

# Two voices taking turns: passes over the window name persons, whose chips show on the bar
# while the voices play.
# A caption line with a person's chip: the bar names a row's chip after its words.
labelled_caption() {
  probe names "$app_pid" >"$work/names"
  awk '/^Caption: /{ caption = $0 } / Person [0-9]+$/{ if (caption) { print caption; exit } }' "$work/names"
}
paplay --latency-msec=30 --device=speaker "$work/voices.wav" &
player=$!
pids+=($player)
within 'logged "subtitles: speakers read "' 100 || fail "speakers: no pass over the window"
within 'caption=$(labelled_caption) && [ -n "$caption" ]' 300 || fail "speakers: no chip on the bar"
within 'grep -q "subtitles: \(relabelled \)\?\[Person [0-9]*\]" "$log"' || fail "speakers: the log names no person"
probe shot 0 0 1280 800 "$shots/subtitles-speakers.png"
echo "speakers: passes over the window, a line with its person's chip"

# A labelled line's word still opens the explain card with the engine's answer; the pointer on
# the bar holds the lines still.
word=$(tr ' ' '\n' <<<"${caption#Caption: }" | awk '{ print length, $0 }' | sort -rn | head -1 | cut -d' ' -f2-)
within 'drawn_word "$word"' || fail "speakers: \"$word\" is not drawn on the bar"
xdotool mousemove $((x + w / 2)) $((y + h / 2))
within 'drawn_word "$word"' || fail "speakers: \"$word\" is not drawn on the bar"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
within 'has_line "probe names $app_pid" "Explain needs the AI model."' || fail "speakers: no card for \"$word\""
xdotool mousemove 640 100 click 1
within '! has_line "probe names $app_pid" "Explain needs the AI model."' || fail "speakers: the card stayed open"
echo "speakers: a click on \"$word\" of a labelled line opened the card"
wait "$player"

# "Label speakers" off restarts the run without a labeller: the captions start again, no chips.
open_settings speakers
within 'probe where "$app_pid" "Label speakers" >/dev/null 2>&1' || fail "speakers: the settings offer no \"Label speakers\""
starts=$(log_count "subtitles: starting")
read -r lx ly lw lh <<<"$(probe where "$app_pid" "Label speakers")"
xdotool mousemove $((lx + lw / 2)) $((ly + lh / 2)) click 1
within '[ "$(log_count "subtitles: starting")" -gt "$starts" ]' || fail "speakers: labels off did not restart the run"
[[ $(grep "subtitles: starting" "$log" | tail -1) != *"speaker labels"* ]] || fail "speakers: the new run labels speakers"
within '! has_line "probe names $app_pid" "Person 1"' || fail "speakers: chips are still shown"
within 'grep -q "\"subtitleSpeakerLabels\": *false" "$QUILLMORE_SUPPORT_DIR/settings.json"' || fail "speakers: off was not stored"
xdotool mousemove 640 130 click 1
within '! probe where "$app_pid" "Done" >/dev/null 2>&1' || fail "speakers: the settings stayed open"
echo "speakers: \"Label speakers\" off restarted the run without chips"

# The panel's link turns subtitles off: stored false, the bar hidden.
click_icon
within '[ -n "$(panel_window)" ]' || fail "the panel did not open"
within 'probe where "$app_pid" "Turn off" >/dev/null 2>&1' || fail "the panel has no live-subtitles link"
read -r x y w h <<<"$(probe where "$app_pid" "Turn off")"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
within 'grep -q "\"liveSubtitles\": *false" "$QUILLMORE_SUPPORT_DIR/settings.json"' || fail "the link did not store false"
within '[ -z "$(caption_line)" ]' || fail "the bar is still shown"
probe shot 0 0 1280 800 "$shots/subtitles-off.png"
echo "panel: Turn off stored false and hid the bar"
echo "PASS"
