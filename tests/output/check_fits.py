#!/usr/bin/python3
"""Checks that a wing kit goes together, each part against the part it meets, as a builder
would with a rule and a caliper: read back from the DXF and the cut folder with ezdxf and
shapely, the section from the published NACA equations (naca.py), the sizes of the strips from
the bill of materials. Knows nothing of how the program builds them.

Arguments: the DXF, the cut folder, then options: --face MM (the rib face rule, 1.5 mm by
default), --ribs N (check at most N ribs, spread over the wing), --scan FILE... (more outputs
to search for numbers that are not finite). Prints, as JSON, {failures, measures, unchecked}:
unchecked names the fits that had nothing to check (a part the kit does not have)."""
import argparse
import csv
import glob
import json
import os
import re
import subprocess
import sys
from collections import Counter, defaultdict

import ezdxf
import naca
from shapely.affinity import translate
from shapely.geometry import LineString, Point, Polygon, box
from shapely.ops import unary_union

# A notch or slot takes its piece to this; the sheeting lands with at most this step.
FIT = 0.05
STEP = 0.1
# Away from a face by this much, so that the cut meets the piece's inside.
INSIDE = 0.02

arguments = argparse.ArgumentParser()
arguments.add_argument("dxf")
arguments.add_argument("kit")
arguments.add_argument("--face", type=float, default=1.5)
arguments.add_argument("--ribs", type=int, default=0)
arguments.add_argument("--scan", nargs="*", default=[])
options = arguments.parse_args()

failures = []
measures = {}
checked = Counter()


def fail(what):
    failures.append(what)


def numbers(text):
    return [float(n) for n in re.findall(r"\d+(?:[.,]\d+)?", text.replace(",", "."))]


def closed_polygons(space, layer):
    return [Polygon([(p[0], p[1]) for p in e.get_points()])
            for e in space.query(f'LWPOLYLINE[layer=="{layer}"]') if e.closed]


def sides_of(shape):
    """The sides of the least rectangle round a piece, however it lies on its sheet."""
    corners = list(shape.minimum_rotated_rectangle.exterior.coords)
    return [((corners[i + 1][0] - corners[i][0]) ** 2 +
             (corners[i + 1][1] - corners[i][1]) ** 2) ** 0.5 for i in (0, 1)]


def with_holes(polygons):
    """Closed outlines as pieces: an outline inside another is a hole in it (a slot)."""
    polygons = sorted(polygons, key=lambda p: -p.area)
    pieces = []
    for p in polygons:
        outer = next((i for i, q in enumerate(pieces) if q.buffer(1e-6).contains(p)), None)
        if outer is None:
            pieces.append(p)
        else:
            pieces[outer] = pieces[outer].difference(p)
    return pieces


def vertical(shape, x):
    """The runs of `shape` on the vertical line at x, bottom to top."""
    cut = shape.intersection(LineString([(x, -1e6), (x, 1e6)]))
    parts = getattr(cut, "geoms", [cut])
    return sorted([(g.bounds[1], g.bounds[3]) for g in parts if not g.is_empty and g.length > 0])


def horizontal(shape, y):
    cut = shape.intersection(LineString([(-1e6, y), (1e6, y)]))
    parts = getattr(cut, "geoms", [cut])
    return sorted([(g.bounds[0], g.bounds[2]) for g in parts if not g.is_empty and g.length > 0])


def extent(runs):
    return runs[-1][1] - runs[0][0] if runs else 0.0


# The bill: strips by name with their section (width across the chord, then depth), and the
# pieces with how many.
bill_path = os.path.join(options.kit, "materiales.csv")
bill = list(csv.DictReader(open(bill_path, encoding="utf-8")))
strips = {}
for row in bill:
    if row["tipo"] == "liston":
        size = numbers(row["espesor_mm"])
        strips[row["pieza"]] = size
rows = {row["pieza"]: row for row in bill if row["tipo"] == "pieza"}

# The DXF: notes, planform, ribs and the outer section round each.
document = ezdxf.readfile(options.dxf)
space = document.modelspace()
notes = [t.dxf.text for t in space.query('TEXT[layer=="NOTAS"]')]
ribs_note = next((n for n in notes if n.startswith("Costillas NACA")), None)
code = re.search(r"NACA (\d{4})", ribs_note).group(1) if ribs_note else None
sheeting_note = next((n for n in notes if n.startswith("Forrado de ")), "")
sheet = numbers(sheeting_note)[0] if sheeting_note.startswith("Forrado de ") else 0.0
measures["airfoil"], measures["sheet"] = code, sheet

