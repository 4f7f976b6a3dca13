#!/usr/bin/python3
"""The range designs' kits, written by the command line as a user runs it and put together by
check_fits.py; then the worked example's outputs with one fit broken at a time, each of which
the checker must name. Arguments: the program, then the folder of the readers."""
import csv
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

import ezdxf
from shapely.affinity import translate
from shapely.geometry import Polygon, box
from shapely.ops import unary_union

program, readers = sys.argv[1], sys.argv[2]
checker = os.path.join(readers, "check_fits.py")
environment = dict(os.environ, QT_QPA_PLATFORM="offscreen", LC_ALL="C.UTF-8")
problems = []

FIELDS = ["MotorIntro", "AreaIntro", "AreaAla", "EnvergaduraAla", "CuerdaAla", "AreaEst",
          "EnvergaduraEst", "CuerdaEst", "ProfundidadEst", "AreaDer", "Timon", "Cola", "Morro"]
TYPES = {"a": "OpcionAcrobatico", "n": "OpcionNormal", "v": "OpcionVelero"}
MOMENTS = {"c": "MomentoCorto", "n": "MomentoNormal", "l": "MomentoLargo"}
# The 16 m glider's fuselage would be longer than the longest sheet: its kit is the wing and
# tail alone. A design file's rules carry those every file must have, here the glider's own.
NO_FUSELAGE = {"perfil": "4412", "separacion_costillas": 60, "posicion_larguero": 0.3,
               "alerones": False, "cuerda_alerones": 0.25, "alerones_desde": 0.45,
               "alerones_hasta": 0.95, "alargamiento_deriva": 1.5, "estrechamiento_deriva": 0.6,
               "parte_profundidad": 0.2, "fuselaje": False}

# What the program builds today that does not fit, as a pattern of what the checker finds
# (none now). Each must still be found (a fit mended here must leave this list); anything else
# found fails the test.
KNOWN_UNFIT = []

# name, engine (c.c.), wing area (dm²), aspect ratio, type, tail moment, rules, ribs checked,
# the 1:20 plan's paper (none where no paper holds it)
DESIGNS = [
    ("park flyer 0.5 m", 0, 6,    6,  "a", "c", None,        0,  "A4"),
    ("worked example",   0, 30,   8,  "n", "n", None,        0,  "A4"),
    ("glider 2.5 m",     0, 50,   13, "v", "l", None,        0,  "A4"),
    ("engine 10 c.c.",   10, 0,   8,  "n", "n", None,        0,  "A4"),
    ("wing 4 m",         0, 400,  4,  "a", "n", None,        40, "A3"),
    ("glider 16 m",      0, 1600, 16, "v", "n", NO_FUSELAGE, 30, None),
]


def design_file(engine, area, ratio, kind, moment, rules):
    fields = {name: "" for name in FIELDS}
    fields.update(MotorIntro=str(engine), AreaIntro=str(area))
    design = {"formato": "Diseño de Trenquil", "version": 1, "programa": "Trenquil 1.0",
              "campos": fields,
              "opciones": {"OpcionMotor": engine != 0, "OpcionArea": engine == 0,
                           **{option: key == kind for key, option in TYPES.items()},
                           **{option: key == moment for key, option in MOMENTS.items()}},
              "alargamiento": ratio, "papel": None}
    if rules:
        design["construccion"] = rules
    return json.dumps(design, ensure_ascii=False)


def check(dxf, kit, *extra):
    run = subprocess.run(["/usr/bin/python3", checker, dxf, kit, *extra], capture_output=True,
                         text=True)
    if run.returncode != 0:
        raise RuntimeError(f"the checker failed on {dxf}: {run.stderr}")
    return json.loads(run.stdout)


def known(failure):
    return any(re.search(pattern, failure) for pattern in KNOWN_UNFIT)


