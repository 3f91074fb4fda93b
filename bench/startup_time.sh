#!/usr/bin/env bash
# Start-up time of the desktop program: from launch to the main window mapped,
# with a database seeded by a first start. Reports figures; never fails a build.
# Usage: bench/startup_time.sh [build folder] [runs]
set -uo pipefail
build=${1:-build}
runs=${2:-5}
source "$(dirname "$(realpath "$0")")/program_run.sh"

cat >"$work/inner.sh" <<INNER
set -uo pipefail
find_window="$here/../apps/desktop/testing/startup/x11_window.py"
data=\$XDG_DATA_HOME/dev.ovra.cantoradiant
launch() {  # prints milliseconds from launch to the main window mapped
  local start pid id
  start=\$(date +%s%N)
  "$program" >/dev/null 2>&1 &
  pid=\$!
  until id=\$("\$find_window" find main) && xwininfo -id "\$id" | grep -q IsViewable; do
    kill -0 \$pid 2>/dev/null || { echo "program ended" >&2; return 1; }
    sleep 0.01
  done
  echo \$(( (\$(date +%s%N) - start) / 1000000 ))
  kill \$pid; wait \$pid 2>/dev/null || true
}
first=\$(launch) || exit 1
echo "first start (creates and seeds the database): \$first ms"
sqlite3 "\$data/cantoradiant.db" "INSERT INTO settings(key, value) VALUES('remotePort', '0')
  ON CONFLICT(key) DO UPDATE SET value = excluded.value"
for i in \$(seq $runs); do echo "seeded start \$i: \$(launch) ms"; done
INNER
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" bash ${CR_BENCH_TRACE:+-x} "$work/inner.sh"
