#!/usr/bin/env bash
# The network log and the "Network activity" window, end to end: the real app and engine on a
# virtual X11 desktop (openbox, a tray, the accessibility bus) under the private session bus that
# dbus-run-session gives this script, with the test's model service on 127.0.0.1 serving the
# model catalog. network-log.json gets the catalog's GET (its id in upper case, its keys sorted,
# private to the user); the privacy pane sums it up and its "Show…" opens "Network activity",
# whose accessible tree shows the request and the watched sentence naming Quillmore and
# quillmore-engine with their process ids; closing and opening the window again starts a new
# list.
#   network_e2e.sh <Quillmore> <quillmore-engine> <model_server> <model.gguf> <support folder> <screenshots>
set -euo pipefail
app=$1 engine=$2 server=$3 gguf=$4 support=$5 shots=$6

source "$(dirname "$0")/desktop.sh"
needs trayer sha256sum
mkdir -p "$shots"
requests=$work/requests
served=$work/served
logfile=$QUILLMORE_SUPPORT_DIR/network-log.json
fail_files=("$served" "$logfile")

start_desktop
start_accessibility
start_tray
start_probe

# The model service: a catalog of one model, served at full speed.
mkdir -p "$work/service"
size=$(stat -c %s "$gguf")
sha=$(sha256sum "$gguf" | cut -d' ' -f1)
cat >"$work/service/manifest.json" <<JSON
{"models":[{"id":"tiny","file":"tiny-chat.gguf","label":"Tiny test model","bytes":$size,"sha256":"$sha","minMemoryGB":0,"ramGB":0.1}]}
JSON
: >"$served"
"$server" "$work/port" "$served" 0 /download/models/manifest.json="$work/service/manifest.json" \
  /download/models/tiny-chat.gguf="$gguf" >"$work/server.out" 2>&1 &
pids+=($!)
within '[ -s "$work/port" ]' || fail "the model service did not start"
export QUILLMORE_DOWNLOAD_BASE=http://127.0.0.1:$(cat "$work/port")/

source "$(dirname "$0")/app_on_desktop.sh"
# The engine is the app's own child here, without the request recorder in between, so that the
# window names it.
start_app() {
  QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QUILLMORE_ENGINE=$engine "$app" >>"$work/app.out" 2>&1 &
  app_pid=$!
  pids+=($app_pid)
}
# The app's child running the engine (its comm is cut to 15 characters; its executable is whole).
engine_pid() {
  local child
  for child in $(pgrep -P "$app_pid" || true); do
    [ "$(readlink "/proc/$child/exe" 2>/dev/null)" = "$(readlink -f "$engine")" ] && echo "$child"
  done
  return 0
}
settings_window() { window_named "Quillmore Settings"; }
network_window() { window_named "Network activity"; }
shot_of() {
  local x y w h
  read -r x y w h <<<"$(geometry_of "$1")"
  probe shot "$x" "$y" "$w" "$h" "$shots/$2.png"
}

# The log's catalog entry: a GET of the manifest, with an upper-case id and sorted keys, 0600.
catalog_logged() {
  $python - "$logfile" <<'PY'
import json, re, sys
text = open(sys.argv[1]).read()
entries = json.loads(text, object_pairs_hook=lambda pairs: pairs)
def entry(pairs):
    return dict(pairs)
for pairs in entries:
    e = entry(pairs)
    if e.get("method") == "GET" and e.get("url", "").endswith("/download/models/manifest.json") and "finished" in e:
        keys = [k for k, _ in pairs]
        if keys != sorted(keys):
            sys.exit(f"keys not sorted: {keys}")
        if not re.fullmatch(r"[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}", e["id"]):
            sys.exit(f"id {e['id']}")
        if e.get("status") != 200:
            sys.exit(f"status {e.get('status')}")
        sys.exit(0)
sys.exit(1)
PY
}

start_app
within 'catalog_logged 2>/dev/null' 600 || fail "network-log.json has no finished catalog GET"
catalog_logged || fail "the catalog entry is not as written: $(catalog_logged 2>&1 || true)"
[ "$(stat -c %a "$logfile")" = 600 ] || fail "network-log.json is $(stat -c %a "$logfile")"
echo "log: the catalog GET is in network-log.json"
# The model arrives and the engine restarts with it; after that the engine keeps its process id.
within '[ "$(log_count "engine model: ready")" -ge 1 ]' 900 || fail "the engine never loaded the served model"
within '[ -n "$(engine_pid)" ]' || fail "the engine is not the app's child"

within '[ -n "$(icon_window)" ]' || fail "the icon never appeared in the tray"
open_panel
within 'click_button Settings' || fail "the panel's gear could not be clicked"
within '[ -n "$(settings_window)" ]' || fail "no Quillmore Settings window"
within 'click_named "Privacy and data"' || fail "the Privacy and data row could not be clicked"
within 'showing "Sent over the internet"' || fail "no network section: $(names)"
within 'has_line names " since "' || fail "the section does not sum up the log: $(names)"
# The section is below the privacy rows: the form is scrolled to it.
read -r sx sy sw sh <<<"$(geometry_of "$(settings_window)")"
xdotool mousemove $((sx + sw * 2 / 3)) $((sy + sh / 2)) click 5 click 5 click 5 click 5 click 5 click 5
shot_of "$(settings_window)" privacy-pane
within 'click_button "Show…"' || fail "Show… could not be clicked"
within '[ -n "$(network_window)" ]' || fail "no Network activity window"
read -r _ _ width height <<<"$(geometry_of "$(network_window)")"
[ "$width" = 660 ] && [ "$height" = 720 ] || fail "the window is ${width}x${height}, not 660x720"

within 'showing "Got the list of AI models, GET 127.0.0.1/download/models/manifest.json, HTTP 200"' \
  || fail "the request row is not shown: $(names)"
engine_id=$(engine_pid)
within "has_line names \"Quillmore ($app_pid) and quillmore-engine ($engine_id)\"" \
  || fail "the watched sentence does not name the app and the engine: $(names)"
showing "No internet connections. Quillmore and its AI engine aren't talking to any server." \
  || fail "loopback traffic was listed: $(names)"
shot_of "$(network_window)" network-activity
# The names are read whole before they are searched, so that the probe's answer is not cut.
since() { local all; all=$(names); grep -m1 '^Watching since ' <<<"$all" || true; }
first=$(since)
[ -n "$first" ] || fail "no start time: $(names)"
echo "window: the catalog request and Quillmore ($app_pid), quillmore-engine ($engine_id) are shown"

# Closed and shown again a second later, it starts a new list.
close_with_keys "$(network_window)"
within '[ -z "$(network_window)" ]' || fail "the Network activity window did not close"
closed=$(date +%s)
within '[ "$(date +%s)" -gt "$closed" ]' || fail "the clock stood still"
within 'click_button "Show…"' || fail "Show… could not be clicked again"
within '[ -n "$(network_window)" ]' || fail "the window did not come back"
within '[ -n "$(since)" ] && [ "$(since)" != "$first" ]' || fail "reopening kept the list from $first"
echo "reopened: a new list, $(since)"
quit_app
