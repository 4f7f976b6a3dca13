#!/usr/bin/env python3
"""The kit (--corte) against the 1:1 plan (--real) of one design on the command line, CALCULAR
pressed, each run RUNS times in turn: medians of the wall and the CPU time (user and system, of
the process and all it starts), and the kit's wall over its CPU and over the plan's wall.

Usage: bench/kit_times.py RUNS PROGRAM DESIGN.trenquil"""
import os
import resource
import statistics
import subprocess
import sys
import tempfile
import time


def run(command, env):
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                   check=False)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    return wall * 1000, cpu * 1000


def main():
    runs, program, design = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", SOURCE_DATE_EPOCH="0")
    with tempfile.TemporaryDirectory() as work:
        outputs = {"corte": ["--corte", os.path.join(work, "kit")],
                   "real": ["--real", os.path.join(work, "real.pdf")]}
        times = {name: [] for name in outputs}
        run([program, "--calcular", *outputs["corte"], design], env)
        for _ in range(runs):
            for name, option in outputs.items():
                times[name].append(run([program, "--calcular", *option, design], env))
    median = {name: (statistics.median(w for w, _ in t), statistics.median(c for _, c in t))
              for name, t in times.items()}
    (kit_wall, kit_cpu), (plan_wall, plan_cpu) = median["corte"], median["real"]
    print(f"{os.path.basename(design):20} --corte {kit_wall:7.0f} ms wall {kit_cpu:7.0f} ms CPU"
          f"  --real {plan_wall:6.0f} ms wall {plan_cpu:6.0f} ms CPU"
          f"  kit wall/CPU {kit_wall / max(kit_cpu, 1e-3):4.2f}"
          f"  kit/plan wall {kit_wall / max(plan_wall, 1e-3):5.2f}")


main()
