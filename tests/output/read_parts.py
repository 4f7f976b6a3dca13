#!/usr/bin/python3
"""Reads the building parts of a DXF with ezdxf and checks their geometry with shapely, readers
of their own: prints, as JSON, what the test compares with the design."""
import json
import sys

import ezdxf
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
print(json.dumps({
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
