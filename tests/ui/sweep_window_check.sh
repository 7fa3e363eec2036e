#!/usr/bin/env bash
# The window bench program (sweep_window bench) on a fixture drive: a name that matches
# nothing gives the sweep's own times; a name that matches ends the program before the
# delete, with "Confirm before deleting" cleared as the bench runs it, and the file stays.
#   bash sweep_window_check.sh SWEEP_WINDOW
set -u
program=${1:?usage: sweep_window_check.sh SWEEP_WINDOW}
work=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-sweep-window.XXXXXX")
trap 'rm -rf -- "$work"' EXIT
mkdir -p "$work/drive/a/b"
touch "$work/drive/a/b/Plan.txt" "$work/drive/a/notes.txt" "$work/drive/report.odt"
failed=0
fail() { echo "FAIL: $*"; failed=1; }

out=$("$program" bench "$work/drive" Nothing.none 2>"$work/err")
rc=$?
[ "$rc" = 0 ] || fail "a name that matches nothing: exit $rc: $(cat "$work/err")"
[[ $out =~ ^sweep\ [0-9]+\.[0-9]+\ s,\ cpu\ [0-9]+\.[0-9]+\ s$ ]] ||
  fail "a name that matches nothing: printed \"$out\", not the sweep's times"

out=$("$program" bench "$work/drive" pLAN.TXT 2>"$work/err")
rc=$?
[ "$rc" = 3 ] || fail "a name that matches: exit $rc, not 3 (ended before the delete): $(cat "$work/err")"
[ -e "$work/drive/a/b/Plan.txt" ] || fail "a name that matches: the file was deleted"
grep -q 'C:\\a\\b\\Plan.txt matches and was about to be deleted' "$work/err" ||
  fail "a name that matches: no word of the match: $(cat "$work/err")"
[ -z "$out" ] || fail "a name that matches: printed \"$out\""

[ "$failed" = 0 ] && echo "sweep_window bench: times printed, nothing changed"
exit "$failed"