def kit_for(folder, name, row):
    _, engine, area, ratio, kind, moment, rules, ribs, paper = row
    path = os.path.join(folder, "diseño.trenquil")
    with open(path, "w", encoding="utf-8") as out:
        out.write(design_file(engine, area, ratio, kind, moment, rules))
    dxf, kit = os.path.join(folder, "ala.dxf"), os.path.join(folder, "kit")
    plan, full = os.path.join(folder, "plano.pdf"), os.path.join(folder, "real.pdf")
    scale = ["--pdf", plan, "--papel", paper] if paper else []
    run = subprocess.run([program, "--calcular", *scale, "--real", full, "--dxf", dxf, "--corte",
                          kit, path], capture_output=True, text=True, env=environment)
    if run.returncode != 0:
        problems.append(f"{name}: status {run.returncode}: {run.stderr.strip()}")
        return None
    extra = ["--scan", full] + ([plan] if paper else []) + (["--ribs", str(ribs)] if ribs else [])
    return dxf, kit, check(dxf, kit, *extra)


work = tempfile.mkdtemp(prefix="kit-fits-")
reports = {}
try:
    for row in DESIGNS:
        name = row[0]
        folder = os.path.join(work, re.sub(r"\W+", "-", name))
        os.mkdir(folder)
        made = kit_for(folder, name, row)
        if made is None:
            continue
        report = made[2]
        reports[name] = report
        for failure in report["failures"]:
            if not known(failure):
                problems.append(f"{name}: {failure}")
        for pattern in KNOWN_UNFIT:
            if not any(re.search(pattern, f) for f in report["failures"]):
                problems.append(f"{name}: no longer found, take it off the known list: {pattern}")
        if name == "worked example":
            example = made

    # The worked example with one fit broken at a time: what the checker finds beyond what it
    # found in the outputs as written must be that fault, and nothing else.
    dxf, kit, base = example
    base_failures = set(base["failures"])
    measures = base["measures"]

    def copy(case):
        folder = os.path.join(work, "broken-" + re.sub(r"\W+", "-", case))
        os.mkdir(folder)
        shutil.copy(dxf, os.path.join(folder, "ala.dxf"))
        shutil.copytree(kit, os.path.join(folder, "kit"))
        return os.path.join(folder, "ala.dxf"), os.path.join(folder, "kit")

    def edit_bill(path, change):
        rows = list(csv.reader(open(path, encoding="utf-8")))
        rows = [r for r in (change(r) for r in rows) if r is not None]
        with open(path, "w", encoding="utf-8", newline="") as out:
            csv.writer(out, lineterminator="\n").writerows(rows)

    def first_rib(document):
        return next(iter(document.modelspace().query('LWPOLYLINE[layer=="COSTILLAS"]')))

    def outline(entity):
        return Polygon([(p[0], p[1]) for p in entity.get_points()])

    def rib_named(document, name):
        """The rib's outlines, front to rear (two where the joiner's slot cuts it), and its
        section's, by the name written inside them."""
        space = document.modelspace()
        text = next(t for t in space.query('TEXT[layer=="NOTAS"]') if t.dxf.text == name)
        at = text.dxf.insert if text.dxf.halign == 0 else text.dxf.align_point
        spot = Polygon.from_bounds(at.x, at.y, at.x + 1e-3, at.y + 1e-3)
        section = next(e for e in space.query('LWPOLYLINE[layer=="PERFIL"]')
                       if outline(e).contains(spot))
        pieces = [e for e in space.query('LWPOLYLINE[layer=="COSTILLAS"]')
                  if outline(section).contains(outline(e).representative_point())]
        return sorted(pieces, key=lambda e: outline(e).bounds[0]), outline(section)

    def notch_walls(points):
        """The rib's vertical edges inside its chord (its faces are at its ends): the walls of
        its notches, as pairs of indices."""
        ends = (min(p[0] for p in points), max(p[0] for p in points))
        return [(i, (i + 1) % len(points)) for i in range(len(points))
                if abs(points[i][0] - points[(i + 1) % len(points)][0]) < 1e-9
                and abs(points[i][1] - points[(i + 1) % len(points)][1]) > 0.5
                and min(abs(points[i][0] - e) for e in ends) > 1]

    def move_wall(points, pick, dx, dy):
        """Moves the vertices of the notch wall `pick` chooses."""
        i, j = pick(notch_walls(points), points)
        for k in (i, j):
            points[k] = (points[k][0] + dx, points[k][1] + dy) + tuple(points[k][2:])
        return points

    def top_rear_wall(walls, points):
        top = max(walls, key=lambda w: points[w[0]][1] + points[w[1]][1])
        tops = [w for w in walls if abs(max(points[w[0]][1], points[w[1]][1]) -
                                      max(points[top[0]][1], points[top[1]][1])) < 3]
        return max(tops, key=lambda w: points[w[0]][0])

    def narrower_notch(dxf, kit):
        document = ezdxf.readfile(dxf)
        rib = first_rib(document)
        rib.set_points(move_wall(list(rib.get_points()), top_rear_wall, -0.1, 0))
        document.saveas(dxf)

    def shallower_notch(dxf, kit):
        # The floor's end at the rear wall raised: the notch 0.1 mm shallower there.
        document = ezdxf.readfile(dxf)
        rib = first_rib(document)
        points = list(rib.get_points())
        i, j = top_rear_wall(notch_walls(points), points)
        low = i if points[i][1] < points[j][1] else j
        points[low] = (points[low][0], points[low][1] + 0.1) + tuple(points[low][2:])
        rib.set_points(points)
        document.saveas(dxf)

    def thin_rear_face(dxf, kit):
        # The rib's last millimetre cut down to 1 mm deep.
        document = ezdxf.readfile(dxf)
        rib = first_rib(document)
        shape = Polygon([(p[0], p[1]) for p in rib.get_points()])
        x0, y0, x1, y1 = shape.bounds
        low = min(p[1] for p in rib.get_points() if p[0] > x1 - 1e-6)
        cut = shape.difference(box(x1 - 1, low + 1, x1 + 1, y1 + 1))
        rib.set_points(list(cut.exterior.coords)[:-1], format="xy")
        document.saveas(dxf)

    def wider_fin_slot(dxf, kit):
        document = ezdxf.readfile(dxf)
        tail = next(iter(document.modelspace().query('LWPOLYLINE[layer=="ESTABILIZADOR"]')))
        points = list(tail.get_points())
        # The slot's rear wall: the vertical edge inside the outline with the greater x.
        x0 = min(p[0] for p in points)
        x1 = max(p[0] for p in points)
        inner = sorted({p[0] for p in points if x0 < p[0] < x1})
        points = [(p[0] + 0.1 if p[0] == inner[-1] else p[0],) + tuple(p[1:]) for p in points]
        tail.set_points(points)
        document.saveas(dxf)

    def slot_walls(pieces):
        """The walls of a slot cut from cap to cap: the front piece's rear end and the rear
        piece's front end, as the vertices of each, bottom then top."""
        front, rear = (list(p.get_points()) for p in pieces)
        x0, x1 = max(p[0] for p in front), min(p[0] for p in rear)
        wall = lambda points, x: sorted((p for p in points if abs(p[0] - x) < 1e-9),
                                        key=lambda p: p[1])
        return front, rear, wall(front, x0), wall(rear, x1)

    def widen_slots(dx, names):
        def change(dxf, kit):
            # The rear wall of each named rib's slot moved aft by dx.
            document = ezdxf.readfile(dxf)
            for name in names:
                pieces, _ = rib_named(document, name)
                front, rear, _, wall = slot_walls(pieces)
                x = wall[0][0]
                pieces[1].set_points([(p[0] + dx if abs(p[0] - x) < 1e-9 else p[0],) +
                                      tuple(p[1:]) for p in rear])
            document.saveas(dxf)
        return change

    def joined(pieces):
        """The rib's two pieces and the slot between them as one outline."""
        front, rear, front_wall, rear_wall = slot_walls(pieces)
        fill = Polygon([front_wall[0][:2], rear_wall[0][:2], rear_wall[-1][:2],
                        front_wall[-1][:2]])
        return unary_union([Polygon([p[:2] for p in front]), fill,
                            Polygon([p[:2] for p in rear])]), front_wall, rear_wall

    def slot_filled(names, kept=None):
        def change(dxf, kit):
            # Each named rib in one piece: its slot filled, or kept as wide but 3 mm short of
            # the bottom notch's floor ("open", opening from the top notch alone) or of both
            # ("closed", a hole between the caps).
            document = ezdxf.readfile(dxf)
            for name in names:
                pieces, _ = rib_named(document, name)
                shape, front_wall, rear_wall = joined(pieces)
                x0, x1 = front_wall[0][0], rear_wall[0][0]
                bottom = max(front_wall[0][1], rear_wall[0][1]) + 3
                top = min(front_wall[-1][1], rear_wall[-1][1]) - 3
                if kept == "open":
                    shape = shape.difference(box(x0, bottom, x1, shape.bounds[3] + 1))
                pieces[0].set_points(list(shape.exterior.coords)[:-1], format="xy")
                if kept == "closed":
                    pieces[1].set_points([(x0, bottom), (x1, bottom), (x1, top), (x0, top)],
                                         format="xy")
                else:
                    document.modelspace().delete_entity(pieces[1])
            document.saveas(dxf)
        return change

    def cut_at_hinge(name):
        def cut(dxf, kit):
            # The rib in two at the hinge line, 1 mm apart.
            document = ezdxf.readfile(dxf)
            pieces, section = rib_named(document, name)
            at = section.bounds[0] + measures["hinge"]
            rib = next(e for e in pieces if outline(e).bounds[0] < at < outline(e).bounds[2])
            shape = outline(rib)
            y0, y1 = shape.bounds[1] - 1, shape.bounds[3] + 1
            ahead = shape.intersection(box(shape.bounds[0] - 1, y0, at - 0.5, y1))
            behind = shape.intersection(box(at + 0.5, y0, shape.bounds[2] + 1, y1))
            rib.set_points(list(ahead.exterior.coords)[:-1], format="xy")
            document.modelspace().add_lwpolyline(list(behind.exterior.coords)[:-1], close=True,
                                                 dxfattribs={"layer": "COSTILLAS"})
            document.saveas(dxf)
        return cut

    def jig_tabs(drop):
        def add(dxf, kit):
            # Two tabs under the first rib, one `drop` lower than the other.
            document = ezdxf.readfile(dxf)
            rib = first_rib(document)
            shape = Polygon([(p[0], p[1]) for p in rib.get_points()])
            x0, y0, x1, y1 = shape.bounds
            for x, foot in ((x0 + 0.2 * (x1 - x0), y0 - 8), (x0 + 0.8 * (x1 - x0), y0 - 8 - drop)):
                shape = shape.union(box(x, foot, x + 3, y0 + (y1 - y0) / 2))
            rib.set_points(list(shape.exterior.coords)[:-1], format="xy")
            document.saveas(dxf)
        return add

    def drawn_web(dxf, kit):
        # A web drawn on ALMAS of a size no sheet has.
        document = ezdxf.readfile(dxf)
        document.modelspace().add_lwpolyline([(0, -3000), (770, -3000), (770, -3015),
                                              (0, -3015)], close=True,
                                             dxfattribs={"layer": "ALMAS"})
        document.saveas(dxf)

    def longer_skin(dxf, kit):
        # The first skin drawn 1 mm longer at its tip than any piece cut.
        document = ezdxf.readfile(dxf)
        skin = next(iter(document.modelspace().query('LWPOLYLINE[layer=="FORRADO"]')))
        points = list(skin.get_points())
        tip = max(p[0] for p in points)
        skin.set_points([(p[0] + 1 if abs(p[0] - tip) < 1e-9 else p[0],) + tuple(p[1:])
                         for p in points])
        document.saveas(dxf)

    def skins_moved(row, thickness):
        def change(dxf, kit):
            # Every piece of the row taken off its sheet onto a new balsa sheet of that
            # thickness, as the bill then says.
            moved = []
            for path in sorted(glob.glob(os.path.join(kit, "hoja-*.dxf"))):
                document = ezdxf.readfile(path)
                space = document.modelspace()
                texts = [(t, t.dxf.insert if t.dxf.halign == 0 else t.dxf.align_point)
                         for t in space.query('TEXT[layer=="GRABADO"]')]
                for cut in list(space.query('LWPOLYLINE[layer=="CORTE"]')):
                    shape = outline(cut)
                    inside = [t for t, at in texts if shape.contains(
                        Polygon.from_bounds(at.x, at.y, at.x + 1e-3, at.y + 1e-3))]
                    if len(inside) == 1 and re.fullmatch(re.escape(row) + r" \d+ (izq|der)\.",
                                                         inside[0].dxf.text):
                        moved.append((list(shape.exterior.coords)[:-1], inside[0].dxf.text))
                        space.delete_entity(inside[0])
                        space.delete_entity(cut)
                document.saveas(path)
            sheet, rise = ezdxf.new(), 0.0
            for points, name in moved:
                # One above the other: each came from the same place on a sheet of its own.
                shape = Polygon(points)
                shape = translate(shape, -shape.bounds[0], rise - shape.bounds[1])
                rise = shape.bounds[3] + 10
                sheet.modelspace().add_lwpolyline(list(shape.exterior.coords)[:-1], close=True,
                                                  dxfattribs={"layer": "CORTE"})
                at = shape.representative_point()
                sheet.modelspace().add_text(name, dxfattribs={"layer": "GRABADO", "height": 2,
                                                              "insert": (at.x, at.y)})
            sheet.saveas(os.path.join(kit, f"hoja-99-balsa-{thickness:g}mm.dxf"))
            edit_bill(os.path.join(kit, "materiales.csv"),
                      lambda r: r[:2] + [f"{thickness:g}"] + r[3:] if r[3] == row else r)
        return change

    def strips(leading, trailing):
        def change(dxf, kit):
            def row(r):
                if r[0] == "liston" and r[3] == "Borde de ataque":
                    r[2] = f"{r[2].split(' x ')[0]} x {leading:.3f}"
                if r[0] == "liston" and r[3] == "Borde de salida":
                    r[2] = f"{r[2].split(' x ')[0]} x {trailing:.3f}"
                return r
            edit_bill(os.path.join(kit, "materiales.csv"), row)
        return change

    def count_less(name):
        def change(dxf, kit):
            edit_bill(os.path.join(kit, "materiales.csv"),
                      lambda r: r[:4] + [str(int(r[4]) - 1)] + r[5:] if r[3] == name else r)
        return change

    def row_gone(name):
        def change(dxf, kit):
            edit_bill(os.path.join(kit, "materiales.csv"), lambda r: None if r[3] == name else r)
        return change

    def piece_gone(dxf, kit):
        # One rib's cut and its name taken off its sheet.
        path = os.path.join(kit, "hoja-02-balsa-1.5mm.dxf")
        document = ezdxf.readfile(path)
        space = document.modelspace()
        cut = next(iter(space.query('LWPOLYLINE[layer=="CORTE"]')))
        shape = Polygon([(p[0], p[1]) for p in cut.get_points()])
        for text in space.query('TEXT[layer=="GRABADO"]'):
            at = text.dxf.insert if text.dxf.halign == 0 else text.dxf.align_point
            if shape.contains(Polygon.from_bounds(at.x, at.y, at.x + 1e-3, at.y + 1e-3)):
                space.delete_entity(text)
        space.delete_entity(cut)
        document.saveas(path)

    def nan_in_bill(dxf, kit):
        edit_bill(os.path.join(kit, "materiales.csv"),
                  lambda r: r[:2] + ["19 x nan"] + r[3:] if r[3] == "Borde de salida" else r)

    # The ribs the worked example's joiner passes: two bays of a half each side, its end at
    # the third rib.
    JOINED = ["Costilla 1 izq.", "Costilla 2 izq.", "Costilla 1 der.", "Costilla 2 der."]
    leading_needed = measures["leading_section"]
    trailing_needed = measures["trailing_section"]
    # case, how it is broken, what the checker must find beyond what it found before (none:
    # nothing new), what else it may find, and what of what it found must be gone
    CASES = [
        ("notch 0.1 mm narrower",      narrower_notch,    r"top notch is 5\.900 × 2\.\d+ mm for a 6 × 2 mm cap", None, None),
        ("notch 0.1 mm shallower",     shallower_notch,   r"top notch is 6\.000 × 1\.9\d+ mm for a 6 × 2 mm cap", None, None),
        ("rib face under its rule",    thin_rear_face,    r"is 1\.00\d mm deep, under the 1\.5 mm rule", r"trailing edge strip is 2\.5 mm deep for a 1\.00\d mm face", None),
        ("fin slot 0.1 mm wider",      wider_fin_slot,    r"stabiliser's slot is 6\.100 mm wide for the fin's 6 mm", None, None),
        ("closed joiner slots that fit", slot_filled(JOINED, "closed"), None, None, None),
        ("joiner slots open from the top that fit", slot_filled(JOINED, "open"), None, None, None),
        ("joiner slot 0.1 mm narrower", widen_slots(-0.1, JOINED), r"joiner slot is 2\.900 mm wide for 3 mm plywood", None, None),
        ("joiner slot 0.1 mm wider",   widen_slots(0.1, JOINED), r"joiner slot is 3\.100 mm wide for 3 mm plywood", None, None),
        ("a rib the joiner passes unslotted", slot_filled(JOINED[:1]), r"Costilla 1 izq\.: the joiner passes it 0\.00 mm from the root, and it has no slot", None, None),
        ("jig tabs that hold it level", jig_tabs(0),    None, None, None),
        ("a jig tab 0.1 mm long",      jig_tabs(0.1),     r"its jig tabs end 0\.100 mm apart under the chord line", None, None),
        ("a root rib cut at the hinge", cut_at_hinge("Costilla 1 izq."), r"Costilla 1 izq\.: outside an aileron bay and cut at the hinge", r"in an aileron bay and not cut at the hinge", None),
        ("strips that meet the section", strips(leading_needed + 0.01, trailing_needed + 0.01), None, None, "edge strip"),
        ("leading edge 0.2 mm shallower", strips(leading_needed - 0.2, trailing_needed + 0.01), r"sheeting steps 0\.200 mm onto the leading edge strip", None, "trailing edge strip"),
        ("trailing edge 0.2 mm shallower", strips(leading_needed + 0.01, trailing_needed - 0.2), r"sheeting steps 0\.200 mm onto the trailing edge strip", r"trailing edge strip is [\d.]+ mm deep for a 2\.170 mm face", "leading edge strip"),
        ("a skin on no sheet",         longer_skin,       r"FORRADO: a piece of 56\.\d × 771\.0 mm on no sheet", None, None),
        ("a skin as thick as the sheeting", skins_moved("Forrado delantero arriba", 1.5), None, None, None),
        ("a skin of other balsa",      skins_moved("Forrado delantero arriba", 3), r"«Forrado delantero arriba 1 (izq|der)\.» is cut from 3 mm, the sheeting is 1\.5 mm", None, None),
        ("a web on no sheet",          drawn_web,         r"ALMAS: a piece of 15\.0 × 770\.0 mm on no sheet", None, None),
        ("a rib not counted",          count_less("Costilla"), r"the bill counts 29 «Costilla», the sheets 30", None, None),
        ("a row of pieces gone",       row_gone("Deriva fija"), r"«Deriva fija» is in no row of the bill", None, None),
        ("a piece gone from its sheet", piece_gone,       r"the bill counts 30 «Costilla», the sheets 29", None, None),
        ("nan in the bill",            nan_in_bill,       r"materiales\.csv: «nan»", None, None),
    ]
    for case, breaking, expected, allowed, mended in CASES:
        copied_dxf, copied_kit = copy(case)
        breaking(copied_dxf, copied_kit)
        found = check(copied_dxf, copied_kit)["failures"]
        new = [f for f in found if f not in base_failures]
        unexpected = [f for f in new if not any(p and re.search(p, f) for p in (expected, allowed))]
        if unexpected:
            problems.append(f"{case}: found {unexpected[:3]}")
        if expected is not None and not any(re.search(expected, f) for f in new):
            problems.append(f"{case}: «{expected}» not found")
        if mended is not None and any(mended in f for f in found):
            problems.append(f"{case}: still found {[f for f in found if mended in f][:2]}")
finally:
    shutil.rmtree(work, ignore_errors=True)

# What each design's kit had of each fit, and which fits had nothing to check.
print(json.dumps({name: {"checked": r["measures"]["checked"], "unchecked": r["unchecked"]}
                  for name, r in reports.items()}, ensure_ascii=False))
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
