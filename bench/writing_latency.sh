#!/usr/bin/env bash
# From the last key to the underline in the applications people write in: Mousepad (GTK),
# FeatherPad (Qt) and a Firefox text area, on a virtual X11 desktop (openbox, the AT-SPI bus) with
# the real app and engine. In each, a paragraph of 90 words with three misspellings, the last of
# them in its last sentence, is typed <runs> times into the emptied field (after one run that
# learns where that word stands), and each run gives, in milliseconds after the last key:
#   - on screen: when the underline's dots first show under that word (looked for with the
#     screen probe, whose own looks are in the figure);
#   - check logged: when the app logged the check of the whole paragraph, with that check's last
#     read of the text, the engine's answer and the placing of its underlines (the 150 ms of quiet
#     before a check are in "check logged"), and how many it placed.
# Prints each run, then per application the minimum, median and maximum of each figure. With
# --compositor, xcompmgr runs on the desktop.
#   bench/writing_latency.sh [--compositor] <build folder> [runs] [applications...]
set -euo pipefail
compositor=
[ "${1:-}" = --compositor ] && { compositor=$1; shift; }
build=$(realpath "$1") runs=${2:-5}
shift $(($# < 2 ? $# : 2))
apps=("$@")
[ ${#apps[@]} -gt 0 ] || apps=(mousepad featherpad firefox)
root=$(cd "$(dirname "$0")/.." && pwd)
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then exec dbus-run-session -- "$0" $compositor "$build" "$runs" "${apps[@]}"; fi
support=$root/app/tests/support
app=$build/app/Quillmore

source "$root/app/tests/e2e/desktop.sh"
needs mousepad featherpad firefox-esr
within_tenths=600

paragraph="Last week our team moved into the new office near the station. The rooms are bright and quiet, \
and everyone has a desk by the window. On the first morning we had a short meeting about the plans for \
the spring. Maria explained the budget and answered many questions from the new colleagues. After lunch \
we walked around the building and found a small cafe on the corner. I think we will recieve the new \
computers next week, and then we can start working on the projct with the designers. Everybody was happy \
with teh result."
spelling=E2486F

start_desktop 1600x900
if [ -n "$compositor" ]; then
  needs xcompmgr
  xcompmgr >/dev/null 2>&1 &
  pids+=($!)
fi
start_accessibility
start_probe

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLMORE_ENGINE=$build/engine/quillmore-engine "$app" >"$work/app.out" 2>&1 &
app_pid=$!
pids+=($app_pid)
within '[ "$(log_count "Accessibility permission granted; starting")" -ge 1 ]' || fail "checking never started"

: >"$work/mousepad.txt"
: >"$work/featherpad.txt"
# Mousepad keeps the paragraph on one line unless told to wrap it; FeatherPad wraps by default.
GSETTINGS_BACKEND=keyfile gsettings set org.xfce.mousepad.preferences.view word-wrap true
cat >"$work/area.html" <<'EOF'
<!doctype html><title>Text area</title><textarea autofocus rows="12" cols="70" spellcheck="false"></textarea>
EOF
mkdir -p "$work/firefox"
# No bar about data reporting or the default browser drops in over the page between runs.
cat >"$work/firefox/user.js" <<'EOF'
user_pref("datareporting.policy.dataSubmissionPolicyBypassNotification", true);
user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
EOF
start_app() {
  local name=$1
  case $name in
    mousepad) set -- env GSETTINGS_BACKEND=keyfile GTK_MODULES=gail:atk-bridge mousepad "$work/mousepad.txt" ;;
    featherpad) set -- env QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 featherpad --standalone "$work/featherpad.txt" ;;
    firefox) set -- env MOZ_CRASHREPORTER_DISABLE=1 firefox-esr --no-remote --profile "$work/firefox" "file://$work/area.html" ;;
  esac
  "$@" >"$work/$name.out" 2>&1 &
  pid=$!
  pids+=($pid)
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }
# The log's clock (HH:MM:SS.mmm) as milliseconds of the day.
ms_of() { local h m s; IFS=: read -r h m s <<<"$1"; echo $(( (10#$h * 60 + 10#$m) * 60000 + 10#${s%.*} * 1000 + 10#${s#*.} )); }

results=$work/results.tsv
for name in "${apps[@]}"; do
  start_app "$name"
  within 'window=$(window_of_pid "$pid")' || fail "$name never showed its window"
  xdotool windowsize "$window" 1000 700 windowmove "$window" 20 20
  within 'xdotool windowactivate --sync "$window" >/dev/null 2>&1 && probe text "$pid" @focus >/dev/null 2>&1' \
    || fail "$name's field never had the keyboard's focus"
  for run in $(seq 0 "$runs"); do
    xdotool key ctrl+a Delete
    within '[ -z "$(probe text "$pid" @focus)" ]' || fail "$name: the field was not emptied"
    sleep 1
    lines=$(wc -l <"$log")
    xdotool type --delay 40 "${paragraph%.}"
    xdotool key period
    last_key=$(now_ms) last_key_clock=$(date +%T.%3N)
    if [ "$run" = 0 ]; then
      within '[ "$(probe text "$pid" @focus)" = "$paragraph" ]' || fail "$name: the field holds \"$(probe text "$pid" @focus)\""
      within 'read -r x y w h <<<"$(probe extents "$pid" @focus teh)" && [ -n "$h" ]' || fail "$name: no box for \"teh\""
    else
      # Looked for without a pause between looks, for up to 5 s.
      shown=
      while [ -z "$shown" ] && [ $(($(now_ms) - last_key)) -lt 5000 ]; do
        [ "$(probe pixels "$x" $((y + h - 3)) "$w" 12 "$spelling")" -gt 5 ] && shown=$(($(now_ms) - last_key))
      done
      [ -n "$shown" ] || fail "$name: no underline under \"teh\""
    fi
    # "underlines: ID, N chars: text read in R ms, engine E ms, P placed in L ms"
    pattern="underlines: [^,]*, ${#paragraph} chars:"
    within 'tail -n +$((lines + 1)) "$log" | grep -q "$pattern"' || fail "$name: the paragraph was never checked"
    [ "$run" = 0 ] && continue
    line=$(tail -n +$((lines + 1)) "$log" | grep "$pattern" | head -1)
    read -r read_ms engine_ms placed place_ms <<<"$(sed -E \
      's/.*text read in ([0-9]+) ms, engine ([0-9]+) ms, ([0-9]+) placed in ([0-9]+) ms.*/\1 \2 \3 \4/' <<<"$line")"
    logged=$(($(ms_of "${line%% *}") - $(ms_of "$last_key_clock")))
    printf '%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n' "$name" "$run" "$shown" "$logged" "$read_ms" "$engine_ms" "$place_ms" \
      "$placed" | tee -a "$results"
  done
  signal "$pid"
done

python3 - "$results" <<'EOF'
import statistics, sys
rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1])]
figures = ((2, "on screen"), (3, "check logged"), (4, "its text read"), (5, "its engine answer"), (6, "its placing"))
print("\nms after the last key          min  median  max")
for name in dict.fromkeys(r[0] for r in rows):
    mine = [r for r in rows if r[0] == name]
    for column, figure in figures:
        values = [int(r[column]) for r in mine]
        print(f"{name:<11} {figure:<18} {min(values):>4} {statistics.median(values):>7} {max(values):>4}")
    print(f"{name:<11} underlines placed  {' '.join(r[7] for r in mine)}")
EOF
signal "$app_pid"
