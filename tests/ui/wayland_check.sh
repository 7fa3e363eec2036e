#!/usr/bin/env bash
# The Wayland check: wayland_window as a native Wayland client (Qt's wayland platform) of
# a compositor of its own (headless, a socket in a runtime directory of its own), on a
# session bus of its own, driven from outside over AT-SPI by wayland_check.py, which does
# not depend on the display server. The program sweeps only its fixture tree.
#
#   wayland_check.sh WAYLAND_WINDOW CHECK_PY [SCREENSHOT.png]
#
# The compositor is Weston (headless backend). Says "not run" (exit status 77) only when
# it cannot start. Weston's headless backend has no seat, so no keyboard and no clipboard:
# where the compositor advertises no wl_seat the check makes the copy through the row
# menu and requires that it reached the clipboard (Qt's plugin then says there is no seat
# to hold it); where it has one, the copied text must be the row's.
#
# With SCREENSHOT the same check runs under sway instead (wlroots' headless backend), and
# grim's picture of the screen at the first question is put there: sway draws each
# window's frame and title, as a desktop's compositor does, where Weston leaves them to
# the client, whose frame has a title bar and no edge, so that a question over the window
# shows merged into it. sway refuses to run as root: as root it runs as nobody, and the
# program reaches its socket by path. Needs sway and grim (the Makefile's SHOT_PACKAGES).
set -euo pipefail

die() { echo "wayland_check: $*" >&2; exit 1; }
program=$1 check=$2 shot=${3:+$(realpath -m "$3")}
if [ -n "$shot" ]; then
  for tool in sway grim; do command -v "$tool" >/dev/null || die "a screenshot needs $tool"; done
else
  command -v weston >/dev/null || { echo "wayland_check: not run: weston is not installed"; exit 77; }
fi
for tool in dbus-run-session weston-info; do command -v "$tool" >/dev/null || die "missing $tool"; done
[ -x /usr/libexec/at-spi-bus-launcher ] || die "at-spi2-core is not installed"
python=/usr/bin/python3
"$python" -c 'import pyatspi' 2>/dev/null || die "python3-pyatspi is not installed"

work=$(mktemp -d /tmp/tolvane-wayland-check-XXXXXX)
compositor_pid=""
cleanup() {
  [ -n "$compositor_pid" ] && kill "$compositor_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
unset DISPLAY WAYLAND_DISPLAY

if [ -z "$shot" ]; then
  export WAYLAND_DISPLAY=wayland-tolvane
  weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 \
         --width=800 --height=600 --use-pixman --debug >"$work/compositor.log" 2>&1 &
  compositor_pid=$!
  socket=$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY
  name="weston $(weston --version 2>&1 | grep -o '[0-9.]*' | head -1)"
else
  # sway's own runtime directory, home and configuration: every window floats, framed
  # and titled, on one 800x600 output
  mkdir -m 700 "$work/sway"
  cat >"$work/sway/config" <<'CONFIG'
output HEADLESS-1 mode 800x600 position 0 0 bg #6e7f80 solid_color
default_border normal 2
default_floating_border normal 2
for_window [app_id=".*"] floating enable
xwayland disable
CONFIG
  as_user=()
  if [ "$(id -u)" = 0 ]; then
    chown -R nobody:nogroup "$work/sway"
    chmod 711 "$work"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  fi
  "${as_user[@]}" env -i HOME="$work/sway" XDG_RUNTIME_DIR="$work/sway" PATH="$PATH" \
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
    sway -c "$work/sway/config" >"$work/compositor.log" 2>&1 &
  compositor_pid=$!
  socket=$work/sway/wayland-1
  export WAYLAND_DISPLAY=$socket
  name="$(sway --version 2>&1 | head -1)"
fi
for _ in $(seq 100); do
  [ -S "$socket" ] && weston-info >/dev/null 2>&1 && break
  kill -0 "$compositor_pid" 2>/dev/null || break
  sleep 0.1
done
if ! weston-info >"$work/globals" 2>/dev/null; then
  tail -5 "$work/compositor.log"
  [ -z "$shot" ] || die "sway did not start"
  echo "wayland_check: not run: the compositor did not start"
  exit 77
fi
seat=no
grep -q "'wl_seat'" "$work/globals" && seat=yes
echo "wayland_check: $name, headless; seat: $seat"

export PROGRAM=$program CHECK=$check PYTHON=$python WORK=$work SHOT=$shot SHOT_TOOL=${shot:+grim}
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
