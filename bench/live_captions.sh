#!/usr/bin/env bash
# Live captions against the offline recognizers, on the same recordings: espeak-ng sentences in
# three of its Klatt voices (its default voices are beyond PocketSphinx's US English model: over
# 80 % of their words come out wrong in every recognizer), written as 16 kHz files. Each is
# recognized
#   - offline by app/tools/transcribe (a meeting folder whose mic.wav is the recording) and by
#     PocketSphinx's own pocketsphinx_continuous, on the same US English model;
#   - live by the caption bar's recognizer, straight from the file ("direct") and played through a
#     private PulseAudio server's null output, as the bar hears it, at the server's default rate
#     of 44.1 kHz and at 48 kHz and 16 kHz, <plays> times each.
# Prints the word error rate of each against the sentences spoken, and of each live setup its
# spread over the plays.
#   bench/live_captions.sh <build folder> [plays]
set -euo pipefail
build=$(realpath "$1") plays=${2:-3}
for tool in espeak-ng sox pulseaudio pactl pacat paplay pocketsphinx_continuous python3; do
  command -v "$tool" >/dev/null || { echo "live_captions: $tool is missing (scripts/debian-packages.txt)" >&2; exit 1; }
done
work=$(mktemp -d)
pulse_pid=
cleanup() {
  [ -n "$pulse_pid" ] && kill "$pulse_pid" 2>/dev/null && wait "$pulse_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

sentences=(
  "Good morning everyone, thank you for coming to the meeting today."
  "I would like to start with the budget for next year."
  "We spent a little more than we planned on travel this spring."
  "Then we should plan the next trip much earlier and book the train."
  "The new office is close to the station and the rent is lower."
  "Please send me the report before the end of the week."
  "Could you tell me when the customer wants to see the first version?"
  "I think we should start with the second option and test it carefully."
)
voices=("en-us+klatt -s 150" "en-us+klatt2 -s 160" "en-us+klatt -s 170")
files=()
for i in "${!sentences[@]}"; do
  # shellcheck disable=SC2086 # a voice and its speed
  espeak-ng -v ${voices[$((i % ${#voices[@]}))]} -w "$work/raw$i.wav" "${sentences[$i]}"
  # A little quiet before and after, as between the turns of a conversation.
  sox "$work/raw$i.wav" -r 16000 -b 16 "$work/rec$i.wav" pad 0.3 0.8
  printf '%s\n' "${sentences[$i]}" >"$work/rec$i.ref"
  files+=("$work/rec$i.wav")
done
speech=$work/speech  # no voiceprint: the model is Debian's
mkdir -p "$speech"
model=/usr/share/pocketsphinx/model/en-us

# Offline: the meeting transcriber and pocketsphinx_continuous.
for i in "${!files[@]}"; do
  meeting=$work/meeting$i
  mkdir -p "$meeting"
  # The speech on the microphone's track, as the learner's, with nothing from the speakers.
  sox "${files[$i]}" -e floating-point -b 32 "$meeting/mic.wav"
  seconds=$(soxi -D "${files[$i]}")
  sox -n -r 16000 -c 1 -e floating-point -b 32 "$meeting/system.wav" trim 0 "$seconds"
  printf '{"input":"mic","micStart":0,"output":"speaker","seconds":%s,"started":"2025-03-04T09:15:02Z","systemStart":0}' \
    "$seconds" >"$meeting/meta.json"
  "$build/app/transcribe" --speech "$speech" "$meeting" 2>/dev/null |
    python3 -c 'import json, sys; print(" ".join(l["text"] for l in json.load(sys.stdin)["lines"]))' >"$work/transcribe$i.txt"
  pocketsphinx_continuous -infile "${files[$i]}" -hmm "$model/en-us" -lm "$model/en-us.lm.bin" \
    -dict "$model/cmudict-en-us.dict" -logfn /dev/null 2>/dev/null | tr '\n' ' ' >"$work/continuous$i.txt"
done

# Live, straight into the decoder.
"$build/bench/live_captions" --direct "$speech" "${files[@]}" >"$work/direct.tsv"

# Live, played through the sound server at each default rate.
export PULSE_RUNTIME_PATH=$work/pulse PULSE_CONFIG=$work/daemon.conf
export PULSE_SERVER=unix:$work/pulse-native
for rate in 44100 48000 16000; do
  printf 'default-sample-rate = %s\nalternate-sample-rate = %s\n' "$rate" "$rate" >"$PULSE_CONFIG"
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit --use-pid-file=no --log-target=stderr \
    "--load=module-native-protocol-unix auth-anonymous=1 socket=$work/pulse-native" 2>"$work/pulse$rate.out" &
  pulse_pid=$!
  for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  pactl load-module module-null-sink sink_name=speaker "rate=$rate" >/dev/null
  pactl set-default-sink speaker
  # An idle null output renders ahead in blocks of up to two seconds; a low-latency recording of
  # its monitor keeps it rendering in short blocks, as a sound card runs.
  pacat --record --raw --latency-msec=20 --rate=8000 --channels=1 --format=u8 --device=speaker.monitor >/dev/null &
  keeper=$!
  "$build/bench/live_captions" --played "$speech" "$plays" "${files[@]}" >"$work/played$rate.tsv" 2>"$work/played$rate.err"
  kill "$keeper" "$pulse_pid"
  wait "$keeper" "$pulse_pid" 2>/dev/null || true
  pulse_pid=
done

python3 - "$work" "${#files[@]}" "$plays" <<'SCORE'
import re, sys, statistics
work, n, plays = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])

def words(text):
    return re.sub(r"[^a-z' ]", " ", text.lower()).split()

def errors(ref, hyp):
    d = list(range(len(hyp) + 1))
    for i, r in enumerate(ref, 1):
        prev, d[0] = d[0], i
        for j, h in enumerate(hyp, 1):
            prev, d[j] = d[j], min(d[j] + 1, d[j - 1] + 1, prev + (r != h))
    return d[len(hyp)]

refs = [words(open(f"{work}/rec{i}.ref").read()) for i in range(n)]
total = sum(len(r) for r in refs)

def rate(texts):  # texts: file index -> recognized text
    return 100.0 * sum(errors(refs[i], words(texts.get(i, ""))) for i in range(n)) / total

def offline(name):
    return rate({i: open(f"{work}/{name}{i}.txt").read() for i in range(n)})

def plays_of(tsv):
    out = {}
    for line in open(tsv):
        play, file, text = (line.rstrip("\n").split("\t") + [""])[:3]
        i = int(re.search(r"rec(\d+)\.wav$", file).group(1))
        out.setdefault(int(play), {})[i] = text
    return [rate(texts) for _, texts in sorted(out.items())]

print(f"{total} words in {n} recordings; word error rate in per cent")
print(f"offline  transcribe               {offline('transcribe'):5.1f}")
print(f"offline  pocketsphinx_continuous  {offline('continuous'):5.1f}")
print(f"live     direct from the file     {plays_of(f'{work}/direct.tsv')[0]:5.1f}")
for rate_hz in (44100, 48000, 16000):
    runs = plays_of(f"{work}/played{rate_hz}.tsv")
    tap = open(f"{work}/played{rate_hz}.err").read().strip().splitlines()
    spread = max(runs) - min(runs) if runs else float("nan")
    mean = statistics.mean(runs) if runs else float("nan")
    print(f"live     played, server at {rate_hz:5d}  {mean:5.1f}  (plays: {', '.join(f'{r:.1f}' for r in runs)};"
          f" spread {spread:.1f}; {tap[0] if tap else 'no tap'})")
SCORE
