#!/usr/bin/env bash
# Times the headless sweep against GNU find, bfs, bfs 4.1.4 and fd on trees of several shapes.
#
#   bash bench/run.sh SWEEP [--shapes LIST] [--pairs K] [--cold-pairs K] [--tree-dir DIR]
#                           [--readers N] [--entries N] [--bush-entries N] [--device-entries N]
#                           [--bfs4 BFS] [--window PROGRAM] [--gui-entries N]
#
# SWEEP is the built program (build/bench/sweep); floor and delayfs are taken from beside it.
# BFS (or the environment's BENCH_BFS4) is a build of bfs 4.1.4 (bench/build_bfs4.sh makes
# one), timed as a fourth peer; without it its lines say "not run". PROGRAM is the window
# bench program (tests/ui/sweep_window of a build with the tests), for the GUI shape.
# LIST (or the environment's BENCH_SHAPES) names the shapes, blank or comma separated:
#   bench200k   the mixed bench tree of --entries entries (200,000)
#   wide1m      975,522 entries: 46 x 46 x 46 folders in 3 levels, 9 files in each of the last
#   balanced1m  1,000,000 entries, about 8 per folder, depth 9
#   balanced4m  4,000,000 entries, about 8 per folder, depth 10 (slow: about 3 GB of caches)
#   flat1m      one folder of 1,000,000 files
#   usr         a copy of /usr: its directories, links and names, every file left empty
#   depth       a bush of --bush-entries entries (100,000) under a chain of 100 directories,
#               against the same bush at the top; the examined counts of both are printed
#   cold1m      balanced1m in an ext4 image, every cache of it dropped before every run
#   delay1      the bench tree of --device-entries entries (20,000) in an ext4 image on a
#   delay8      disk that answers each read after 1 ms (delay1) or 8 ms (delay8), cold
#   gui500k     the bench tree of --gui-entries entries (500,000) swept by the real dialog on
#               an Xvfb display of its own, "Confirm before deleting" cleared, for a name that
#               matches nothing, against the headless sweep of the same tree and name
#   all         every shape above; quick: bench200k alone
# The default is every shape but balanced4m. cold1m, delay1 and delay8 need root (they
# mount, in a mount namespace of their own); elsewhere they print "not run", as gui500k does
# without PROGRAM or Xvfb.
#
# Trees and images are made in a new directory under ${TMPDIR:-/tmp}, removed at the end;
# with --tree-dir they are made there once, kept, and reused by later runs. Each peer is timed
# against the sweep in K pairs (11; --cold-pairs 5 for the cold and delayed shapes), the two
# in turn; medians and the median pair ratio of wall and CPU time are printed, then one table
# of every shape. The load average is printed before each shape; figures taken while the
# load besides the bench (the tasks runnable other than the bench, read between its runs:
# compare.py, outside_load) was 2 or more, or with fewer pairs than 11 warm and 5 cold, are
# marked "reported, not judged". The one-minute load average counts the bench's own parallel
# runs too, which on a machine of many cores lift it past 2 by themselves.
# The peers search the same name, case ignored, staying on the tree's file system:
# find -xdev -iname, bfs -xdev -iname (Debian's bfs, and bfs 4.1.4 when given), and
# fdfind -HI --one-file-system -i -g (fd from the Debian package fd-find).
set -euo pipefail

usage() {
  echo "usage: bash bench/run.sh SWEEP [--shapes LIST] [--pairs K] [--cold-pairs K]" \
       "[--tree-dir DIR] [--readers N] [--entries N] [--bush-entries N] [--device-entries N]" \
       "[--bfs4 BFS] [--window PROGRAM] [--gui-entries N]" >&2
  exit 2
}

[ $# -ge 1 ] || usage
sweep=$1; shift
bench_dir=$(cd "$(dirname "$0")" && pwd)
bin_dir=$(cd "$(dirname "$sweep")" && pwd)
shapes=${BENCH_SHAPES:-default}
entries=200000
bush_entries=100000
device_entries=20000
gui_entries=500000
bfs4=${BENCH_BFS4:-}
window=""
pairs=11
cold_pairs=5
tree_base=""
readers=""
while [ $# -gt 0 ]; do
  case $1 in
    --shapes)         shapes=${2:?}; shift 2 ;;
    --entries)        entries=${2:?}; shift 2 ;;
    --bush-entries)   bush_entries=${2:?}; shift 2 ;;
    --device-entries) device_entries=${2:?}; shift 2 ;;
    --pairs)          pairs=${2:?}; shift 2 ;;
    --cold-pairs)     cold_pairs=${2:?}; shift 2 ;;
    --tree-dir)       tree_base=${2:?}; shift 2 ;;
    --readers)        readers=${2:?}; shift 2 ;;
    --bfs4)           bfs4=${2?}; shift 2 ;;
    --window)         window=${2?}; shift 2 ;;
    --gui-entries)    gui_entries=${2:?}; shift 2 ;;
    *) usage ;;
  esac
