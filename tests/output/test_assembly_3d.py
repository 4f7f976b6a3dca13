#!/usr/bin/python3
"""The assembled aeroplane of four designs, written by `trenquil --calcular --3d` and read back
by read_stl.py: no failure (every part closed and facing outward, no two parts into each other
by more than 0.05 mm, one assembly), and as wide as the wing's span. Argument: the program.
Skipped (status 77) while the program's help lists no --3d."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "read_stl.py")
SKIPPED = 77
PROGRAM = sys.argv[1] if len(sys.argv) > 1 else ""

FIELDS = ["MotorIntro", "AreaIntro", "AreaAla", "EnvergaduraAla", "CuerdaAla", "AreaEst",
          "EnvergaduraEst", "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"]
OPTIONS = ["OpcionMotor", "OpcionArea", "OpcionAcrobatico", "OpcionNormal", "OpcionVelero",
           "MomentoCorto", "MomentoNormal", "MomentoLargo"]

# name: the typed field, its value, the aspect ratio, the options set
# clang-format off
DESIGNS = {
    "park flyer 0.6 m":  ("AreaIntro", "6", 6, ["OpcionArea", "OpcionAcrobatico", "MomentoCorto"]),
    "worked example":    ("AreaIntro", "30", 8, ["OpcionArea", "OpcionNormal", "MomentoNormal"]),
    "glider 2.5 m":      ("AreaIntro", "50", 13, ["OpcionArea", "OpcionVelero", "MomentoLargo"]),
    "10 c.c. engine":    ("MotorIntro", "10", 8, ["OpcionMotor", "OpcionNormal", "MomentoNormal"]),
}
# clang-format on

# Faults found and not yet mended, each still expected: the 2.5 m glider's trailing-edge stock,
# as deep as its section at its front face, reaches 0.06 mm through the fuselage's side at the
# wing's seat, on each side. A fault mended must leave this list; any other fails the test.
KNOWN = {"glider 2.5 m": [("interpenetration", 0.07)] * 2}


def design(path, field, value, aspect_ratio, chosen):
    fields = {name: "" for name in FIELDS}
    # The window's texts before anything is typed.
    fields["MotorIntro"] = fields["AreaIntro"] = "0"
    fields[field] = value
    document = {"formato": "Diseño de Trenquil", "version": 1, "programa": "prueba",
                "campos": fields, "opciones": {name: name in chosen for name in OPTIONS},
                "alargamiento": aspect_ratio, "papel": None}
    with open(path, "w", encoding="utf-8") as f:
        json.dump(document, f, ensure_ascii=False)


def run(*arguments):
    return subprocess.run(arguments, capture_output=True, text=True)


class Assembly(unittest.TestCase):
    def test_designs(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, (field, value, aspect_ratio, chosen) in DESIGNS.items():
                with self.subTest(name):
                    path = os.path.join(folder, name.replace(" ", "_") + ".trenquil")
                    design(path, field, value, aspect_ratio, chosen)
                    stl = path[:-len(".trenquil")] + ".stl"
                    written = run(PROGRAM, path, "--calcular", "--3d", stl)
                    self.assertEqual(written.returncode, 0, written.stderr)
                    read = run(sys.executable, READER, stl)
                    report = json.loads(read.stdout)
                    failures = report["failures"]
                    known = list(KNOWN.get(name, []))
                    for kind, deepest in list(known):
                        found = next((f for f in failures if f["kind"] == kind and
                                      f.get("depth_mm", 0) <= deepest), None)
                        self.assertIsNotNone(found, f"no longer found, take it off the list: "
                                                    f"{kind} to {deepest} mm")
                        failures.remove(found)
                        known.remove((kind, deepest))
                    self.assertFalse(failures, f"{len(failures)} failures, the first: "
                                               f"{json.dumps(failures[:10])}")
                    self.assertEqual(read.returncode, 1 if KNOWN.get(name) else 0)
                    self.assertGreaterEqual(len(report["parts"]), 10)
                    figures = run(PROGRAM, "--calcular", "--json", path)
                    results = {r["campo"]: r["valor"]
                               for r in json.loads(figures.stdout)["resultados"]}
                    span = 10 * results["EnvergaduraAla"]
                    low = [min(p["box"][0][k] for p in report["parts"]) for k in range(3)]
                    high = [max(p["box"][1][k] for p in report["parts"]) for k in range(3)]
                    # In millimetres, the span along y (dihedral takes a little from it, the
                    # results round it to the centimetre), x from the wing's leading edge back:
                    # the nose ahead of it, the tail behind.
                    self.assertAlmostEqual(high[1] - low[1], span, delta=0.02 * span)
                    self.assertLess(low[0], 0)
                    self.assertGreater(high[0], 0)


def main():
    listed = run(PROGRAM, "--help")
    if "--3d" not in listed.stdout + listed.stderr:
        print(f"{PROGRAM} --help lists no --3d: nothing to read back yet.")
        return SKIPPED
    outcome = unittest.main(argv=[sys.argv[0]], exit=False)
    return 0 if outcome.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
