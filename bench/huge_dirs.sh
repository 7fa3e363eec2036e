#!/usr/bin/env bash
# Peak resident size of the headless sweep on two directory shapes that once made its
# read-ahead queue grow with the directory: 500,000 subdirectories in one directory, and
# 2,000,000 files in one directory. Each tree is built in a fresh directory under /dev/shm
# (a tmpfs, so the disk plays no part), swept for plan.txt with read-ahead on and off, and
# removed when the script ends, on failure too. The bound it is held to: 16 MB.
#
#   bash bench/huge_dirs.sh SWEEP [--subdirs N] [--files N]
set -euo pipefail

usage() { echo "usage: bash bench/huge_dirs.sh SWEEP [--subdirs N] [--files N]" >&2; exit 2; }
[ $# -ge 1 ] || usage
sweep=$1; shift
subdirs=500000
files=2000000
while [ $# -gt 0 ]; do
  case $1 in
    --subdirs) subdirs=${2:?}; shift 2 ;;
    --files)   files=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
[ -x "$sweep" ] || { echo "huge_dirs.sh: no sweep program at $sweep" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "huge_dirs.sh: /usr/bin/time is needed (make bench installs it)" >&2; exit 2; }
limit_kb=$((16 * 1024))

base=$(mktemp -d /dev/shm/tolvane-huge-XXXXXX)
trap 'rm -rf -- "$base"' EXIT

# make SHAPE N DIR: one directory DIR/big holding N subdirectories or N files, and a match
make() {
  python3 - "$1" "$2" "$3" <<'PY'
import os, sys
shape, count, root = sys.argv[1], int(sys.argv[2]), sys.argv[3]
big = os.path.join(root, "big")
os.makedirs(big)
for i in range(count):
    path = os.path.join(big, "e%07d" % i)
    if shape == "subdirs":
        os.mkdir(path)
    else:
        os.close(os.open(path, os.O_WRONLY | os.O_CREAT, 0o644))
os.close(os.open(os.path.join(big, "plan.txt"), os.O_WRONLY | os.O_CREAT, 0o644))
PY
}

# peak KB and the sweep's last line, for one run
measure() {
  local out
  out=$( { /usr/bin/time -f "peak %M" "$sweep" "$@" plan.txt | tail -n 1; } 2>&1 )
  echo "$out" | tr '\n' ' '
}

printf "%-34s %-12s %10s  %s\n" "shape (in $base)" "read-ahead" "peak RSS" "sweep"
for shape in subdirs files; do
  count=$subdirs
  [ "$shape" = files ] && count=$files
  tree="$base/$shape"
  free_inodes=$(df -Pi -- "$base" | awk 'NR == 2 { print $4 }')
  if [ "$free_inodes" -lt $((count + 1000)) ]; then
    echo "$count $shape in one directory: not run ($((count + 1000)) inodes needed in $base, $free_inodes free)"
    continue
  fi
  echo "building $count $shape in one directory at $tree ..." >&2
  make "$shape" "$count" "$tree"
  for mode in on off; do
    args=()
    [ "$mode" = off ] && args=(--no-read-ahead)
    line=$(measure "${args[@]}" "$tree")
    kb=$(echo "$line" | sed -n 's/.*peak \([0-9]*\).*/\1/p')
    verdict="within 16 MB"
    [ "$kb" -ge "$limit_kb" ] && verdict="OVER 16 MB"
    printf "%-34s %-12s %7d KB  %s(%s)\n" "$count $shape in one directory" "$mode" "$kb" \
      "$(echo "$line" | sed 's/peak [0-9]*//')" "$verdict"
  done
  rm -rf -- "$tree"
done
echo "trees removed: $base" >&2
