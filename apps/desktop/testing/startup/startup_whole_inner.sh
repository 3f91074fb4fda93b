#!/usr/bin/env bash
# The steps of startup_whole_test.sh, inside its X server and D-Bus session.
set -uo pipefail
program=$1
work=$2
here=$(dirname "$0")
data=$XDG_DATA_HOME/dev.ovra.cantoradiant
failures=0
check() {  # check <description> <command...>
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
# wait_for_window <role> <pid>: prints the window id once it is mapped; the
# test's time limit bounds the wait.
wait_for_window() {
  local id
  while kill -0 "$2" 2>/dev/null; do
    id=$("$here/x11_window.py" find "$1") && viewable "$id" && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}
wait_gone() {  # wait_gone <role> <pid>
  while kill -0 "$2" 2>/dev/null && id=$("$here/x11_window.py" find "$1") && viewable "$id"; do sleep 0.2; done
}
geometry() {  # "X Y W H" of a window on the screen
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print x, y, w, h}'
}
listening_port() {  # the TCP port the process listens on
  local port=""
  while [[ -z "$port" ]] && kill -0 "$1" 2>/dev/null; do
    port=$(ss -Hltnp 2>/dev/null | grep "pid=$1," | awk '{print $4}' | sed 's/.*://' | head -n1)
    [[ -n "$port" ]] || sleep 0.2
  done
  echo "$port"
}
set_setting() { sqlite3 "$data/cantoradiant.db" "INSERT INTO settings(key, value) VALUES('$1', '$2')
  ON CONFLICT(key) DO UPDATE SET value = excluded.value"; }

echo "== first start"
"$program" >"$work/first.out" 2>"$work/first.err" &
first=$!
main=$(wait_for_window main "$first")
output=$(wait_for_window output "$first")
check "main window mapped" test -n "$main"
check "output window mapped" test -n "$output"
if [[ -z "$main" || -z "$output" ]]; then
  # Nothing below can pass without the first start; say why it ended.
  kill -0 "$first" 2>/dev/null || { wait "$first"; echo "first start ended with status $?"; }
  for f in first.out first.err; do echo "--- $f"; cat "$work/$f"; done
  kill "$first" 2>/dev/null
  exit 1
fi
check "data folder" test -d "$data"
check "media folder" test -d "$data/media"
check "seeded database" test "$(sqlite3 "$data/cantoradiant.db" 'SELECT count(*) FROM bible_translations')" = 3
check "seeded media copied" test -n "$(ls "$data/media")"
health=$(curl -s -o /dev/null -w '%{http_code}' http://127.0.0.1:4319/api/health)
check "health route on the default port" test "$health" = 200
state=$("$here/ws_first_message.py" 4319)
check "live channel sends the state" grep -q '^{"t":"state","state":{' <<<"$state"
hints=$(xprop -id "$output" _MOTIF_WM_HINTS 2>/dev/null)
check "output window undecorated" grep -qE '= 0x2, 0x0' <<<"$hints"
check "output window placed on the one monitor" test "$(geometry "$output")" = "160 100 960 600"
check "refused keep-awake logged, start went on" grep -qE '^\[[0-9]+\] keep-awake: ' "$data/cantoradiant.log"
check "main window decorated" bash -c "! xprop -id $main _MOTIF_WM_HINTS | grep -qE '= 0x2, 0x0'"

echo "== second launch while running"
windows_before=$(xwininfo -root -tree | grep -c '"Cantoradiant')
"$program" >"$work/second.out" 2>"$work/second.err"
check "second launch exits 0" test $? -eq 0
check "first instance keeps running" kill -0 "$first"
check "no new window" test "$(xwininfo -root -tree | grep -c '"Cantoradiant')" = "$windows_before"
check "main window still the same" test "$("$here/x11_window.py" find main)" = "$main"

echo "== closing the main window, keepOutputOnClose unset"
"$here/x11_window.py" close "$main"
wait "$first"
check "program ends with status 0" test $? -eq 0
check "close request logged" grep -qE '^\[[0-9]+\] close-requested: keepOutputOnClose=false$' "$data/cantoradiant.log"

echo "== keepOutputOnClose true"
set_setting remotePort 0
set_setting keepOutputOnClose true
"$program" >"$work/keep.out" 2>"$work/keep.err" &
keep=$!
main=$(wait_for_window main "$keep")
output=$(wait_for_window output "$keep")
port=$(listening_port "$keep")
check "stored port 0 gives a free port" test -n "$port" -a "$port" != 4319
"$here/x11_window.py" close "$main"
wait_gone main "$keep"
check "program keeps running" kill -0 "$keep"
check "output window stays" viewable "$output"
check "close request logged" grep -qE '^\[[0-9]+\] close-requested: keepOutputOnClose=true$' "$data/cantoradiant.log"
"$program" >"$work/reopen.out" 2>"$work/reopen.err"
check "second launch exits 0" test $? -eq 0
reopened=$(wait_for_window main "$keep")
check "second launch brings the main window back" test -n "$reopened"
kill "$keep"
wait "$keep" 2>/dev/null

echo "== a data folder that cannot be made"
set_setting keepOutputOnClose false
rm -rf "$data/media"
echo "in the way" >"$data/media"
"$program" >"$work/fail.out" 2>"$work/fail.err"
check "exit status 1" test $? -eq 1
check "boot failure on stderr" grep -qxF 'cantoradiant boot failed: Not a directory' "$work/fail.err"
check "boot failure in the log" grep -qE '^\[[0-9]+\] cantoradiant boot failed: Not a directory$' "$data/cantoradiant.log"
check "no window opened" bash -c "! xwininfo -root -tree | grep -q '\"Cantoradiant'"

XDG_DATA_HOME=$work/blocked
mkdir -p "$XDG_DATA_HOME" && echo "in the way" >"$XDG_DATA_HOME/dev.ovra.cantoradiant"
XDG_DATA_HOME=$XDG_DATA_HOME "$program" >"$work/blocked.out" 2>"$work/blocked.err"
check "a file in place of the data folder: exit status 1" test $? -eq 1
check "a file in place of the data folder: stderr" grep -qF 'cantoradiant boot failed: ' "$work/blocked.err"

for f in first.err keep.err; do echo "--- $f"; cat "$work/$f"; done
exit $((failures > 0))
