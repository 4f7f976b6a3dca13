#!/usr/bin/python3
"""Whether two DXF files hold the same drawing, read with ezdxf, a reader of its own: the same
layers with their colours, and in the model space the same entities in the same order, each
with its layer and geometry (lines, polylines with their vertices and closure, points,
circles, texts with their place and height), every coordinate to a nanometre (TOLERANCE): the airfoil's
points come from sin, cos and atan, which glibc rounds correctly and the web's C library
(musl's) now and then to the next double. Prints what differs, and how far the coordinates
are apart, and exits 1 where anything differs beyond that.

same_dxf.py DESKTOP.dxf PAGE.dxf
"""
import sys

import ezdxf


def drawing_of(path):
    document = ezdxf.readfile(path)
    layers = sorted((layer.dxf.name, layer.dxf.color) for layer in document.layers)
    entities = []
    for entity in document.modelspace():
        kind = entity.dxftype()
        if kind == "LINE":
            shape = (tuple(entity.dxf.start), tuple(entity.dxf.end))
        elif kind == "POLYLINE":
            shape = (entity.is_closed, tuple(tuple(v.dxf.location) for v in entity.vertices))
        elif kind == "LWPOLYLINE":
            shape = (entity.closed, tuple(entity.get_points("xy")))
        elif kind == "POINT":
            shape = (tuple(entity.dxf.location),)
        elif kind == "CIRCLE":
            shape = (tuple(entity.dxf.center), entity.dxf.radius)
        elif kind == "TEXT":
            shape = (entity.dxf.text, tuple(entity.dxf.insert), entity.dxf.height)
        else:
            shape = ("sin leer",)
        entities.append((kind, entity.dxf.layer, shape))
    return layers, entities


TOLERANCE = 1e-6  # mm


def numbers_of(value):
    """The value's numbers in order, and its other parts, for comparing them apart."""
    if isinstance(value, (int, float)) and not isinstance(value, bool):
        return [float(value)], []
    if isinstance(value, (tuple, list)):
        numbers, others = [], []
        for item in value:
            n, o = numbers_of(item)
            numbers += n
            others += o
        return numbers, others
    return [], [value]


def main():
    d_layers, d_entities = drawing_of(sys.argv[1])
    p_layers, p_entities = drawing_of(sys.argv[2])
    problems = []
    if d_layers != p_layers:
        problems.append(f"capas: escritorio {d_layers}, página {p_layers}")
    if not d_entities:
        problems.append("el DXF del escritorio no tiene entidades")
    if len(d_entities) != len(p_entities):
        problems.append(f"{len(d_entities)} entidades en el escritorio, {len(p_entities)} en la página")
    farthest = 0.0
    for i, (a, b) in enumerate(zip(d_entities, p_entities)):
        a_numbers, a_others = numbers_of(a)
        b_numbers, b_others = numbers_of(b)
        if a_others != b_others or len(a_numbers) != len(b_numbers):
            problems.append(f"entidad {i}: escritorio {a}, página {b}")
            break
        apart = max((abs(x - y) for x, y in zip(a_numbers, b_numbers)), default=0.0)
        farthest = max(farthest, apart)
        if apart > TOLERANCE:
            problems.append(f"entidad {i}: coordenadas a {apart} mm: escritorio {a}, página {b}")
            break
    for problem in problems:
        print(problem)
    if not problems:
        kinds = sorted({e[0] for e in d_entities})
        print(f"{len(d_entities)} entidades iguales ({', '.join(kinds)}) en {len(d_layers)} capas, "
              f"coordenadas a {farthest:.3g} mm como mucho")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
