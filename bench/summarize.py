#!/usr/bin/python3
"""Summarises a Google Benchmark JSON report run with repetitions: for each benchmark the
median time with (min-max) and its counters, and for the 1:1 plans the log-log slope of time and
bytes against sheets (1 is linear; the goal is at most 1.1)."""
import json
import math
import statistics
import sys

report = json.load(open(sys.argv[1]))
runs = {}
for b in report["benchmarks"]:
    if b.get("run_type", "iteration") == "iteration":
        runs.setdefault(b["run_name"], []).append(b)

plans = []
for name, rs in runs.items():
    times = sorted(r["real_time"] for r in rs)
    unit = rs[0]["time_unit"]
    line = f"{name:36s} {statistics.median(times):9.2f} {unit} ({times[0]:.2f}–{times[-1]:.2f})"
    if "sheets" in rs[0]:
        sheets = rs[0]["sheets"]
        size = rs[0]["bytes"]
        line += f"  {sheets:5.0f} sheets  {size / 1e6:7.3f} MB  {size / sheets / 1e3:6.1f} kB/sheet"
        line += f"  {statistics.median(times) / sheets:6.3f} {unit}/sheet"
        plans.append((sheets, statistics.median(times), size))
    print(line)


def slope(points):
    xs = [math.log(p[0]) for p in points]
    ys = [math.log(p[1]) for p in points]
    mx, my = statistics.mean(xs), statistics.mean(ys)
    return sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)


if len(plans) >= 2:
    print(f"1:1 plan, log-log slope against sheets: time {slope([(s, t) for s, t, _ in plans]):.2f}, "
          f"bytes {slope([(s, b) for s, _, b in plans]):.2f}")
