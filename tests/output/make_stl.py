"""Makes small binary STL assemblies for testing the reader: boxes and extruded outlines, each a
closed mesh facing outward, numbered from 1 in the triangles' attribute."""
import struct

import numpy as np


def _area(polygon):
    x, y = np.asarray(polygon, float).T
    return 0.5 * float(np.dot(x, np.roll(y, -1)) - np.dot(np.roll(x, -1), y))


def _ears(polygon):
    """Triangles (index triples) of a simple counter-clockwise polygon, by clipping ears."""
    points = [tuple(map(float, p)) for p in polygon]
    left = list(range(len(points)))
    triangles = []

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])

    while len(left) > 3:
        for k in range(len(left)):
            i, j, m = left[k - 1], left[k], left[(k + 1) % len(left)]
            a, b, c = points[i], points[j], points[m]
            if cross(a, b, c) <= 0:
                continue
            if any(cross(a, b, points[q]) >= 0 and cross(b, c, points[q]) >= 0
                   and cross(c, a, points[q]) >= 0 for q in left if q not in (i, j, m)):
                continue
            triangles.append((i, j, m))
            left.pop(k)
            break
        else:
            raise ValueError("not a simple polygon")
    triangles.append(tuple(left))
    return triangles


def prism(outline, low, high, axes=(0, 1, 2)):
    """An outline in a plane extruded from low to high across it: the outline's two coordinates
    go to axes[0] and axes[1], the extrusion to axes[2]. Returns an (n, 3, 3) array."""
    outline = [tuple(p) for p in outline]
    if _area(outline) < 0:
        outline.reverse()
    n = len(outline)
    local = []
    for i, j, k in _ears(outline):
        local.append([(*outline[i], high), (*outline[j], high), (*outline[k], high)])
        local.append([(*outline[k], low), (*outline[j], low), (*outline[i], low)])
    for i in range(n):
        a, b = outline[i], outline[(i + 1) % n]
        local.append([(*a, low), (*b, low), (*b, high)])
        local.append([(*a, low), (*b, high), (*a, high)])
    local = np.array(local, float)
    triangles = np.empty_like(local)
    for source, target in enumerate(axes):
        triangles[..., target] = local[..., source]
    if np.linalg.det(np.eye(3)[list(axes)]) < 0:
        triangles = triangles[:, ::-1]
    return triangles


def box(low, high):
    """A box from its lowest to its highest corner."""
    (x0, y0, z0), (x1, y1, z1) = low, high
    return prism([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], z0, z1)


def placed(triangles, dihedral=0.0, incidence=0.0, offset=(0, 0, 0)):
    """The triangles turned by the dihedral about x, then by the incidence about y (degrees),
    then moved by offset."""
    d, i = np.radians(dihedral), np.radians(incidence)
    about_x = np.array([[1, 0, 0], [0, np.cos(d), -np.sin(d)], [0, np.sin(d), np.cos(d)]])
    about_y = np.array([[np.cos(i), 0, np.sin(i)], [0, 1, 0], [-np.sin(i), 0, np.cos(i)]])
    return np.asarray(triangles, float) @ (about_y @ about_x).T + offset


def write(path, parts, header=b"Trenquil test assembly", truncate=0, flip_normals=False):
    """Writes the parts (arrays of triangles) as one binary STL, part k+1 in the attribute of the
    k-th; truncate cuts that many bytes off the end, flip_normals stores each normal reversed."""
    body = bytearray()
    count = 0
    for number, triangles in enumerate(parts, 1):
        for t in np.asarray(triangles, float):
            normal = np.cross(t[1] - t[0], t[2] - t[0])
            length = np.linalg.norm(normal)
            normal = normal / length if length > 0 else normal
            if flip_normals:
                normal = -normal
            body += struct.pack("<12fH", *normal, *t.ravel(), number)
            count += 1
    data = header.ljust(80, b"\0")[:80] + struct.pack("<I", count) + bytes(body)
    with open(path, "wb") as f:
        f.write(data[:len(data) - truncate])
