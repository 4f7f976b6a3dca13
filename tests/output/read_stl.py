#!/usr/bin/python3
"""Reads an assembled aeroplane's binary STL back with a reader of its own and checks the fit of
its parts. Each triangle's attribute is the 1-based number of its part; each part must be a closed
mesh facing outward. Arguments: the file, optionally the tolerance in mm (0.05). Prints, as JSON,
the parts (triangles, box, volume), the connected assemblies and the failures; exits 1 when
something fails, 2 when the file cannot be read.

Two parts interpenetrate where a point of one's surface lies inside the other deeper than the
tolerance from its surface. The points tried are the surface's vertices, its triangles' centres
and, along every edge, three points between each pair of places where the edge meets the other
part's surface: a strip whose long faces are two triangles from end to end is still tried where
it passes through a rib. Two parts touch where they come within the tolerance of each other."""
import json
import sys

import numpy as np

TOLERANCE = 0.05
# How far from the region two parts share a triangle may lie and still be the nearest surface:
# depths up to this are measured exactly, deeper ones are reported as at least this.
REACH = 1.0
# Elements of the largest temporary array of a pairwise step, to keep memory small.
CHUNK = 1 << 18
# Rays for the inside test, in no special direction so that they seldom graze an edge.
RAYS = np.array([[0.5773, 0.3141, 0.7536], [-0.6235, 0.7071, 0.3333], [0.2718, -0.5432, 0.7946]])
RAYS /= np.linalg.norm(RAYS, axis=1)[:, None]

RECORD = np.dtype([("normal", "<f4", 3), ("vertices", "<f4", (3, 3)), ("part", "<u2")])


def dot(a, b):
    return np.einsum("...k,...k->...", a, b)