wing = closed_polygons(space, "ALA")
spars = closed_polygons(space, "LARGUERO")
leading_strips = closed_polygons(space, "BORDE_ATAQUE")
trailing_strips = closed_polygons(space, "BORDE_SALIDA")
if not wing or code is None:
    fail("the DXF has no wing or no NACA section in its notes")
    print(json.dumps({"failures": failures, "measures": measures, "unchecked": []}))
    sys.exit(0)
# The planform's chord runs down the page from the leading edge at the top.
chord = wing[0].bounds[3] - wing[0].bounds[1]
leading_y = wing[0].bounds[3]
spar_from = spar_to = None
if spars:
    spar_from = leading_y - spars[0].bounds[3]
    spar_to = leading_y - spars[0].bounds[1]
le_depth = leading_y - leading_strips[0].bounds[1] if leading_strips else None
te_front = leading_y - trailing_strips[0].bounds[3] if trailing_strips else None
measures.update(chord=chord, spar=[spar_from, spar_to], le_strip_chordwise=le_depth,
                te_strip_front=te_front)

upper, lower = naca.surfaces(code, chord)
section = Polygon(upper[::-1] + lower[1:-1])
inner = section.buffer(-sheet, join_style=1, resolution=64) if sheet > 0 else section

outers = closed_polygons(space, "PERFIL")
rib_outlines = closed_polygons(space, "COSTILLAS")
rib_names = [(Point(t.dxf.insert.x, t.dxf.insert.y) if t.dxf.halign == 0 else
              Point(t.dxf.align_point.x, t.dxf.align_point.y), t.dxf.text)
             for t in space.query('TEXT[layer=="NOTAS"]') if t.dxf.text.startswith("Costilla ")]
by_outer = defaultdict(list)
for rib in rib_outlines:
    at = rib.representative_point()
    owner = next((i for i, o in enumerate(outers) if o.buffer(0.01).contains(at)), None)
    if owner is None:
        fail("a rib outline lies in no section outline")
    else:
        by_outer[owner].append(rib)
names_of = {i: next((text for at, text in rib_names if outers[i].contains(at)), f"rib {i}")
            for i in by_outer}

# Where each rib stands: its number counts from the root along its half's stations, the
# planform's lines across the whole chord.
halves = sorted(wing, key=lambda w: w.bounds[0])
joint = halves[0].bounds[2]
trailing_y = wing[0].bounds[1]
across = sorted({e.dxf.start.x for e in space.query('LINE[layer=="EJES"]')
                 if abs(e.dxf.start.x - e.dxf.end.x) < 1e-9
                 and abs(max(e.dxf.start.y, e.dxf.end.y) - leading_y) < 1e-6
                 and abs(min(e.dxf.start.y, e.dxf.end.y) - trailing_y) < 1e-6})
from_root = {"izq": sorted({round(joint - x, 6) for x in across if x <= joint + 1e-6}),
             "der": sorted({round(x - joint, 6) for x in across if x >= joint - 1e-6})}


def station(name):
    number = re.match(r"Costilla (\d+) (izq|der)\.$", name)
    if not number or int(number.group(1)) > len(from_root[number.group(2)]):
        return None
    return from_root[number.group(2)][int(number.group(1)) - 1]


# The joiner, bent at the joint: each arm from its lowest corner (at the joint) to its end.
joiners = closed_polygons(space, "UNION")
arm = None
if len(joiners) == 1:
    corners = list(joiners[0].exterior.coords)[:-1]
    lowest = min(corners, key=lambda c: c[1])
    end = max(corners, key=lambda c: c[0])
    arm = ((end[0] - lowest[0]) ** 2 + (end[1] - lowest[1]) ** 2) ** 0.5
ailerons = closed_polygons(space, "ALERONES")
hinge = leading_y - ailerons[0].bounds[3] if ailerons else None
aileron_spans = sorted((round(min(abs(a.bounds[0] - joint), abs(a.bounds[2] - joint)), 6),
                        round(max(abs(a.bounds[0] - joint), abs(a.bounds[2] - joint)), 6))
                       for a in ailerons)
measures.update(joiner_arm=arm, hinge=hinge, aileron_spans=sorted(set(aileron_spans)))

