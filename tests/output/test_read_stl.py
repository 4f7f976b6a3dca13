#!/usr/bin/python3
"""The STL reader's checks, each on a small assembly made for it: what fails, and only that."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import make_stl  # noqa: E402
from make_stl import box, placed, prism  # noqa: E402

READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "read_stl.py")

# A rib-like plate 100 × 20 mm, 2 mm thick across y, with a 10 × 5 mm notch in its top for a
# strip that runs along y through it.
PLATE = prism([(0, 0), (100, 0), (100, 20), (50, 20), (50, 15), (40, 15), (40, 20), (0, 20)],
              -1, 1, axes=(0, 2, 1))

# An L 30 mm each way, 10 wide and 10 high, whose crook a cube at (10, 10) fills.
L_SHAPE = prism([(0, 0), (30, 0), (30, 10), (10, 10), (10, 30), (0, 30)], 0, 10)


def strip(bottom):
    return box((40, -50, bottom), (50, 50, 25))


def out_on_the_wing(*parts):
    """The parts as a wing would hold them 1.2 m out: 5° of dihedral, 2° of incidence, in
    single precision there."""
    return [placed(p, 5, 2, (300, 1200, 100)) for p in parts]


def cube(x=0, y=0, z=0, size=10):
    return box((x, y, z), (x + size, y + size, z + size))


def without_last_triangle(triangles):
    return triangles[:-1]


def inside_out(triangles):
    return triangles[:, ::-1]


# name: parts, options to the writer, the failures' kinds, the deepest interpenetration (mm; the
# reader reads any depth past 1 mm as 1)
# clang-format off
CASES = {
    "cubes face to face":                 ([cube(), cube(10)], {}, set(), None),
    "cubes overlapping 0.1 mm":           ([cube(), cube(9.9)], {}, {"interpenetration"}, 0.1),
    "cubes overlapping 0.04 mm":          ([cube(), cube(9.96)], {}, set(), None),
    "a corner 0.1 mm in":                 ([cube(), cube(9.9, 5, 5)], {}, {"interpenetration"}, 0.1),
    "a cube inside a cube":               ([cube(), cube(3, 3, 3, 4)], {}, {"interpenetration"}, 1.0),
    "a cube missing a triangle":          ([without_last_triangle(cube())], {}, {"open"}, None),
    "an inside-out cube":                 ([inside_out(cube())], {}, {"volume"}, None),
    "normals against the winding":        ([cube()], {"flip_normals": True}, {"normals"}, None),
    "cubes 1 mm apart":                   ([cube(), cube(11)], {}, {"isolated", "disconnected"}, None),
    "two touching, one 1 mm off":         ([cube(), cube(10), cube(0, 11)], {}, {"isolated", "disconnected"}, None),
    "a cube 1 mm off an L's walls":       ([L_SHAPE, cube(11, 11)], {}, {"isolated", "disconnected"}, None),
    "a cube in an L's crook":             ([L_SHAPE, cube(10, 10)], {}, set(), None),
    "a strip through a notch":            ([PLATE, strip(15)], {}, set(), None),
    "the strip 0.2 mm too deep":          ([PLATE, strip(14.8)], {}, {"interpenetration"}, 0.2),
    "a strip through an unslotted plate": ([box((0, -1, 0), (100, 1, 20)), strip(15)], {}, {"interpenetration"}, 1.0),
    "the notch out on the wing":          (out_on_the_wing(PLATE, strip(15)), {}, set(), None),
    "out on the wing, 0.2 mm deep":       (out_on_the_wing(PLATE, strip(14.8)), {}, {"interpenetration"}, 0.2),
    "cubes out on the wing, 0.1 mm":      (out_on_the_wing(cube(), cube(9.9)), {}, {"interpenetration"}, 0.1),
    "strips crossed, edge on edge":       ([box((-50, -1, 0), (50, 1, 2)), box((-1, -50, 2), (1, 50, 4))], {}, set(), None),
    "strips crossed 0.1 mm deep":         ([box((-50, -1, 0), (50, 1, 2)), box((-1, -50, 1.9), (1, 50, 4))], {}, {"interpenetration"}, 0.1),
    "a file cut short":                   ([cube(), cube(10)], {"truncate": 7}, {"file_size", "open"}, None),
    "another program's header":           ([cube(), cube(10)], {"header": b"solid x"}, {"header"}, None),
}
# clang-format on


def read(path):
    run = subprocess.run([sys.executable, READER, path], capture_output=True, text=True)
    report = json.loads(run.stdout)
    return run.returncode, report


class ReadStl(unittest.TestCase):
    def test_cases(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, (parts, options, kinds, deepest) in CASES.items():
                with self.subTest(name):
                    path = os.path.join(folder, name.replace(" ", "_") + ".stl")
                    make_stl.write(path, parts, **options)
                    status, report = read(path)
                    found = {f["kind"] for f in report["failures"]}
                    self.assertEqual(found, kinds, report["failures"])
                    self.assertEqual(status, 1 if kinds else 0)
                    depths = [f["depth_mm"] for f in report["failures"]
                              if f["kind"] == "interpenetration"]
                    if deepest is not None:
                        self.assertAlmostEqual(max(depths), deepest, delta=1e-3)

    def test_parts_are_measured(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "assembly.stl")
            aside = (0, 100, 0)
            make_stl.write(path, [cube(), cube(10, 0, 0, 5), PLATE + aside, strip(15) + aside])
            status, report = read(path)
            # The plate and its strip stand apart from the cubes.
            self.assertEqual(status, 1)
            self.assertEqual([f["kind"] for f in report["failures"]], ["disconnected"])
            self.assertEqual(report["triangles"], 12 + 12 + len(PLATE) + 12)
            self.assertEqual([p["part"] for p in report["parts"]], [1, 2, 3, 4])
            volumes = [p["volume_mm3"] for p in report["parts"]]
            # The plate: 100 × 20 less the 10 × 5 notch, 2 mm thick; the strip 10 × 10 × 100.
            self.assertEqual(np.round(volumes, 3).tolist(), [1000, 125, 3900, 10000])
            self.assertEqual(report["parts"][1]["box"], [[10, 0, 0], [15, 5, 5]])
            self.assertEqual(report["components"], [[1, 2], [3, 4]])

    def test_many_parts(self):
        # A row of 400 cubes, each on the last: one assembly, no failure.
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "row.stl")
            make_stl.write(path, [cube(10 * k) for k in range(400)])
            status, report = read(path)
            self.assertEqual(report["failures"], [])
            self.assertEqual(len(report["parts"]), 400)
            self.assertEqual(len(report["components"]), 1)


if __name__ == "__main__":
    unittest.main()