def read(path):
    """The header, the triangles' normals, vertices (float32) and parts, and the failures of the
    file's layout."""
    with open(path, "rb") as f:
        data = f.read()
    failures = []
    if len(data) < 84:
        return None, failures + [{"kind": "file_size", "message": f"{len(data)} bytes, no header"}]
    header = data[:80]
    count = int(np.frombuffer(data, "<u4", 1, 80)[0])
    if not header.startswith(b"Trenquil"):
        failures.append({"kind": "header", "message": f"header {header[:20]!r}"})
    if len(data) != 84 + 50 * count:
        failures.append({"kind": "file_size",
                         "message": f"{len(data)} bytes for {count} triangles, "
                                    f"not {84 + 50 * count}"})
    count = min(count, (len(data) - 84) // 50)
    records = np.frombuffer(data, RECORD, count, 84)
    return (header, records), failures


class Part:
    """One part's mesh: its triangles, welded vertices and edges, box and volume."""

    def __init__(self, number, vertices32):
        self.number = number
        flat = np.ascontiguousarray(vertices32.reshape(-1, 3) + np.float32(0))  # -0 welds to 0
        keys = flat.view(np.dtype((np.void, 12))).ravel()
        _, first, inverse = np.unique(keys, return_index=True, return_inverse=True)
        self.points = flat[first].astype(np.float64)
        self.ids = inverse.reshape(-1, 3)
        self.triangles = self.points[self.ids]
        self.box = np.array([self.points.min(axis=0), self.points.max(axis=0)])
        self.triangle_boxes = np.stack([self.triangles.min(axis=1), self.triangles.max(axis=1)], 1)
        pairs = np.concatenate([self.ids[:, [0, 1]], self.ids[:, [1, 2]], self.ids[:, [2, 0]]])
        self.directed = pairs
        self.edges = np.unique(np.sort(pairs, axis=1), axis=0)
        ends = self.points[self.edges]
        self.edge_boxes = np.stack([ends.min(axis=1), ends.max(axis=1)], 1)
        centred = self.triangles - self.box[0]
        self.volume = float(dot(centred[:, 0], np.cross(centred[:, 1], centred[:, 2])).sum() / 6)

    def open_edges(self):
        """How many directed edges are not matched by exactly one opposite edge, and how many
        triangles have two corners in one place."""
        n = len(self.points)
        i = self.ids
        degenerate = int(np.count_nonzero((i[:, 0] == i[:, 1]) | (i[:, 1] == i[:, 2])
                                          | (i[:, 2] == i[:, 0])))
        codes = self.directed[:, 0].astype(np.int64) * n + self.directed[:, 1]
        unique, counts = np.unique(codes, return_counts=True)
        reverse = (unique % n) * n + unique // n
        where = np.clip(np.searchsorted(unique, reverse), 0, len(unique) - 1)
        matched = (unique[where] == reverse) & (counts == 1)
        return int(np.count_nonzero(~matched)), degenerate

    def near(self, boxes, low, high):
        """Indices of the boxes that reach into [low, high]."""
        return np.nonzero(np.all((boxes[:, 0] <= high) & (boxes[:, 1] >= low), axis=1))[0]


def chunks(rows, columns):
    step = max(1, CHUNK // max(1, columns))
    for start in range(0, rows, step):
        yield slice(start, min(rows, start + step))


def point_segment(p, a, b):
    """Distance from points p to segments ab, broadcast."""
    ab = b - a
    length = dot(ab, ab)
    t = np.clip(dot(p - a, ab) / np.where(length > 0, length, 1), 0, 1)
    return np.linalg.norm(p - (a + t[..., None] * ab), axis=-1)


def point_triangles(points, triangles):
    """Least distance from each point to the triangles."""
    best = np.full(len(points), np.inf)
    if len(triangles) == 0:
        return best
    a, b, c = (triangles[None, :, k] for k in range(3))
    n = np.cross(b - a, c - a)
    nn = dot(n, n)
    for s in chunks(len(points), len(triangles)):
        p = points[s, None]
        inside = ((dot(np.cross(b - a, p - a), n) >= 0) & (dot(np.cross(c - b, p - b), n) >= 0)
                  & (dot(np.cross(a - c, p - c), n) >= 0) & (nn > 0))
        plane = np.abs(dot(p - a, n)) / np.sqrt(np.where(nn > 0, nn, 1))
        edges = np.minimum(np.minimum(point_segment(p, a, b), point_segment(p, b, c)),
                           point_segment(p, c, a))
        best[s] = np.where(inside, plane, edges).min(axis=1)
    return best


def crossings(starts, ends, triangles):
    """(segment, parameter along it) of every place a segment meets a triangle."""
    found_segments, found_t = [], []
    if len(triangles) == 0 or len(starts) == 0:
        return np.zeros(0, int), np.zeros(0)
    a = triangles[None, :, 0]
    e1 = triangles[None, :, 1] - a
    e2 = triangles[None, :, 2] - a
    for s in chunks(len(starts), len(triangles)):
        origin = starts[s, None]
        direction = ends[s, None] - origin
        pvec = np.cross(direction, e2)
        det = dot(e1, pvec)
        ok = np.abs(det) > 1e-12
        inverse = 1 / np.where(ok, det, 1)
        tvec = origin - a
        u = dot(tvec, pvec) * inverse
        qvec = np.cross(tvec, e1)
        v = dot(direction, qvec) * inverse
        t = dot(e2, qvec) * inverse
        eps = 1e-9
        hit = ok & (u >= -eps) & (v >= -eps) & (u + v <= 1 + eps) & (t >= -eps) & (t <= 1 + eps)
        rows, _ = np.nonzero(hit)
        found_segments.append(rows + s.start)
        found_t.append(np.clip(t[hit], 0, 1))
    return np.concatenate(found_segments), np.concatenate(found_t)


def inside(points, part):
    """Whether each point lies inside the part's closed mesh: the parity of a ray's crossings, by
    the majority of three rays."""
    if len(points) == 0:
        return np.zeros(0, bool)
    a = part.triangles[None, :, 0]
    e1 = part.triangles[None, :, 1] - a
    e2 = part.triangles[None, :, 2] - a
    votes = np.zeros(len(points), int)
    for direction in RAYS:
        pvec = np.cross(direction, e2)
        det = dot(e1, pvec)
        ok = np.abs(det) > 1e-15
        inverse = 1 / np.where(ok, det, 1)
        for s in chunks(len(points), len(part.triangles)):
            tvec = points[s, None] - a
            u = dot(tvec, pvec) * inverse
            qvec = np.cross(tvec, e1)
            v = dot(direction, qvec) * inverse
            t = dot(e2, qvec) * inverse
            hits = ok & (u >= 0) & (v >= 0) & (u + v <= 1) & (t > 0)
            votes[s] += np.count_nonzero(hits, axis=1) % 2
    return votes >= 2


def segment_segment(p1, q1, p2, q2):
    """Least distance between segments p1q1 and p2q2, broadcast."""
    d1, d2, r = q1 - p1, q2 - p2, p1 - p2
    a, e, f = dot(d1, d1), dot(d2, d2), dot(d2, r)
    c, b = dot(d1, r), dot(d1, d2)
    denom = a * e - b * b
    safe_a = np.where(a > 0, a, 1)
    safe_e = np.where(e > 0, e, 1)
    # Parallel segments: any point of the first will do, the clamps below find the nearest.
    parallel = denom <= 1e-12 * a * e
    s = np.where(parallel, 0, np.clip((b * f - c * e) / np.where(parallel, 1, denom), 0, 1))
    t = (b * s + f) / safe_e
    s = np.where(t < 0, np.clip(-c / safe_a, 0, 1),
                 np.where(t > 1, np.clip((b - c) / safe_a, 0, 1), s))
    t = np.clip(t, 0, 1)
    return np.linalg.norm(p1 + d1 * s[..., None] - (p2 + d2 * t[..., None]), axis=-1)


def region(a, b, margin):
    return np.maximum(a.box[0], b.box[0]) - margin, np.minimum(a.box[1], b.box[1]) + margin


def gap(a, b, tolerance):
    """Whether a and b come within the tolerance of each other (parts that go into each other
    deeper than it are found by depth)."""
    low, high = region(a, b, tolerance)
    ta = a.triangles[a.near(a.triangle_boxes, low, high)]
    tb = b.triangles[b.near(b.triangle_boxes, low, high)]
    for one, other in ((a, tb), (b, ta)):
        points = one.points[np.all((one.points >= low) & (one.points <= high), axis=1)]
        if len(points) and point_triangles(points, other).min() <= tolerance:
            return True
    # Strips crossed edge on edge, their corners far away.
    ea = a.points[a.edges[a.near(a.edge_boxes, low, high)]]
    eb = b.points[b.edges[b.near(b.edge_boxes, low, high)]]
    for s in chunks(len(ea), len(eb)):
        if len(eb) and segment_segment(ea[s, None, 0], ea[s, None, 1], eb[None, :, 0],
                                       eb[None, :, 1]).min() <= tolerance:
            return True
    return False


def depth(one, other, tolerance):
    """The deepest point of one's surface inside other, found among the points the module's
    comment names, and its depth; None when none lies deeper than the tolerance."""
    low, high = region(one, other, 0)
    mine = one.near(one.triangle_boxes, low, high)
    edges = one.points[one.edges[one.near(one.edge_boxes, low, high)]]
    theirs = other.triangles[other.near(other.triangle_boxes, low - REACH, high + REACH)]
    segments, t = crossings(edges[:, 0], edges[:, 1], theirs)
    count = len(edges)
    segments = np.concatenate([segments, np.arange(count), np.arange(count)])
    t = np.concatenate([t, np.zeros(count), np.ones(count)])
    order = np.lexsort((t, segments))
    segments, t = segments[order], t[order]
    same = segments[1:] == segments[:-1]
    start, stop, which = t[:-1][same], t[1:][same], segments[:-1][same]
    fractions = np.array([0.25, 0.5, 0.75])
    along = start[:, None] + (stop - start)[:, None] * fractions
    along_points = (edges[which, 0][:, None] +
                    (edges[which, 1] - edges[which, 0])[:, None] * along[..., None]).reshape(-1, 3)
    candidates = np.concatenate([one.points, one.triangles[mine].mean(axis=1), along_points])
    shared = np.all((candidates >= low - 1e-6) & (candidates <= high + 1e-6), axis=1)
    candidates = candidates[shared]
    if len(candidates) == 0:
        return None
    distance = point_triangles(candidates, theirs)
    deep = distance > tolerance
    if not deep.any():
        return None
    candidates, distance = candidates[deep], distance[deep]
    held = inside(candidates, other)
    if not held.any():
        return None
    best = np.argmax(np.where(held, distance, -1))
    return min(float(distance[best]), REACH), candidates[best]


def pairs_within(boxes, margin):
    """Pairs (i < j) of boxes that come within margin of each other (overlap more than -margin
    on every axis)."""
    low, high = boxes[:, 0], boxes[:, 1]
    overlap = np.ones((len(boxes), len(boxes)), bool)
    for k in range(3):
        overlap &= (low[:, None, k] <= high[None, :, k] + margin) & \
            (high[:, None, k] >= low[None, :, k] - margin)
    i, j = np.nonzero(np.triu(overlap, 1))
    return list(zip(i.tolist(), j.tolist()))


def check(path, tolerance):
    read_back, failures = read(path)
    report = {"file": path, "tolerance_mm": tolerance, "failures": failures}
    if read_back is None:
        return report
    header, records = read_back
    report["header"] = header.rstrip(b"\0 ").decode("latin-1")
    report["triangles"] = len(records)
    vertices = records["vertices"]
    numbers = records["part"].astype(int)
    if not np.isfinite(vertices).all():
        failures.append({"kind": "not_finite", "message": "a vertex is not a number"})
        return report
    if np.any(numbers == 0):
        failures.append({"kind": "no_part",
                         "message": f"{np.count_nonzero(numbers == 0)} triangles of part 0"})
    order = np.argsort(numbers, kind="stable")
    present, starts = np.unique(numbers[order], return_index=True)
    groups = np.split(order, starts[1:])
    parts = [Part(int(n), vertices[g]) for n, g in zip(present, groups) if n > 0]
    missing = sorted(set(range(1, max([p.number for p in parts], default=0) + 1))
                     - {p.number for p in parts})
    if missing:
        failures.append({"kind": "missing_parts", "parts": missing})
    report["parts"] = []
    for part, group in zip(parts, groups[len(groups) - len(parts):]):
        opened, degenerate = part.open_edges()
        stored = records["normal"][group].astype(np.float64)
        computed = np.cross(part.triangles[:, 1] - part.triangles[:, 0],
                            part.triangles[:, 2] - part.triangles[:, 0])
        lengths = np.linalg.norm(stored, axis=1) * np.linalg.norm(computed, axis=1)
        against = np.count_nonzero((lengths > 1e-8) & (np.linalg.norm(computed, axis=1) > 2e-4)
                                   & (dot(stored, computed) < -0.5 * lengths))
        report["parts"].append({"part": part.number, "triangles": len(part.triangles),
                                "box": part.box.round(4).tolist(),
                                "volume_mm3": round(part.volume, 4), "open_edges": opened})
        if opened or degenerate:
            failures.append({"kind": "open", "part": part.number, "edges": opened,
                             "degenerate_triangles": degenerate})
        if part.volume <= 0:
            failures.append({"kind": "volume", "part": part.number, "volume_mm3": part.volume})
        if against:
            failures.append({"kind": "normals", "part": part.number, "triangles": against})
    boxes = np.array([p.box for p in parts]).reshape(-1, 2, 3)
    root = list(range(len(parts)))

    def find(i):
        while root[i] != i:
            root[i] = root[root[i]]
            i = root[i]
        return i

    touching = [0] * len(parts)
    for i, j in pairs_within(boxes, tolerance):
        a, b = parts[i], parts[j]
        deepest = None
        overlap = np.minimum(a.box[1], b.box[1]) - np.maximum(a.box[0], b.box[0])
        if np.all(overlap > tolerance):
            deepest = max((d for d in (depth(a, b, tolerance), depth(b, a, tolerance)) if d),
                          key=lambda d: d[0], default=None)
        if deepest:
            failures.append({"kind": "interpenetration", "parts": [a.number, b.number],
                             "depth_mm": round(deepest[0], 4),
                             "at": deepest[1].round(3).tolist()})
        elif not gap(a, b, tolerance):
            continue
        touching[i] += 1
        touching[j] += 1
        root[find(i)] = find(j)
    components = {}
    for i, part in enumerate(parts):
        components.setdefault(find(i), []).append(part.number)
    report["components"] = sorted(components.values())
    for i, part in enumerate(parts):
        if touching[i] == 0 and len(parts) > 1:
            failures.append({"kind": "isolated", "part": part.number})
    if len(components) > 1:
        failures.append({"kind": "disconnected", "components": len(components)})
    return report


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: read_stl.py FILE.stl [TOLERANCE_MM]", file=sys.stderr)
        return 2
    tolerance = float(sys.argv[2]) if len(sys.argv) == 3 else TOLERANCE
    try:
        report = check(sys.argv[1], tolerance)
    except OSError as error:
        print(json.dumps({"file": sys.argv[1], "failures": [{"kind": "unreadable",
                                                             "message": str(error)}]}))
        return 2
    print(json.dumps(report))
    return 1 if report["failures"] else 0


if __name__ == "__main__":
    sys.exit(main())
