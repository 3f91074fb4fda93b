# Sourced by the program benchmarks: a fresh data folder for one run of the
# desktop program, removed on exit. Expects $build; sets $program, $here, $work.
program=$(realpath "$build/cantoradiant")
here=$(dirname "$(realpath "$0")")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data TMPDIR=$work/tmp
mkdir -p "$XDG_DATA_HOME" "$TMPDIR"
# The first start listens on the default port; one such run at a time.
exec 9>/tmp/cantoradiant-default-port.lock
flock 9
