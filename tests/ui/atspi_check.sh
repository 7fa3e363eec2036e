#!/usr/bin/env bash
# The AT-SPI check: atspi_window on a display of its own (Xvfb) and a session bus of its
# own (dbus-run-session, which starts the AT-SPI bus and registry on demand), read from
# outside by atspi_check.py through pyatspi. The program sweeps only its fixture tree.
#
#   atspi_check.sh ATSPI_WINDOW CHECK_PY
set -euo pipefail

die() { echo "atspi_check: $*" >&2; exit 1; }
program=$1 check=$2
for tool in Xvfb dbus-run-session; do command -v "$tool" >/dev/null || die "missing $tool"; done
[ -x /usr/libexec/at-spi-bus-launcher ] || die "at-spi2-core is not installed"
python=/usr/bin/python3  # the system's, which has the pyatspi package
"$python" -c 'import pyatspi' 2>/dev/null || die "python3-pyatspi is not installed"

work=$(mktemp -d /tmp/tolvane-atspi-check-XXXXXX)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# a display of its own: Xvfb picks a free number and writes it to fd 3
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || die "Xvfb did not start"
export DISPLAY=":$(head -1 "$work/display")"

export PROGRAM=$program CHECK=$check PYTHON=$python ROWS=$work/rows
dbus-run-session -- bash -c '
  XDG_RUNTIME_DIR=$(mktemp -d /tmp/tolvane-atspi-xdg-XXXXXX)
  export XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  "$PROGRAM" "$ROWS" & app=$!
  status=0
  # the bus knows the program by its desktop class, whatever the executable is called
  "$PYTHON" "$CHECK" Tolvane "$ROWS" || status=$?
  wait "$app" || { echo "atspi_check: the program did not end by Close" >&2; status=1; }
  rm -rf "$XDG_RUNTIME_DIR"
  exit $status' 2> >(grep -v -e "Failed to set fd limit" -e "Activating service" \
                            -e "Successfully activated" -e "SpiRegistry daemon" >&2)
