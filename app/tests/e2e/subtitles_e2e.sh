#!/usr/bin/env bash
# Live subtitles end to end: the real app and engine on a virtual X11 desktop with a compositing
# manager (window manager, tray and the accessibility bus) under the private session bus that
# dbus-run-session gives this script, with a PulseAudio daemon of its own and its null output
# "speaker". "liveSubtitles" stored true starts "All sound" at launch; espeak-ng speech played by
# paplay becomes a caption line; a click on one of its words opens the explain card with the
# engine's answer; the settings open above the bar and a click on the bar's
# empty area reaches the desktop below and closes them; the panel's link turns subtitles off,
# stores false and hides the bar.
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

start_desktop
# A desktop of one colour, so the caption box shows against it.
xsetroot -solid "#3060a0"
xcompmgr >/dev/null 2>&1 &
pids+=($!)
start_tray
start_accessibility
start_probe

mkdir -p "$QUILLMORE_SUPPORT_DIR"
# The caption stays after the speech: the steps below look for its words, which on a loaded
# machine can be after the bar clears a quiet line (7 s).
echo '{"liveSubtitles": true, "setupDone": true, "subtitleClearWhenQuiet": false}' >"$QUILLMORE_SUPPORT_DIR/settings.json"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLMORE_ENGINE=$engine "$app" >>"$work/app.out" 2>&1 &
app_pid=$!
pids+=($app_pid)
within 'logged "subtitles: starting"' || fail "subtitles did not start at launch"
within 'logged "subtitles: tapping All sound ("' || fail "the sound tap did not start"
within 'logged "subtitles: recognizer started (en-US, 16000.0 Hz)"' || fail "the recognizer did not start"
echo "launch: \"liveSubtitles\" started All sound"

# The speech, played until a caption line shows (twice at most).
# The caption line as the bar names it; the probe's whole answer is read before it is searched.
caption_line() { probe names "$app_pid" >"$work/names"; grep -m1 "^Caption: " "$work/names" || true; }
caption=""
for _ in 1 2; do
  paplay --latency-msec=30 --device=speaker "$work/speech.wav"
  if within 'caption=$(caption_line) && [ -n "$caption" ]' 50; then break; fi
done
[ -n "$caption" ] || fail "no caption line on the bar"
logged "subtitles: line: " || fail "no caption line in the log"
has_line "cat $log" "subtitles: line: ${caption#Caption: }" && fail "the log holds the caption's words without a developer log folder"
echo "caption: ${caption#Caption: }"
probe shot 0 0 1280 800 "$shots/subtitles-caption.png"
[ "$(probe pixels 210 600 860 200 0a1523)" -gt 2000 ] || fail "no caption box over the desktop"

# A click on the line's longest word explains it with the engine's answer (no model here).
word=$(tr ' ' '\n' <<<"${caption#Caption: }" | awk '{ print length, $0 }' | sort -rn | head -1 | cut -d' ' -f2-)
read -r x y w h <<<"$(probe where "$app_pid" "$word")"
xdotool mousemove $((x + w / 2)) $((y + h / 2)) click 1
within 'has_line "probe names $app_pid" "No local AI model is set up yet."' || fail "explain: no card for \"$word\""
probe shot 0 0 1280 800 "$shots/subtitles-explain.png"
echo "explain: a click on \"$word\" opened the card with the engine's answer"

# A click elsewhere closes the card.
xdotool mousemove 640 100 click 1
within '! has_line "probe names $app_pid" "No local AI model is set up yet."' || fail "explain: a click elsewhere left the card open"

# The settings open above the captions; a click on the bar's empty top reaches the desktop and
# closes them.
xdotool mousemove $((x + w / 2)) $((y + h / 2))
within 'probe where "$app_pid" "Text size, lines, opacity and speaker labels" >/dev/null 2>&1' \
  || fail "settings: no toolbar while the pointer is over the bar"
read -r gx gy gw gh <<<"$(probe where "$app_pid" "Text size, lines, opacity and speaker labels")"
xdotool mousemove $((gx + gw / 2)) $((gy + gh / 2)) click 1
within 'probe where "$app_pid" "Done" >/dev/null 2>&1' || fail "settings: the panel did not open"
read -r dx dy dw dh <<<"$(probe where "$app_pid" "Done")"
read -r x y w h <<<"$(probe where "$app_pid" "$word")"
[ "$dy" -lt "$y" ] || fail "settings: the panel ($dy) is not above the captions ($y)"
probe shot 0 0 1280 800 "$shots/subtitles-settings.png"
xdotool mousemove 640 130 click 1
within '! probe where "$app_pid" "Done" >/dev/null 2>&1' || fail "settings: a click on the empty area did not close them"
echo "settings: above the bar, closed by a click through the empty area"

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
