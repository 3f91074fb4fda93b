#!/usr/bin/env bash
# Times the page suites one after another, each pinned to the same cores, and prints
# a line a suite: wall seconds, case count and slowest case. (The shell's CPU count
# misses the browser's renderers, which their zygote reaps, so none is shown.)
# Usage: time-page-suites.sh <build folder> [cores, default 0,1] [suite names...]
set -uo pipefail
build=$(realpath "$1")
cores=${2:-0,1}
shift $(($# < 2 ? $# : 2))
cd "$(dirname "$0")/../web"
suites=("$@")
if ((${#suites[@]} == 0)); then
  for f in tests/pages/*.test.ts; do suites+=("$(basename "$f" .test.ts)"); done
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# As ctest runs them: without the screenshots for people to look at.
export CR_WEB_DIST=$build/web-dist CR_PHONE_DIST=$build/resources/remote CR_CMD=$build/cr-cmd CR_SHOTS=off
TIMEFORMAT='%R'
printf '%-22s %6s %6s  %s\n' suite cases wall slowest
for n in "${suites[@]}"; do
  t=$( { time taskset -c "$cores" node node_modules/vitest/vitest.mjs run --config vitest.pages.config.ts \
    "tests/pages/$n.test.ts" --reporter=json --outputFile="$out/$n.json" >"$out/$n.log" 2>&1; } 2>&1 )
  python3 - "$out/$n.json" "$n" "$t" <<'PY'
import json, sys
path, name, wall = sys.argv[1:]
try:
    cases = [a for r in json.load(open(path))["testResults"] for a in r["assertionResults"]]
except (OSError, ValueError):
    cases = []
if not cases:
    print(f"{name:22} no report (see its vitest output)")
    sys.exit()
bad = sum(a["status"] != "passed" for a in cases)
slow = max(cases, key=lambda a: a["duration"] or 0)
print(f"{name:22} {len(cases):6} {float(wall):6.0f}  "
      f"{(slow['duration'] or 0) / 1000:.1f} s {slow['title'][:50]}" + (f"  FAILED {bad}" if bad else ""))
PY
done
