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
# already shows a window named Tolvane is refused before anything starts. The last run has
# a second Xvfb of its own, with openbox on it (its default configuration, not a user's).
# Four runs, each on a fresh image and a fresh program:
#   answers     xdotool types the name, presses Enter, answers the "Confirm" boxes (the first
#               No, every other Yes), closes "Searching Finished" and the window. Then the
#               image is mounted read-only and the fixture is checked: the first file asked
#               about stays, as do the two look-alikes, and every other match is gone.
#   new name    a sweep whose questions are all answered No and its note closed, then the
#               next name typed without clicking the name field ("my yearly.txt", a key every
#               0.2 s, the focus on "Find and Delete"): no question may come and every match
#               stays.
#   three Enters  "Confirm before deleting" cleared, a sweep started with Alt+F and Return
#               pressed three times 0.3 s apart, as to stop it: one note only, no second sweep.
#   click       under openbox: a pointer click on the main window, beside the first
#               question, lets the window manager activate the main window; after the
#               boxes' half second of guard N is typed to whichever window the server gives
#               the keyboard. The question must take it: it closes, the next box comes and
#               every match stays.
# The gaps between the keys of the last two runs are recorded and printed; a run in which a
# gap passed 0.4 s (a loaded machine) proves nothing, and the script then says
# "inconclusive" and exits 3. Exit status 0 only when every run holds.
#
# Environment, for the suite's own checks of this script:
#   TOLVANE_E2E_DISPLAY=:N   drive that display instead of starting Xvfb
#   TOLVANE_E2E_ANSWER=yes   answer Yes to the first question too (the fixture check fails)
set -euo pipefail

