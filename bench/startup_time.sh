#!/usr/bin/env bash
# Start-up time: launch → operator window painted with its data, and the output
# window's first frame, stage by stage as the program and its pages write them to
# the text log, beside a bare GTK window with one WebKitGTK view painting one block
# (fastest settings and defaults), and beside the same bare window showing the
# operator window's first frame as static HTML (generated from this build's page by
# operator_first_frame.ts), measured in the same run and in turn; then the first
# start, which creates and seeds the store. Windows count as painted when a
# poll of their pixels sees the top bar's "Go Live" button (the bare window's block
# has its colour). Reports figures; never fails a build.
# Further programs (another build's cantoradiant, with its resources beside it) are
# measured in the same rounds, for a before-and-after comparison.
# Usage: bench/startup_time.sh [build folder] [seeded runs] [first-start runs] [program...]
set -uo pipefail
build=${1:-build}
runs=${2:-7}
first_runs=${3:-2}
others=("${@:4}")
source "$(dirname "$(realpath "$0")")/program_run.sh"
tools=$(realpath "$build/bench")
mkdir -p "$work/runs"
# The second floor: this build's operator page, its first frame with data as static HTML.
first_frame=$work/operator-first-frame.html
(cd "$here/../web" && CR_WEB_DIST=$(realpath "../$build/web-dist") CR_CMD=$(realpath "../$build/cr-cmd") \
  node_modules/.bin/vite-node "$here/operator_first_frame.ts" "$first_frame" >&2) ||
  { echo "startup_time: no static first frame; that floor is left out" >&2; first_frame=; }
programs="$program"
for p in "${others[@]+"${others[@]}"}"; do programs+=" $(realpath "$p")"; done

cat >"$work/inner.sh" <<INNER
set -uo pipefail
data=\$XDG_DATA_HOME/dev.ovra.cantoradiant
log=\$data/cantoradiant.log
out=$work/runs
accent=3567e0,4f8cff   # the accent colour, light and dark
paint_wait() { "$tools/window_paint_wait" "\$1" "\$2" \$accent 1200 30000; }

# One start of the program: the main window's pixels, then the log lines of the
# start-up and of both pages' first paint.
program() {  # name [program]
  local start pid ms offset waited=0
  offset=\$(stat -c %s "\$log" 2>/dev/null || echo 0)
  start=\$(date +%s%N)
  "\${2:-$program}" >/dev/null 2>&1 &
  pid=\$!
  ms=\$(paint_wait \$start main) || { kill \$pid; wait \$pid 2>/dev/null; return 1; }
  until tail -c +\$((offset + 1)) "\$log" | grep -q '^\[[0-9]*\] page painted: operator' &&
        tail -c +\$((offset + 1)) "\$log" | grep -q '^\[[0-9]*\] page painted: output'; do
    ((waited++ < 200)) || break
    sleep 0.05
  done
  tail -c +\$((offset + 1)) "\$log" | grep -E '^\[[0-9]+\] (start-up|page painted):' >"\$out/\$1.log"
  echo "\$start \$ms" >"\$out/\$1.paint"
  kill \$pid; wait \$pid 2>/dev/null
  return 0
}

bare() {  # name [--default | --html FILE]
  local start pid ms
  start=\$(date +%s%N)
  "$tools/bare_webview" "\${@:2}" >"\$out/\$1.log" &
  pid=\$!
  ms=\$(paint_wait \$start bare)
  echo "\$start \$ms" >"\$out/\$1.paint"
  kill \$pid; wait \$pid 2>/dev/null
  return 0
}

# The pages reach the live channel on the default port, so every start keeps it.
for i in \$(seq $first_runs); do
  rm -rf "\$data"
  program first-\$i || echo "first start \$i: not painted" >&2
done
# The programs in turn too: in paired rounds the program started second was several
# hundred ms faster than the one started first, so each program leads in turn.
list=($programs)
programs() {
  local k n
  for ((k = 0; k < \${#list[@]}; k++)); do
    n=\$(((k + \$1) % \${#list[@]}))
    program seeded\$n-\$1 \${list[\$n]}
  done
}
static() { [[ -z "$first_frame" ]] || bare static-\$1 --html "$first_frame"; }
# In turn, each contender first once in four rounds.
for i in \$(seq $runs); do
  case \$((i % 4)) in
    0) bare fast-\$i; static \$i; bare default-\$i --default; programs \$i ;;
    1) programs \$i; bare fast-\$i; static \$i; bare default-\$i --default ;;
    2) bare default-\$i --default; programs \$i; bare fast-\$i; static \$i ;;
    3) static \$i; bare default-\$i --default; programs \$i; bare fast-\$i ;;
  esac
done
INNER
dbus-run-session -- xvfb-run -a -s "-screen 0 1280x800x24" bash ${CR_BENCH_TRACE:+-x} "$work/inner.sh"
python3 "$here/startup_report.py" "$work/runs" $programs
