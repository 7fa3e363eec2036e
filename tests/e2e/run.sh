#!/usr/bin/env bash
# End-to-end run of the built Tolvane executable, driven from outside by keystrokes, on a
# sandbox whose only drive is a fixture. Needs root; not part of ctest.
#
#   sudo bash tests/e2e/run.sh [TOLVANE] [SCREENSHOT.png]
#
# TOLVANE defaults to build/ui/Tolvane. The sandbox:
#   1. a fresh ext4 image (truncate + mkfs.ext4) is loop-mounted in a private mount
#      namespace (unshare -m --propagation private), so nothing outside sees it;
#   2. the executable, its libraries (ldd), the Qt xcb platform plugin and its libraries,
#      one font, a minimal fontconfig (tools/sandbox/sandbox_root.sh) and the fixture
#      files are copied in;
#   3. proc and sysfs are mounted inside and the program runs under chroot: its mount
#      table then shows only the image as "/" (ext4 on a loop device, not removable: the
#      fixed drive C:) and the pseudo mounts, which get no letter. The script reads that
#      table from inside the chroot first and stops unless it is exactly that.
# X reaches the chroot through Xvfb's abstract socket (DISPLAY=:N). xdotool types the
# name, presses Enter, answers the "Confirm" boxes (the first No, every other Yes), takes
# a screenshot while the second question shows, closes "Searching Finished" and the
# window. Then the image is mounted read-only and the fixture is checked.
set -euo pipefail

die() { echo "e2e: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || die "needs root (loop mount, mount namespace, chroot)"
for tool in Xvfb xdotool unshare mkfs.ext4 chroot ldd import; do
  command -v "$tool" >/dev/null || die "missing $tool"
done

here=$(cd "$(dirname "$0")/../.." && pwd)
program=$(realpath "${1:-$here/build/ui/Tolvane}")
shot=$(realpath -m "${2:-$here/docs/tolvane_e2e.png}")
[ -x "$program" ] || die "no executable at $program (make run builds it)"
sandbox=$here/tools/sandbox/sandbox_root.sh

work=$(mktemp -d /tmp/tolvane-e2e-XXXXXX)
display=$(( 70 + RANDOM % 100 ))
xvfb_pid=""
sandbox_pid=""
cleanup() {
  [ -n "$sandbox_pid" ] && kill "$sandbox_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -f "$work/disk.img" "$work/inside.sh" "$work/sandbox.log"
  rmdir "$work/root" "$work/check" "$work" 2>/dev/null || true
}
trap cleanup EXIT

truncate -s 256M "$work/disk.img"
mkfs.ext4 -q -F "$work/disk.img"
mkdir "$work/root" "$work/check"

# ---- inside the private mount namespace: build the sandbox, check it, run the program
cat > "$work/inside.sh" <<'INSIDE'
set -euo pipefail
work=$1 program=$2 display=$3 sandbox=$4
root=$work/root
mount -o loop "$work/disk.img" "$root"
bash "$sandbox" populate "$root" "$program"
# fixture: five matches of Plan.txt in any case, and two files that must stay
mkdir -p "$root/home/user/notes" "$root/data/projects/old"
for f in Plan.txt home/user/Plan.txt home/user/notes/plan.txt data/projects/PLAN.TXT \
         data/projects/old/Plan.txt data/keep.txt data/Plan.txt.bak; do
  echo "fixture $f" > "$root/$f"
done
bash "$sandbox" seal "$root"
bash "$sandbox" run "$root" ":$display"
INSIDE

# ---- the display
Xvfb ":$display" -screen 0 800x600x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

unshare -m --propagation private bash "$work/inside.sh" \
  "$work" "$program" "$display" "$sandbox" >"$work/sandbox.log" 2>&1 &
sandbox_pid=$!

# ---- the user, from outside
windows() { xdotool search --onlyvisible --name "$1" 2>/dev/null || true; }
wait_for() {  # wait_for NAME COUNT: until COUNT visible windows have that name
  for _ in $(seq 300); do
    [ "$(windows "$1" | wc -l)" -ge "$2" ] && return 0
    kill -0 "$sandbox_pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
press() { xdotool windowfocus --sync "$1" 2>/dev/null || true; sleep 0.2; xdotool key --clearmodifiers "$2"; }

wait_for '^Tolvane$' 1 || { cat "$work/sandbox.log"; die "the window never showed"; }
main=$(windows '^Tolvane$' | head -1)
sleep 0.5
press "$main" Tab
xdotool type --delay 40 Plan.txt
xdotool key Return
asked=0
for _ in $(seq 600); do
  confirm=$(windows '^Confirm$' | head -1)
  if [ -n "$confirm" ]; then
    asked=$((asked + 1))
    sleep 0.3
    [ "$asked" = 2 ] && import -window root "$shot"
    if [ "$asked" = 1 ]; then press "$confirm" alt+n; else press "$confirm" alt+y; fi
    while [ -n "$(windows '^Confirm$')" ] && [ "$(windows '^Confirm$' | head -1)" = "$confirm" ]; do sleep 0.1; done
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
echo "questions answered: $asked (the first No, the others Yes)"
unshare -m --propagation private bash -c '
  mount -o loop,ro "$0/disk.img" "$0/check"
  for f in Plan.txt home/user/Plan.txt home/user/notes/plan.txt data/projects/PLAN.TXT \
           data/projects/old/Plan.txt data/keep.txt data/Plan.txt.bak; do
    if [ -e "$0/check/$f" ]; then echo "  kept:  $f"; else echo "  gone:  $f"; fi
  done
  umount "$0/check"' "$work"
echo "screenshot: $shot"
