#!/usr/bin/env bash
# The headless sweep under tight limits, with read-ahead on and off: its exit status and the
# matches it finds on a 60-deep chain with a wide part (110 matches), built in a fresh
# directory under /tmp and removed when the script ends.
#   address space  RLIMIT_AS 16 to 512 MiB (reader threads cannot be started)
#   processes      RLIMIT_NPROC 1 and 6 for an unused user (root only: the sweep is dropped
#                  to that user with setpriv)
#   descriptors    RLIMIT_NOFILE 64, 32 and 16
# The unsanitized build is the one to run (the sanitizers reserve more address space than
# these limits allow).
#
#   bash bench/tight_limits.sh SWEEP
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: bash bench/tight_limits.sh SWEEP" >&2; exit 2; }
sweep=$1
[ -x "$sweep" ] || { echo "tight_limits.sh: no sweep program at $sweep" >&2; exit 2; }

base=$(mktemp -d /tmp/tolvane-limits-XXXXXX)
trap 'rm -rf -- "$base"' EXIT
tree="$base/tree"
python3 - "$tree" <<'PY'
import os, sys
root = sys.argv[1]
path = root
for level in range(60):
    path = os.path.join(path, "c")
    os.makedirs(path)
    open(os.path.join(path, "plan.txt"), "w").close()
for i in range(50):
    d = os.path.join(root, "wide", "w%02d" % i)
    os.makedirs(d)
    open(os.path.join(d, "plan.txt"), "w").close()
PY
chmod -R a+rX "$base"

# run LABEL COMMAND...: the exit status and the matches of one sweep for plan.txt
run() {
  local label=$1; shift
  for mode in on off; do
    local args=() status=0 out
    [ "$mode" = off ] && args=(--no-read-ahead)
    out=$("$@" "$sweep" "${args[@]}" "$tree" plan.txt 2>&1 | tail -n 1) || status=$?
    printf "%-28s read-ahead %-4s exit %3d  %s\n" "$label" "$mode" "$status" "${out:-(no output)}"
  done
}

echo "60-deep chain with a wide part, 110 matches, at $tree"
for mib in 16 32 64 128 256 512; do
  run "RLIMIT_AS ${mib} MiB" prlimit --as=$((mib * 1024 * 1024))
done
if [ "$(id -u)" = 0 ] && command -v setpriv >/dev/null; then
  uid=54321
  while getent passwd "$uid" >/dev/null; do uid=$((uid + 1)); done
  for n in 1 6; do
    run "RLIMIT_NPROC $n (uid $uid)" setpriv --reuid="$uid" --regid="$uid" --clear-groups \
      prlimit --nproc="$n"
  done
else
  echo "RLIMIT_NPROC: not run (needs root and setpriv)"
fi
for n in 64 32 16; do
  run "RLIMIT_NOFILE $n" prlimit --nofile="$n"
done
echo "tree removed: $base" >&2
