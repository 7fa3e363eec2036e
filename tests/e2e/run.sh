#!/usr/bin/env bash
# End-to-end run of the built Tolvane executable, driven from outside by keystrokes, on a
# sandbox whose only drive is a fixture. Needs root (ctest runs it when the suite runs as
# root and reports it skipped otherwise).
#
#   sudo bash tests/e2e/run.sh [TOLVANE] [SCREENSHOT.png]
#
# TOLVANE defaults to build/ui/Tolvane; a screenshot is taken only when a path is given.
# The sandbox:
#   1. a fresh ext4 image (truncate + mkfs.ext4 with a fixed hash seed, so every run lists
#      each directory in the same order) is loop-mounted in a private mount namespace
#      (unshare -m --propagation private), so nothing outside sees it;
#   2. the executable, its libraries (ldd), the Qt xcb platform plugin and its libraries,
#      one font, a minimal fontconfig (tools/sandbox/sandbox_root.sh) and the fixture
#      files are copied in;
#   3. proc and sysfs are mounted inside and the program runs under chroot: its mount
#      table then shows only the image as "/" (ext4 on a loop device, not removable: the
#      fixed drive C:) and the pseudo mounts, which get no letter. The script reads that
#      table from inside the chroot first and stops unless it is exactly that.
# The display is an Xvfb of the run's own (-displayfd: a number no server uses). Every
# window driven is one whose _NET_WM_PID is the sandboxed program's; a display that
# already shows a window named Tolvane is refused before anything starts.
# xdotool types the name, presses Enter, answers the "Confirm" boxes (the first No, every
# other Yes), closes "Searching Finished" and the window. Then the image is mounted
# read-only and the fixture is checked: the first file asked about stays, as do the two
# look-alikes, and every other match is gone. Exit status 0 only when all of that holds.
#
# Environment, for the suite's own checks of this script:
#   TOLVANE_E2E_DISPLAY=:N   drive that display instead of starting Xvfb
#   TOLVANE_E2E_ANSWER=yes   answer Yes to the first question too (the fixture check fails)
set -euo pipefail

