#!/usr/bin/python3
"""Reads the building parts of a DXF with ezdxf and checks their geometry with shapely, readers
of their own: prints, as JSON, what the test compares with the design."""
import json
import sys

import math

import ezdxf
from shapely import affinity
from shapely.geometry import Polygon
from shapely.ops import unary_union

document = ezdxf.readfile(sys.argv[1])
space = document.modelspace()


def polygons(layer):
    found = []
    for entity in space.query(f'LWPOLYLINE[layer=="{layer}"]'):
        points = [(p[0], p[1]) for p in entity.get_points()]
        found.append((bool(entity.closed), Polygon(points)))
    return found


def lines(layer):
    return [((e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y))
            for e in space.query(f'LINE[layer=="{layer}"]')]


ribs = polygons("COSTILLAS")
overlap = 0.0
for i, (_, a) in enumerate(ribs):
    for _, b in ribs[i + 1:]:
        overlap += a.intersection(b).area
first = ribs[0][1] if ribs else Polygon()
minx, miny, maxx, maxy = first.bounds if ribs else (0, 0, 0, 0)
# The rib's depth across its chord, every tenth of a millimetre: its greatest, and at the spar.
depths = []
for k in range(1, 1000):
    x = minx + (maxx - minx) * k / 1000
    cut = first.intersection(Polygon([(x - 0.01, miny - 1), (x + 0.01, miny - 1),
                                      (x + 0.01, maxy + 1), (x - 0.01, maxy + 1)]))
    depths.append((x - minx, cut.bounds[3] - cut.bounds[1] if not cut.is_empty else 0))
texts = [t.dxf.text for t in space.query("TEXT")]
wing = polygons("ALA")
wing_top = max(p.bounds[3] for _, p in wing) if wing else 0
tail = polygons("ESTABILIZADOR")
tail_top = tail[0][1].bounds[3] if tail else 0
# The tail's fits: the fin's tab under its root (below the rudder's foot) against the slot in
# the fixed stabiliser's back edge (what its box has that it has not), and how far each
# elevator half's inner edge stands from the centre line, every tenth of its chord back from
# the hinge.
fin = unary_union([p for _, p in polygons("DERIVA")])
rudder = unary_union([p for _, p in polygons("TIMON")])
root = rudder.bounds[1] if not rudder.is_empty else (fin.bounds[1] if not fin.is_empty else 0)
above = Polygon([(-1e6, root), (1e6, root), (1e6, 1e6), (-1e6, 1e6)])
tab = fin.difference(above) if not fin.is_empty else Polygon()
slot = (Polygon.from_bounds(*tail[0][1].bounds).difference(tail[0][1])
        if tail else Polygon())
elevator_gaps = []
if tail:
    centre = (tail[0][1].bounds[0] + tail[0][1].bounds[2]) / 2
    hinge = tail[0][1].bounds[1]
    for _, half in polygons("PROFUNDIDAD"):
        depth = half.bounds[3] - half.bounds[1]
        for k in range(11):
            y = hinge - depth * k / 10 + (1e-6 if k == 10 else -1e-6 if k == 0 else 0)
            cut = half.intersection(Polygon([(-1e6, y - 1e-4), (1e6, y - 1e-4), (1e6, y + 1e-4),
                                             (-1e6, y + 1e-4)]))
            if not cut.is_empty:
                gap = min(abs(cut.bounds[0] - centre), abs(cut.bounds[2] - centre))
                elevator_gaps.append([hinge - y, gap])
# The rudder's foot seen from above, as thick as the fin's slot and as long as its chord, swung
# about the hinge on the centre line to its travel (the second argument, degrees; 30 by
# default) either way: how near it comes to the elevator's halves.
travel = float(sys.argv[2]) if len(sys.argv) > 2 else 30
clearance = None
if tail and not slot.is_empty and not rudder.is_empty:
    thickness = slot.bounds[2] - slot.bounds[0]
    chord = rudder.bounds[2] - rudder.bounds[0]
    foot = Polygon.from_bounds(centre - thickness / 2, hinge - chord, centre + thickness / 2, hinge)
    halves = unary_union([p for _, p in polygons("PROFUNDIDAD")])
    clearance = min(affinity.rotate(foot, a, origin=(centre, hinge)).distance(halves)
                    for a in (-travel, travel))
print(json.dumps({
    "rudder_clearance": clearance,
    "fin_above_root": unary_union([fin, rudder]).intersection(above).area,
    "fin_tab": [tab.bounds[2] - tab.bounds[0], tab.bounds[3] - tab.bounds[1]] if not tab.is_empty else [],
    "tail_slot": [slot.bounds[2] - slot.bounds[0], slot.bounds[3] - slot.bounds[1]] if not slot.is_empty else [],
    "elevator_gaps": elevator_gaps,
    "ribs": len(ribs),
    "ribs_closed": all(c for c, _ in ribs),
    "ribs_valid": all(p.is_valid and p.exterior.is_simple for _, p in ribs),
    "rib_overlap": overlap,
    "rib_chord": maxx - minx,
    "rib_depths": depths,
    "rib_area": first.area,
    "texts": texts,
    "wing_halves": [p.bounds[2] - p.bounds[0] for _, p in wing],
    "ailerons": [[p.bounds[2] - p.bounds[0], p.bounds[3] - p.bounds[1]] for _, p in polygons("ALERONES")],
    "hinges_below_wing_top": sorted(round(wing_top - a[1], 3) for a, b in lines("BISAGRAS") if a[1] == b[1] and a[1] > tail_top),
    "hinges_below_tail_top": sorted(round(tail_top - a[1], 3) for a, b in lines("BISAGRAS") if a[1] == b[1] and a[1] <= tail_top and a[1] > tail_top - 1000),
    "fin_area": sum(p.area for _, p in polygons("DERIVA")),
    "fin_and_rudder": unary_union([p for _, p in polygons("DERIVA") + polygons("TIMON")]).area,
    "tail_pieces": [[c, p.is_valid, p.bounds[2] - p.bounds[0], p.bounds[3] - p.bounds[1]] for layer in ("ESTABILIZADOR", "PROFUNDIDAD", "DERIVA", "TIMON") for c, p in polygons(layer)],
    "rudder_area": sum(p.area for _, p in polygons("TIMON")),
    "spar": [[p.bounds[2] - p.bounds[0], p.bounds[3] - p.bounds[1], wing_top - p.bounds[3]] for _, p in polygons("LARGUERO")],
}))
