#!/usr/bin/env bash
# The steps of whole_program_test.sh, run inside its X server and D-Bus session.
set -uo pipefail
program=$1
work=$2
failures=0
check() {  # check <description> <command...>
  if "${@:2}"; then echo "ok: $1"; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
wait_for_line() {  # wait_for_line <file> <line> <pid>; the test's time limit bounds it
  until grep -qxF -- "$2" "$1" 2>/dev/null; do
    kill -0 "$3" 2>/dev/null || return
    sleep 0.1
  done
}

x11_window="$(dirname "$0")/startup/x11_window.py"
"$program" >"$work/first.out" 2>"$work/first.err" &
first=$!
# The media import's file dialog opens without blocking the pages; closing it cancels.
wait_for_line "$work/first.out" picking "$first"
until dialog=$("$x11_window" find GtkFileChooserDialog "Import media"); do
  kill -0 "$first" 2>/dev/null || break
  sleep 0.2
done
check "file dialog titled Import media" test -n "$dialog"
[[ -n "$dialog" ]] && "$x11_window" close "$dialog"
wait_for_line "$work/first.out" done "$first"
main_window=$("$x11_window" find main test)
check "window icon 32x32" bash -c "xprop -id '$main_window' _NET_WM_ICON | grep -qF 'Icon (32 x 32)'"
cat "$work/first.err" >&2
cat "$work/first.out"
check "app:info through the bridge" grep -qxF 'info {"ok":true,"value":{"platform":"linux","version":"0.1.6"}}' "$work/first.out"
check "unknown command refused" grep -qxF 'unknown {"ok":false,"error":"command `songs:lst` not found"}' "$work/first.out"
check "integer beyond 2^53 survives" grep -qxF 'big {"ok":true,"value":-9007199254740993}' "$work/first.out"
check "argument error" grep -qF 'bad {"ok":false,"error":"argument `message` of command `debug:log`' "$work/first.out"
check "monitor listed with geometry and work area" grep -qE '^displays \{"ok":true,"value":\[\{"id":-?[0-9]+,"label":"screen","bounds":\{"x":0,"y":0,"width":1280,"height":800\},"isPrimary":true,"workArea":\{"x":0,"y":0,"width":1280,"height":800\}\}\]\}$' "$work/first.out"
check "commands answer while the dialog is open" grep -qxF 'echo while picking {"ok":true,"value":1}' "$work/first.out"
check "closed dialog answers a cancel" grep -qxF 'picked {"ok":true,"value":null}' "$work/first.out"
check "inline script refused by the policy" grep -qxF 'inline false' "$work/first.out"
check "page event reaches the page" grep -qxF 'event stage:layout {"on":true}' "$work/first.out"

"$program" >"$work/second.out" 2>"$work/second.err"
status=$?
check "second launch exits 0" test "$status" -eq 0
check "first instance keeps running" kill -0 "$first"
kill "$first"
wait "$first" 2>/dev/null

CR_TEST_PAGE=panic.html "$program" >"$work/panic.out" 2>"$work/panic.err"
status=$?
check "broken invariant kills the process" test "$status" -ne 0
check "panic line on stderr" grep -qF 'cantoradiant panic: panicked at ' "$work/panic.err"
check "panic message on stderr" grep -qxF 'forced broken invariant' "$work/panic.err"
check "panic log entry" grep -qE '^\[[0-9]+\] cantoradiant panic: panicked at ' "$TMPDIR/cantoradiant-panic.log"
if ! grep -qF 'cantoradiant panic: ' "$work/panic.err"; then
  echo "panicking start ended with $status; its output:"
  cat "$work/panic.out" "$work/panic.err"
fi
exit $((failures > 0))
