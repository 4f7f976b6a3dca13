#!/usr/bin/python3
"""Reads a wing's covering back from its DXF and its cut folder with ezdxf and shapely, and
checks it as a builder would: each skin against the section it is laid round (an independent
NACA model) and the rib it lands on, each cap strip against the rib it covers, each shear web
against the gap between the spar's notches of the ribs it stands between, every FORRADO and
ALMAS piece on a cut sheet and in materiales.csv. Arguments: the DXF, the cut folder, then a
JSON object with the design (airfoil, sheeting: "ninguno", "hasta_larguero" or "todo",
ailerons); prints, as JSON, the failures found and a few measures."""
import csv
import glob
import json
import math
import os
import sys

import ezdxf
import naca
from shapely.affinity import translate
from shapely.geometry import LineString, Point, Polygon

dxf_path, folder, design = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
space = ezdxf.readfile(dxf_path).modelspace()
failures = []


def fail(what):
    failures.append(what)


def polygons(layer, where=None):
    where = where or space
    return [Polygon([(p[0], p[1]) for p in e.get_points()])
            for e in where.query(f'LWPOLYLINE[layer=="{layer}"]') if e.closed]


def sides(shape):
    x0, y0, x1, y1 = shape.bounds
    return sorted([x1 - x0, y1 - y0])


# The wing as the planform draws it: two halves side by side, the chord down the page.
halves = sorted(polygons("ALA"), key=lambda p: p.bounds[0])
span = halves[-1].bounds[2] - halves[0].bounds[0]
chord = halves[0].bounds[3] - halves[0].bounds[1]
half = span / 2

# The rules as the README states them.
sheet = 1.5 if span <= 2000 else 2 if span <= 4000 else 3
leading = min(max(math.floor(chord / 40 * 2 + 0.5) / 2, 3), 20)
trailing = min(max(math.floor(chord / 10 + 0.5), 6), 60)
spar_width = min(max(math.floor(span / 250 + 0.5), 3), 40)
spar_at = 0.30 * chord
x1, x2 = spar_at - spar_width / 2, spar_at + spar_width / 2
cap_width, centre_bays, joiner_bays, face = 6, 1, 2, 1.5
longest = 1000 - 3 - 0.15 - 0.1
mode = design["sheeting"]

upper, lower = naca.surfaces(design["airfoil"], chord)
section = Polygon(upper[::-1] + lower[1:-1])
inner = section.buffer(-sheet, join_style=1, resolution=64)


def height(shape, x, top):
    cut = shape.intersection(LineString([(x, -chord), (x, chord)]))
    return None if cut.is_empty else cut.bounds[3] if top else cut.bounds[1]


def depth_inside(x):
    cut = inner.intersection(LineString([(x, -chord), (x, chord)]))
    return cut.bounds[3] - cut.bounds[1] if not cut.is_empty else 0


if depth_inside(chord - trailing) < face:
    front = chord - trailing
    while front > spar_at and depth_inside(front) < face:
        front -= 0.005
    trailing = chord - front
back = chord - trailing


def round_length(shape, a, b, top, steps=400):
    points = [(a + (b - a) * k / steps, height(shape, a + (b - a) * k / steps, top))
              for k in range(steps + 1)]
    return sum(math.dist(p, q) for p, q in zip(points, points[1:]) if p[1] is not None
               and q[1] is not None)


def developed(a, b, top):
    """A sheet's width laid round the section from a to b: as wide as the face it is glued to,
    inside the sheeting."""
    return round_length(inner, a, b, top)


# The stations by the stated rule, root to tip.
ends = sorted({0, half} | ({0.45 * half, 0.95 * half} if design["ailerons"] else set()))
stations = []
for a, b in zip(ends, ends[1:]):
    gaps = math.ceil((b - a) / 60 - 1e-9)
    stations += [a + (b - a) * k / gaps for k in range(gaps)]
stations.append(half)

# The rib as cut, in the section's axes, with its spar notches: what a skin lands on and a web
# stands in.
ribs = polygons("COSTILLAS")
outers = polygons("PERFIL")
rib = next((r for r in ribs if any(o.buffer(0.01).contains(r) for o in outers)), None)
if rib is None:
    fail("no rib inside its section")
    print(json.dumps({"failures": failures}))
    sys.exit(0)
outer = next(o for o in outers if o.buffer(0.01).contains(rib))
rib = translate(rib, section.bounds[0] - outer.bounds[0], section.bounds[3] - outer.bounds[3])
notch_gap = height(rib, spar_at, True) - height(rib, spar_at, False)

