#!/usr/bin/env bash
# The README's mid-sweep picture: the real Tolvane, in the end-to-end run's sandbox (its only
# drive C: is a fixture image), on an Xvfb of its own under openbox, so the window has a
# window manager's frame. The name is typed, the first questions are answered Yes, and the
# screen is captured while a later "Deleting ... Are you sure?" question is over the
# window; then every question left is answered No and the window is closed.
#
#   sudo bash tools/sandbox/sweep_shot.sh [TOLVANE] [PNG]
#
# TOLVANE defaults to build/ui/Tolvane, PNG to docs/tolvane_sweep.png. The picture is the
# screen cut to the window's frame. xwd -root shows the question box black wherever it
# overlaps the main window, although a plain GetImage of the root shows it painted; so the
# box's own image (xwd -id) is laid over the screen's at the box's place. Needs root (loop
# mount), Xvfb, openbox, xdotool, xwininfo, xwd and netpbm.
set -euo pipefail

die() { echo "sweep_shot: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || die "needs root (loop mount, mount namespace, chroot)"
for tool in Xvfb openbox xdotool xwininfo xwd xwdtopnm pnmpaste pnmcut pnmtopng unshare mkfs.ext4 chroot; do
  command -v "$tool" >/dev/null || die "missing $tool"
done
here=$(cd "$(dirname "$0")/../.." && pwd)
program=$(realpath "${1:-$here/build/ui/Tolvane}")
shot=$(realpath -m "${2:-$here/docs/tolvane_sweep.png}")
[ -x "$program" ] || die "no executable at $program (make run builds it)"
sandbox=$here/tools/sandbox/sandbox_root.sh
yes_before_shot=4   # questions answered Yes before the one that is captured

# Plan.txt in several folders and letter cases among other files; the fixed hash seed keeps
# the order of the questions the same every run.
fixture=(
  Plan.txt Documents/plan.txt Documents/Planner.txt Documents/Archive/PLAN.TXT
  Documents/Archive/2019/Plan.txt Projects/Garden/Plan.txt Projects/Garden/seeds.txt
  Projects/Kitchen/plan.txt Projects/notes.txt Music/Plan.txt.bak
)
hash_seed=6c2bd2f1-3a3e-4b51-9d7c-0f3b1e7a5c20

work=$(mktemp -d /tmp/tolvane-shot-XXXXXX)
pids=()
sandbox_pid=""
cleanup() {
  [ -z "$sandbox_pid" ] || kill "$sandbox_pid" 2>/dev/null || true
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "${work:?}/home"
  rm -f "$work/disk.img" "$work/sandbox.log" "$work/display" "$work/pid" \
        "$work/screen.xwd" "$work/box.xwd" "$work/box.pnm"
  rmdir "$work/root" "$work" 2>/dev/null || true
}
trap cleanup EXIT

# ---- our own display, with openbox on it (its default configuration, not a user's)
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || die "Xvfb did not start"
DISPLAY=":$(head -1 "$work/display")"
export DISPLAY
mkdir -p "$work/home"
HOME=$work/home XDG_CONFIG_HOME=$work/home openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1

truncate -s 128M "$work/disk.img"
mkfs.ext4 -q -F -E hash_seed="$hash_seed" "$work/disk.img"
mkdir "$work/root"
unshare -m --propagation private bash "$sandbox" boot \
  "$work" "$program" "$DISPLAY" "" "$work/pid" "${fixture[@]}" >"$work/sandbox.log" 2>&1 &
sandbox_pid=$!

# ---- drive the program's own windows only (matched by its process id)
# shellcheck source=SCRIPTDIR/program_windows.sh
source "$here/tools/sandbox/program_windows.sh"
wait_for_program
# frame ID: the window manager's frame around a client window (its ancestor just below the root)
frame() {
  local w=$1 info
  while info=$(xwininfo -children -id "$w") && ! grep -q 'Parent window id: .*(the root window)' <<<"$info"; do
    w=$(awk '/Parent window id:/ {print $4}' <<<"$info")
  done
  echo "$w"
}

# geometry ID: a window's place and size on the screen, "X Y WIDTH HEIGHT"
geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                           /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}

start_sweep Plan.txt
asked=0
taken=""
for _ in $(seq 600); do
  confirm=$(windows '^Confirm$' | head -1)
  if [ -n "$confirm" ]; then
    asked=$((asked + 1))
    sleep 0.8
    if [ "$asked" -le "$yes_before_shot" ]; then
      press "$confirm" alt+y
    else
      if [ -z "$taken" ]; then
        xwd -root -silent > "$work/screen.xwd"
        xwd -id "$confirm" -silent > "$work/box.xwd"
        read -r box_x box_y _ _ < <(geometry "$confirm")
        read -r x y w h < <(geometry "$(frame "$main")")
        taken=yes
      fi
      press "$confirm" alt+n
    fi
    while [ "$(windows '^Confirm$' | head -1)" = "$confirm" ]; do sleep 0.1; done
    continue
  fi
  [ "$(windows '^Tolvane$' | wc -l)" -ge 2 ] && break  # "Searching Finished"
  sleep 0.1
done
finished=$(windows '^Tolvane$' | grep -v "^$main\$" | head -1 || true)
sleep 0.6  # the note takes keys once it has been shown for half a second
[ -n "$finished" ] && press "$finished" Return
sleep 0.5
[ -n "$taken" ] || die "no question number $((yes_before_shot + 1)) was asked"

# ---- the picture: the screen cut to the main window's frame, the box's own image laid on it
press "$main" Escape
wait "$sandbox_pid" || true
sandbox_pid=""
xwdtopnm "$work/box.xwd" 2>/dev/null > "$work/box.pnm"
xwdtopnm "$work/screen.xwd" 2>/dev/null | pnmpaste "$work/box.pnm" "$box_x" "$box_y" |
  pnmcut -left "$x" -top "$y" -width "$w" -height "$h" | pnmtopng > "$shot"
[ -z "${SUDO_UID:-}" ] || chown "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$shot"
grep -E '^(mount check|program exit status)' "$work/sandbox.log" | sed 's/^/sweep_shot: /'
echo "sweep_shot: $asked questions, question $((yes_before_shot + 1)) captured: $shot"
