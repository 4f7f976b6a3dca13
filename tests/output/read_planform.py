#!/usr/bin/python3
"""Reads a wing's planform back from a DXF with ezdxf and shapely and checks it against a straight
taper: the ALA outlines' area, each rib station's line against the chord and leading edge the
taper gives there, the outer sections (PERFIL) against those chords, and the ribs' lengths along
the span. Arguments: the DXF, then a JSON object with the root chord, taper, sweep (degrees) and
span, mm. Prints, as JSON, the measures and the worst misses."""
import json
import math
import sys

import ezdxf
from shapely.geometry import Point, Polygon

space = ezdxf.readfile(sys.argv[1]).modelspace()
design = json.loads(sys.argv[2])
root, taper, span = design["root"], design["taper"], design["span"]
sweep = math.tan(math.radians(design["sweep"]))
half = span / 2


def closed(layer):
    return [Polygon([(p[0], p[1]) for p in e.get_points()])
            for e in space.query(f'LWPOLYLINE[layer=="{layer}"]') if e.closed]


def chord_at(y):
    return root * (1 - (1 - taper) * y / half)


wing = closed("ALA")
edges = [w.exterior for w in wing]


def on_outline(x, y):
    return any(edge.distance(Point(x, y)) < 0.01 for edge in edges)


# The rib stations: lines across the wing from outline to outline, the joint's own among them.
stations = {}
for e in space.query('LINE[layer=="EJES"]'):
    (x1, y1), (x2, y2) = (e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)
    if abs(x1 - x2) < 1e-9 and on_outline(x1, y1) and on_outline(x2, y2):
        stations[round(x1, 6)] = (max(y1, y2), min(y1, y2))
station_miss = 0.0
chords = []
for x, (front, back) in stations.items():
    y = abs(x - half)
    # The DXF's y runs up: the leading edge at -y·tan(sweep), the trailing edge a chord behind.
    station_miss = max(station_miss, abs(front + y * sweep),
                       abs((front - back) - chord_at(y)))
    chords.append(front - back)

sections = sorted(s.bounds[2] - s.bounds[0] for s in closed("PERFIL"))
ribs = sorted(r.bounds[2] - r.bounds[0] for r in closed("COSTILLAS"))
# A rib at each station, and at the joint one for each half: the sections' chords are the
# stations', the root's twice.
expected = sorted(chords + [max(chords)]) if chords else []
section_miss = max((abs(a - b) for a, b in zip(sections, expected)), default=1e300)
if len(sections) != len(expected):
    section_miss = 1e300
# Ribs shrink in a straight line with their chords, which shrink in one along the span.
linear_miss = 0.0
if len(ribs) > 2 and sections[-1] > sections[0]:
    slope = (ribs[-1] - ribs[0]) / (sections[-1] - sections[0])
    for rib, section in zip(ribs, sections):
        linear_miss = max(linear_miss, abs(ribs[0] + slope * (section - sections[0]) - rib))
print(json.dumps({"outlines": len(wing), "area": sum(w.area for w in wing),
                  "stations": len(stations), "station_miss": station_miss,
                  "sections": len(sections), "section_miss": section_miss,
                  "ribs": len(ribs), "linear_miss": linear_miss,
                  "root_rib": ribs[-1] if ribs else 0, "tip_rib": ribs[0] if ribs else 0}))