die() { echo "e2e: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || { echo "e2e: not run: needs root (loop mount, mount namespace, chroot)"; exit 77; }
for tool in Xvfb openbox xdotool xprop unshare mkfs.ext4 chroot ldd; do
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
x_pids=()  # the X servers and the window manager started here
sandbox_pid=""
cleanup() {
  [ -n "$sandbox_pid" ] && kill "$sandbox_pid" 2>/dev/null || true
  for p in "${x_pids[@]}"; do kill "$p" 2>/dev/null || true; done
  rm -rf "${work:?}/home"
  rm -f "$work/disk.img" "$work/sandbox.log" "$work/display" "$work/pid" "$work/seen"
  rmdir "$work/root" "$work/check" "$work" 2>/dev/null || true
}
trap cleanup EXIT

# own_display: starts an Xvfb on a display no server uses (-displayfd: the server takes the
# first number whose lock and socket are free) and sets new_display to it
own_display() {
  rm -f "$work/display"
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  x_pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || die "Xvfb did not start"
  new_display=":$(head -1 "$work/display")"
}

# ---- the display: our own, or the one given; either must show no Tolvane window yet
if [ -n "${TOLVANE_E2E_DISPLAY:-}" ]; then
  export DISPLAY=$TOLVANE_E2E_DISPLAY
  xdotool getdisplaygeometry >/dev/null 2>&1 || die "no X server answers on $DISPLAY"
else
  own_display
  export DISPLAY=$new_display
fi
others=$(xdotool search --name '^Tolvane$' 2>/dev/null || true)
[ -z "$others" ] && others=$(xdotool search --name '^Confirm$' 2>/dev/null || true)
if [ -n "$others" ]; then
  echo "e2e: $DISPLAY already shows a window named Tolvane or Confirm (another process's);" \
       "refusing to drive this display" >&2
  exit 2
fi

# shellcheck source=SCRIPTDIR/../../tools/sandbox/program_windows.sh
source "$here/tools/sandbox/program_windows.sh"

# ---- one run: a fresh image and program; the user; the fixture read back
boot_program() {
  rm -f "$work/disk.img" "$work/pid" "$work/sandbox.log"
  truncate -s 256M "$work/disk.img"
  mkfs.ext4 -q -F -E hash_seed="$hash_seed" "$work/disk.img"
  mkdir -p "$work/root" "$work/check"
  # inside a private mount namespace: build the sandbox, check it, run the program
  unshare -m --propagation private bash "$sandbox" boot \
    "$work" "$program" "$DISPLAY" "" "$work/pid" "${matches[@]}" "${look_alikes[@]}" \
    >"$work/sandbox.log" 2>&1 &
  sandbox_pid=$!
  wait_for_program
}
end_program() {  # waits for the program's end, prints its log and reads the fixture
  wait "$sandbox_pid" || true
  sandbox_pid=""
  cat "$work/sandbox.log"
  listing=$(unshare -m --propagation private bash -c '
    mount -o loop,ro "$0/disk.img" "$0/check"
    for f in "$@"; do
      if [ -e "$0/check/$f" ]; then echo "kept $f"; else echo "gone $f"; fi
    done
    umount "$0/check"' "$work" "${matches[@]}" "${look_alikes[@]}")
  grep -qx 'program exit status 0' "$work/sandbox.log" || { echo "  WRONG: the program did not end with status 0"; failed=1; }
}
expect() {  # expect STATE FILE
  if grep -qx "$1 $2" <<<"$listing"; then echo "  $1: $2"
  else echo "  WRONG: $2 should be $1"; failed=1; fi
}
# boxes: the program's boxes showing now (questions and notes), one id a line
boxes() { { windows '^Confirm$'; windows '^Tolvane$' | grep -v "^$main\$"; } || true; }
note_boxes() { windows '^Tolvane$' | grep -v "^$main\$" || true; }
# seen_boxes FILE: adds the boxes showing now to FILE (ids, one a line)
seen_boxes() { boxes >> "$1"; }
# timed_key GAP KEY: sends KEY GAP seconds after the last timed key, to the box showing or
# else the main window; records the gap actually made and the boxes seen meanwhile
last_key=""
timed_key() {
  local now gap
  if [ -n "$last_key" ]; then
    while :; do
      now=$(date +%s.%N)
      awk -v a="$now" -v b="$last_key" -v g="$1" 'BEGIN { exit !(a - b < g) }' || break
      seen_boxes "$work/seen"
      sleep 0.02
    done
    now=$(date +%s.%N)
    gap=$(awk -v a="$now" -v b="$last_key" 'BEGIN { printf "%.3f", a - b }')
    gaps+=("$gap")
    awk -v g="$gap" 'BEGIN { exit !(g > 0.4) }' && inconclusive=1
  fi
  focus_top
  last_key=$(date +%s.%N)
  xdotool key --clearmodifiers "$2"
}
# focus_top: the keyboard to the program's box showing, else to its main window, as a
# window manager gives it (the bare X server gives it to no window when a box closes)
focus_top() {
  local top
  top=$(boxes | head -1)
  xdotool windowfocus --sync "${top:-$main}" 2>/dev/null || true
}
# close_boxes: answers every box that shows until none has come for a second: questions
# No, notes Return (each after the boxes' half second of guard)
close_boxes() {
  local quiet=0 box
  while [ "$quiet" -lt 10 ]; do
    box=$(boxes | head -1)
    if [ -z "$box" ]; then quiet=$((quiet + 1)); sleep 0.1; continue; fi
    quiet=0
    sleep 0.6
    if windows '^Confirm$' | grep -qx "$box"; then press "$box" alt+n; else press "$box" Return; fi
    while boxes | grep -qx "$box"; do sleep 0.1; done
  done
}

# spot_beside MAIN BOX: "X Y", a point on the screen inside MAIN, 12 pixels in from one of
# its corners, that BOX does not cover
spot_beside() {
  local mx my mw mh bx by bw bh x y
  read -r mx my mw mh < <(geometry_of "$1")
  read -r bx by bw bh < <(geometry_of "$2")
  for x in $((mx + 12)) $((mx + mw - 13)); do
    for y in $((my + 12)) $((my + mh - 13)); do
      if [ "$x" -lt "$bx" ] || [ "$x" -ge $((bx + bw)) ] || [ "$y" -lt "$by" ] || [ "$y" -ge $((by + bh)) ]; then
        echo "$x $y"; return 0
      fi
    done
  done
  return 1
}
# geometry_of ID: "X Y WIDTH HEIGHT" of a window, X and Y on the screen
geometry_of() {
  xdotool getwindowgeometry --shell "$1" |
    awk -F= '{v[$1] = $2} END {print v["X"], v["Y"], v["WIDTH"], v["HEIGHT"]}'
}
# wait_for_box_other_than ID: true once a box of the program other than ID shows (5 s at most)
wait_for_box_other_than() {
  for _ in $(seq 50); do
    boxes | grep -vqx "$1" && return 0
    sleep 0.1
  done
  return 1
}
# window_role ID: which of the program's windows ID is
window_role() {
  case "$1" in
    "$main") echo "the main window" ;;
    "$confirm") echo "the question" ;;
    "") echo "none" ;;
    *) echo "another ($1)" ;;
  esac
}

failed=0
inconclusive=0
gaps=()

# ---- run 1: the answers
echo "== run: answers"
boot_program
start_sweep Plan.txt
asked=0
for _ in $(seq 600); do
  confirm=$(windows '^Confirm$' | head -1)
  if [ -n "$confirm" ]; then
    asked=$((asked + 1))
    sleep 0.6  # the question takes keys after its half second of guard
    [ "$asked" = 2 ] && [ -n "$shot" ] && xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$shot"
    if [ "$asked" = 1 ] && [ "$first_answer" = no ]; then press "$confirm" alt+n; else press "$confirm" alt+y; fi
    while [ "$(windows '^Confirm$' | head -1)" = "$confirm" ]; do sleep 0.1; done
    continue
  fi
  [ "$(windows '^Tolvane$' | wc -l)" -ge 2 ] && break  # "Searching Finished" has the app's name
  sleep 0.1