# The skins expected, each (its length along the span, its widths at its two ends): per half,
# top and bottom, spliced in equal pieces.
expected = []


def skin(kind, a, b, start, end):
    n = max(1, math.ceil((end - start) / longest - 1e-9))
    for top in (True, False):
        width = developed(a, b, top)
        for _ in range(2 * n):
            expected.append((kind, (end - start) / n, width))


if mode != "ninguno":
    skin("delantero", leading, x2, 0, half)
if mode == "todo":
    skin("trasero", x2, back, 0, half)
else:
    skin("central", leading if mode == "ninguno" else x2, back, 0,
         min(half, stations[centre_bays] + cap_width / 2))

# Each skin drawn on FORRADO: its length and width as the model has them, to 0.1 mm; and laid
# on the rib it lands on, its width no shorter than the rib's own edge between the stock and
# the spar (the sheet goes round the outside of it).
drawn = polygons("FORRADO")
if len(drawn) != len(expected):
    fail(f"FORRADO: {len(drawn)} pieces for {len(expected)}")
left = sorted((sides(p) for p in drawn), key=lambda s: (round(s[1], 1), round(s[0], 1)))
for kind, length, width in expected:
    match = next((s for s in left if abs(s[1] - max(length, width)) < 0.1 and
                  abs(s[0] - min(length, width)) < 0.1), None)
    if match is None:
        fail(f"no {kind} skin of {length:.2f} × {width:.2f} mm on FORRADO: {left[:4]}")
    else:
        left.remove(match)
# On the rib as far as its notch, then over the cap's top.
front_on_rib = round_length(rib, leading, x1 - 0.05, True) + spar_width
if mode != "ninguno" and not developed(leading, x2, True) >= front_on_rib - 0.01:
    fail(f"the top skin is narrower than the rib it covers ({front_on_rib:.2f} mm)")

# The cut folder: every FORRADO and ALMAS piece cut once, named as the builder calls it, and
# counted in materiales.csv under its name.
cut = {}
for path in sorted(glob.glob(os.path.join(folder, "hoja-*.dxf"))):
    sheet_space = ezdxf.readfile(path).modelspace()
    names = [(Point(t.dxf.insert.x, t.dxf.insert.y) if t.dxf.halign == 0 else
              Point(t.dxf.align_point.x, t.dxf.align_point.y), t.dxf.text)
             for t in sheet_space.query('TEXT[layer=="GRABADO"]')]
    for piece in polygons("CORTE", sheet_space):
        inside = [text for at, text in names if piece.contains(at)]
        if len(inside) == 1:
            cut.setdefault(inside[0], []).append(piece)
bill = list(csv.DictReader(open(os.path.join(folder, "materiales.csv"), encoding="utf-8")))
for prefix, layer, count in (("Forrado ", "FORRADO", len(expected)),
                             ("Alma ", "ALMAS", len(polygons("ALMAS")))):
    pieces = {n: p for n, p in cut.items() if n.startswith(prefix) and
              not n.startswith("Forrado de ")}
    if sum(len(p) for p in pieces.values()) != count:
        fail(f"{sum(len(p) for p in pieces.values())} pieces named {prefix}… cut for {count} on {layer}")
    # Each cut as its drawing, the kerf outside it.
    for name, shapes in pieces.items():
        for shape in shapes:
            s = sides(shape)
            if not any(abs(s[0] - d[0] - 0.15) < 0.05 and abs(s[1] - d[1] - 0.15) < 0.05
                       for d in map(sides, polygons(layer))):
                fail(f"{name} cut {s[0]:.2f} × {s[1]:.2f} mm, like no piece on {layer}")
    rows = sum(int(r["cantidad"]) for r in bill
               if r["tipo"] == "pieza" and r["pieza"].startswith(prefix.strip()) and
               not r["pieza"].startswith("Forrado de "))
    if rows != count:
        fail(f"materiales.csv counts {rows} {prefix.strip()} pieces for {count}")

# Caps: top and bottom on every rib the sheeting leaves bare, each as long as the section round
# the rib from where the sheet ends to the trailing-edge stock, listed to the next millimetre.
capped = 0 if mode == "todo" else 2 * 2 * sum(1 for s in stations if s > stations[centre_bays])
rows = [r for r in bill if r["tipo"] == "liston" and r["pieza"] == "Tapa de costilla"]
if sum(int(r["cantidad"]) for r in rows) != capped:
    fail(f"{sum(int(r['cantidad']) for r in rows)} caps listed for {capped}")
