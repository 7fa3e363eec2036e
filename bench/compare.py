"""The timing of the headless sweep against find, bfs, bfs 4.1.4 and fd on one shape of tree.

Run by bench/run.sh, which makes the trees and picks the shapes. Each peer is timed against
the sweep in pairs, the two commands in turn, so a drift of the machine's speed falls on
both; the medians of each, the median of the pair ratios (wall and CPU) and its range are
printed, and one row per shape is added to a summary file that `--print-summary` prints as
one table at the end. bfs 4.1.4 (--bfs4, a build of it) is timed when given; without it its
lines say "not run".

Each series of pairs samples the load besides the bench (outside_load: the tasks runnable
other than the bench, read between its runs) before every pair and after the last. A
series whose highest sample is LOAD_BAR or more, or that has fewer pairs than the bench's
own (11 warm, 5 cold), is reported but not judged: its figures are marked so.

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
  gui     --window: the window bench program (tests/ui/sweep_window bench) on the X display
          --display, the real dialog sweeping the tree as its one drive with "Confirm before
          deleting" cleared, for a name that matches nothing, against the headless sweep;
          each program's own time from the start of its sweep to its end is the figure
          judged, the whole processes' (start-up included) are printed beside it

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
NO_MATCH = "Tolvane-bench-matches-nothing.none"  # the GUI mode's name: no tree holds it
LOAD_BAR = 2.0  # a series sampled at this load besides the bench or above is not judged
BFS4 = ""  # the path of a bfs 4.1.4 build, from --bfs4; "" when none was given
NOT_RUN_BFS4 = "not run (no bfs 4.1.4 given: BENCH_BFS4=path, or its source for make bench)"
LABELS = ["find", "bfs", "bfs4", "fd"]  # bfs4 is bfs 4.1.4
WARM_PAIRS = 11  # the fewest pairs of a judged warm figure
COLD_PAIRS = 5   # and of a judged cold one


def peers(tree):
    """The peer commands, each searching NAME case-insensitively on the tree's file system;
    bfs 4.1.4's command is None when no build of it was given."""
    return [
        ("find", ["find", tree, "-xdev", "-iname", NAME]),
        ("bfs", ["bfs", tree, "-xdev", "-iname", NAME]),
        ("bfs4", [BFS4, tree, "-xdev", "-iname", NAME] if BFS4 else None),
        ("fd", ["fdfind", "-HI", "--one-file-system", "-i", "-g", NAME, tree]),
    ]


def runnable_now():
    """The tasks runnable at this moment other than this one (/proc/loadavg's fourth field)."""
    with open("/proc/loadavg") as f:
        return int(f.read().split()[3].split("/")[0]) - 1


def outside_load():
    """The load the machine carries besides the bench: the median of five readings of the
    tasks runnable other than this one, 10 ms apart, taken between runs, when nothing else of
    the bench runs. The one-minute load average (run.sh prints it before each shape) counts
    the bench's own runs too: on a machine of many cores the parallel programs timed (the
    sweep's readers, bfs 4.1.4's and fd's threads) lift it past the bar by themselves."""
    readings = []
    for _ in range(5):
        readings.append(runnable_now())
        time.sleep(0.01)
    return float(statistics.median(readings))


class Timing:
    """One finished run: wall and CPU seconds of the process, and of its sweep alone when the
    program printed them ("sweep W s, cpu C s")."""

    def __init__(self, wall, cpu, inner=None):
        self.wall = wall
        self.cpu = cpu
        self.inner = inner  # (wall, cpu) of the sweep alone, or None


def own_times(output):
    """The (wall, cpu) of a "sweep W s, cpu C s" line of the output, or None."""
    for line in output.decode(errors="replace").splitlines():
        words = line.replace(",", " ").split()
        if len(words) == 6 and words[0] == "sweep" and words[3] == "cpu":
            return float(words[1]), float(words[4])
    return None


