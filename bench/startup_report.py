#!/usr/bin/python3
"""Summarises the runs of startup_time.sh: each stage in milliseconds since launch,
median and range over the runs of a kind, and the comparisons with the bare window.

  startup_report.py RUNS_FOLDER PROGRAM...

Seeded starts of the n-th program are named "seeded<n>-<round>". A run NAME has NAME.paint ("<launch ns> <ms until the window showed its accent>")
and NAME.log: the program's text-log lines of that start, or the bare window's own
"bare: <stage> <epoch ms>" lines.
"""
import re
import statistics
import sys
from pathlib import Path

PROGRAM_STAGES = ["process start", "main", "registered", "toolkit", "boot task", "store and seeds", "server",
                  "web views", "main window", "output window"]
PAGE_STAGES = ["navigation", "html", "script", "paint", "data"]
BARE_STAGES = ["main", "toolkit", "window", "committed"]
# The bare window's runs: one block in the fastest settings and in WebKitGTK's
# defaults, and the operator window's first frame as static HTML.
BARE_KINDS = {"fast": "Bare GTK window, one WebKitGTK view, fastest settings",
              "default": "Bare GTK window, WebKitGTK defaults",
              "static": "Bare GTK window showing the operator's first frame as static HTML"}


def program_run(launch_ms, text):
    """Stage name -> ms since launch, from the start-up line and the pages' lines."""
    stages = {}
    m = re.search(r"start-up: process started at ([\d.]+); (.*)", text)
    if not m:
        return stages
    start = float(m.group(1))
    stages["process start"] = start - launch_ms
    for part in m.group(2).split(", "):
        name, _, ms = part.rpartition(" ")
        stages[name] = start - launch_ms + float(ms)
    for page, marks in re.findall(r"page painted: (\w+) (.*)", text):
        for key, value in re.findall(r"(\w+)=([\d.]+)", marks):
            stages[f"{page} {key}"] = float(value) - launch_ms
    return stages


def bare_run(launch_ms, text):
    return {f"bare {name}": float(ms) - launch_ms for name, ms in re.findall(r"bare: (\w+) ([\d.]+)", text)}


def load(folder):
    runs = {}
    for paint in sorted(folder.glob("*.paint")):
        kind = paint.stem.rsplit("-", 1)[0]
        fields = paint.read_text().split()
        if len(fields) < 2:
            continue
        launch_ms = int(fields[0]) / 1e6
        text = paint.with_suffix(".log").read_text() if paint.with_suffix(".log").exists() else ""
        stages = bare_run(launch_ms, text) if kind in BARE_KINDS else program_run(launch_ms, text)
        stages["painted (pixels)"] = float(fields[1])
        stages["round"] = int(paint.stem.rsplit("-", 1)[1])
        runs.setdefault(kind, []).append(stages)
    return runs


def median(runs, stage):
    values = [r[stage] for r in runs if stage in r]
    return statistics.median(values) if values else None


def row(label, runs, stage):
    values = [r[stage] for r in runs if stage in r]
    if not values:
        return
    print(f"  {label:<28} {statistics.median(values):7.0f}   ({min(values):.0f}–{max(values):.0f})")


def table(title, runs, stages):
    print(f"{title}, ms since launch, median (range) of {len(runs)}:")
    for s in stages:
        row(s, runs, s)
    print()


def painted_with_data(run):
    # The operator sees the window with its data once the pixels show and the page
    # has painted the songs list's answer.
    return max(run["painted (pixels)"], run.get("operator data", 0.0))


def main():
    runs = load(Path(sys.argv[1]))
    programs = sys.argv[2:] or ["cantoradiant"]
    program_stages = PROGRAM_STAGES + [f"{p} {s}" for p in ("operator", "output") for s in PAGE_STAGES]
    program_stages.append("painted (pixels)")
    if "first" in runs:
        table("First start (creates and seeds the store)", runs["first"], program_stages)
    for n, path in enumerate(programs):
        if f"seeded{n}" in runs:
            table(f"Seeded start of {path}", runs[f"seeded{n}"], program_stages)
    for kind, title in BARE_KINDS.items():
        if kind in runs:
            table(title, runs[kind], [f"bare {s}" for s in BARE_STAGES] + ["painted (pixels)"])

    floor = median(runs.get("fast", []), "painted (pixels)")
    static = median(runs.get("static", []), "painted (pixels)")
    if floor and static:
        print(f"static first frame: {static:.0f} ms = {static / floor:.2f} × the bare window "
              f"(painting the operator's content costs {static - floor:+.0f} ms)")
    for n, path in enumerate(programs):
        seeded = runs.get(f"seeded{n}", [])
        if not floor or not seeded:
            continue
        with_data = statistics.median(painted_with_data(r) for r in seeded)
        output = median(seeded, "output data")
        print(f"{path}:")
        print(f"  operator window painted with data: {with_data:.0f} ms = {with_data / floor:.2f} × the bare window "
              f"({floor:.0f} ms; target: within 1.25 ×)")
        if static:
            print(f"                                     = {with_data / static:.2f} × the static first frame "
                  f"({static:.0f} ms; target: within 1.1 ×; the start-up adds {with_data - static:+.0f} ms)")
        if output:
            print(f"  output window's first frame:       {output:.0f} ms = {output / floor:.2f} × the bare window "
                  "(target: within 1.1 ×)")
    # Later programs against the first, round by round: the load of a shared machine
    # drifts less within a round than across the run.
    base = {r["round"]: r for r in runs.get("seeded0", [])}
    for n, path in enumerate(programs[1:], start=1):
        pairs = [(base[b["round"]], b) for b in runs.get(f"seeded{n}", []) if b["round"] in base]
        pairs = [(a, b) for a, b in pairs if "operator data" in a and "operator data" in b]
        if not pairs:
            continue
        data = statistics.median(painted_with_data(b) - painted_with_data(a) for a, b in pairs)
        outs = [b["output data"] - a["output data"] for a, b in pairs if "output data" in a and "output data" in b]
        line = f"{path} − {programs[0]}, median of {len(pairs)} rounds: operator with data {data:+.0f} ms"
        if outs:
            line += f", output's first frame {statistics.median(outs):+.0f} ms"
        print(line)
    if runs.get("first"):
        first_ms = statistics.median(painted_with_data(r) for r in runs["first"])
        print(f"first start, with seeding:           {first_ms:.0f} ms (target: under 2500 ms)")


if __name__ == "__main__":
    main()