# The ribs checked: all, or a spread over the wing with the root ribs the joiner passes.
stations = sorted(by_outer)
if options.ribs and len(stations) > options.ribs:
    rooted = [i for i in stations if (station(names_of[i]) or 1e9) <= (arm or 0) + 1]
    spread = [stations[round(k * (len(stations) - 1) / (options.ribs - 1))]
              for k in range(options.ribs)]
    stations = sorted(set(rooted) | set(spread))
measures["ribs"] = len(by_outer)
measures["ribs_checked"] = len(stations)

cap = strips.get("Tapa de larguero")
leading = strips.get("Borde de ataque")
trailing = strips.get("Borde de salida")
joiner = rows.get("Unión")
joiner_thickness = float(joiner["espesor_mm"]) if joiner else None
if cap is None:
    fail("the bill lists no spar cap strip (Tapa de larguero)")

worst = defaultdict(float)
faces = []
placed = []
web = None
for index in stations:
    outer = outers[index]
    name = names_of[index]
    # The rib in the model's axes: the outer section drawn round it lies on the NACA section.
    dx = outer.bounds[0] - section.bounds[0]
    dy = outer.bounds[3] - section.bounds[3]
    outer = translate(outer, -dx, -dy)
    off = outer.hausdorff_distance(section)
    worst["section_off"] = max(worst["section_off"], off)
    if off > FIT:
        fail(f"{name}: its outer section is {off:.3f} mm off the NACA {code} section")
    pieces = with_holes([translate(p, -dx, -dy) for p in by_outer[index]])
    # What stands outside the section is a jig tab: standing on the board, the tabs of a rib
    # hold its chord line level, so they reach one depth under it.
    tabs = [g for piece in pieces for part in [piece.difference(section.buffer(FIT))]
            for g in getattr(part, "geoms", [part]) if g.area > 1]
    if tabs:
        checked["jig tab"] += len(tabs)
        feet = [t.bounds[1] for t in tabs]
        if max(feet) - min(feet) > FIT:
            fail(f"{name}: its jig tabs end {max(feet) - min(feet):.3f} mm apart under the "
                 "chord line")
    pieces = [g for piece in pieces for part in [piece.intersection(section.buffer(INSIDE))]
              for g in getattr(part, "geoms", [part]) if g.area > 1]
    rib = unary_union(pieces)
    front, rear = rib.bounds[0], rib.bounds[2]
    at_station = station(name)
    slotted = False
    # Cut at the hinge: a piece wholly behind the line, the rest wholly ahead of it.
    behind = [p for p in pieces if hinge is not None and p.bounds[0] >= hinge - 5]
    ahead = [p for p in pieces if p not in behind]
    cut_free = bool(behind and ahead and max(p.bounds[2] for p in ahead) <
                    min(p.bounds[0] for p in behind))
    if cut_free:
        gap = (max(p.bounds[2] for p in ahead), min(p.bounds[0] for p in behind))
        worst["hinge_gap_min"] = min(worst.get("hinge_gap_min", 1e9), gap[1] - gap[0])
        if not gap[0] - FIT <= hinge <= gap[1] + FIT:
            fail(f"{name}: cut from {gap[0]:.3f} to {gap[1]:.3f} mm, the hinge at {hinge:.3f} mm")

    # Every face of every piece, where it meets a strip or another piece.
    for piece in pieces:
        for x in (piece.bounds[0] + INSIDE, piece.bounds[2] - INSIDE):
            depth = extent(vertical(piece, x))
            faces.append(depth)
            if depth < options.face - FIT:
                fail(f"{name}: a face at {x:.2f} mm from the leading edge is {depth:.3f} mm "
                     f"deep, under the {options.face:g} mm rule")

    # The spar's notches, top and bottom, on the spar's centre line: each takes its cap.
    if cap and spar_from is not None:
        centre = (spar_from + spar_to) / 2
        surface = vertical(inner, centre)
        runs = vertical(rib, centre)
        # A rib the joiner passes may be cut in two by its slot, from cap to cap: it stands
        # either side of the slot, within the spar.
        if not surface or (not runs and not (vertical(rib, spar_from + INSIDE) and
                                             vertical(rib, spar_to - INSIDE))):
            fail(f"{name}: no rib where the spar runs")
            continue
        # Each notch found half the cap's depth under the surface, its depth measured at its
        # side walls, where the cap's corners sit (over a curved surface the middle is deeper
        # by the curve's rise over the cap, and a slot may open from its floor).
        floors = {}
        for where, y in (("top", surface[-1][1] - cap[1] / 2),
                         ("bottom", surface[0][0] + cap[1] / 2)):
            gaps = [g for g in horizontal(inner.difference(rib), y) if g[0] <= centre <= g[1]]
            width = gaps[0][1] - gaps[0][0] if gaps else 0.0
            depth, floor = 0.0, []
            if gaps:
                depths = []
                for x in (gaps[0][0] + INSIDE, gaps[0][1] - INSIDE):
                    wall, there = vertical(inner, x), vertical(rib, x)
                    if not there:
                        continue
                    floor.append(there[-1][1] if where == "top" else there[0][0])
                    depths.append(wall[-1][1] - floor[-1] if where == "top" else
                                  floor[-1] - wall[0][0])
                depth = max(depths, key=lambda d: abs(d - cap[1])) if depths else 0.0
            floors[where] = (sum(floor) / len(floor) if floor else
                             runs[-1][1] if where == "top" else runs[0][0])
            checked["notch"] += 1
            worst["notch_width"] = max(worst["notch_width"], abs(width - cap[0]))
            worst["notch_depth"] = max(worst["notch_depth"], abs(depth - cap[1]))
            if abs(width - cap[0]) > FIT or abs(depth - cap[1]) > FIT:
                fail(f"{name}: the {where} notch is {width:.3f} × {depth:.3f} mm for a "
                     f"{cap[0]:g} × {cap[1]:g} mm cap")
            elif abs(gaps[0][0] - spar_from) > FIT or abs(gaps[0][1] - spar_to) > FIT:
                fail(f"{name}: the {where} notch runs {gaps[0][0]:.3f} to {gaps[0][1]:.3f} mm, "
                     f"the spar {spar_from:.3f} to {spar_to:.3f} mm")
        if web is None:
            web = floors["top"] - floors["bottom"]
        # Where the web between the caps has no rib is a slot, closed or open from a notch:
        # it takes the joiner.
        edges = [floors["bottom"]] + [y for run in runs for y in run
                                      if floors["bottom"] < y < floors["top"]] + [floors["top"]]
        covered = [(a + b) / 2 for a, b in zip(edges, edges[1:])]
        for (low, high), middle in zip(zip(edges, edges[1:]), covered):
            if high - low < 0.2 or any(a <= middle <= b for a, b in runs):
                continue
            gaps = [g for g in horizontal(inner.difference(rib), middle)
                    if g[0] <= centre <= g[1]]
            width = gaps[0][1] - gaps[0][0] if gaps else 0.0
            checked["joiner slot"] += 1
            slotted = True
            if joiner_thickness is None:
                fail(f"{name}: a slot between the caps and no joiner in the bill")
            elif abs(width - joiner_thickness) > FIT:
                fail(f"{name}: its joiner slot is {width:.3f} mm wide for "
                     f"{joiner_thickness:g} mm plywood")

    # The strips at the rib's ends: as deep as the rib's face and the sheeting over it, and as
    # deep as the outer section there, so the sheeting lands flush.
    front_face = extent(vertical(rib, front + INSIDE))
    rear_face = extent(vertical(rib, rear - INSIDE))
    for label, strip, at, face, planform in (
            ("leading", leading, front, front_face, le_depth),
            ("trailing", trailing, rear, rear_face, None if te_front is None else te_front)):
        if not strip or len(strip) < 2:
            continue
        checked[f"{label} edge"] += 1
        depth = strip[1]
        # Built on a flat board the strip lies flush with the lower skin: what it lacks of
        # the section's depth is the step the upper skin meets.
        outside = extent(vertical(section, at))
        measures[f"{label}_section"] = outside
        step = max(0.0, outside - depth)
        worst[f"{label}_step"] = max(worst[f"{label}_step"], step)
        worst[f"{label}_short"] = max(worst[f"{label}_short"], face + 2 * sheet - depth)
        if depth < face + 2 * sheet - FIT:
            fail(f"{name}: the {label} edge strip is {depth:g} mm deep for a {face:.3f} mm "
                 f"face and {sheet:g} mm sheeting")
        if step > STEP:
            fail(f"{name}: the sheeting steps {step:.3f} mm onto the {label} edge strip "
                 f"({depth:g} mm deep, the section {outside:.3f} mm)")
        if planform is not None and abs(planform - at) > FIT:
            fail(f"{name}: the rib's {label} face at {at:.3f} mm, the strip's at "
                 f"{planform:.3f} mm")

    placed.append((name, at_station, slotted, cut_free))

