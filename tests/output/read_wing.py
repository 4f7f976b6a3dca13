#!/usr/bin/python3
"""Reads a wing's structure back from a DXF with ezdxf and checks it with shapely against an
independent NACA model and the rules the README states. Arguments: the DXF, then a JSON object
with the design (chord, span, airfoil, dihedral, ailerons); prints, as JSON, the failures found
and a few measures."""
import json
import math
import sys

import ezdxf
import naca
from shapely.affinity import translate
from shapely.geometry import LineString, Polygon, box

document = ezdxf.readfile(sys.argv[1])
design = json.loads(sys.argv[2])
space = document.modelspace()
chord, span, code = design["chord"], design["span"], design["airfoil"]
half = span / 2
failures = []


def fail(what):
    failures.append(what)


def to_half(x):
    return math.floor(x * 2 + 0.5) / 2


def polygons(layer):
    return [Polygon([(p[0], p[1]) for p in e.get_points()])
            for e in space.query(f'LWPOLYLINE[layer=="{layer}"]') if e.closed]


# The rules as stated.
sheet = 1.5 if span <= 2000 else 2 if span <= 4000 else 3
leading = min(max(to_half(chord / 40), 3), 20)
trailing = min(max(math.floor(chord / 10 + 0.5), 6), 60)
spar_width = min(max(math.floor(span / 250 + 0.5), 3), 40)
spar_at = 0.30 * chord
pieces = max(1, math.ceil(half / 1000 - 1e-9))

# The section, from the published NACA four-digit equations.
upper, lower = naca.surfaces(code, chord)
section = Polygon(upper[::-1] + lower[1:-1])
inner = section.buffer(-sheet, join_style=1, resolution=64)


def surface(shape, x, top):
    cut = shape.intersection(LineString([(x, -chord), (x, chord)]))
    return cut.bounds[3] if top else cut.bounds[1]


# The rib's least face, 1.5 mm: where the section inside the sheeting is thinner at the
# trailing edge's front, the trailing edge reaches forward to where it is that deep.
face = 1.5


def depth_inside(x):
    cut = inner.intersection(LineString([(x, -chord), (x, chord)]))
    return cut.bounds[3] - cut.bounds[1] if not cut.is_empty else 0


if depth_inside(chord - trailing) < face:
    front = chord - trailing
    while front > spar_at and depth_inside(front) < face:
        front -= 0.005
    trailing = chord - front

# The cap height by its rule, from the depth inside the sheeting at the spar.
depth = surface(inner, spar_at, True) - surface(inner, spar_at, False)
cap = min(max(to_half(depth / 10), 1.5), 15)
x1, x2 = spar_at - spar_width / 2, spar_at + spar_width / 2
top1, top2 = surface(inner, x1, True) - cap, surface(inner, x2, True) - cap
bottom1, bottom2 = surface(inner, x1, False) + cap, surface(inner, x2, False) + cap
expected = inner.intersection(box(leading, -chord, chord - trailing, chord))
expected = expected.difference(Polygon([(x1, top1), (x2, top2), (x2, chord), (x1, chord)]))
expected = expected.difference(Polygon([(x1, -chord), (x2, -chord), (x2, bottom2), (x1, bottom1)]))

ribs = polygons("COSTILLAS")
outers = polygons("PERFIL")
if not ribs:
    fail("no ribs")
for rib in ribs:
    if not (rib.is_valid and rib.exterior.is_simple):
        fail("a rib is not one simple polygon")
        break
