#!/usr/bin/env bash
# The steps of monitors_whole_test.sh, inside its X server and D-Bus session:
# the output full screen on the second monitor, moved there and back by the
# display command, to the primary when the second is unplugged and back when it
# returns, with a stored monitor and with Auto; the stage window on the second
# monitor, opened and closed by its toggle.
set -uo pipefail
program=$1
work=$2
here=$(dirname "$0")
x11_window="$here/../startup/x11_window.py"
data=$XDG_DATA_HOME/dev.ovra.cantoradiant
failures=0
check() {  # check <description> <command...>
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}

mkfifo "$work/commands"
"$program" <"$work/commands" >"$work/out" 2>"$work/err" &
pid=$!
exec 3>"$work/commands"
finish() {
  exec 3>&-
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  for f in out err; do echo "--- $f"; cat "$work/$f"; done
  exit $((failures > 0))
}

# Polls until the command succeeds, for at most 20 seconds.
eventually() {
  local until=$((SECONDS + 20))
  until "$@"; do
    ((SECONDS < until)) && kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
}

# run <label> <JSON>: prints the answer envelope once the driver page reports it.
run() {
  printf '%s\t%s\n' "$1" "$2" >&3
  eventually grep -q "^$1 " "$work/out" || return 1
  grep -m1 "^$1 " "$work/out" | cut -d' ' -f2-
}

# The value of an answer envelope, as JSON.
value() { python3 -c 'import json, sys; e = json.load(sys.stdin); print(json.dumps(e["value"]) if e["ok"] else "error: " + e["error"])'; }

# The identifier of the listed display with that label.
display_id() {
  python3 -c 'import json, sys; print(next(d["id"] for d in json.load(sys.stdin)["value"] if d["label"] == sys.argv[1]))' "$1"
}

window() { "$x11_window" find "$1" 2>/dev/null; }
mapped() { local id; id=$(window "$1") && xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable'; }
gone() { ! window "$1" >/dev/null; }
geometry() {  # "X Y W H" of a window on the screen
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
fullscreen() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_FULLSCREEN; }
placed() {  # placed <window> <geometry> <fullscreen|windowed>
  [[ "$(geometry "$1")" == "$2" ]] || return 1
  if [[ $3 == fullscreen ]]; then fullscreen "$1"; else ! fullscreen "$1"; fi
}
at() {  # at <window> <geometry> <fullscreen|windowed>: waits for it; says where it is when it does not come
  eventually placed "$@" && return
  echo "  the window is at $(geometry "$1"), $(fullscreen "$1" && echo full screen || echo not full screen)"
  return 1
}
unplug() { xrandr --output DUMMY1 --off && xrandr --listmonitors >/dev/null; }
plug() { xrandr --output DUMMY1 --mode 1920x1080 --pos 1280x0 && xrandr --listmonitors >/dev/null; }

readonly primary_window="160 100 960 600"
readonly primary_full="0 0 1280 800"
readonly second_full="1280 0 1920 1080"

echo "== start on two monitors"
output=""
eventually mapped output && output=$(window output)
check "output window mapped" test -n "$output"
[[ -n "$output" ]] || finish
# The watcher's first listing, 2 seconds after it starts (after the windows),
# is only remembered; a monitor unplugged before it is never acted on.
watching_from=$(($(date +%s%N) / 1000000 + 3000))
watching() { (($(date +%s%N) / 1000000 >= watching_from)); }
check "output full screen on the second monitor" at "$output" "$second_full" fullscreen
displays=$(run list '{"cmd":"displays:list"}')
laptop=$(display_id DUMMY0 <<<"$displays")
projector=$(display_id DUMMY1 <<<"$displays")
check "both monitors listed" test -n "$laptop" -a -n "$projector"

echo "== the display command moves it and back"
check "set the primary answered" test "$(run to-primary "{\"cmd\":\"settings:setDisplay\",\"args\":{\"displayId\":$laptop}}" | value)" = null
check "output full screen on the primary" at "$output" "$primary_full" fullscreen
check "set the second answered" test "$(run to-second "{\"cmd\":\"settings:setDisplay\",\"args\":{\"displayId\":$projector}}" | value)" = null
check "output full screen on the second monitor again" at "$output" "$second_full" fullscreen

echo "== unplugged and plugged back, the second monitor stored"
until watching; do sleep 0.1; done
unplug
check "output a window on the primary" at "$output" "$primary_window" windowed
plug
check "output back full screen on the second monitor" at "$output" "$second_full" fullscreen

echo "== the same with Auto"
check "Auto answered" test "$(run auto '{"cmd":"settings:setDisplay","args":{"displayId":null}}' | value)" = null
check "Auto keeps it on the second monitor" at "$output" "$second_full" fullscreen
unplug
check "Auto: a window on the primary" at "$output" "$primary_window" windowed
plug
check "Auto: back full screen on the second monitor" at "$output" "$second_full" fullscreen

echo "== the stage window"
python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT INTO settings (key, value) VALUES (?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
           ("stageEnabled", "true"))
db.commit()' "$data/cantoradiant.db"
check "stage monitor chosen" test "$(run stage-display "{\"cmd\":\"settings:setStageDisplay\",\"args\":{\"displayId\":$projector}}" | value)" = null
check "toggle opens" test "$(run open '{"cmd":"stage:toggle"}' | value)" = true
stage=""
eventually mapped stage && stage=$(window stage)
check "stage window mapped" test -n "$stage"
if [[ -n "$stage" ]]; then
  read -r sx sy sw sh <<<"$(geometry "$stage")"
  check "stage a window of three quarters on the second monitor ($sx $sy $sw $sh)" \
    test "$sx" -ge 1280 -a "$sw" = 1440 -a "$sh" = 810 -a $((sx + sw)) -le 3200
  check "stage not full screen" placed "$stage" "$sx $sy $sw $sh" windowed
fi
check "stage:open true reached the page" eventually grep -qxF 'event stage:open true' "$work/out"
closing=$(run close '{"cmd":"test:inOneTurn","args":{"commands":[{"cmd":"stage:toggle"},{"cmd":"stage:isOpen"}]}}' | value)
check "toggle closes, and the window is closed as soon as it answers ($closing)" \
  test "$closing" = '[{"ok": true, "value": false}, {"ok": true, "value": false}]'
check "still closed" test "$(run is-open '{"cmd":"stage:isOpen"}' | value)" = false
check "stage window gone" eventually gone stage
check "stage:open false reached the page" eventually grep -qxF 'event stage:open false' "$work/out"
run settle '{"cmd":"app:info"}' >/dev/null
check "stage:open false exactly once" test "$(grep -cxF 'event stage:open false' "$work/out")" = 1
check "stage:open true exactly once" test "$(grep -cxF 'event stage:open true' "$work/out")" = 1
check "output untouched by the stage" at "$output" "$second_full" fullscreen

finish
