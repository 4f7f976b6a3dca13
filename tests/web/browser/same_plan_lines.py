#!/usr/bin/python3
"""Whether two 1:20 plans in SVG draw the same sketch: read with svgelements, a reader of its
own, every line and circle drawn with the sketch's pen (0.25 mm on paper, square ends) in
millimetres of paper, each plan's set moved so that its box starts at the origin (each page
places the drawing where its own layout leaves room). Prints what differs and exits 1 where
anything does.

same_plan_lines.py DESKTOP.svg PAGE.svg
"""
import sys

import svgelements as se

TOLERANCE = 0.002  # mm: the desktop's SVG writes six significant digits


def sketch_of(path):
    # At 25.4 "pixels" an inch a user unit of the file becomes a millimetre of paper.
    svg = se.SVG.parse(path, reify=True, ppi=25.4)
    lines, circles = [], []
    for shape in svg.elements():
        if not isinstance(shape, se.Shape) or isinstance(shape, se.Text):
            continue
        if shape.stroke is None or shape.stroke.value is None:
            continue
        if shape.values.get("stroke-linecap") != "square":
            continue
        if abs(shape.stroke_width - 0.25) > 0.001:
            continue
        colour = shape.stroke.hex
        if isinstance(shape, se.Circle):
            circles.append((colour, shape.cx, shape.cy, shape.rx))
            continue
        for segment in se.Path(shape).segments():
            if isinstance(segment, (se.Line, se.Close)) and segment.start != segment.end:
                lines.append((colour, segment.start.x, segment.start.y, segment.end.x,
                              segment.end.y))
    xs = [v for l in lines for v in (l[1], l[3])] + [c[1] - c[3] for c in circles]
    ys = [v for l in lines for v in (l[2], l[4])] + [c[2] - c[3] for c in circles]
    if not xs:
        return [], [], (0, 0)
    left, top = min(xs), min(ys)
    moved = []
    for colour, x1, y1, x2, y2 in lines:
        ends = sorted([(x1 - left, y1 - top), (x2 - left, y2 - top)])
        moved.append((colour, *ends[0], *ends[1]))
    return (sorted(moved), sorted((c, x - left, y - top, r) for c, x, y, r in circles),
            (max(xs) - left, max(ys) - top))


def same(a, b):
    return a[0] == b[0] and all(abs(x - y) <= TOLERANCE for x, y in zip(a[1:], b[1:]))


def main():
    desktop, page = sys.argv[1], sys.argv[2]
    d_lines, d_circles, d_size = sketch_of(desktop)
    p_lines, p_circles, p_size = sketch_of(page)
    problems = []
    if not d_lines:
        problems.append("el SVG del escritorio no tiene líneas del boceto")
    for name, ours, theirs in (("líneas", d_lines, p_lines), ("círculos", d_circles, p_circles)):
        if len(ours) != len(theirs):
            problems.append(f"{name}: {len(ours)} en el escritorio, {len(theirs)} en la página")
        for a, b in zip(ours, theirs):
            if not same(a, b):
                problems.append(f"{name}: escritorio {a}, página {b}")
                break
    for problem in problems:
        print(problem)
    if not problems:
        print(f"{len(d_lines)} líneas y {len(d_circles)} círculos iguales, "
              f"{d_size[0]:.3f} × {d_size[1]:.3f} mm")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
