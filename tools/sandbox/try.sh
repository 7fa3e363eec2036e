#!/usr/bin/env bash
# make try: the real Tolvane on your display, in a sandbox whose only drive is a small
# sample tree, so you can type Plan.txt, answer the questions and see the rows without
# any risk to your files.
#
#   bash tools/sandbox/try.sh [TOLVANE]
#
# The sandbox is the end-to-end test's: a fresh 128 MiB ext4 image (sparse), loop-mounted in a
# private mount namespace, holding the program and the sample tree; the program runs
# under chroot in it, so its mount table shows the image as "/" (drive C:) and nothing
# else of the machine (sandbox_root.sh checks that before it starts the program). The
# loop mount needs root: run as a user, the script asks sudo for exactly that part,
# handing over your display's xauth cookie. The image is deleted afterwards; the sandbox's
# log (its mount check, the program's output) stays in build/try.log.
set -euo pipefail

die() { echo "try: $*" >&2; exit 1; }
here=$(cd "$(dirname "$0")/../.." && pwd)
program=$(realpath "${1:-$here/build/ui/Tolvane}")
[ -x "$program" ] || die "no executable at $program (make try builds it)"
[ -n "${DISPLAY:-}" ] || die "needs an X display (DISPLAY is not set; Wayland desktops provide one through Xwayland)"

# as a user: hand the display's cookie to the root part
if [ "$(id -u)" != 0 ]; then
  cookie=$(mktemp /tmp/tolvane-try-cookie-XXXXXX)
  trap 'rm -f "$cookie"' EXIT
  xauth extract "$cookie" "$DISPLAY" 2>/dev/null || true
  echo "try: the sandbox's loop mount needs root; asking sudo"
  sudo DISPLAY="$DISPLAY" TOLVANE_TRY_COOKIE="$cookie" bash "$0" "$program"
  exit $?
fi

for tool in unshare mkfs.ext4 chroot ldd; do
  command -v "$tool" >/dev/null || die "missing $tool"
done
cookie=${TOLVANE_TRY_COOKIE:-}
made_cookie=""
if [ -z "$cookie" ] && [ -n "${XAUTHORITY:-}" ]; then
  cookie=$(mktemp /tmp/tolvane-try-cookie-XXXXXX)
  made_cookie=$cookie
  xauth -f "$XAUTHORITY" extract "$cookie" "$DISPLAY" 2>/dev/null || true
fi
[ -s "${cookie:-/nonexistent}" ] || cookie=""

log=$here/build/try.log
mkdir -p "$(dirname "$log")"
: > "$log"
[ -z "${SUDO_UID:-}" ] || chown "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$log"
work=$(mktemp -d /tmp/tolvane-try-XXXXXX)
sandbox_pid=""
cleanup() {
  [ -z "$sandbox_pid" ] || kill "$sandbox_pid" 2>/dev/null || true
  rm -f "$work/disk.img" $made_cookie
  rmdir "$work/root" "$work/check" "$work" 2>/dev/null || true
}
trap cleanup EXIT
truncate -s 128M "$work/disk.img"
mkfs.ext4 -q -F "$work/disk.img"
mkdir "$work/root" "$work/check"

# The sample drive: Plan.txt in four folders and letter cases, a folder of that name
# (asked about, never deleted), and files that only look alike and must stay.
sample=(
  "Plan.txt"
  "Documents/plan.txt"
  "Documents/Archive/PLAN.TXT"
  "Projects/Garden/Plan.txt"
  "Documents/Plan.txt.bak"
  "Documents/Planner.txt"
  "Projects/notes.txt"
)

echo "try: starting Tolvane on $DISPLAY; its only drive C: is the sample tree:"
printf '  C:\\%s\n' "${sample[@]//\//\\}" "Projects\\Plan.txt\\ (a folder)"
echo "try: type Plan.txt and press Find and Delete; close the window to end"
unshare -m --propagation private bash "$here/tools/sandbox/sandbox_root.sh" boot \
  "$work" "$program" "$DISPLAY" "$cookie" "" "${sample[@]}" "Projects/Plan.txt/" > "$log" 2>&1 &
sandbox_pid=$!
# the mount check's line, as soon as the sandbox has written it
for _ in $(seq 600); do
  grep -q '^mount check:' "$log" && break
  kill -0 "$sandbox_pid" 2>/dev/null || break
  sleep 0.1
done
grep '^mount check:' "$log" | sed 's/^/try: /' || true
status=0
wait "$sandbox_pid" || status=$?
sandbox_pid=""
[ "$status" = 0 ] || { cat "$log"; die "the sandbox did not run (its log: $log)"; }
grep -E '^program exit status' "$log" | sed 's/^/try: /' || true
echo "try: the sandbox's log: $log"

# what the try changed, read from the image
echo "try: the sample drive afterwards:"
unshare -m --propagation private bash -c '
  mount -o loop,ro "$0/disk.img" "$0/check"
  for f in "$@" Projects/Plan.txt; do
    if [ -e "$0/check/$f" ]; then echo "  kept:  $f"; else echo "  gone:  $f"; fi
  done
  umount "$0/check"' "$work" "${sample[@]}"