# Where one rib has a joiner slot, every rib the joiner passes has one, and no other; where
# one is cut free at the hinge, every rib of the aileron bays is, and no other.
if any(slotted for _, _, slotted, _ in placed) and arm is not None:
    for name, at, slotted, _ in placed:
        if at is not None and at < arm - 1 and not slotted:
            fail(f"{name}: the joiner passes it {at:.2f} mm from the root, and it has no slot")
        if at is not None and at > arm + 1 and slotted:
            fail(f"{name}: a slot {at:.2f} mm from the root, beyond the joiner's {arm:.2f} mm")
if any(cut for _, _, _, cut in placed):
    checked["aileron rib"] += 1
    for name, at, _, cut in placed:
        inside = at is not None and any(a - FIT <= at <= b + FIT for a, b in aileron_spans)
        if at is not None and inside != cut:
            fail(f"{name}: {'in' if inside else 'outside'} an aileron bay and "
                 f"{'not ' if not cut else ''}cut at the hinge")

measures["faces_min"] = min(faces) if faces else None
measures["worst"] = dict(worst)

# The tail: the fin's tab under its root goes into the slot in the stabiliser's back edge.
stabiliser = closed_polygons(space, "ESTABILIZADOR")
fins = closed_polygons(space, "DERIVA")
rudders = closed_polygons(space, "TIMON")
tail = rows.get("Deriva fija")
if stabiliser and fins and tail and "Estabilizador fijo" in rows:
    slot = Polygon.from_bounds(*stabiliser[0].bounds).difference(stabiliser[0])
    slot = max(getattr(slot, "geoms", [slot]), key=lambda g: g.area) if not slot.is_empty else slot
    if not slot.is_empty and slot.area > 1:
        checked["fin slot"] += 1
        width = slot.bounds[2] - slot.bounds[0]
        fin = unary_union(fins)
        root = unary_union(rudders).bounds[1] if rudders else fin.bounds[1]
        tab = fin.intersection(box(-1e6, -1e6, 1e6, root))
        tab = unary_union([g for g in getattr(tab, "geoms", [tab]) if g.area > 0])
        tab_length = tab.bounds[2] - tab.bounds[0] if not tab.is_empty else 0
        tab_depth = tab.bounds[3] - tab.bounds[1] if not tab.is_empty else 0
        stabiliser_thickness = float(rows["Estabilizador fijo"]["espesor_mm"])
        slot_length = slot.bounds[3] - slot.bounds[1]
        thickness = float(tail["espesor_mm"])
        measures["fin_slot"] = [width, slot_length, tab_length, tab_depth, thickness]
        if abs(width - thickness) > FIT:
            fail(f"the stabiliser's slot is {width:.3f} mm wide for the fin's {thickness:g} mm")
        if abs(tab_length - slot_length) > FIT:
            fail(f"the fin's tab is {tab_length:.3f} mm long for a {slot_length:.3f} mm slot")
        if abs(tab_depth - stabiliser_thickness) > FIT:
            fail(f"the fin's tab is {tab_depth:.3f} mm deep for a {stabiliser_thickness:g} mm "
                 "stabiliser")