done
[ -x "$sweep" ] || { echo "run.sh: no sweep program at $sweep (build the target sweep)" >&2; exit 2; }
for program in floor delayfs; do
  [ -x "$bin_dir/$program" ] || { echo "run.sh: no $program beside the sweep (build the target $program)" >&2; exit 2; }
done
for tool in python3 find bfs fdfind; do
  command -v $tool >/dev/null || { echo "run.sh: $tool is needed (make bench installs it)" >&2; exit 2; }
done
if [ -n "$bfs4" ]; then
  [ -x "$bfs4" ] || { echo "run.sh: no bfs 4.1.4 at $bfs4" >&2; exit 2; }
  bfs4=$(cd "$(dirname "$bfs4")" && pwd)/$(basename "$bfs4")
fi
[ -z "$window" ] || window=$(cd "$(dirname "$window")" && pwd)/$(basename "$window")

# the names of groups of shapes, each put in its place
listed=""
for shape in ${shapes//,/ }; do
  case $shape in
    all)     listed+=" bench200k wide1m balanced1m balanced4m flat1m usr depth cold1m delay1 delay8 gui500k" ;;
    default) listed+=" bench200k wide1m balanced1m flat1m usr depth cold1m delay1 delay8 gui500k" ;;
    quick)   listed+=" bench200k" ;;
    *)       listed+=" $shape" ;;
  esac
done
shapes=${listed# }

# the trees' directory: kept when given, else a new one removed at the end
keep_trees=1
if [ -z "$tree_base" ]; then
  keep_trees=0
  tree_base=$(mktemp -d "${TMPDIR:-/tmp}/tolvane-bench.XXXXXX")
fi
mkdir -p -- "$tree_base"
tree_base=$(cd "$tree_base" && pwd)
summary=$(mktemp "${TMPDIR:-/tmp}/tolvane-bench-summary.XXXXXX")
xvfb_pid=""
cleanup() {
  stop_xvfb
  rm -f -- "$summary"
  [ "$keep_trees" = 1 ] || rm -rf -- "$tree_base"
}
trap cleanup EXIT

# start_xvfb: an X server of the bench's own on a display no one uses (no socket, no lock),
# its number picked at random in 200-999; sets display and xvfb_pid, or fails
display=""
start_xvfb() {
  local n
  for _ in $(seq 20); do
    n=$((200 + RANDOM % 800))
    if [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ]; then continue; fi
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -S "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    if [ -S "/tmp/.X11-unix/X$n" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
      display=":$n"
      return 0
    fi
    stop_xvfb  # another server took the number first, or this one did not start
  done
  return 1
}

stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}

# room_for KIB_DISK KIB_MEMORY ENTRIES: fails, saying why, when the trees' file system lacks
# the space or the inodes, or the machine the memory to keep a tree's caches warm
room_for() {
  local disk=$1 memory=$2 inodes=$3 free free_inodes available
  free=$(df -Pk -- "$tree_base" | awk 'NR == 2 { print $4 }')
  free_inodes=$(df -Pi -- "$tree_base" | awk 'NR == 2 { print $4 }')
  available=$(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo)
  if [ "$free" -lt "$disk" ]; then
    echo "not run: $((disk / 1024)) MB of disk needed in $tree_base, $((free / 1024)) MB free"; return 1
  fi
  if [ "$free_inodes" != "-" ] && [ "$free_inodes" -gt 0 ] && [ "$free_inodes" -lt "$inodes" ]; then
    echo "not run: $inodes inodes needed in $tree_base, $free_inodes free"; return 1
  fi
  if [ "$available" -lt "$memory" ]; then
    echo "not run: $((memory / 1024)) MB of memory needed for warm caches, $((available / 1024)) MB available"; return 1
  fi
}

# made_once PATH COMMAND...: prints PATH, after running COMMAND PATH.partial and moving what
# it made to PATH unless an earlier run completed PATH (its stamp file PATH.done exists)
made_once() {
  local path=$1; shift
  if [ ! -e "$path.done" ]; then
    echo "making $path ..." >&2
    rm -rf -- "$path.partial"
    "$@" "$path.partial" >&2
    mv -- "$path.partial" "$path"
    touch -- "$path.done"
  fi
  echo "$path"
}

# copy_usr DEST: names, directories and links of /usr only: no file's bytes, no set-id bit
copy_usr() {
  mkdir -- "$1"
  cp -a --attributes-only --one-file-system /usr "$1/usr"
  find "$1" -xdev -perm /6000 -exec chmod ug-s {} +
}

# ext4_image TREE ENTRIES DEST: an ext4 image holding the tree, room for its entries, blocks
# of 4 KiB as on a desktop's disk (a small image would get 1 KiB blocks otherwise)
ext4_image() {
  mkfs.ext4 -q -F -b 4096 -I 256 -d "$1" -N $(($2 + $2 / 10 + 1024)) "$3" "$((128 + $2 * 3 / 2048))M"
}

# synthetic_tree SHAPE ENTRIES DEST: one of the shapes of trees.py
synthetic_tree() {
  python3 "$bench_dir/trees.py" "$1" "$3" "$2"
}

