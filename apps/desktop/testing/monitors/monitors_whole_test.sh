#!/usr/bin/env bash
# The desktop program on two monitors: an X server with Xorg's dummy driver
# (which, unlike Xvfb, shows GDK two monitors), a window manager, and the
# program with its own D-Bus session and a fresh data folder.
# Usage: monitors_whole_test.sh <test program> <cr-cmd>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=$1
cr_cmd=$2
work=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_DATA_HOME=$work/data TMPDIR=$work/tmp HOME=$work/home
mkdir -p "$XDG_DATA_HOME" "$TMPDIR" "$HOME"

# No input devices and no console switching: the server must not take the
# keyboard or the screen of a machine that runs the tests.
cat >"$work/xorg.conf" <<'EOF'
Section "ServerFlags"
  Option "AutoAddDevices" "false"
  Option "AutoEnableDevices" "false"
  Option "DontVTSwitch" "true"
EndSection
Section "Device"
  Identifier "dummy"
  Driver "dummy"
  VideoRam 256000
EndSection
Section "Monitor"
  Identifier "monitor"
  HorizSync 5.0 - 1000.0
  VertRefresh 5.0 - 200.0
  Modeline "1280x800" 83.50 1280 1352 1480 1680 800 803 809 831 -hsync +vsync
  Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
EndSection
Section "Screen"
  Identifier "screen"
  Device "dummy"
  Monitor "monitor"
  DefaultDepth 24
  SubSection "Display"
    Depth 24
    Modes "1280x800"
    Virtual 3200 1080
  EndSubSection
EndSection
EOF

# The server takes the first free display number itself (a socket that only one
# server can bind) and writes it to the file once it accepts connections; two runs
# started together then never share one server.
Xorg -displayfd 3 -noreset -nolisten tcp -sharevts -novtswitch -config "$work/xorg.conf" \
  -logfile "$work/xorg.log" 3>"$work/display" >"$work/xorg.out" 2>&1 &
xorg=$!
started+=("$xorg")
until [[ -s "$work/display" ]]; do
  kill -0 "$xorg" 2>/dev/null || break
  sleep 0.1
done
display=$(head -n1 "$work/display" 2>/dev/null)
if [[ ! "$display" =~ ^[0-9]+$ ]] || ! DISPLAY=":$display" xrandr >/dev/null 2>&1; then
  echo "FAILED: no X server with the dummy driver could start"
  cat "$work/xorg.out" "$work/xorg.log" 2>/dev/null | tail -n 30
  exit 1
fi
display=":$display"
export DISPLAY=$display

# The laptop's panel as primary, the projector to its right.
xrandr --addmode DUMMY1 1920x1080
xrandr --output DUMMY0 --mode 1280x800 --pos 0x0 --primary --output DUMMY1 --mode 1920x1080 --pos 1280x0
xrandr --listmonitors

openbox --sm-disable >"$work/openbox.out" 2>&1 &
started+=("$!")
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do sleep 0.1; done

# A store whose server takes a free port, so that other tests may run beside.
"$cr_cmd" --data "$XDG_DATA_HOME/dev.ovra.cantoradiant" --port 0 </dev/null >/dev/null 2>"$work/cr-cmd.err" || {
  echo "FAILED: preparing the store"
  cat "$work/cr-cmd.err"
  exit 1
}

dbus-run-session -- bash "$here/monitors_whole_inner.sh" "$program" "$work"