done
finished=$(note_boxes | head -1)
sleep 0.6
[ -n "$finished" ] && press "$finished" Return
sleep 0.6
press "$main" Escape
end_program
echo "questions answered: $asked (the first $first_answer, the others yes)"
for f in "${matches[@]}"; do
  if [ "$f" = "$first_asked" ]; then expect kept "$f"; else expect gone "$f"; fi
done
for f in "${look_alikes[@]}"; do expect kept "$f"; done
[ "$asked" = "${#matches[@]}" ] || { echo "  WRONG: $asked questions for ${#matches[@]} matches"; failed=1; }

# ---- run 2: a new name typed on "Find and Delete" after a sweep
echo "== run: new name"
boot_program
start_sweep Plan.txt
sleep 0.5
close_boxes  # every question No, the note closed: the focus is on "Find and Delete"
: > "$work/seen"
xdotool windowfocus --sync "$main" 2>/dev/null || true
sleep 0.3
last_key=""
for k in m y space y e a r l y period t x t; do timed_key 0.2 "$k"; done
sleep 1
seen_boxes "$work/seen"
typing_boxes=$(sort -u "$work/seen" | grep -c . || true)
close_boxes
press "$main" Escape
end_program
echo "boxes that came while the name was typed: $typing_boxes"
[ "$typing_boxes" = 0 ] || { echo "  WRONG: typing the name brought up $typing_boxes box(es)"; failed=1; }
for f in "${matches[@]}" "${look_alikes[@]}"; do expect kept "$f"; done

# ---- run 3: Return three times to stop a sweep without questions
echo "== run: three Enters"
boot_program
wait_for '^Tolvane$' 1 || die "the window never showed"
main=$(windows '^Tolvane$' | head -1)
sleep 0.5
press "$main" Tab   # the name field
xdotool type --delay 40 Plan.txt
for k in Tab Tab Tab space; do xdotool key "$k"; sleep 0.1; done  # the check box, cleared
sleep 0.3
: > "$work/seen"
last_key=""
timed_key 0 alt+f
for _ in 1 2 3; do timed_key 0.3 Return; done
sleep 1
seen_boxes "$work/seen"
notes=$(sort -u "$work/seen" | grep -c . || true)
close_boxes
press "$main" Escape
end_program
echo "notes that came: $notes"
[ "$notes" = 1 ] || { echo "  WRONG: $notes notes: a sweep started again"; failed=1; }
for f in "${look_alikes[@]}"; do expect kept "$f"; done

# ---- run 4: under a window manager, a click on the main window while the question shows
echo "== run: click during the question (openbox)"
# a display of this run's own, so the keyboard's holder is the program's or openbox's
own_display
export DISPLAY=$new_display
mkdir -p "$work/home"
HOME=$work/home XDG_CONFIG_HOME=$work/home openbox >/dev/null 2>&1 &
x_pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || die "openbox did not start"
boot_program
start_sweep Plan.txt
wait_for '^Confirm$' 1 || die "no question came"
confirm=$(windows '^Confirm$' | head -1)
sleep 0.2
spot=$(spot_beside "$main" "$confirm") || die "the question covers the whole window"
read -r spot_x spot_y <<<"$spot"
xdotool mousemove --sync "$spot_x" "$spot_y" click 1
clicked_active=$(xdotool getactivewindow 2>/dev/null || true)
sleep 0.6  # past the guard the question keeps from its showing
active=$(xdotool getactivewindow 2>/dev/null || true)
xdotool key --clearmodifiers n
answered=no
for _ in $(seq 20); do
  windows '^Confirm$' | grep -qx "$confirm" || { answered=yes; break; }
  sleep 0.1
done
next_box=no
[ "$answered" = yes ] && wait_for_box_other_than "$confirm" && next_box=yes
close_boxes
press "$main" Escape
end_program
echo "clicked at $spot; active window: at the click $(window_role "$clicked_active")," \
     "before N $(window_role "$active")"
echo "the question took N after the click: $answered; the next box came: $next_box"
[ "$answered" = yes ] || { echo "  WRONG: N after a click on the window did not reach the question"; failed=1; }
[ "$answered" = no ] || [ "$next_box" = yes ] ||
  { echo "  WRONG: no question or note came after the answer"; failed=1; }
for f in "${matches[@]}" "${look_alikes[@]}"; do expect kept "$f"; done

[ -z "$shot" ] || echo "screenshot: $shot"
echo "key gaps (s): ${gaps[*]}"
if [ "$inconclusive" = 1 ]; then
  echo "e2e: inconclusive: a gap between two keys passed 0.4 s" >&2
  exit 3
fi
if [ "$failed" = 0 ]; then echo "e2e: the fixture is as expected (kept: $first_asked)"
else echo "e2e: the fixture is not as expected" >&2; fi
exit $failed
