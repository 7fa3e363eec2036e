"""The timing of the headless sweep against find, bfs and fd on one shape of tree.

Run by bench/run.sh, which makes the trees and picks the shapes. Each peer is timed against
the sweep in pairs, the two commands in turn, so a drift of the machine's speed falls on
both; the medians of each, the median of the pair ratios (wall and CPU) and its range are
printed, and one row per shape is added to a summary file that `--print-summary` prints as
one table at the end.

  warm    the caches warmed by a run of each command first; beside the ratios the floor (a
          bare getdents64 loop with a case-insensitive compare, bench/floor.cpp) timed
          against bfs the same way
  cold    --image: the tree lies in an ext4 image on a loop device that reads its backing
          file directly (no page cache between), and the file system is unmounted and
          mounted again before every run of either command: its dentry, inode and block
          caches are gone, and nothing else of the machine's is touched
  delay   --image with --delay MS: the same, with the image served by bench/delayfs, which
          answers every read MS milliseconds after it was asked
  depth   --tree2: each program times the bush under the chain against the bush at the top
          (trees.py chain and top), in pairs; the sweep's examined counts in both are printed

Run with --image or --delay as root, in a mount namespace of its own (run.sh uses unshare),
so that nothing mounted here is seen outside; everything is unmounted and detached at the end.
"""
import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time

NAME = "Plan.txt"


def peers(tree):
    """The peer commands, each searching NAME case-insensitively on the tree's file system."""
    return [
        ("find", ["find", tree, "-xdev", "-iname", NAME]),
        ("bfs", ["bfs", tree, "-xdev", "-iname", NAME]),
        ("fd", ["fdfind", "-HI", "--one-file-system", "-i", "-g", NAME, tree]),
    ]


class Timing:
    """One finished run: wall and CPU seconds."""

    def __init__(self, wall, cpu):
        self.wall = wall
        self.cpu = cpu


def run(argv, before=None):
    """Runs argv once, output discarded; `before` (a cache drop) is called first, untimed."""
    if before:
        before()
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit("%s exited with %d" % (argv[0], proc.returncode))
    return Timing(wall, usage.ru_utime + usage.ru_stime)


def output_of(argv, before=None):
    if before:
        before()
    proc = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if proc.returncode != 0:
        sys.exit("%s exited with %d" % (argv[0], proc.returncode))
    return proc.stdout.decode(errors="replace").splitlines()


class Paired:
    """Medians of A and B over pairs run in turn, and the medians of the ratios A/B."""

    def __init__(self, a, b, count, before=None):
        mine, theirs, walls, cpus = [], [], [], []
        for i in range(count):
            # alternate which goes first, so neither always follows the other
            if i % 2 == 0:
                s = run(a, before)
                p = run(b, before)
            else:
                p = run(b, before)
                s = run(a, before)
            mine.append(s)
            theirs.append(p)
            walls.append(s.wall / p.wall)
            cpus.append(s.cpu / p.cpu if p.cpu > 0 else float("nan"))
        self.count = count
        self.a_wall = statistics.median(t.wall for t in mine)
        self.b_wall = statistics.median(t.wall for t in theirs)
        self.a_cpu = statistics.median(t.cpu for t in mine)
        self.b_cpu = statistics.median(t.cpu for t in theirs)
        self.wall = statistics.median(walls)
        self.cpu = statistics.median(cpus)
        self.lo, self.hi = min(walls), max(walls)

    def line(self, label):
        return "  %-13s %5d %9.3f %9.3f %9.2f %13.2f..%-6.2f %8.2f %8.2f %8.2f" % (
            label, self.count, self.a_wall, self.b_wall, self.wall, self.lo, self.hi,
            self.a_cpu, self.b_cpu, self.cpu)


HEADER = "  %-13s %5s %9s %9s %9s %22s %8s %8s %8s" % (
    "against", "pairs", "A wall s", "B wall s", "A/B", "wall ratio min..max",
    "A cpu s", "B cpu s", "cpu A/B")


def peak_kib(argv, before=None):
    """The program's own peak resident size in KiB, through GNU time; None without it.

    A child forked from this interpreter would carry the interpreter's resident size into
    its rusage, so the figure is taken by the small GNU time process instead."""
    if not os.access("/usr/bin/time", os.X_OK):
        return None
    if before:
        before()
    proc = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return int(proc.stderr.decode().strip().splitlines()[-1])


