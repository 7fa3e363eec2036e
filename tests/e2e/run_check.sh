#!/usr/bin/env bash
# The end-to-end script's own refusals, one case per call: it must exit non-zero, print
# the case's line and leave the fixture program unstarted or its wrong outcome reported.
#
#   run_check.sh CASE RUN_SH TOLVANE
#
#   case              what the run meets                        status  line it prints
#   another_window    a display that already shows a window      2       refusing to drive
#                     named Tolvane, of another process
#   wrong_fixture     the first question answered Yes, so the    1       WRONG: Plan.txt should be kept
#                     file that should stay is gone
set -euo pipefail

case_name=${1:?usage: run_check.sh CASE RUN_SH TOLVANE} run_sh=${2:?} program=${3:?}
[ "$(id -u)" = 0 ] || { echo "e2e check: not run: needs root"; exit 77; }

work=$(mktemp -d /tmp/tolvane-e2e-check-XXXXXX)
xvfb_pid="" decoy_pid=""
cleanup() {
  [ -n "$decoy_pid" ] && kill "$decoy_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

env_of_case=()
case "$case_name" in
  another_window)
    status_wanted=2 line_wanted="refusing to drive"
    # a display of our own with another process's window named Tolvane on it
    Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
    [ -s "$work/display" ] || { echo "e2e check: Xvfb did not start"; exit 1; }
    display=":$(head -1 "$work/display")"
    DISPLAY=$display xlogo -title Tolvane >/dev/null 2>&1 &
    decoy_pid=$!
    for _ in $(seq 100); do
      DISPLAY=$display xdotool search --name '^Tolvane$' >/dev/null 2>&1 && break
      sleep 0.1
    done
    env_of_case=(TOLVANE_E2E_DISPLAY="$display")
    ;;
  wrong_fixture)
    status_wanted=1 line_wanted="WRONG: Plan.txt should be kept"
    env_of_case=(TOLVANE_E2E_ANSWER=yes)
    ;;
  *) echo "e2e check: no case $case_name"; exit 1 ;;
esac

status=0
env "${env_of_case[@]}" bash "$run_sh" "$program" >"$work/out" 2>&1 || status=$?
cat "$work/out"
failed=0
[ "$status" = "$status_wanted" ] || { echo "e2e check: exit status $status, wanted $status_wanted"; failed=1; }
grep -qF -- "$line_wanted" "$work/out" || { echo "e2e check: no line \"$line_wanted\""; failed=1; }
if [ "$case_name" = another_window ]; then
  grep -q '^program exit status' "$work/out" && { echo "e2e check: the program was started"; failed=1; }
  kill -0 "$decoy_pid" 2>/dev/null || { echo "e2e check: the other window's process is gone"; failed=1; }
fi
exit $failed