# make_tree SHAPE ENTRIES: prints the path of the tree, made once
make_tree() {
  if [ "$1" = usr ]; then
    made_once "$tree_base/usr" copy_usr
  else
    made_once "$tree_base/$1-$2" synthetic_tree "$1" "$2"
  fi
}

# not_mountable: why the cold and delayed shapes cannot run here, or nothing
not_mountable() {
  if [ "$(id -u)" != 0 ]; then echo "not run (mounting needs root)"; return; fi
  for tool in unshare losetup mount mkfs.ext4; do
    command -v $tool >/dev/null || { echo "not run ($tool is missing)"; return; }
  done
  [ -e /dev/loop-control ] || echo "not run (no loop devices)"
}

sweep_args=()
[ -n "$readers" ] && sweep_args=(--readers "$readers")
compare=(python3 "$bench_dir/compare.py" --sweep "$sweep" --floor "$bin_dir/floor"
         --delayfs "$bin_dir/delayfs" --pairs "$pairs" --cold-pairs "$cold_pairs"
         --bfs4 "$bfs4" --summary "$summary")

# one shape: its trees made, then timed
bench_shape() {
  local shape=$1 why tree top image
  case $shape in
    bench200k|wide1m|balanced1m|balanced4m|flat1m)
      local kind=${shape%%[0-9]*} count
      case $shape in
        bench200k)  count=$entries ;;
        wide1m)     count=1000000 ;;
        balanced1m) count=1000000 ;;
        balanced4m) count=4000000 ;;
        flat1m)     count=1000000 ;;
      esac
      why=$(room_for $((count * 3 / 2 + 65536)) $((count * 3 / 2)) $((count + 1000))) ||
        { echo "$shape: $why"; return; }
      tree=$(make_tree "$kind" "$count")
      "${compare[@]}" --shape "$shape" --tree "$tree" -- "${sweep_args[@]}" ;;
    usr)
      why=$(room_for 1048576 524288 400000) || { echo "$shape: $why"; return; }
      tree=$(make_tree usr 0)
      "${compare[@]}" --shape "$shape" --tree "$tree" -- "${sweep_args[@]}" ;;
    depth)
      why=$(room_for $((bush_entries * 3 + 65536)) $((bush_entries * 3)) $((bush_entries * 2 + 1000))) ||
        { echo "$shape: $why"; return; }
      tree=$(make_tree chain "$bush_entries")
      top=$(make_tree top "$bush_entries")
      "${compare[@]}" --shape "$shape" --tree "$tree" --tree2 "$top" -- "${sweep_args[@]}" ;;
    cold1m|delay1|delay8)
      why=$(not_mountable)
      [ -z "$why" ] || { echo "$shape: $why"; return; }
      local count=$device_entries kind=bench delay=()
      [ "$shape" = cold1m ] && { count=1000000; kind=balanced; }
      [ "$shape" = delay1 ] && delay=(--delay 1)
      [ "$shape" = delay8 ] && delay=(--delay 8)
      why=$(room_for $((count * 4 + 262144)) 0 $((count + 1000))) || { echo "$shape: $why"; return; }
      tree=$(make_tree "$kind" "$count")
      image=$(made_once "$tree.ext4" ext4_image "$tree" "$count")
      unshare --mount --propagation private \
        "${compare[@]}" --shape "$shape" --image "$image" "${delay[@]}" -- "${sweep_args[@]}" ;;
    gui500k)
      [ -n "$window" ] || { echo "$shape: not run (no window program: --window PROGRAM)"; return; }
      [ -x "$window" ] || { echo "$shape: not run (no window program at $window)"; return; }
      command -v Xvfb >/dev/null || { echo "$shape: not run (Xvfb is missing)"; return; }
      why=$(room_for $((gui_entries * 3 / 2 + 65536)) $((gui_entries * 3 / 2)) $((gui_entries + 1000))) ||
        { echo "$shape: $why"; return; }
      tree=$(make_tree bench "$gui_entries")
      start_xvfb || { echo "$shape: not run (no free X display found)"; return; }
      "${compare[@]}" --shape "$shape" --tree "$tree" --window "$window" --display "$display"
      stop_xvfb ;;
    *)
      echo "run.sh: unknown shape $shape" >&2; exit 2 ;;
  esac
}

echo "shapes: $shapes; trees in $tree_base; $pairs warm pairs, $cold_pairs cold pairs"
echo "bfs 4.1.4 (bfs4): ${bfs4:-not run (none given: BENCH_BFS4=path)}"
echo "A is the sweep (or the floor); B the peer. Ratios are medians of the pairs' ratios."
for shape in $shapes; do
  echo "load average $(cut -d' ' -f1-3 /proc/loadavg) before $shape"
  bench_shape "$shape"
  echo
done
"${compare[@]}" --print-summary "$summary"

# the sweep under tight limits and on huge directories
bash "$bench_dir/tight_limits.sh" "$sweep"
bash "$bench_dir/huge_dirs.sh" "$sweep"
