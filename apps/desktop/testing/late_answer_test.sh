#!/usr/bin/env bash
# A command answered after its message handler has returned, in the desktop program
# under Xvfb and gdb: the program answers it and the commands after it, and never
# holds the web engine's JavaScript context past the handler, whose last release by
# the program would tear down a JavaScript machine from the reply (a crash, at times).
# Usage: late_answer_test.sh <test program>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$XDG_DATA_HOME" "$TMPDIR"
# The page stays silent for a while and sends another command before the late answer.
export CR_TEST_PAGE="late.html?ms=${CR_LATE_MS:-1500}&silent=${CR_SILENT_MS:-1000}"

dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
  gdb -q -batch -x "$1/late_answer.gdb" --args "$2" >"$3/out" 2>&1 &
  gdb=$!
  for _ in $(seq 1 1500); do
    grep -q "^after " "$3/out" && break
    kill -0 "$gdb" 2>/dev/null || break
    sleep 0.1
  done
  pkill -TERM -P "$gdb"
  wait "$gdb"
' late "$here" "$program" "$work"

python3 - "$work/out" <<'PY'
import re, sys
text = open(sys.argv[1], errors="replace").read()
failures = 0
def check(what, ok):
    global failures
    print(("ok: " if ok else "FAILED: ") + what)
    failures += not ok
check("the late command answered", 'late {"ok":true,"value":"late"}' in text.splitlines())
check("a command sent while it was pending answered", any(l.startswith('between {"ok":true,') for l in text.splitlines()))
check("a command after it answered", any(l.startswith('after {"ok":true,') for l in text.splitlines()))
check("no crash", "SIGSEGV" not in text and "SIGABRT" not in text)
# A release whose stack leaves the engine's libraries through a g_object_unref
# called by the program: the program held the last reference.
by_program = 0
for block in text.split("== context group released")[1:]:
    frames = re.findall(r"^#\d+ .*$", block, re.M)
    outside = [i for i, f in enumerate(frames) if "libjavascriptcoregtk" not in f and "libgobject" not in f]
    if outside and outside[0] > 0:
        first = outside[0]
        if "g_object_unref" in frames[first - 1] and "cr::" in "".join(frames[first:first + 8]):
            by_program += 1
check(f"no JavaScript context group released by the program ({by_program})", by_program == 0)
if failures:
    print("--- program and gdb output")
    print("\n".join(l for l in text.splitlines() if "New Thread" not in l and "exited]" not in l))
sys.exit(failures > 0)
PY
