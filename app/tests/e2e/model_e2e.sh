#!/usr/bin/env bash
# The language model's download, end to end: the real app and engine on a virtual X11 desktop,
# under the private session bus that dbus-run-session gives this script, with a model service on
# 127.0.0.1 that offers a small GGUF model slowly. The engine first runs without a model; the
# menu panel shows the download's card with its percentage; once the file is installed the app
# restarts the engine, which loads it and reports it ready; the next launch asks the service
# for nothing.
#   model_e2e.sh <Quillmore> <quillmore-engine> <model_server> <model.gguf> <support folder> <screenshots>
set -euo pipefail
app=$1 engine=$2 server=$3 gguf=$4 support=$5 shots=$6

# Each wait lasts up to a minute.
within_tenths=600
source "$(dirname "$0")/desktop.sh"
needs sha256sum
mkdir -p "$shots" "$work/service"
served=$work/served
fail_files=("$served" "$XDG_STATE_HOME/Quillmore/logs/engine.log")
served_count() { local n; n=$(wc -l <"$served" 2>/dev/null) || true; echo "${n:-0}"; }

start_desktop
start_accessibility

# The service: a catalog of one model, and the model, whose second half waits until the test
# has read the card of a download under way (a line on the service's input lets it go), however
# slowly a loaded machine opens the panel.
size=$(stat -c %s "$gguf")
sha=$(sha256sum "$gguf" | cut -d' ' -f1)
cat >"$work/service/manifest.json" <<EOF
{"models":[{"id":"tiny","file":"tiny-chat.gguf","label":"Tiny test model","bytes":$size,"sha256":"$sha","minMemoryGB":0,"ramGB":0.1}]}
EOF
: >"$served"
mkfifo "$work/release.fifo"
"$server" --hold $((size / 2)) "$work/port" "$served" 0 /download/models/manifest.json="$work/service/manifest.json" \
  /download/models/tiny-chat.gguf="$gguf" <"$work/release.fifo" >"$work/server.out" 2>&1 &
pids+=($!)
exec 9>"$work/release.fifo"
within '[ -s "$work/port" ]' || fail "the model service did not start"
export QUILLMORE_DOWNLOAD_BASE=http://127.0.0.1:$(cat "$work/port")/ QUILLMORE_ENGINE=$engine

start_app() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$app" >>"$work/app.out" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
}
names() { /usr/bin/python3 "$support/probe.py" names "$app_pid" 2>/dev/null || true; }
showing() { local shown; shown=$(names); [[ $shown == *"$1"* ]]; }
shot() { /usr/bin/python3 "$support/probe.py" shot 0 0 1280 800 "$shots/$1.png" 2>/dev/null || true; }

start_app
within '[ "$(log_count "engine model: no model configured")" -ge 1 ]' || fail "the engine did not start without a model"
# A second start of the app opens the first one's menu panel.
"$app" >>"$work/second.out" 2>&1 || true
within 'showing "Downloading the AI model · "' || fail "the panel showed no download card"
shot panel-downloading
names >"$work/panel-names.out"
grep -qF "Pause" "$work/panel-names.out" || fail "the download card has no Pause action"
echo >&9
within '[ "$(log_count "model download: installed tiny-chat.gguf")" -ge 1 ]' 900 || fail "the model was not installed"
within '[ "$(log_count "engine model: ready")" -ge 1 ]' || fail "the restarted engine never reported the model ready"
cmp -s "$gguf" "$QUILLMORE_SUPPORT_DIR/models/tiny-chat.gguf" || fail "the installed file differs from the served one"
[ -z "$(ls "$QUILLMORE_SUPPORT_DIR/models" | grep -E '\.(part|download)$' || true)" ] || fail "unfinished files were left"
grep -qF "engine started: $engine --db" "$log" || fail "no engine start logged"
[ "$(log_count "--model $QUILLMORE_SUPPORT_DIR/models/tiny-chat.gguf")" -ge 1 ] || fail "the engine was not restarted with the model"
within '! showing "Downloading the AI model"' || fail "the card stayed after the install"
shot panel-installed
[ "$(grep -c manifest.json "$served")" -eq 1 ] || fail "the catalog was asked for more than once"
[ "$(grep -c tiny-chat.gguf "$served")" -eq 1 ] || fail "the model was asked for more than once"

signal "$app_pid"
wait "$app_pid" 2>/dev/null || true
before=$(served_count)
start_app
within '[ "$(log_count "engine model: ready")" -ge 2 ]' || fail "the next launch did not load the installed model"
[ "$(served_count)" -eq "$before" ] || fail "the next launch asked the service: $(tail -n +$((before + 1)) "$served")"
signal "$app_pid"
wait "$app_pid" 2>/dev/null || true
echo "model e2e: downloaded, installed and loaded $size bytes; the next launch asked for nothing"
