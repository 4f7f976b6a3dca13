#!/usr/bin/python3
"""Whether two 1:20 plans in SVG draw the same sketch and the same parts on it: read with
svgelements, a reader of its own, in millimetres of paper, every line and circle drawn with the
sketch's pen (0.25 mm, square ends), and every other stroked line that lies within the outlines
the sketch drew for the wing and the stabiliser (the parts on the planform), with its colour and
width; each plan's set moved so that its sketch's box starts at the origin (each page places the
drawing where its own layout leaves room). Prints what differs and exits 1 where anything does.

same_plan_lines.py DESKTOP.svg PAGE.svg
"""
import sys

import svgelements as se

TOLERANCE = 0.002  # mm: the desktop's SVG writes six significant digits


def segments_of(shape):
    for segment in se.Path(shape).segments():
        if isinstance(segment, (se.Line, se.Close)) and segment.start != segment.end:
            yield segment.start.x, segment.start.y, segment.end.x, segment.end.y


def outline_boxes(lines):
    """The boxes of the sketch's outlines: the connected runs of its commonest colour."""
    colours = [line[0] for line in lines]
    colour = max(set(colours), key=colours.count)
    runs = []
    for _, x1, y1, x2, y2 in (line for line in lines if line[0] == colour):
        ends = [(x1, y1), (x2, y2)]
        joined = [run for run in runs
                  if any(abs(a - c) < TOLERANCE and abs(b - d) < TOLERANCE
                         for a, b in ends for c, d in run)]
        for run in joined:
            runs.remove(run)
            ends += run
        runs.append(ends)
    return [(min(x for x, _ in run), min(y for _, y in run), max(x for x, _ in run),
             max(y for _, y in run)) for run in runs]


def plan_of(path):
    # At 25.4 "pixels" an inch a user unit of the file becomes a millimetre of paper.
    svg = se.SVG.parse(path, reify=True, ppi=25.4)
    lines, circles, others = [], [], []
    for shape in svg.elements():
        if not isinstance(shape, se.Shape) or isinstance(shape, se.Text):
            continue
        if shape.stroke is None or shape.stroke.value is None:
            continue
        colour = shape.stroke.hex
        if (shape.values.get("stroke-linecap") == "square"
                and abs(shape.stroke_width - 0.25) <= 0.001):
            if isinstance(shape, se.Circle):
                circles.append((colour, shape.cx, shape.cy, shape.rx))
            else:
                lines += [(colour, *segment) for segment in segments_of(shape)]
        else:
            width = round(shape.stroke_width, 3)
            others.append([(f"{colour} {width}", *segment) for segment in segments_of(shape)])
    xs = [v for l in lines for v in (l[1], l[3])] + [c[1] - c[3] for c in circles]
    ys = [v for l in lines for v in (l[2], l[4])] + [c[2] - c[3] for c in circles]
    if not xs:
        return [], [], [], (0, 0)
    left, top = min(xs), min(ys)
    boxes = outline_boxes(lines)

    def inside(x, y):
        return any(x0 - 0.3 <= x <= x1 + 0.3 and y0 - 0.3 <= y <= y1 + 0.3
                   for x0, y0, x1, y1 in boxes)

    def moved(segments):
        out = []
        for pen, x1, y1, x2, y2 in segments:
            ends = sorted([(x1 - left, y1 - top), (x2 - left, y2 - top)])
            out.append((pen, *ends[0], *ends[1]))
        return sorted(out)

    parts = [segment for shape in others if shape
             and all(inside(s[1], s[2]) and inside(s[3], s[4]) for s in shape)
             for segment in shape]
    return (moved(lines), sorted((c, x - left, y - top, r) for c, x, y, r in circles),
            moved(parts), (max(xs) - left, max(ys) - top))


def same(a, b):
    return a[0] == b[0] and all(abs(x - y) <= TOLERANCE for x, y in zip(a[1:], b[1:]))


def main():
    desktop, page = sys.argv[1], sys.argv[2]
    d_lines, d_circles, d_parts, d_size = plan_of(desktop)
    p_lines, p_circles, p_parts, p_size = plan_of(page)
    problems = []
    if not d_lines:
        problems.append("el SVG del escritorio no tiene líneas del boceto")
    for name, ours, theirs in (("líneas del boceto", d_lines, p_lines),
                               ("círculos del boceto", d_circles, p_circles),
                               ("líneas de las piezas", d_parts, p_parts)):
        if len(ours) != len(theirs):
            problems.append(f"{name}: {len(ours)} en el escritorio, {len(theirs)} en la página")
        for a, b in zip(ours, theirs):
            if not same(a, b):
                problems.append(f"{name}: escritorio {a}, página {b}")
                break
    for problem in problems:
        print(problem)
    if not problems:
        print(f"{len(d_lines)} líneas y {len(d_circles)} círculos del boceto y {len(d_parts)} "
              f"líneas de las piezas iguales, {d_size[0]:.3f} × {d_size[1]:.3f} mm")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
