#!/usr/bin/python3
"""Reads a kit's cut folder back with readers of its own (ezdxf, shapely, an XML parser) and
checks it. Arguments: the folder, the least gap between pieces (mm); prints, as JSON, the
failures found and the sheets' pieces' sizes."""
import csv
import glob
import json
import os
import sys
import xml.etree.ElementTree as ElementTree

import ezdxf
from shapely import affinity
from shapely.geometry import LineString, Point, Polygon

folder, gap = sys.argv[1], float(sys.argv[2])
failures = []
sizes = []
first = None
# Each named piece's cut and the engraved lines on it, for the pairs cut left and right.
named = {}
# Each named piece's holes, as rings of points.
holes = {}
# Each named piece's box as cut, its narrow side first.
boxes = {}
sheets = sorted(glob.glob(os.path.join(folder, "hoja-*.dxf")))
if not sheets:
    failures.append("no sheets")
for path in sheets:
    name = os.path.basename(path)
    document = ezdxf.readfile(path)
    if document.header.get("$INSUNITS") != 4:
        failures.append(f"{name}: not in millimetres")
    space = document.modelspace()
    sheet = [Polygon([(p[0], p[1]) for p in e.get_points()])
             for e in space.query('LWPOLYLINE[layer=="HOJA"]')]
    if len(sheet) != 1:
        failures.append(f"{name}: {len(sheet)} sheet outlines")
        continue
    sheet = sheet[0]
    rings = []
    for e in space.query('LWPOLYLINE[layer=="CORTE"]'):
        points = [(p[0], p[1]) for p in e.get_points()]
        if not e.closed:
            failures.append(f"{name}: an open cut")
        rings.append(Polygon(points))
    # A cut inside another is a hole through it, which a laser must cut first: before the
    # outline that holds it, or the piece falls free before its holes are cut.
    outer = [i for i, r in enumerate(rings)
             if not any(j != i and rings[j].contains(r) for j in range(len(rings)))]
    holes_of = {i: [] for i in outer}
    for i, ring in enumerate(rings):
        if i in holes_of:
            continue
        holders = [j for j in outer if rings[j].contains(ring)]
        if len(holders) != 1:
            failures.append(f"{name}: cut {i} lies in {len(holders)} outlines")
            continue
        if i > holders[0]:
            failures.append(f"{name}: hole {i} is cut after its outline {holders[0]}")
        holes_of[holders[0]].append(ring)
    cuts = [Polygon(rings[i].exterior.coords, [h.exterior.coords for h in holes_of[i]])
            for i in outer]
    names = [(Point(t.dxf.insert.x, t.dxf.insert.y) if t.dxf.halign == 0 else
              Point(t.dxf.align_point.x, t.dxf.align_point.y), t.dxf.text)
             for t in space.query('TEXT[layer=="GRABADO"]')]
    engraved = [LineString([(e.dxf.start.x, e.dxf.start.y), (e.dxf.end.x, e.dxf.end.y)])
                for e in space.query('LINE[layer=="GRABADO"]')]
    for cut in cuts:
        inside = [text for at, text in names if cut.contains(at)]
        if len(inside) == 1:
            named[inside[0]] = [cut] + [line for line in engraved if cut.buffer(0.01).contains(line)]
            holes[inside[0]] = [list(h.coords) for h in cut.interiors]
            x0, y0, x1, y1 = cut.bounds
            boxes[inside[0]] = sorted([x1 - x0, y1 - y0])
    segments = {}
    for i, cut in enumerate(cuts):
        if not cut.is_valid:
            failures.append(f"{name}: piece {i} is not a valid polygon")
        if not sheet.buffer(1e-6).contains(cut):
            failures.append(f"{name}: piece {i} outside its sheet")
        inside = [text for at, text in names if cut.contains(at)]
        if len(inside) != 1:
            failures.append(f"{name}: piece {i} has {len(inside)} names inside it")
        coords = list(cut.exterior.coords)
        for a, b in zip(coords, coords[1:]):
            key = tuple(sorted([(round(a[0], 3), round(a[1], 3)), (round(b[0], 3), round(b[1], 3))]))
            segments[key] = segments.get(key, 0) + 1
        x0, y0, x1, y1 = cut.bounds
        sizes.append(sorted([round(x1 - x0, 3), round(y1 - y0, 3)]))
    if first is None and cuts:
        # Where the first sheet's cuts lie in the SVG's axes (y down), for a render at true size.
        x0, y0, x1, y1 = sheet.bounds
        cx0 = min(c.bounds[0] for c in cuts)
        cy0 = min(c.bounds[1] for c in cuts)
        cx1 = max(c.bounds[2] for c in cuts)
        cy1 = max(c.bounds[3] for c in cuts)
        first = {"svg": path[:-4] + ".svg", "width": x1 - x0, "height": y1 - y0,
                 "cuts": [cx0 - x0, y1 - cy1, cx1 - x0, y1 - cy0]}
    if any(count > 1 for count in segments.values()):
        failures.append(f"{name}: a segment cut twice")
    for i in range(len(cuts)):
        for j in range(i + 1, len(cuts)):
            if cuts[i].distance(cuts[j]) < gap - 0.01:
                failures.append(f"{name}: pieces {i} and {j} {cuts[i].distance(cuts[j]):.3f} mm apart")
    # The SVG of the same sheet: in millimetres, as large as its viewBox, the same cuts.
    svg = ElementTree.parse(path[:-4] + ".svg").getroot()
    width, height = svg.get("width"), svg.get("height")
    box = [float(v) for v in svg.get("viewBox").split()]
    x0, y0, x1, y1 = sheet.bounds
    if not (width.endswith("mm") and height.endswith("mm") and
            abs(float(width[:-2]) - box[2]) < 1e-9 and abs(float(height[:-2]) - box[3]) < 1e-9 and
            abs(box[2] - (x1 - x0)) < 0.01 and abs(box[3] - (y1 - y0)) < 0.01):
        failures.append(f"{name}: the SVG is not the sheet in millimetres")
    ns = "{http://www.w3.org/2000/svg}"
    layers = {g.get("id"): g for g in svg.iter(ns + "g")}
    if set(layers) != {"CORTE", "GRABADO", "HOJA"}:
        failures.append(f"{name}: SVG layers {sorted(layers)}")
    else:
        paths = []
        for element in layers["CORTE"].iter(ns + "path"):
            points = [tuple(float(v) for v in word[1:].split(","))
                      for word in element.get("d").split() if word[0] in "ML"]
            paths.append(Polygon(points))
        if len(paths) != len(rings):
            failures.append(f"{name}: the SVG cuts another number of pieces")
        for i, path in enumerate(paths):
            if any(other.contains(path) for other in paths[:i]):
                failures.append(f"{name}: the SVG cuts hole {i} after its outline")