# The first rib in the section's axes: the section drawn with it gives the leading edge and
# the height.
if ribs and outers:
    rib = ribs[0]
    outer = next(o for o in outers if o.buffer(0.01).contains(rib))
    dx = outer.bounds[0] - section.bounds[0]
    dy = outer.bounds[3] - section.bounds[3]
    outer = translate(outer, -dx, -dy)
    rib = translate(rib, -dx, -dy)
    if outer.hausdorff_distance(section) > 0.05:
        fail(f"section {outer.hausdorff_distance(section):.3f} mm off the NACA model")
    off = rib.hausdorff_distance(expected)
    if off > 0.05:
        fail(f"rib {off:.3f} mm off its rules")
    rib_front, rib_back = rib.bounds[0], rib.bounds[2]
    if abs(rib_front - leading) > 0.05 or abs(rib_back - (chord - trailing)) > 0.05:
        fail(f"rib from {rib_front:.3f} to {rib_back:.3f} mm")
    # Its rear face, where the trailing edge is glued, at least the least face deep.
    rear = rib.intersection(LineString([(rib_back - 0.01, -chord), (rib_back - 0.01, chord)]))
    if rear.is_empty or rear.bounds[3] - rear.bounds[1] < face - 0.05:
        fail(f"the rib's rear face is {0 if rear.is_empty else rear.bounds[3] - rear.bounds[1]:.3f} mm deep")
else:
    off, rib_front, rib_back = None, None, None

# Strips: no piece longer than the stock, each half in the stated pieces, and the count and
# length the notes give.
texts = [e.dxf.text for e in space.query("TEXT")]
listed = [s for s in texts if "listones:" in s]
for layer in ("LARGUERO", "BORDE_ATAQUE", "BORDE_SALIDA"):
    found = polygons(layer)
    lengths = [b.bounds[2] - b.bounds[0] for b in found]
    if len(found) != 2 * pieces:
        fail(f"{layer}: {len(found)} pieces for {2 * pieces}")
    if any(length > 1000 + 1e-6 for length in lengths):
        fail(f"{layer}: a piece longer than the stock")
    if abs(sum(lengths) - span) > 0.01:
        fail(f"{layer}: pieces of {sum(lengths)} for a {span} mm span")
    note = f"listones: {2 * pieces} de {round(half / pieces, 1):g} mm"
    if not any(note in s for s in listed):
        fail(f"{layer}: the notes do not list {note}: {listed}")

# The gauge's angle and the joiner's arms, against the dihedral.
dihedral = design["dihedral"]
gauges = polygons("GALGA")
if dihedral > 0:
    if len(gauges) != 1:
        fail(f"{len(gauges)} gauges")
    else:
        g = gauges[0].bounds
        angle = math.degrees(math.atan2(g[3] - g[1], g[2] - g[0]))
        if abs(angle - dihedral) > 0.1:
            fail(f"gauge at {angle:.3f} degrees")
joiners = polygons("UNION")
if len(joiners) != 1:
    fail(f"{len(joiners)} joiners")
else:
    corners = list(joiners[0].exterior.coords)[:-1]
    lowest = min(corners, key=lambda c: c[1])
    ends = sorted(corners, key=lambda c: c[0])
    left, right = ends[0], ends[-1]
    arm = math.dist(lowest, right)
    rise = math.degrees(math.atan2(right[1] - lowest[1], right[0] - lowest[0]))
    if abs(rise - dihedral) > 0.1:
        fail(f"joiner arm at {rise:.3f} degrees")
    # Two bays from the root: the stations by the stated rule.
    ends_at = sorted({0, half} | ({0.45 * half, 0.95 * half} if design["ailerons"] else set()))
    stations = []
    for a, b in zip(ends_at, ends_at[1:]):
        gaps = math.ceil((b - a) / 60 - 1e-9)
        stations += [a + (b - a) * k / gaps for k in range(gaps)]
    stations.append(half)
    # To the face of the third rib, which it meets; the two it passes in two pieces round it.
    if abs(arm - (stations[2] - sheet / 2)) > 0.05:
        fail(f"joiner arm {arm:.3f} mm for two bays of {stations[2]:.3f}")
    design_ribs = 2 * len(stations)
    if len(ribs) != design_ribs + 2 * 2:
        fail(f"{len(ribs)} rib pieces for {design_ribs} ribs")
    names = [s for s in texts if s.startswith("Costilla ") and s.endswith((" izq.", " der."))]
    if len(names) != design_ribs or f"Costilla {len(stations)} der." not in names:
        fail(f"{len(names)} rib names")

print(json.dumps({"failures": failures, "rib_front": rib_front, "rib_back": rib_back,
                  "rib_off": off, "cap": cap, "sheet": sheet}))