# The cut folder: every piece on a sheet is a row of the bill of its material, and every row
# of pieces that many pieces on the sheets.
on_sheets = Counter()
copies_seen = set()
cut_pieces = []
sheets = sorted(glob.glob(os.path.join(options.kit, "*.dxf")))
for path in sheets:
    sheet_space = ezdxf.readfile(path).modelspace()
    material = re.match(r"hoja-\d+-(.+)-([\d.]+)mm\.dxf$", os.path.basename(path))
    cuts = with_holes(closed_polygons(sheet_space, "CORTE"))
    names = [(Point(t.dxf.insert.x, t.dxf.insert.y) if t.dxf.halign == 0 else
              Point(t.dxf.align_point.x, t.dxf.align_point.y), t.dxf.text)
             for t in sheet_space.query('TEXT[layer=="GRABADO"]')]
    for cut in cuts:
        inside = [text for at, text in names if cut.contains(at)]
        if len(inside) != 1:
            fail(f"{os.path.basename(path)}: a piece with {len(inside)} names on it")
            continue
        # A piece numbered in its row: «Costilla 3 izq.» is one of the row «Costilla»; a copy
        # cut in pieces («Costilla 1 izq., delante de la unión») counts once.
        text = inside[0]
        copy = re.match(r"(.* \d+ (?:izq|der)\.), ", text)
        whole = copy.group(1) if copy else text
        row = whole if whole in rows else re.sub(r" \d+( izq\.| der\.)?$", "", whole)
        if not copy or (row, whole, material and material.group(2)) not in copies_seen:
            on_sheets[row] += 1
        if copy:
            copies_seen.add((row, whole, material and material.group(2)))
        if material:
            cut_pieces.append((text, material.group(1), float(material.group(2)), cut))
        if row not in rows:
            fail(f"{os.path.basename(path)}: «{text}» is in no row of the bill")
        elif material and (rows[row]["material"] != material.group(1) or
                           abs(float(rows[row]["espesor_mm"]) - float(material.group(2))) > 1e-9):
            fail(f"«{text}» is cut from {material.group(1)} of {material.group(2)} mm, the bill "
                 f"says {rows[row]['material']} of {rows[row]['espesor_mm']} mm")