start = leading if mode == "ninguno" else x2
listed = []
for r in rows:
    if r["espesor_mm"] != f"{cap_width:g} x {sheet:g}":
        fail(f"caps of {r['espesor_mm']} for {cap_width:g} x {sheet:g}")
    listed += [float(r["medida_mm"])] * int(r["cantidad"])
# Half of them over the top, half under the bottom, each no shorter than its face of the
# section and of the rib, and not a millimetre and a half longer.
faces = [(developed(start, back, top), round_length(rib, start + 0.01, back - 0.01, top))
         for top in (True, False)]
needed = sorted([faces[0]] * (capped // 2) + [faces[1]] * (capped // 2), reverse=True)
for length, (section_face, rib_face) in zip(sorted(listed, reverse=True), needed):
    if not (length >= section_face - 1e-6 and length >= rib_face and length <= section_face + 1.5):
        fail(f"a cap of {length} mm for {section_face:.2f} round the section, {rib_face:.2f} "
             "round the rib")
        break

# Webs: where the span is over 2 m, one a bay outside the joiner's on each half, as high as the
# gap between the caps the rib's notches leave, as wide as the bay less a rib, grain vertical
# (upright on their sheet, their height along its length).
webs = polygons("ALMAS")
bays = len(stations) - 1
want = 2 * (bays - joiner_bays) if span > 2000 else 0
if len(webs) != want:
    fail(f"{len(webs)} webs for {want}")
for web in webs:
    x0, y0, x1_, y1 = web.bounds
    bay = x1_ - x0 + sheet
    if abs((y1 - y0) - notch_gap) > 0.05:
        fail(f"a web {y1 - y0:.3f} mm high between caps {notch_gap:.3f} apart")
    if not any(abs(bay - (b - a)) < 0.05 for a, b in zip(stations, stations[1:])):
        fail(f"a web {x1_ - x0:.3f} mm wide fits no bay")
for name, shapes in cut.items():
    if name.startswith("Alma "):
        for shape in shapes:
            x0, y0, x1_, y1 = shape.bounds
            if abs((y1 - y0) - 0.15 - notch_gap) > 0.05:
                fail(f"{name} is not {notch_gap:.2f} mm high along the sheet's grain")

# The joiner: plywood of a sold thickness, half the spar's width to the next one up (1.5 mm
# at least); its arm, as the UNION outline shows it, ending at the face of a rib; every rib it
# passes slotted between the caps, in two pieces a slot of its thickness apart, the slot as
# deep as the joiner is high.
sold = [1, 1.5, 2, 3, 4, 5, 6]
thickness = next((t for t in sold if t >= max(1.5, spar_width / 2)), sold[-1])
listed = [float(r["espesor_mm"]) for r in bill if r["tipo"] == "pieza" and r["pieza"] == "Unión"]
if listed != [thickness]:
    fail(f"a joiner of {listed} mm plywood for {thickness}")
joiners = polygons("UNION")
slotted_ribs = 0
if len(joiners) != 1:
    fail(f"{len(joiners)} joiners")
else:
    corners = list(joiners[0].exterior.coords)[:-1]
    lowest = min(range(6), key=lambda i: corners[i][1])
    right = max(corners, key=lambda c: c[0])
    arm = math.dist(corners[lowest], right)
    joiner_height = min(Point(c).distance(LineString([corners[lowest], right])) for c in corners
                        if Point(c).distance(LineString([corners[lowest], right])) > 0.01)
    if not any(abs(arm - (s - sheet / 2)) < 0.05 for s in stations):
        fail(f"the joiner's arm of {arm:.3f} mm ends at no rib's face")
    passed = sum(1 for s in stations if s < arm)
    slotted_ribs = 2 * passed
    full = back - leading
    pieces = [r for r in ribs if r.bounds[2] - r.bounds[0] < full - 1]
    fronts = [r for r in pieces if r.bounds[2] - r.bounds[0] < spar_at]
    rears = [r for r in pieces if r not in fronts]
    if len(fronts) != slotted_ribs or len(rears) != slotted_ribs:
        fail(f"{len(fronts)} + {len(rears)} rib pieces for {slotted_ribs} ribs the joiner passes")
    for front in fronts:
        rear = min(rears, key=lambda r: Point(front.bounds[2], front.centroid.y).distance(r))
        slot = rear.bounds[0] - front.bounds[2]
        if not (thickness - 0.01 <= slot <= thickness + 0.1):
            fail(f"a slot {slot:.3f} mm wide for {thickness} mm plywood")
        face = front.intersection(LineString([(front.bounds[2] - 0.01, front.bounds[1] - 1),
                                              (front.bounds[2] - 0.01, front.bounds[3] + 1)]))
        if face.is_empty or face.bounds[3] - face.bounds[1] < joiner_height - 0.01:
            fail(f"a slot {0 if face.is_empty else face.bounds[3] - face.bounds[1]:.3f} mm deep "
                 f"for a joiner {joiner_height:.3f} mm high")
        # At the spar: its middle between the two pieces, in the axes of the section drawn
        # round them.
        around = next((o for o in outers if o.buffer(0.01).contains(front)), None)
        middle = (rear.bounds[0] + front.bounds[2]) / 2
        if around is None or abs(middle - around.bounds[0] + section.bounds[0] - spar_at) > 0.05:
            fail(f"a slot not at the spar ({middle:.3f})")

# The edge stock, as materiales.csv lists it: each at least as deep as the rib's face it is
# glued to and the sheet over and under it, and as the outer section above and below that
# face's middle (so the sheet lands flush on it, to 0.1 mm, once it is carved); the next depth
# sold up.
edge_sold = [3, 4, 5, 6, 8, 10, 12, 15, 20, 25]


def next_sold(depth):
    return next((d for d in edge_sold if d >= depth), math.ceil(depth / 5 - 1e-9) * 5)


def face_of(x):
    cut = rib.intersection(LineString([(x, -chord), (x, chord)]))
    return cut.bounds[3] - cut.bounds[1]


def reach(x):
    middle = (height(inner, x, True) + height(inner, x, False)) / 2
    return 2 * max(height(section, x, True) - middle, middle - height(section, x, False))


edges = {}
for r in bill:
    if r["tipo"] == "liston" and r["pieza"] in ("Borde de ataque", "Borde de salida"):
        edges[r["pieza"]] = [float(v) for v in r["espesor_mm"].split(" x ")]
for name, at, face in (("Borde de ataque", leading, face_of(rib.bounds[0] + 0.01)),
                       ("Borde de salida", back, face_of(rib.bounds[2] - 0.01))):
    if name not in edges:
        fail(f"no {name} in materiales.csv")
        continue
    width, depth = edges[name]
    if depth < face + 2 * sheet - 1e-6 or depth < reach(at) - 0.1:
        fail(f"{name} {depth} mm deep against a face of {face:.3f} mm and the section's "
             f"{reach(at):.3f}")
    # A leading edge is never shallower than it is wide.
    need = max(reach(at), width) if name == "Borde de ataque" else reach(at)
    if depth != next_sold(need - 0.01):
        fail(f"{name} {depth} mm deep: not the next size sold for {need:.3f}")

# The leading edge's stock drawn on PERFIL against each rib's front face, as sold: as deep as
# listed, reaching the section drawn round that rib above and below, so that the sheet lands
# on it flush once it is carved (0.1 mm).
stock_sides = [e for e in space.query('LINE[layer=="PERFIL"]')
               if abs(e.dxf.start.x - e.dxf.end.x) < 1e-9]
if not stock_sides:
    fail("no leading-edge stock drawn on PERFIL")
for e in stock_sides:
    x = e.dxf.start.x
    low, high = sorted([e.dxf.start.y, e.dxf.end.y])
    if "Borde de ataque" in edges and abs((high - low) - edges["Borde de ataque"][1]) > 0.01:
        fail(f"a leading edge drawn {high - low:.3f} mm deep for {edges['Borde de ataque'][1]}")
    around = next((o for o in outers if abs(o.bounds[0] - x) < 0.1 and
                   o.bounds[1] - 1 <= low and high <= o.bounds[3] + 10), None)
    if around is None:
        fail(f"a leading edge at {x:.2f} round no section")
        continue
    rear = around.bounds[0] + leading
    cut = around.intersection(LineString([(rear, around.bounds[1] - 1),
                                          (rear, around.bounds[3] + 1)]))
    if high < cut.bounds[3] - 0.1 or low > cut.bounds[1] + 0.1:
        fail(f"a leading edge from {low:.2f} to {high:.2f} short of its section at its rear face")

print(json.dumps({"failures": failures, "span": span, "chord": chord, "edges": edges,
                  "stocks_drawn": len(stock_sides),
                  "slotted": slotted_ribs,
                  "skins": len(expected), "caps": capped, "webs": len(webs),
                  "notch_gap": notch_gap}, ensure_ascii=False))
