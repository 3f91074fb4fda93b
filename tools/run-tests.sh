#!/usr/bin/env bash
# Runs every test: the normal build's tests labelled "whole" (the program in a
# window, the pages in a browser) or "unsanitized" (what the sanitizers cannot
# watch), then every other test from the sanitizer build, so that the output
# ends with ctest's summary of the C++ tests.
set -uo pipefail
build=$1
asan=$2
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc)
status=0
# A page test waits on its browser and the page's timers part of the time, so two
# more run side by side than there are processors.
if ctest --test-dir "$build" -N -L 'whole|unsanitized' | grep -q 'Total Tests: [1-9]'; then
  ctest --test-dir "$build" --output-on-failure -j "$((jobs + 2))" -L 'whole|unsanitized' || status=1
fi
ctest --test-dir "$asan" --output-on-failure -j "$jobs" -LE whole || status=1
exit $status
