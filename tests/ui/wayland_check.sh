#!/usr/bin/env bash
# The Wayland check: wayland_window as a native Wayland client (Qt's wayland platform) of
# a Weston of its own (headless backend, a socket in a runtime directory of its own), on
# a session bus of its own, driven from outside over AT-SPI by wayland_check.py, which
# does not depend on the display server. The program sweeps only its fixture tree.
#
#   wayland_check.sh WAYLAND_WINDOW CHECK_PY [SCREENSHOT.png]
#
# Says "not run" (exit status 77) only when the compositor cannot start. Weston's headless
# backend has no seat, so no keyboard and no clipboard: where the compositor advertises
# no wl_seat the check makes the copy through the row menu and requires that it reached
# the clipboard (Qt's plugin then says there is no seat to hold it); where it has one, the
# copied text must be the row's. With SCREENSHOT, weston-screenshooter's picture of the
# first question is put there.
set -euo pipefail

die() { echo "wayland_check: $*" >&2; exit 1; }
program=$1 check=$2 shot=${3:-}
command -v weston >/dev/null || { echo "wayland_check: not run: weston is not installed"; exit 77; }
for tool in dbus-run-session weston-info; do command -v "$tool" >/dev/null || die "missing $tool"; done
[ -x /usr/libexec/at-spi-bus-launcher ] || die "at-spi2-core is not installed"
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || die "python3-pyatspi is not installed"

work=$(mktemp -d /tmp/tolvane-wayland-check-XXXXXX)
weston_pid=""
cleanup() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime WAYLAND_DISPLAY=wayland-tolvane
unset DISPLAY

weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
       --width=800 --height=600 --use-pixman --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
  [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && weston-info >/dev/null 2>&1 && break
  kill -0 "$weston_pid" 2>/dev/null || break
  sleep 0.1
done
if ! weston-info >"$work/globals" 2>/dev/null; then
  tail -5 "$work/weston.log"
  echo "wayland_check: not run: the compositor did not start"
  exit 77
fi
seat=no
grep -q "'wl_seat'" "$work/globals" && seat=yes
echo "wayland_check: weston $(weston --version 2>&1 | grep -o '[0-9.]*' | head -1), headless; seat: $seat"

export PROGRAM=$program CHECK=$check PYTHON=$python WORK=$work SHOT=$shot
status=0
dbus-run-session -- bash -c '
  export QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  "$PROGRAM" "$WORK/root" "$WORK/clip" > "$WORK/program.out" 2>&1 & app=$!
  status=0
  "$PYTHON" "$CHECK" Tolvane "$WORK/root" || status=$?
  wait "$app" || { echo "wayland_check: the program did not end by Close" >&2; status=1; }
  cat "$WORK/program.out"
  exit $status' 2> >(grep -v -e "Failed to set fd limit" -e "Activating service" \
                            -e "Successfully activated" -e "SpiRegistry daemon" >&2) || status=$?
grep -q '^platform wayland;' "$work/program.out" || { echo "wayland_check: the program did not run on Wayland"; status=1; }
# a client cannot move its own window: Move asks the compositor, and is greyed where the
# compositor refuses (as one without a seat must: there is no input to move with)
if [ "$seat" = no ] && ! grep -q '^system menu Move: greyed' "$work/program.out"; then
  echo "wayland_check: the compositor refused the move, but Move is not greyed"; status=1
fi
clip=$(cat "$work/clip" 2>/dev/null || true)
if [ "$seat" = no ]; then
  # Qt's Wayland plugin says so when the copy reaches a clipboard the compositor lacks
  if grep -q "Can't set clipboard contents with no wl_seats" "$work/program.out"; then
    echo "wayland_check: no seat, so no clipboard: Copy Row reached the clipboard, which kept nothing (it holds \"$clip\")"
  else
    echo "wayland_check: Copy Row never reached the clipboard"; status=1
  fi
else
  case "$clip" in
    *$'\t'" - deleted") echo "wayland_check: the clipboard holds \"$clip\"" ;;
    *) echo "wayland_check: the clipboard holds \"$clip\", not the row"; status=1 ;;
  esac
fi
exit $status