def run(argv, before=None, env=None, own=False):
    """Runs argv once; `before` (a cache drop) is called first, untimed. Output is discarded,
    or with `own` read for the program's own times of its sweep."""
    if before:
        before()
    out = tempfile.TemporaryFile() if own else subprocess.DEVNULL
    start = time.perf_counter()
    proc = subprocess.Popen(argv, stdout=out, stderr=out, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    inner = None
    if own:
        out.seek(0)
        text = out.read()
        out.close()
        inner = own_times(text)
        if proc.returncode == 0 and inner is None:
            sys.exit("%s printed no time of its sweep: %s" % (argv[0], text.decode(errors="replace")))
    if proc.returncode != 0:
        sys.exit("%s exited with %d" % (argv[0], proc.returncode))
    return Timing(wall, usage.ru_utime + usage.ru_stime, inner)


def output_of(argv, before=None):
    if before:
        before()
    proc = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if proc.returncode != 0:
        sys.exit("%s exited with %d" % (argv[0], proc.returncode))
    return proc.stdout.decode(errors="replace").splitlines()


def ratio(a, b):
    return a / b if b > 0 else float("nan")


class Figures:
    """Medians of A's and B's wall and CPU seconds and of the pairs' ratios A/B."""

    def __init__(self, mine, theirs):
        walls = [ratio(s[0], p[0]) for s, p in zip(mine, theirs)]
        self.a_wall = statistics.median(s[0] for s in mine)
        self.b_wall = statistics.median(p[0] for p in theirs)
        self.a_cpu = statistics.median(s[1] for s in mine)
        self.b_cpu = statistics.median(p[1] for p in theirs)
        self.wall = statistics.median(walls)
        self.cpu = statistics.median(ratio(s[1], p[1]) for s, p in zip(mine, theirs))
        self.lo, self.hi = min(walls), max(walls)


class Paired:
    """A and B over pairs run in turn: the medians of each and of the ratios A/B, of the whole
    processes and (`own`) of the sweeps' own times; the highest load average seen."""

    def __init__(self, a, b, count, before=None, least=None, env_a=None, own=False):
        mine, theirs, loads = [], [], []
        for i in range(count):
            loads.append(outside_load())
            # alternate which goes first, so neither always follows the other
            if i % 2 == 0:
                s = run(a, before, env_a, own)
                p = run(b, before, None, own)
            else:
                p = run(b, before, None, own)
                s = run(a, before, env_a, own)
            mine.append(s)
            theirs.append(p)
        loads.append(outside_load())
        self.count = count
        self.load = max(loads)
        self.process = Figures([(t.wall, t.cpu) for t in mine], [(t.wall, t.cpu) for t in theirs])
        self.own = Figures([t.inner for t in mine], [t.inner for t in theirs]) if own else None
        least = count if least is None else least
        self.judged = self.load < LOAD_BAR and count >= least
        self.why = "" if self.judged else "; ".join(
            why for why in ["load %.2f >= %g" % (self.load, LOAD_BAR) if self.load >= LOAD_BAR else "",
                            "%d pairs < %d" % (count, least) if count < least else ""] if why)
        figures = self.own or self.process
        self.wall, self.cpu = figures.wall, figures.cpu

    def line(self, label, figures=None):
        f = figures or self.process
        return "  %-15s %5d %9.3f %9.3f %9.2f %13.2f..%-6.2f %8.2f %8.2f %8.2f %6.2f %s" % (
            label, self.count, f.a_wall, f.b_wall, f.wall, f.lo, f.hi,
            f.a_cpu, f.b_cpu, f.cpu, self.load,
            "judged" if self.judged else "reported, not judged (%s)" % self.why)


def header(first="against"):
    """The column heads of Paired.line, the first column named `first`."""
    return "  %-15s %5s %9s %9s %9s %22s %8s %8s %8s %6s" % (
        first, "pairs", "A wall s", "B wall s", "A/B", "wall ratio min..max",
        "A cpu s", "B cpu s", "cpu A/B", "load")


def not_run_line(label, why):
    return "  %-15s %s" % (label, why)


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
        if argv is None:
            continue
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


def time_peers(args, sweep, tree, count, least, before=None):
    """The sweep against each peer: a line each, and the shape's summary row's cells."""
    print(header())
    row = {}
    for label, argv in peers(tree):
        if argv is None:
            print(not_run_line("sweep/" + label, NOT_RUN_BFS4))
            continue
        p = Paired(sweep, argv, count, before, least)
        print(p.line("sweep/" + label))
        row[label] = p.wall
        row["cpu_" + label] = p.cpu
        row["judged_" + label] = p.judged
        row["load"] = max(row.get("load", 0.0), p.load)
        sys.stdout.flush()
    return row


def time_warm(args, sweep, tree):
    floor = [args.floor, tree, NAME] if args.floor else None
    check_agreement(sweep, floor, tree)
    row = {"shape": args.shape, "kind": "warm"}
    row.update(time_peers(args, sweep, tree, args.pairs, WARM_PAIRS))
    if floor:
        p = Paired(floor, peers(tree)[1][1], args.pairs, None, WARM_PAIRS)
        print(p.line("floor/bfs"))
        row["floor_bfs"] = p.wall
    return row


def time_cold(args, sweep, tree, before):
    check_agreement(sweep, None, tree, before)
    row = {"shape": args.shape, "kind": "cold"}
    row.update(time_peers(args, sweep, tree, args.cold_pairs, COLD_PAIRS, before))
    return row


def time_depth(args, sweep_at):
    """Each program on the chain tree against itself on the top tree."""
    deep, top = args.tree, args.tree2
    deep_count, _ = sweep_counts(sweep_at(deep))
    top_count, _ = sweep_counts(sweep_at(top))
    same = "equal" if deep_count == top_count else "DIFFERENT: the figure is void"
    print("  sweep examined under the chain %d, at the top %d: %s" % (deep_count, top_count, same))
    print(header("chain/top"))
    row = {"shape": args.shape, "kind": "depth", "examined_chain": deep_count,
           "examined_top": top_count}
    programs = [("sweep", sweep_at)] + [
        (label, lambda tree, label=label: dict(peers(tree))[label]) for label in LABELS]
    for label, argv_at in programs:
        if argv_at(deep) is None:
            print(not_run_line(label, NOT_RUN_BFS4))
            continue
        p = Paired(argv_at(deep), argv_at(top), args.pairs, None, WARM_PAIRS)
        print(p.line(label))
        row[label] = p.wall
        row["judged_" + label] = p.judged
        row["load"] = max(row.get("load", 0.0), p.load)
        sys.stdout.flush()
    return row


def time_gui(args):
    """The real dialog on its own display against the headless sweep, warm, for NO_MATCH."""
    window = [args.window, "bench", args.tree, NO_MATCH]
    headless = [args.sweep, "--time", args.tree, NO_MATCH]
    env = dict(os.environ, DISPLAY=args.display, QT_QPA_PLATFORM="xcb")
    env.pop("WAYLAND_DISPLAY", None)
    examined, matched = sweep_counts([args.sweep, args.tree, NO_MATCH])
    print("  sweep examined %d, matched %d (the dialog on display %s, confirm cleared)" % (
        examined, matched, args.display))
    if matched:
        sys.exit("compare.py: %s matches in the GUI tree" % NO_MATCH)
    run(window, None, env, True)  # warms the window program's own files
    print(header("gui/headless"))
    p = Paired(window, headless, args.pairs, None, WARM_PAIRS, env, True)
    print(p.line("sweep alone", p.own))
    print(p.line("whole process", p.process))
    return {"shape": args.shape, "kind": "gui", "gui": p.own.wall, "cpu_gui": p.own.cpu,
            "gui_process": p.process.wall, "cpu_gui_process": p.process.cpu,
            "judged_gui": p.judged, "load": p.load}


def print_summary(path):
    rows = []
    with open(path) as f:
        rows = [json.loads(line) for line in f if line.strip()]

    def cell(row, key, judged_key=None, unit=""):
        """A figure with its unit, marked * when not judged; "not run" for a missing bfs4."""
        value = row.get(key)
        if value is None:
            return "not run" if key.endswith("bfs4") else "-"
        mark = "" if row.get(judged_key or "judged_" + key.replace("cpu_", ""), True) else "*"
        return "%.2f%s%s" % (value, unit, mark)

    table = [row for row in rows if row["kind"] in ("warm", "cold")]
    if table:
        print("| shape | cache | load | " + " | ".join("sweep/" + l for l in LABELS) + " | " +
              " | ".join("CPU sweep/" + l for l in LABELS) + " | floor/bfs | sweep peak RSS MB |")
        print("|---" * (5 + 2 * len(LABELS)) + "|")
    for row in table:
        rss = row.get("rss_kib")
        print("| %s | %s | %s | %s | %s | %s | %s |" % (
            row["shape"], row["kind"], "%.2f" % row["load"] if "load" in row else "-",
            " | ".join(cell(row, l) for l in LABELS),
            " | ".join(cell(row, "cpu_" + l) for l in LABELS),
            cell(row, "floor_bfs", "judged_bfs"), "-" if rss is None else "%.1f" % (rss / 1024.0)))
    for row in rows:
        if row["kind"] == "depth":
            print("depth (%s, under the chain / at the top, wall; load %.2f): %s; examined %d and %d" % (
                row["shape"], row.get("load", 0.0),
                ", ".join("%s %s" % (l, cell(row, l, unit="x")) for l in ["sweep"] + LABELS),
                row["examined_chain"], row["examined_top"]))
    for row in rows:
        if row["kind"] == "gui":
            print("gui (%s, the dialog / the headless sweep; load %.2f): sweep alone %s wall, %s CPU; "
                  "whole processes %s wall, %s CPU" % (
                      row["shape"], row["load"], cell(row, "gui"), cell(row, "cpu_gui"),
                      cell(row, "gui_process", "judged_gui"), cell(row, "cpu_gui_process", "judged_gui")))
    for row in rows:
        if row.get("device"):
            print("device (%s): %s" % (row["shape"], row["device"]))
    print("* reported, not judged: a load besides the bench of %g or more during its pairs, or fewer "
          "pairs than %d warm or %d cold" % (LOAD_BAR, WARM_PAIRS, COLD_PAIRS))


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
    parser.add_argument("--bfs4", default="", help="a build of bfs 4.1.4, timed as a fourth peer")
    parser.add_argument("--window", default="", help="the window bench program: the GUI mode")
    parser.add_argument("--display", default="", help="the X display the window program uses")
    parser.add_argument("--summary", default="", help="file the shape's row is added to")
    parser.add_argument("--print-summary", default="", help="prints the table of a summary file")
    parser.add_argument("sweep_args", nargs="*")
    args = parser.parse_args()
    global BFS4
    BFS4 = args.bfs4
    if args.print_summary:
        print_summary(args.print_summary)
        return

    def sweep_at(tree):
        return [args.sweep] + args.sweep_args + [tree, NAME]

    print("%s:" % args.shape)
    sys.stdout.flush()
    if args.window:
        add_summary(args.summary, time_gui(args))
        return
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
