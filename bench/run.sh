#!/usr/bin/env bash
# Times the headless sweep against GNU find on one synthetic tree.
#
#   bash bench/run.sh SWEEP [--entries N | --large] [--pairs K] [--tree-dir DIR]
#
# SWEEP is the built program (build/bench/sweep). The tree (200,000 entries by default,
# 1,000,000 with --large) is made once under /tmp and reused. The script warms the cache,
# runs `SWEEP DIR Plan.txt` and `find DIR -xdev -iname Plan.txt` in alternating pairs and
# prints the median time of each, the median ratio of the pairs and the sweep's peak
# resident size.
set -euo pipefail

usage() { echo "usage: bash bench/run.sh SWEEP [--entries N | --large] [--pairs K] [--tree-dir DIR]" >&2; exit 2; }

[ $# -ge 1 ] || usage
sweep=$1; shift
entries=200000
pairs=11
tree_base=/tmp
while [ $# -gt 0 ]; do
  case $1 in
    --entries)  entries=${2:?}; shift 2 ;;
    --large)    entries=1000000; shift ;;
    --pairs)    pairs=${2:?}; shift 2 ;;
    --tree-dir) tree_base=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
[ -x "$sweep" ] || { echo "run.sh: no sweep program at $sweep (build the target sweep)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "run.sh: python3 is needed" >&2; exit 2; }

tree="$tree_base/tolvane-bench-tree-$entries"
name="Plan.txt"

# tree: made once, complete when its stamp file beside it exists
if [ ! -e "$tree.done" ]; then
  echo "making a tree of $entries entries at $tree ..."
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
print("entries %d, planted %d" % (count, planted))
PY
  mv -- "$tree.partial" "$tree"
  touch -- "$tree.done"
fi

python3 - "$sweep" "$tree" "$name" "$pairs" <<'PY'
import os, statistics, subprocess, sys, time

sweep, tree, name, pairs = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
commands = {
    "sweep": [sweep, tree, name],
    "find":  ["find", tree, "-xdev", "-iname", name],
}

def run(argv):
    """One run: wall seconds and output."""
    start = time.perf_counter()
    proc = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    if proc.returncode != 0:
        sys.exit("%s exited with %d" % (argv[0], proc.returncode))
    return wall, proc.stdout.decode(errors="replace")

def peak_kib(argv):
    """The program's own peak resident size in KiB, through GNU time; None without it.

    A child forked from this interpreter would carry the interpreter's resident size into
    its rusage, so the figure is taken by the small GNU time process instead."""
    if not os.access("/usr/bin/time", os.X_OK):
        return None
    proc = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return int(proc.stderr.decode().strip().splitlines()[-1])

# warm the cache, check both agree on the matches
_, sweep_out = run(commands["sweep"])
_, find_out = run(commands["find"])
matched = sweep_out.strip().splitlines()[-1]
found = len(find_out.splitlines())
print("tree: %s" % tree)
print("sweep says: %s; find lists %d" % (matched, found))

ratios, times = [], {"sweep": [], "find": []}
for _ in range(pairs):
    s, _ = run(commands["sweep"])
    f, _ = run(commands["find"])
    times["sweep"].append(s)
    times["find"].append(f)
    ratios.append(s / f)

print("pairs: %d" % pairs)
print("sweep median: %.3f s   find median: %.3f s" %
      (statistics.median(times["sweep"]), statistics.median(times["find"])))
print("median ratio sweep/find: %.2f (min %.2f, max %.2f)" %
      (statistics.median(ratios), min(ratios), max(ratios)))
peaks = [peak_kib(commands["sweep"]) for _ in range(3)]
if peaks[0] is None:
    print("sweep peak resident size: not measured (needs /usr/bin/time, Debian package time)")
else:
    peak = max(peaks)
    print("sweep peak resident size: %.1f MB (%d KiB)" % (peak / 1024.0, peak))
PY
