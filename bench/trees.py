"""The benchmark's synthetic trees: `python3 trees.py SHAPE DEST [ENTRIES]`.

Makes DEST (which must not exist) holding a tree of the shape, empty files only, each shape
from a fixed seed so every run gets the same tree. A few entries named like "Plan.txt" in
varied letter case are planted in each, so every program timed has matches to find.

  bench     a mixed tree like a user's disk: 2 to 24 files and up to 8 subdirectories per
            folder, depth 10, ENTRIES entries in all
  balanced  about 8 entries per folder: 4 subdirectories and 4 files while the folder budget
            lasts (ENTRIES / 8 folders), 8 files below that; depth about log4(ENTRIES / 8)
  wide      three levels of folders, each folder of the upper two holding N subfolders and
            each of the last N**3 holding 9 files, N the cube root of ENTRIES / 10 (46 for
            1,000,000: 97,336 folders of 9 files, 975,522 entries)
  flat      one folder "big" of ENTRIES files
  chain     a balanced bush of ENTRIES entries with short names at the end of a chain of 100
            directories, every path still within 259 bytes as the drive path "C:\\c\\c..."
  top       the same bush in a top-level folder, and beside it a top-level folder of 99
            empty directories, so that a sweep examines as many entries as under the chain
"""
import os
import random
import sys
from collections import deque

SEED = 20261218
PLANTS = ["plan.txt", "PLAN.TXT", "Plan.Txt", "pLaN.tXt", "Plan.txt"]
CHAIN_LEVELS = 100


def touch(dir_fd, name):
    os.mknod(name, 0o644, dir_fd=dir_fd)


class Folder:
    """An open directory to fill; closed by `close`."""

    def __init__(self, path, depth):
        self.path = path
        self.depth = depth
        self.fd = os.open(path, os.O_RDONLY | os.O_DIRECTORY)

    def mkdir(self, name):
        os.mkdir(name, dir_fd=self.fd)
        return os.path.join(self.path, name)

    def close(self):
        os.close(self.fd)


def make_bench(root, target):
    rng = random.Random(SEED)
    stems = ["main", "util", "index", "README", "config", "notes", "report", "data", "test",
             "image", "module", "setup", "build", "changelog", "photo", "draft", "invoice"]
    exts = [".c", ".h", ".py", ".txt", ".md", ".json", ".png", ".jpg", ".o", ".html", ".cfg", ""]
    dirs = ["src", "lib", "docs", "include", "assets", "tests", "build", "cache", "old", "tmp",
            "share", "bin", "Projects", "Photos", "Archive", "vendor", "pkg", "modules"]
    max_depth = 10
    os.mkdir(root)
    count = 0
    queue = deque([(root, 0)])
    planted = 0
    extra = 0
    plants = sorted(set(PLANTS))
    while queue and count < target:
        path, depth = queue.popleft()
        folder = Folder(path, depth)
        nfiles = rng.randint(2, 24)
        for i in range(nfiles):
            if count >= target:
                break
            touch(folder.fd, "%s_%d%s" % (rng.choice(stems), i, rng.choice(exts)))
            count += 1
        if depth < max_depth:
            fanout = rng.randint(3, 8) if depth < 3 else rng.choice([0, 1, 2, 3, 3, 4, 5])
            for i in range(fanout):
                if count >= target:
                    break
                queue.append((folder.mkdir("%s%d" % (rng.choice(dirs), i)), depth + 1))
                count += 1
        if planted < len(plants) and rng.random() < 0.002 and depth >= 2:
            touch(folder.fd, plants[planted])
            planted += 1
            count += 1
        folder.close()
        if not queue and count < target:  # never run dry before the target: a new top branch
            extra += 1
            sub = os.path.join(root, "more%d" % extra)
            os.mkdir(sub)
            count += 1
            queue.append((sub, 1))
    return count, planted