for name, row in rows.items():
    if int(row["cantidad"]) != on_sheets[name]:
        fail(f"the bill counts {row['cantidad']} «{name}», the sheets {on_sheets[name]}")
measures["pieces"] = sum(on_sheets.values())
checked["bill row"] = len(rows)
# The wing's sheeting (FORRADO) and shear webs (ALMAS) drawn in the DXF are pieces of the kit:
# each of them on a sheet, the skins in balsa of the sheeting's thickness, each web as high as
# the rib between its caps.
for layer, kind in (("FORRADO", "sheeting piece"), ("ALMAS", "shear web")):
    drawn = closed_polygons(space, layer)
    checked[kind] += len(drawn)
    for piece in drawn:
        sides = sorted(sides_of(piece))
        # The cut outline is the laser's kerf outside the drawn one.
        match = [c for c in cut_pieces
                 if abs(c[3].area - piece.area) < 0.01 * piece.area + 0.2 * piece.length
                 and all(abs(a - b) < 0.5 for a, b in zip(sorted(sides_of(c[3])), sides))]
        if not match:
            fail(f"{layer}: a piece of {sides[0]:.1f} × {sides[1]:.1f} mm on no sheet")
        elif layer == "FORRADO" and not any(abs(c[2] - sheet) < 1e-9 for c in match):
            fail(f"«{match[0][0]}» is cut from {match[0][2]:g} mm, the sheeting is {sheet:g} mm")
        elif layer == "ALMAS" and web is not None and min(abs(side - web) for side in sides) > 0.1:
            fail(f"«{match[0][0]}» is {sides[0]:.2f} × {sides[1]:.2f} mm, the rib {web:.2f} mm "
                 "between the caps")

# No number that is not finite in any output: the text files as they are, PDFs as text.
not_finite = re.compile(r"(?<![A-Za-z])[-+]?(nan|inf|infinity)(?![A-Za-z])", re.IGNORECASE)
scanned = [options.dxf, bill_path] + sheets + glob.glob(os.path.join(options.kit, "*.svg"))
scanned += glob.glob(os.path.join(options.kit, "*.pdf")) + options.scan
for path in scanned:
    if path.endswith(".pdf"):
        text = subprocess.run(["pdftotext", path, "-"], capture_output=True, text=True,
                              check=True).stdout
    else:
        text = open(path, encoding="utf-8", errors="replace").read()
    found = not_finite.search(text)
    if found:
        fail(f"{os.path.basename(path)}: «{found.group(0)}» near "
             f"«{text[max(0, found.start() - 30):found.end() + 10]}»")
measures["scanned"] = len(scanned)

unchecked = sorted(kind for kind, count in checked.items() if count == 0)
for kind in ("notch", "joiner slot", "leading edge", "trailing edge", "fin slot", "jig tab",
             "aileron rib", "sheeting piece", "shear web"):
    if checked[kind] == 0:
        unchecked.append(kind)
measures["checked"] = dict(checked)
print(json.dumps({"failures": failures, "measures": measures, "unchecked": sorted(set(unchecked))},
                 ensure_ascii=False))
