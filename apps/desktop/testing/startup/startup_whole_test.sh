#!/usr/bin/env bash
# The desktop program's start-up under Xvfb with its own D-Bus session and a
# fresh data folder: first start, second launch, closing the main window both
# ways, and a data folder that cannot be made.
# Usage: startup_whole_test.sh <program>
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$XDG_DATA_HOME" "$TMPDIR"
# The first start listens on the default port; one such run at a time.
exec 9>/tmp/cantoradiant-default-port.lock
flock 9
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" \
  bash "$(dirname "$0")/startup_whole_inner.sh" "$program" "$work"
