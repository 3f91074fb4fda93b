#!/usr/bin/env bash
# Prints the build outputs that the normal build's tests labelled "whole" or
# "unsanitized" run, as their commands and environments name them, so that the
# test command builds only those there (every other test runs from the sanitizer
# build). The commands are read from the CTestTestfile.cmake files, since ctest
# leaves out a command whose program is not built yet.
# Usage: whole-test-programs.sh <build folder>
set -euo pipefail
build=$(realpath "$1")
ctest --test-dir "$build" -L 'whole|unsanitized' --show-only=json-v1 |
  python3 -c '
import json, os, re, subprocess, sys
build = sys.argv[1]
outputs = set(line.split(":")[0] for line in subprocess.run(
    ["ninja", "-C", build, "-t", "targets", "all"], capture_output=True, text=True, check=True).stdout.splitlines())
tests = json.load(sys.stdin)["tests"]
words = {t["name"]: [] for t in tests}
for t in tests:
    for p in t.get("properties", []):
        if p["name"] == "ENVIRONMENT":
            words[t["name"]] += [v.split("=", 1)[1] for v in p["value"]]
for folder, _, files in os.walk(build):
    if "CTestTestfile.cmake" in files:
        with open(os.path.join(folder, "CTestTestfile.cmake"), encoding="utf-8") as f:
            for m in re.finditer(r"^add_test\(\[=\[(.+?)\]=\] (.*)\)$", f.read(), re.M):
                if m.group(1) in words:
                    words[m.group(1)] += re.findall(r"\"([^\"]*)\"", m.group(2))
named = set(os.path.relpath(w, build) for ws in words.values() for w in ws if w.startswith(build + "/"))
print("\n".join(sorted(named & outputs)))
' "$build"
