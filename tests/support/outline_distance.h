#pragma once

// The distance between two closed outlines, worked out point to edge: a reader of the kit's
// layouts of its own, apart from the offsets and profiles the nesting places them by.
#include "plan/parts.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace trenquil::testing {

inline double pointToSegment(PartPoint p, PartPoint a, PartPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double squared = dx * dx + dy * dy;
    const double t =
        squared > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / squared, 0.0, 1.0) : 0;
    return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

inline bool encloses(const std::vector<PartPoint>& ring, PartPoint p)
{
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        if ((ring[i].y > p.y) != (ring[j].y > p.y) &&
            p.x < (ring[j].x - ring[i].x) * (p.y - ring[i].y) / (ring[j].y - ring[i].y) + ring[i].x)
            in = !in;
    return in;
}

/// The least distance between two outlines; 0 where one reaches into the other (two outlines
/// whose edges cross have a point of one inside the other). Where they are farther apart than
/// `apart`, a distance at least that large, from their boxes alone.
inline double outlineDistance(const std::vector<PartPoint>& a, const std::vector<PartPoint>& b,
                              double apart = HUGE_VAL)
{
    if (a.empty() || b.empty())
        return HUGE_VAL;
    // Boxes apart by more than `apart` hold outlines at least that far apart.
    const auto box = [](const std::vector<PartPoint>& ring) {
        PartBox out{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (const PartPoint& p : ring)
            out = {std::min(out.left, p.x), std::min(out.top, p.y), std::max(out.right, p.x),
                   std::max(out.bottom, p.y)};
        return out;
    };
    const PartBox ba = box(a), bb = box(b);
    const double apartX = std::max(ba.left - bb.right, bb.left - ba.right);
    const double apartY = std::max(ba.top - bb.bottom, bb.top - ba.bottom);
    if (apartX > apart || apartY > apart)
        return std::max(apartX, apartY);
    for (const PartPoint& p : a)
        if (encloses(b, p))
            return 0;
    for (const PartPoint& p : b)
        if (encloses(a, p))
            return 0;
    double least = HUGE_VAL;
    for (int pass = 0; pass < 2; ++pass) {
        const auto& from = pass ? b : a;
        const auto& to = pass ? a : b;
        for (const PartPoint& p : from)
            for (std::size_t i = 0; i < to.size(); ++i)
                least = std::min(least, pointToSegment(p, to[i], to[(i + 1) % to.size()]));
    }
    return least;
}

} // namespace trenquil::testing
