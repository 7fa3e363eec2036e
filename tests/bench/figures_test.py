"""The bench's own figures: which are judged, the sweeps' own times against the processes',
the summary's "not run" for a peer not given, and the wide tree's shape.

  python3 figures_test.py BENCH_DIR
"""
import contextlib
import io
import json
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # nothing written beside the bench's sources
sys.path.insert(0, sys.argv.pop(1))
import compare  # noqa: E402
import trees  # noqa: E402


def printing(wall, cpu):
    """A command that prints a sweep's own times, as sweep --time and sweep_window do."""
    return ["sh", "-c", "echo 'sweep %f s, cpu %f s' >&2" % (wall, cpu)]


class Judged(unittest.TestCase):
    """A series is judged only below the load bar and with the bench's count of pairs."""

    def paired(self, loads, count, least):
        samples = iter(loads)
        saved = compare.outside_load
        compare.outside_load = lambda: next(samples)
        try:
            return compare.Paired(["true"], ["true"], count, None, least)
        finally:
            compare.outside_load = saved

    def test_cases(self):
        cases = [
            # (name, load samples, pairs, least, judged, words of the reason)
            ("quiet, enough pairs", [0.5, 1.9, 1.2, 0.3], 3, 3, True, []),
            ("one sample at the bar", [0.5, 2.0, 1.2, 0.3], 3, 3, False, ["load 2.00 >= 2"]),
            ("the last sample, after the pairs", [0.5, 0.5, 0.5, 7.0], 3, 3, False, ["load 7.00"]),
            ("too few pairs", [0.1, 0.1, 0.1], 2, 11, False, ["2 pairs < 11"]),
            ("both", [3.0, 3.0, 3.0], 2, 5, False, ["load 3.00", "2 pairs < 5"]),
        ]
        for name, loads, count, least, judged, words in cases:
            with self.subTest(name):
                p = self.paired(loads, count, least)
                self.assertEqual(p.judged, judged)
                self.assertEqual(p.load, max(loads))
                for word in words:
                    self.assertIn(word, p.why)
                self.assertIn("judged" if judged else "reported, not judged", p.line("x"))


class OwnTimes(unittest.TestCase):
    """With `own`, the figures judged are the sweeps' own times, not the processes'."""

    def test_own_ratios(self):
        p = compare.Paired(printing(0.5, 0.25), printing(0.25, 0.5), 3, None, 3, None, True)
        self.assertAlmostEqual(p.wall, 2.0)
        self.assertAlmostEqual(p.cpu, 0.5)
        self.assertAlmostEqual(p.own.a_wall, 0.5)
        self.assertAlmostEqual(p.own.b_cpu, 0.5)

    def test_a_program_without_its_times_stops_the_bench(self):
        with self.assertRaises(SystemExit):
            compare.run(["true"], own=True)

    def test_a_failed_program_stops_the_bench(self):
        with self.assertRaises(SystemExit):
            compare.run(["sh", "-c", "echo 'sweep 1.0 s, cpu 1.0 s'; exit 3"], own=True)


class Summary(unittest.TestCase):
    def printed(self, rows):
        with tempfile.NamedTemporaryFile("w", suffix=".json", delete=False) as f:
            for row in rows:
                f.write(json.dumps(row) + "\n")
        out = io.StringIO()
        try:
            with contextlib.redirect_stdout(out):
                compare.print_summary(f.name)
        finally:
            os.unlink(f.name)
        return out.getvalue()

    def test_bfs4_not_given_and_marks(self):
        text = self.printed([
            {"shape": "wide1m", "kind": "warm", "load": 0.5, "find": 0.5, "cpu_find": 1.5,
             "judged_find": True, "bfs": 0.8, "cpu_bfs": 2.0, "judged_bfs": False,
             "fd": 0.4, "cpu_fd": 0.2, "judged_fd": True},
            {"shape": "depth", "kind": "depth", "load": 0.5, "examined_chain": 9,
             "examined_top": 9, "sweep": 1.5, "judged_sweep": True, "find": 1.1,
             "judged_find": False, "bfs": 1.0, "judged_bfs": True, "fd": 1.0, "judged_fd": True},
        ])
        wide = [line for line in text.splitlines() if line.startswith("| wide1m |")]
        self.assertEqual(len(wide), 1)
        cells = [cell.strip() for cell in wide[0].strip("|").split("|")]
        # shape, cache, load, find, bfs, bfs4, fd, CPU x4, floor, RSS
        self.assertEqual(cells[3:7], ["0.50", "0.80*", "not run", "0.40"])
        self.assertEqual(cells[7:11], ["1.50", "2.00*", "not run", "0.20"])
        self.assertIn("sweep 1.50x, find 1.10x*, bfs 1.00x, bfs4 not run, fd 1.00x", text)


class WideTree(unittest.TestCase):
    def test_fanout_of_a_million(self):
        self.assertEqual(trees.wide_fanout(1000000), 46)

    def test_three_levels_of_folders_nine_files_in_the_last(self):
        with tempfile.TemporaryDirectory() as work:
            root = os.path.join(work, "wide")
            count, planted = trees.make_wide(root, 10000)  # 10 per folder
            self.assertEqual(count, 10 + 100 + 1000 + 9000)
            levels = {}
            for path, dirs, files in os.walk(root):
                depth = os.path.relpath(path, root).count(os.sep) + (path != root)
                levels.setdefault(depth, []).append((len(dirs), len(files)))
            self.assertEqual(sorted(levels), [0, 1, 2, 3])
            for depth in (0, 1, 2):
                self.assertTrue(all(entry == (10, 0) for entry in levels[depth]), depth)
            self.assertEqual(len(levels[3]), 1000)
            self.assertTrue(all(entry == (0, 9) for entry in levels[3]))
            found = sum(f.lower() == "plan.txt" for _, _, files in os.walk(root) for f in files)
            self.assertEqual(found, planted)
            self.assertGreater(planted, 0)


if __name__ == "__main__":
    unittest.main()