def sweep_counts(sweep, before=None):
    """The sweep's last line: (examined, matched)."""
    last = output_of(sweep, before)[-1]  # "examined N, matched M"
    examined, matched = last.split(", ")
    return int(examined.split()[-1]), int(matched.split()[-1])


def check_agreement(sweep, floor, tree, before=None):
    """Every peer and the floor find as many matches as the sweep counts; warms the caches."""
    examined, matched = sweep_counts(sweep, before)
    print("  sweep examined %d, matched %d" % (examined, matched))
    for label, argv in peers(tree):
        found = len(output_of(argv, before))
        print("  %-5s lists %d%s" % (label, found, "" if found == matched else "   <-- differs"))
    if floor:
        last = output_of(floor, before)[-1]
        print("  floor %s" % last)
    return examined


class Device:
    """An ext4 image mounted read-only from a loop device, optionally over delayfs.

    The loop device reads its backing file with direct I/O, so a remount leaves no cached
    block of the tree anywhere: the loop device's own cache goes with the last close."""

    def __init__(self, image, delayfs, delay_ms):
        self.work = tempfile.mkdtemp(prefix="tolvane-bench-dev.", dir=os.path.dirname(image))
        self.mount = os.path.join(self.work, "tree")
        os.mkdir(self.mount)
        self.server = None
        self.loop = None
        backing = image
        if delay_ms is not None:
            fuse = os.path.join(self.work, "slow")
            os.mkdir(fuse)
            self.fuse = fuse
            self.server = subprocess.Popen([delayfs, fuse, image, str(delay_ms)],
                                           stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            line = self.server.stdout.readline().decode().strip()
            if line != "mounted":
                self.server.wait()
                raise RuntimeError("delayfs did not mount: %s" %
                                   self.server.stderr.read().decode().strip())
            backing = os.path.join(fuse, "disk.img")
        self.loop = subprocess.run(["losetup", "--find", "--show", "--read-only",
                                    "--direct-io=on", backing],
                                   check=True, stdout=subprocess.PIPE).stdout.decode().strip()
        self.mounted = False
        self.remount()

    def remount(self):
        """Drops every cache of the tree: unmount (when mounted), then mount again."""
        if self.mounted:
            subprocess.run(["umount", self.mount], check=True)
            self.mounted = False
        subprocess.run(["mount", "-t", "ext4", "-o", "ro,noload", self.loop, self.mount], check=True)
        self.mounted = True

    def close(self):
        """Unmounts and detaches everything; returns delayfs's counts line, or ""."""
        counts = ""
        if self.mounted:
            subprocess.run(["umount", self.mount])
        if self.loop:
            subprocess.run(["losetup", "--detach", self.loop])
        if self.server:
            subprocess.run(["umount", self.fuse])
            try:
                out, _ = self.server.communicate(timeout=30)
                counts = out.decode().strip()
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
            os.rmdir(self.fuse)
        os.rmdir(self.mount)
        os.rmdir(self.work)
        return counts


def add_summary(path, row):
    if path:
        with open(path, "a") as f:
            f.write(json.dumps(row) + "\n")


def time_warm(args, sweep, tree):
    floor = [args.floor, tree, NAME] if args.floor else None
    check_agreement(sweep, floor, tree)
    print(HEADER)
    row = {"shape": args.shape, "kind": "warm"}
    for label, argv in peers(tree):
        p = Paired(sweep, argv, args.pairs)
        print(p.line("sweep/" + label))
        row[label] = p.wall
        row["cpu_" + label] = p.cpu
        sys.stdout.flush()
    if floor:
        p = Paired(floor, peers(tree)[1][1], args.pairs)
        print(p.line("floor/bfs"))
        row["floor_bfs"] = p.wall
    return row


def time_cold(args, sweep, tree, before):
    check_agreement(sweep, None, tree, before)
    print(HEADER)
    row = {"shape": args.shape, "kind": "cold"}
    for label, argv in peers(tree):
        p = Paired(sweep, argv, args.cold_pairs, before)
        print(p.line("sweep/" + label))
        row[label] = p.wall
        row["cpu_" + label] = p.cpu
        sys.stdout.flush()
    return row


def time_depth(args, sweep_at):
    """Each program on the chain tree against itself on the top tree."""
    deep, top = args.tree, args.tree2
    deep_count, _ = sweep_counts(sweep_at(deep))
    top_count, _ = sweep_counts(sweep_at(top))
    same = "equal" if deep_count == top_count else "DIFFERENT: the figure is void"
    print("  sweep examined under the chain %d, at the top %d: %s" % (deep_count, top_count, same))
    print(HEADER.replace("against", "chain/top"))
    row = {"shape": args.shape, "kind": "depth", "examined_chain": deep_count,
           "examined_top": top_count}
    programs = [("sweep", sweep_at)] + [
        (label, lambda tree, label=label: dict(peers(tree))[label]) for label, _ in peers(deep)]
    for label, argv_at in programs:
        p = Paired(argv_at(deep), argv_at(top), args.pairs)
        print(p.line(label))
        row[label] = p.wall
        sys.stdout.flush()
    return row


def print_summary(path):
    rows = []
    with open(path) as f:
        rows = [json.loads(line) for line in f if line.strip()]

    def cell(row, key):
        value = row.get(key)
        return "-" if value is None else "%.2f" % value

    print("| shape | cache | sweep/find | sweep/bfs | sweep/fd | CPU sweep/find | CPU sweep/bfs "
          "| CPU sweep/fd | floor/bfs | sweep peak RSS MB |")
    print("|---|---|---|---|---|---|---|---|---|---|")
    for row in rows:
        if row["kind"] == "depth":
            continue
        rss = row.get("rss_kib")
        print("| %s | %s | %s | %s | %s | %s | %s | %s | %s | %s |" % (
            row["shape"], row["kind"], cell(row, "find"), cell(row, "bfs"), cell(row, "fd"),
            cell(row, "cpu_find"), cell(row, "cpu_bfs"), cell(row, "cpu_fd"),
            cell(row, "floor_bfs"), "-" if rss is None else "%.1f" % (rss / 1024.0)))
    for row in rows:
        if row["kind"] == "depth":
            print("depth (%s, under the chain / at the top, wall): sweep %.2fx, find %.2fx, "
                  "bfs %.2fx, fd %.2fx; examined %d and %d" % (
                      row["shape"], row["sweep"], row["find"], row["bfs"], row["fd"],
                      row["examined_chain"], row["examined_top"]))
    for row in rows:
        if row.get("device"):
            print("device (%s): %s" % (row["shape"], row["device"]))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sweep")
    parser.add_argument("--floor", default="")
    parser.add_argument("--delayfs", default="")
    parser.add_argument("--shape", default="tree")
    parser.add_argument("--tree", help="the tree to sweep (warm), or the chain tree (depth)")
    parser.add_argument("--tree2", default="", help="the top tree: times the depth figure")
    parser.add_argument("--image", default="", help="an ext4 image of the tree: cold runs")
    parser.add_argument("--delay", type=int, default=None, help="ms per read of the image")
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--cold-pairs", type=int, default=5)
    parser.add_argument("--summary", default="", help="file the shape's row is added to")
    parser.add_argument("--print-summary", default="", help="prints the table of a summary file")
    parser.add_argument("sweep_args", nargs="*")
    args = parser.parse_args()
    if args.print_summary:
        print_summary(args.print_summary)
        return

    def sweep_at(tree):
        return [args.sweep] + args.sweep_args + [tree, NAME]

    print("%s:" % args.shape)
    sys.stdout.flush()
    if args.tree2:
        add_summary(args.summary, time_depth(args, sweep_at))
        return
    if not args.image:
        row = time_warm(args, sweep_at(args.tree), args.tree)
        peaks = [peak_kib(sweep_at(args.tree)) for _ in range(3)]
        if peaks[0] is not None:
            row["rss_kib"] = max(peaks)
        add_summary(args.summary, row)
        return

    # a signal ends the run through the same clean-up as its end
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("compare.py: ended by a signal"))
    device = Device(args.image, args.delayfs, args.delay)
    try:
        sweep = sweep_at(device.mount)
        row = time_cold(args, sweep, device.mount, device.remount)
        peaks = [peak_kib(sweep, device.remount) for _ in range(3)]
        if peaks[0] is not None:
            row["rss_kib"] = max(peaks)
    finally:
        counts = device.close()
    if counts:
        row["device"] = counts
        print("  device: %s" % counts)
    add_summary(args.summary, row)


if __name__ == "__main__":
    main()
