#!/usr/bin/env bash
# Prints the build outputs that the normal build's tests labelled "whole" or
# "unsanitized" run, as their commands and environments name them, so that the
# test command builds only those there (every other test runs from the sanitizer
# build).
# Usage: whole-test-programs.sh <build folder>
set -euo pipefail
build=$(realpath "$1")
ctest --test-dir "$build" -L 'whole|unsanitized' --show-only=json-v1 |
  python3 -c '
import json, os, subprocess, sys
build = sys.argv[1]
outputs = set(line.split(":")[0] for line in subprocess.run(
    ["ninja", "-C", build, "-t", "targets", "all"], capture_output=True, text=True, check=True).stdout.splitlines())
named = set()
for test in json.load(sys.stdin)["tests"]:
    words = list(test.get("command", []))
    for p in test.get("properties", []):
        if p["name"] == "ENVIRONMENT":
            words += [v.split("=", 1)[1] for v in p["value"]]
    named.update(os.path.relpath(w, build) for w in words if w.startswith(build + "/"))
print("\n".join(sorted(named & outputs)))
' "$build"