die() { echo "e2e: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || { echo "e2e: not run: needs root (loop mount, mount namespace, chroot)"; exit 77; }
for tool in Xvfb xdotool unshare mkfs.ext4 chroot ldd; do
  command -v "$tool" >/dev/null || die "missing $tool"
done

here=$(cd "$(dirname "$0")/../.." && pwd)
program=$(realpath "${1:-$here/build/ui/Tolvane}")
shot=${2:+$(realpath -m "$2")}
[ -x "$program" ] || die "no executable at $program (make run builds it)"
[ -z "$shot" ] || { command -v xwd && command -v xwdtopnm && command -v pnmtopng; } >/dev/null ||
  die "a screenshot needs xwd (x11-apps), xwdtopnm and pnmtopng (netpbm)"
sandbox=$here/tools/sandbox/sandbox_root.sh
first_answer=${TOLVANE_E2E_ANSWER:-no}

# The fixture: five matches of Plan.txt in any case, and two look-alikes. The image's
# fixed hash seed makes the root's Plan.txt the first match the sweep meets, so the
# first question, answered No, keeps it.
matches=(Plan.txt home/user/Plan.txt home/user/notes/plan.txt data/projects/PLAN.TXT
         data/projects/old/Plan.txt)
look_alikes=(data/keep.txt data/Plan.txt.bak)
first_asked=Plan.txt
hash_seed=6c2bd2f1-3a3e-4b51-9d7c-0f3b1e7a5c20

work=$(mktemp -d /tmp/tolvane-e2e-XXXXXX)
xvfb_pid=""
sandbox_pid=""
cleanup() {
  [ -n "$sandbox_pid" ] && kill "$sandbox_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$work/disk.img" "$work/sandbox.log" "$work/display" "$work/pid"
  rmdir "$work/root" "$work/check" "$work" 2>/dev/null || true
}
trap cleanup EXIT

# ---- the display: our own, or the one given; either must show no Tolvane window yet
if [ -n "${TOLVANE_E2E_DISPLAY:-}" ]; then
  export DISPLAY=$TOLVANE_E2E_DISPLAY
  xdotool getdisplaygeometry >/dev/null 2>&1 || die "no X server answers on $DISPLAY"
else
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || die "Xvfb did not start"
  export DISPLAY=":$(head -1 "$work/display")"
fi
others=$(xdotool search --name '^Tolvane$' 2>/dev/null || true)
[ -z "$others" ] && others=$(xdotool search --name '^Confirm$' 2>/dev/null || true)
if [ -n "$others" ]; then
  echo "e2e: $DISPLAY already shows a window named Tolvane or Confirm (another process's);" \
       "refusing to drive this display" >&2
  exit 2
fi

truncate -s 256M "$work/disk.img"
mkfs.ext4 -q -F -E hash_seed="$hash_seed" "$work/disk.img"
mkdir "$work/root" "$work/check"

# ---- inside a private mount namespace: build the sandbox, check it, run the program
unshare -m --propagation private bash "$sandbox" boot \
  "$work" "$program" "$DISPLAY" "" "$work/pid" "${matches[@]}" "${look_alikes[@]}" \
  >"$work/sandbox.log" 2>&1 &
sandbox_pid=$!

# ---- the user, from outside, on the program's own windows only
# shellcheck source=SCRIPTDIR/../../tools/sandbox/program_windows.sh
source "$here/tools/sandbox/program_windows.sh"
wait_for_program

start_sweep Plan.txt
asked=0
for _ in $(seq 600); do
  confirm=$(windows '^Confirm$' | head -1)
  if [ -n "$confirm" ]; then
    asked=$((asked + 1))
    sleep 0.3
    [ "$asked" = 2 ] && [ -n "$shot" ] && xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$shot"
    if [ "$asked" = 1 ] && [ "$first_answer" = no ]; then press "$confirm" alt+n; else press "$confirm" alt+y; fi
    while [ "$(windows '^Confirm$' | head -1)" = "$confirm" ]; do sleep 0.1; done
    continue
  fi
  [ "$(windows '^Tolvane$' | wc -l)" -ge 2 ] && break  # "Searching Finished" has the app's name
  sleep 0.1
done
finished=$(windows '^Tolvane$' | grep -v "^$main\$" | head -1 || true)
[ -n "$finished" ] && press "$finished" Return
sleep 0.5
press "$main" Escape
wait "$sandbox_pid" || true
sandbox_pid=""
cat "$work/sandbox.log"

# ---- the result, read from the image
echo "questions answered: $asked (the first $first_answer, the others yes)"
listing=$(unshare -m --propagation private bash -c '
  mount -o loop,ro "$0/disk.img" "$0/check"
  for f in "$@"; do
    if [ -e "$0/check/$f" ]; then echo "kept $f"; else echo "gone $f"; fi
  done
  umount "$0/check"' "$work" "${matches[@]}" "${look_alikes[@]}")
failed=0
expect() {  # expect STATE FILE
  if grep -qx "$1 $2" <<<"$listing"; then echo "  $1: $2"
  else echo "  WRONG: $2 should be $1"; failed=1; fi
}
for f in "${matches[@]}"; do
  if [ "$f" = "$first_asked" ]; then expect kept "$f"; else expect gone "$f"; fi
done
for f in "${look_alikes[@]}"; do expect kept "$f"; done
[ "$asked" = "${#matches[@]}" ] || { echo "  WRONG: $asked questions for ${#matches[@]} matches"; failed=1; }
grep -qx 'program exit status 0' "$work/sandbox.log" || { echo "  WRONG: the program did not end with status 0"; failed=1; }
[ -z "$shot" ] || echo "screenshot: $shot"
if [ "$failed" = 0 ]; then echo "e2e: the fixture is as expected (kept: $first_asked)"
else echo "e2e: the fixture is not as expected" >&2; fi
exit $failed
