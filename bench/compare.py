"""The timing of the headless sweep against find, bfs and fd: warm, cold, peak resident size.

Run by bench/run.sh, which makes the trees. Each peer is timed against the sweep in pairs,
the two commands in turn, so a drift of the machine's speed falls on both; the medians of
each and the median of the pair ratios are printed as one table.
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

NAME = "Plan.txt"


def peers(tree):
    """The peer commands, each searching NAME case-insensitively on the tree's file system."""
    return [
        ("find", ["find", tree, "-xdev", "-iname", NAME]),
        ("bfs", ["bfs", tree, "-xdev", "-iname", NAME]),
        ("fd", ["fdfind", "-HI", "--one-file-system", "-i", "-g", NAME, tree]),
    ]


def drop_caches():
    """Empties the page, dentry and inode caches (root only)."""
    subprocess.run(["sync"], check=True)
    with open("/proc/sys/vm/drop_caches", "w") as f:
        f.write("3\n")


def run(argv, cold):
    """One run's wall seconds and output lines."""
    if cold:
        drop_caches()
    start = time.perf_counter()
    proc = subprocess.run(argv, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    wall = time.perf_counter() - start
    if proc.returncode != 0:
        sys.exit("%s exited with %d" % (argv[0], proc.returncode))
    return wall, proc.stdout.decode(errors="replace").splitlines()


def pairs_of(sweep, peer, count, cold):
    """Medians of the sweep and the peer over `count` pairs, and the median ratio."""
    mine, theirs, ratios = [], [], []
    for i in range(count):
        # alternate which goes first, so neither always follows the other
        if i % 2 == 0:
            s, _ = run(sweep, cold)
            p, _ = run(peer, cold)
        else:
            p, _ = run(peer, cold)
            s, _ = run(sweep, cold)
        mine.append(s)
        theirs.append(p)
        ratios.append(s / p)
    return statistics.median(mine), statistics.median(theirs), statistics.median(ratios), \
        min(ratios), max(ratios)


def peak_kib(argv):
    """The program's own peak resident size in KiB, through GNU time; None without it.

    A child forked from this interpreter would carry the interpreter's resident size into
    its rusage, so the figure is taken by the small GNU time process instead."""
    if not os.access("/usr/bin/time", os.X_OK):
        return None
    proc = subprocess.run(["/usr/bin/time", "-f", "%M"] + argv,
                          stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return int(proc.stderr.decode().strip().splitlines()[-1])


def check_agreement(sweep, tree):
    """Every peer finds as many matches as the sweep counts; warms the caches too."""
    _, out = run(sweep, False)
    matched = int(out[-1].rsplit(" ", 1)[-1])
    print("tree: %s" % tree)
    print("sweep: %s" % out[-1])
    for label, argv in peers(tree):
        _, found = run(argv, False)
        mark = "" if len(found) == matched else "   <-- differs from the sweep"
        print("%-5s lists %d%s" % (label, len(found), mark))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sweep", required=True)
    parser.add_argument("--tree", required=True)
    parser.add_argument("--large-tree", default="")
    parser.add_argument("--pairs", type=int, default=11)
    parser.add_argument("--cold-pairs", type=int, default=5)
    parser.add_argument("sweep_args", nargs="*")
    args = parser.parse_args()
    sweep = [args.sweep] + args.sweep_args + [args.tree, NAME]

    check_agreement(sweep, args.tree)
    modes = [("warm", False, args.pairs)]
    if os.geteuid() == 0:
        modes.append(("cold", True, args.cold_pairs))
    else:
        print("cold: not measured (dropping the caches needs root)")

    print()
    print("%-5s %-5s %6s %12s %12s %12s %22s" %
          ("cache", "peer", "pairs", "sweep s", "peer s", "sweep/peer", "ratio min..max"))
    for mode, cold, count in modes:
        for label, argv in peers(args.tree):
            s, p, ratio, lo, hi = pairs_of(sweep, argv, count, cold)
            print("%-5s %-5s %6d %12.3f %12.3f %12.2f %13.2f..%.2f" %
                  (mode, label, count, s, p, ratio, lo, hi))
            sys.stdout.flush()

    print()
    for tree in [args.tree, args.large_tree]:
        if not tree:
            continue
        argv = [args.sweep] + args.sweep_args + [tree, NAME]
        peaks = [peak_kib(argv) for _ in range(3)]
        if peaks[0] is None:
            print("sweep peak resident size: not measured (needs /usr/bin/time, package time)")
            break
        peak = max(peaks)
        print("sweep peak resident size, %s: %.1f MB (%d KiB)" %
              (os.path.basename(tree), peak / 1024.0, peak))


if __name__ == "__main__":
    main()
