#!/usr/bin/env bash
# Memory of the desktop program with its three windows open (main, output,
# stage): the proportional set size of the program and every process it started
# (the web views' processes), summed. Reports figures; never fails a build.
# Usage: bench/memory_use.sh [build folder] [seconds to settle]
set -uo pipefail
build=${1:-build}
settle=${2:-5}
source "$(dirname "$(realpath "$0")")/program_run.sh"

cat >"$work/inner.sh" <<INNER
set -uo pipefail
find_window="$here/../apps/desktop/testing/startup/x11_window.py"
data=\$XDG_DATA_HOME/dev.ovra.cantoradiant
mapped() { id=\$("\$find_window" find "\$1") && xwininfo -id "\$id" | grep -q IsViewable; }
# Every process below the given one, itself included.
tree() { echo "\$1"; for c in \$(cat /proc/\$1/task/*/children 2>/dev/null); do tree "\$c"; done; }
pss_kib() { awk '/^Pss:/ {print \$2}' "/proc/\$1/smaps_rollup" 2>/dev/null || echo 0; }

# A first start creates and seeds the store; the stage window is then enabled.
"$program" >/dev/null 2>&1 & pid=\$!
until mapped main; do sleep 0.2; done
kill \$pid; wait \$pid 2>/dev/null
python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT INTO settings(key, value) VALUES(\x27stageEnabled\x27, \x27true\x27), (\x27remotePort\x27, \x270\x27) "
           "ON CONFLICT(key) DO UPDATE SET value = excluded.value")
db.commit()' "\$data/cantoradiant.db"

"$program" >/dev/null 2>&1 & pid=\$!
until mapped main && mapped output && mapped stage; do
  kill -0 \$pid 2>/dev/null || { echo "program ended" >&2; exit 1; }
  sleep 0.2
done
sleep $settle
total=0
for p in \$(tree \$pid); do
  kib=\$(pss_kib "\$p")
  printf '%8d KiB  %s\n' "\$kib" "\$(tr '\0' ' ' < /proc/\$p/cmdline | cut -c1-70)"
  total=\$((total + kib))
done
echo "all processes, three windows open: \$((total / 1024)) MiB (target: under 400 MB)"
kill \$pid; wait \$pid 2>/dev/null
INNER
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" bash "$work/inner.sh"