def make_balanced(root, target, short_names):
    """About 8 entries per folder; short names keep a bush's paths short."""
    rng = random.Random(SEED)
    os.mkdir(root)
    folders = max(1, target // 8)
    made_folders = 1
    count = 0
    planted = 0
    queue = deque([(root, 0)])
    while queue:
        path, depth = queue.popleft()
        folder = Folder(path, depth)
        subdirs = min(4, folders - made_folders)
        for i in range(subdirs):
            name = ("d%d" if short_names else "dir%d") % i
            queue.append((folder.mkdir(name), depth + 1))
        made_folders += subdirs
        count += subdirs
        files = 8 - subdirs
        # plant one match in a leaf folder now and then, until all are in
        plant = planted < len(PLANTS) and subdirs == 0 and rng.random() < 0.001 * 8
        for i in range(files):
            if plant and i == 0:
                name = PLANTS[planted]
                planted += 1
            else:
                name = ("f%d.txt" if short_names else "file_%d.txt") % i
            touch(folder.fd, name)
            count += 1
        folder.close()
    return count, planted


def wide_fanout(target):
    """The wide shape's folders per folder: the cube root of a tenth of the entries."""
    return max(1, round((target / 10) ** (1 / 3)))


def make_wide(root, target):
    """Three levels of FANOUT folders, 9 files in each folder of the last level."""
    rng = random.Random(SEED)
    fanout = wide_fanout(target)
    leaves = fanout ** 3
    os.mkdir(root)
    count = 0
    planted = 0
    level = [root]
    for _ in range(3):
        below = []
        for path in level:
            folder = Folder(path, 0)
            for i in range(fanout):
                below.append(folder.mkdir("dir%d" % i))
            folder.close()
        count += len(below)
        level = below
    for path in level:
        folder = Folder(path, 3)
        # one match in a leaf now and then, until all are in
        plant = planted < len(PLANTS) and rng.random() < 8.0 / leaves
        for i in range(9):
            if plant and i == 0:
                name = PLANTS[planted]
                planted += 1
            else:
                name = "file_%d.txt" % i
            touch(folder.fd, name)
            count += 1
        folder.close()
    return count, planted


def make_flat(root, target):
    os.mkdir(root)
    top = Folder(root, 0)
    folder = Folder(top.mkdir("big"), 1)
    top.close()
    step = max(1, target // len(PLANTS))
    for i in range(target):
        plant = i // step
        if i % step == 0 and plant < len(PLANTS):
            touch(folder.fd, PLANTS[plant])
        else:
            touch(folder.fd, "file_%07d.dat" % i)
    folder.close()
    return target + 1, min(len(PLANTS), target)


def make_chain(root, target):
    os.mkdir(root)
    path = root
    for _ in range(CHAIN_LEVELS - 1):
        path = os.path.join(path, "c")
        os.mkdir(path)
    count, planted = make_balanced(os.path.join(path, "c"), target, True)
    return count + CHAIN_LEVELS, planted


def make_top(root, target):
    os.mkdir(root)
    count, planted = make_balanced(os.path.join(root, "c"), target, True)
    side = os.path.join(root, "s")
    os.mkdir(side)
    for i in range(CHAIN_LEVELS - 1):
        os.mkdir(os.path.join(side, "p%d" % i))
    return count + CHAIN_LEVELS + 1, planted


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    shape, root = sys.argv[1], sys.argv[2]
    target = int(sys.argv[3]) if len(sys.argv) == 4 else 0
    makers = {
        "bench": lambda: make_bench(root, target),
        "balanced": lambda: make_balanced(root, target, False),
        "wide": lambda: make_wide(root, target),
        "flat": lambda: make_flat(root, target),
        "chain": lambda: make_chain(root, target),
        "top": lambda: make_top(root, target),
    }
    if shape not in makers:
        sys.exit("trees.py: unknown shape %s" % shape)
    count, planted = makers[shape]()
    print("%s: %d entries, %d planted" % (shape, count, planted), file=sys.stderr)


if __name__ == "__main__":
    main()