def placed(piece, mirrored, turns):
    """The piece (its cut, then its lines) seen from its other face where mirrored, turned by
    quarters, its box's corner at the origin."""
    shapes = [affinity.scale(g, -1, 1, origin=(0, 0)) if mirrored else g for g in piece]
    shapes = [affinity.rotate(g, 90 * turns, origin=(0, 0)) for g in shapes]
    x0, y0 = shapes[0].bounds[:2]
    return [affinity.translate(g, -x0, -y0) for g in shapes]


def coincide(a, b):
    """Whether two placed pieces cover each other, outline and every engraved line."""
    if len(a) != len(b) or a[0].symmetric_difference(b[0]).area > 1e-4 * a[0].area:
        return False
    return all(min(line.hausdorff_distance(other) for other in b[1:]) < 0.05 for line in a[1:])


# A pair cut left and right and engraved: the right is the left seen from its other face, so
# that glued face to face they coincide, outline and engraving, and each has its lines on its
# inside face. A piece with nothing engraved (a rib) is the same either face up.
for left in [n for n in named if n.endswith(" izq.") and len(named[n]) > 1]:
    right = left[:-len("izq.")] + "der."
    if right not in named:
        failures.append(f"{left} has no {right}")
        continue
    as_cut = placed(named[right], False, 0)
    mirrored = any(coincide(as_cut, placed(named[left], True, t)) for t in range(4))
    # A piece symmetric under a turn of its mirror image (a length of plain side) is both.
    symmetric = any(coincide(placed(named[left], False, 0), placed(named[left], True, t))
                    for t in range(4))
    copied = not symmetric and any(coincide(as_cut, placed(named[left], False, t))
                                   for t in range(4))
    if not mirrored or copied:
        failures.append(f"{right} is {'a copy' if copied else 'not the mirror image'} of {left}")

bill = list(csv.DictReader(open(os.path.join(folder, "materiales.csv"), encoding="utf-8")))
print(json.dumps({"failures": failures, "sheets": len(sheets), "sizes": sizes, "bill": bill,
                  "first": first, "holes": holes, "boxes": boxes},
                 ensure_ascii=False))
