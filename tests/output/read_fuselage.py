#!/usr/bin/python3
"""Reads a fuselage back from a DXF with ezdxf and checks it with shapely against the moments
and an independent NACA model. Arguments: the DXF, then a JSON object with the design (chord
in mm, the tail and nose moments in cm as typed, the stabiliser's chord in mm and the
elevator's share, the airfoil, the wing's position and incidence); prints, as JSON, the failures
found and a few measures."""
import json
import math
import sys

import ezdxf
import naca
from shapely.geometry import LineString, Polygon

document = ezdxf.readfile(sys.argv[1])
design = json.loads(sys.argv[2])
space = document.modelspace()
failures = []


def fail(what):
    failures.append(what)


def closed(layer):
    return [[(p[0], p[1]) for p in e.get_points()]
            for e in space.query(f'LWPOLYLINE[layer=="{layer}"]') if e.closed]


def even(x):
    """Halves to the even neighbour, as the sketch rounds its moments."""
    return round(x)


chord = design["chord"]
# Where the sketch draws them: the nose moment from the quarter chord rounded to a centimetre,
# the stabiliser's leading edge at the tail moment rounded.
wing_at = (design["morro"] - even(chord / 10 / 4)) * 10
tail_at = wing_at + even(design["cola"]) * 10
incidence = math.radians(design["incidence"])
high = design["position"] == "alta"

# The section from the published equations, at the chord.
upper, lower = naca.surfaces(design["airfoil"], chord)


def pitched(points):
    c, s = math.cos(incidence), math.sin(incidence)
    return [(x * c + y * s, -x * s + y * c) for x, y in points]


seat_surface = pitched(lower if high else upper)

sides = closed("FUSELAJE")
if not sides:
    fail("no fuselage side")
    print(json.dumps({"failures": failures}))
    sys.exit(0)
# The first outline is the left side, drawn nose up: height along x, back along -y.
side_points = sides[0]
front = max(y for _, y in side_points)
foot = min(x for x, _ in side_points)
side = [(front - y, x - foot) for x, y in side_points]  # (station, height)
outline = Polygon(side)
if not (outline.is_valid and outline.exterior.is_simple):
    fail("the side is not one simple polygon")
depth = max(h for _, h in side)


def extent_at(station):
    cut = outline.intersection(LineString([(station, -1e6), (station, 1e6)]))
    return (cut.bounds[1], cut.bounds[3]) if not cut.is_empty else (0, 0)


# The seat: the side's edge between the wing's leading and trailing edges, against the
# section turned to the incidence, its highest (lowest) point on the top (bottom) line.
lift = depth - max(y for _, y in seat_surface) if high else -min(y for _, y in seat_surface)
expected = LineString([(wing_at + x, y + lift) for x, y in seat_surface])
seat = [(s, h) for s, h in side
        if wing_at - 1e-6 <= s <= wing_at + seat_surface[-1][0] + 1e-6 and
        (h > depth / 2 if high else h < depth / 2)]
if len(seat) < 10:
    fail(f"no seat at {wing_at:.2f} mm: {len(seat)} points there")
worst = 0.0
for s, h in seat:
    inner = s > wing_at + 1e-3 and s < wing_at + seat_surface[-1][0] - 1e-3
    if inner:
        worst = max(worst, expected.distance(LineString([(s, h - 1e-9), (s, h + 1e-9)])))
if worst > 0.1:
    fail(f"the seat is {worst:.3f} mm off the section")
# The seat's leading and trailing edge points, and the angle between them.
le = min((p for p in seat if abs(p[0] - wing_at) < 0.1), key=lambda p: abs(p[1] - lift),
         default=None)
te_at = wing_at + seat_surface[-1][0]
te = min((p for p in seat if abs(p[0] - te_at) < 0.1),
         key=lambda p: abs(p[1] - (seat_surface[-1][1] + lift)), default=None)
angle = None
if le is None or te is None:
    fail(f"the seat's ends are not at {wing_at:.2f} and {te_at:.2f} mm")
else:
    angle = math.degrees(math.atan2(le[1] - te[1], te[0] - le[0]))
    if abs(angle - design["incidence"]) > 0.1:
        fail(f"the seat stands at {angle:.3f}°, not {design['incidence']}°")
# The stabiliser's seat starts where the plan puts its leading edge.
if not any(abs(s - tail_at) < 0.1 and h > depth - design["stabiliser"] * 0.2 for s, h in side):
    fail(f"no stabiliser seat at {tail_at:.2f} mm")
fixed = design["stabiliser"] * (1 - design["elevator"])
length = max(s for s, _ in side)
if abs(length - (tail_at + fixed)) > 0.1:
    fail(f"the tail post at {length:.2f} mm, not at the hinge {tail_at + fixed:.2f}")

# The formers' stations, between the two lines of each on the side.
x0, y0, x1, y1 = Polygon(side_points).bounds
faces = sorted(front - e.dxf.start.y for e in space.query('LINE[layer=="EJES"]')
               if e.dxf.start.y == e.dxf.end.y and x0 - 1e-6 <= e.dxf.start.x <= x1 + 1e-6 and
               y0 - 1e-6 <= e.dxf.start.y <= y1 + 1e-6)
stations = [(faces[i] + faces[i + 1]) / 2 for i in range(0, len(faces) - 1, 2)]
formers = closed("CUADERNAS")
if len(formers) != len(stations) or len(formers) < 4:
    fail(f"{len(formers)} formers for {len(stations)} stations")
heights = []
# Each former as high as the sides at its larger face, just inside it (a face may stand where
# the side steps down into a seat); the builder sands the other face to the taper.
for i, (station, former) in enumerate(zip(stations, formers)):
    front, back = faces[2 * i], faces[2 * i + 1]
    side_height = max(t - b for b, t in (extent_at(front + 1e-3), extent_at(back - 1e-3)))
    height = max(y for _, y in former) - min(y for _, y in former)
    heights.append([station, height, side_height])
    if abs(height - side_height) > 0.1:
        fail(f"the former at {station:.1f} mm is {height:.2f} mm high, the sides {side_height:.2f}")
if stations and not stations[0] < wing_at < stations[-1]:
    fail("the wing is not between the firewall and the tail post")
print(json.dumps({"failures": failures, "wing_at": wing_at, "tail_at": tail_at, "angle": angle,
                  "seat_off": worst, "formers": heights}))
