#!/usr/bin/env bash
# The desktop program in a window under Xvfb with its own D-Bus session:
# the bridge from a page, page events, a second launch, a broken invariant.
# Usage: whole_program_test.sh <test program>
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$XDG_DATA_HOME" "$TMPDIR"

dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" bash "$(dirname "$0")/whole_program_inner.sh" "$program" "$work"
