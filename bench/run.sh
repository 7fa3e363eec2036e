#!/usr/bin/env bash
# Times the headless sweep against GNU find, bfs and fd on one synthetic tree.
#
#   bash bench/run.sh SWEEP [--entries N] [--large-entries N] [--pairs K] [--cold-pairs K]
#                           [--tree-dir DIR] [--readers N] [--no-large]
#
# SWEEP is the built program (build/bench/sweep). The trees (200,000 entries by default, and
# 1,000,000 for the resident size) are made once under /tmp and reused. Each peer is timed
# against the sweep in alternating pairs on the same tree, and the median of each and the
# median ratio of the pairs are printed:
#   warm   the caches warmed by a run of each command first
#   cold   as root only: page, dentry and inode caches dropped before every run of either
#          command (sync; echo 3 > /proc/sys/vm/drop_caches)
# Last, the sweep's peak resident size on both trees. The peers search the same name, case
# ignored, staying on the tree's file system: find -xdev -iname, bfs -xdev -iname, and
# fdfind -HI --one-file-system -i -g (fd from the Debian package fd-find).
set -euo pipefail

usage() {
  echo "usage: bash bench/run.sh SWEEP [--entries N] [--large-entries N] [--pairs K]" \
       "[--cold-pairs K] [--tree-dir DIR] [--readers N] [--no-large]" >&2
  exit 2
}

[ $# -ge 1 ] || usage
sweep=$1; shift
entries=200000
large_entries=1000000
pairs=11
cold_pairs=5
tree_base=/tmp
readers=""
large=1
while [ $# -gt 0 ]; do
  case $1 in
    --entries)       entries=${2:?}; shift 2 ;;
    --large-entries) large_entries=${2:?}; shift 2 ;;
    --pairs)         pairs=${2:?}; shift 2 ;;
    --cold-pairs)    cold_pairs=${2:?}; shift 2 ;;
    --tree-dir)      tree_base=${2:?}; shift 2 ;;
    --readers)       readers=${2:?}; shift 2 ;;
    --no-large)      large=0; shift ;;
    *) usage ;;
  esac
done
[ -x "$sweep" ] || { echo "run.sh: no sweep program at $sweep (build the target sweep)" >&2; exit 2; }
for tool in python3 find bfs fdfind; do
  command -v $tool >/dev/null || { echo "run.sh: $tool is needed (make bench installs it)" >&2; exit 2; }
done

# make_tree N: prints the path of the tree of N entries, made once; complete when its stamp
# file beside it exists
make_tree() {
  local entries=$1
  local tree="$tree_base/tolvane-bench-tree-$entries"
if [ ! -e "$tree.done" ]; then
  echo "making a tree of $entries entries at $tree ..." >&2
  rm -rf -- "$tree.partial"
  python3 - "$tree.partial" "$entries" <<'PY'
import os, random, sys
from collections import deque

root, target = sys.argv[1], int(sys.argv[2])
rng = random.Random(20261218)
stems = ["main", "util", "index", "README", "config", "notes", "report", "data", "test",
         "image", "module", "setup", "build", "changelog", "photo", "draft", "invoice"]
exts = [".c", ".h", ".py", ".txt", ".md", ".json", ".png", ".jpg", ".o", ".html", ".cfg", ""]
dirs = ["src", "lib", "docs", "include", "assets", "tests", "build", "cache", "old", "tmp",
        "share", "bin", "Projects", "Photos", "Archive", "vendor", "pkg", "modules"]
max_depth = 10
os.mkdir(root)
count = 0
queue = deque([(root, 0)])
plants = {"plan.txt", "PLAN.TXT", "Plan.Txt", "pLaN.tXt", "Plan.txt"}
planted = 0
extra = 0
while queue and count < target:
    path, depth = queue.popleft()
    nfiles = rng.randint(2, 24)
    for i in range(nfiles):
        if count >= target:
            break
        fname = "%s_%d%s" % (rng.choice(stems), i, rng.choice(exts))
        fd = os.open(os.path.join(path, fname), os.O_WRONLY | os.O_CREAT, 0o644)
        os.close(fd)
        count += 1
    if depth < max_depth:
        fanout = rng.randint(3, 8) if depth < 3 else rng.choice([0, 1, 2, 3, 3, 4, 5])
        for i in range(fanout):
            if count >= target:
                break
            sub = os.path.join(path, "%s%d" % (rng.choice(dirs), i))
            os.mkdir(sub)
            count += 1
            queue.append((sub, depth + 1))
    if planted < len(plants) and rng.random() < 0.002 and depth >= 2:
        plant = sorted(plants)[planted]
        os.close(os.open(os.path.join(path, plant), os.O_WRONLY | os.O_CREAT, 0o644))
        planted += 1
        count += 1
    if not queue and count < target:  # never run dry before the target: a new top branch
        extra += 1
        sub = os.path.join(root, "more%d" % extra)
        os.mkdir(sub)
        count += 1
        queue.append((sub, 1))
print("entries %d, planted %d" % (count, planted), file=sys.stderr)
PY
  mv -- "$tree.partial" "$tree"
  touch -- "$tree.done"
fi
  echo "$tree"
}

tree=$(make_tree "$entries")
large_tree=""
[ "$large" = 1 ] && large_tree=$(make_tree "$large_entries")
sweep_args=()
[ -n "$readers" ] && sweep_args=(--readers "$readers")

python3 "$(dirname "$0")/compare.py" --sweep "$sweep" --tree "$tree" --large-tree "$large_tree" \
  --pairs "$pairs" --cold-pairs "$cold_pairs" -- "${sweep_args[@]}"

# the sweep under tight limits and on huge directories
bash "$(dirname "$0")/tight_limits.sh" "$sweep"
bash "$(dirname "$0")/huge_dirs.sh" "$sweep"
