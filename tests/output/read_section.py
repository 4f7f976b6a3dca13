#!/usr/bin/python3
"""Compares the section drawn on a DXF's PERFIL layer with the points of a coordinate file at a
chord: reads the DXF with ezdxf and the file with a reader of its own, and prints, as JSON, the
farthest any file point lies from the drawn outline (mm) and how many outlines there are."""
import json
import sys

import ezdxf
from shapely.geometry import LinearRing, Point

dxf, dat, chord = sys.argv[1], sys.argv[2], float(sys.argv[3])


def numbers(line):
    try:
        values = [float(v) for v in line.split()]
    except ValueError:
        return None
    return values if len(values) == 2 else None


rows = [numbers(line) for line in open(dat, encoding="utf-8", errors="replace")]
rows = [r for r in rows if r is not None]
if rows[0][0] > 1.5:  # upper and lower surfaces after their counts
    upper, lower = int(rows[0][0]), int(rows[0][1])
    points = rows[1:1 + upper][::-1] + rows[1 + upper:1 + upper + lower]
else:
    points = rows
drawn = [e for e in ezdxf.readfile(dxf).modelspace().query('LWPOLYLINE[layer=="PERFIL"]')]
outline = [(p[0], p[1]) for p in drawn[0].get_points()] if drawn else [(0, 0), (1, 0), (0, 1)]
# The leading edge, the file's origin, is the drawing's leftmost point.
nose = min(outline)
ring = LinearRing(outline)
farthest = max(ring.distance(Point(nose[0] + x * chord, nose[1] + y * chord)) for x, y in points)
print(json.dumps({"outlines": len(drawn), "farthest": farthest, "points": len(points)}))
