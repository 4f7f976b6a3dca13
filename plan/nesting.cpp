#include "plan/nesting.h"

#include "calc/exact_math.h"
#include "plan/clipping.h"

// The nester's angle compares through its conversion to double, which C++20's rewritten
// comparisons make ambiguous: an exact match for each settles it.
#include <libnest2d/common.hpp>
namespace libnest2d {
inline bool operator==(const Radians& a, const Radians& b)
{
    return double(a) == double(b);
}
inline bool operator!=(const Radians& a, const Radians& b)
{
    return double(a) != double(b);
}
} // namespace libnest2d
#include <algorithm>
#include <array>
#include <cmath>
#include <libnest2d/libnest2d.hpp>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>
#include <tuple>

namespace trenquil {
namespace {

// Integer micrometres for the nester.
constexpr double scale = 1000;
// Micrometres more than the gap between two grown outlines: the chords of a round offset lie
// that far inside its arcs.
constexpr libnest2d::Coord arcAllowance = 5;

using NestPath = libnest2d::PathImpl;

libnest2d::PointImpl integer(const PartPoint& p)
{
    return {libnest2d::Coord(std::llround(p.x * scale)),
            libnest2d::Coord(std::llround(p.y * scale))};
}

// Whether the path runs counterclockwise in y-up axes, by its signed area as the nester's
// geometry reckons it.
bool counterclockwise(const NestPath& path)
{
    if (path.size() < 3)
        return true;
    double twice = 0;
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
        twice += (double(path[j].X) + double(path[i].X)) * (double(path[j].Y) - double(path[i].Y));
    return -twice >= 0;
}

// The outline grown by `by` mm all round, its corners rounded as a beam cuts them, or why it
// cannot be.
struct Grown {
    std::vector<PartPoint> points;
    std::optional<std::string> problem;
};

Grown grown(const std::vector<PartPoint>& outline, double by)
{
    if (by <= 0)
        return {outline, {}};
    ClipRing ring;
    for (const PartPoint& p : outline)
        ring.push_back({p.x, p.y});
    const Clipped out = offsetRing(ring, by, 0.002);
    if (out.problem)
        return {{}, out.problem};
    if (out.rings.empty())
        return {outline, {}};
    const ClippedRing& largest =
        *std::max_element(out.rings.begin(), out.rings.end(), [](const auto& a, const auto& b) {
            return std::abs(a.area) < std::abs(b.area);
        });
    Grown result;
    for (const ClipPoint& p : largest.points)
        result.points.push_back({p.x, p.y});
    return result;
}

// A hole shrunk by `by` mm all round, as the beam cuts inside its line; the hole as drawn where
// it would shrink to nothing.
Grown shrunk(const std::vector<PartPoint>& hole, double by)
{
    if (by <= 0)
        return {hole, {}};
    ClipRing ring;
    for (const PartPoint& p : hole)
        ring.push_back({p.x, p.y});
    const Clipped out = offsetRing(ring, -by, 0.002);
    if (out.problem)
        return {{}, out.problem};
    if (out.rings.empty())
        return {hole, {}};
    const ClippedRing& largest =
        *std::max_element(out.rings.begin(), out.rings.end(), [](const auto& a, const auto& b) {
            return std::abs(a.area) < std::abs(b.area);
        });
    Grown result;
    for (const ClipPoint& p : largest.points)
        result.points.push_back({p.x, p.y});
    return result;
}

// The convex hull, clockwise and closed, as the nester takes its shapes: a hull nests as fast
// as a box and wastes little round a rib or a former.
NestPath hullOf(NestPath points)
{
    std::sort(points.begin(), points.end(),
              [](const auto& a, const auto& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    const auto cross = [](const auto& o, const auto& a, const auto& b) {
        return double(a.X - o.X) * double(b.Y - o.Y) - double(a.Y - o.Y) * double(b.X - o.X);
    };
    NestPath hull(2 * points.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    for (std::size_t i = points.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k);
    if (counterclockwise(hull))
        std::reverse(hull.begin(), hull.end());
    if (!hull.empty())
        hull.push_back(hull.front());
    return hull;
}

// The polygon of the lines tangent to the hull in `sides` directions evenly round: it holds
// the hull, and the nester's time grows with the vertices of what it nests.
NestPath around(const NestPath& hull, int sides)
{
    if (hull.size() <= std::size_t(sides) + 1)
        return hull;
    std::vector<std::pair<double, double>> normals;
    std::vector<double> reach;
    for (int j = 0; j < sides; ++j) {
        const double a = 2 * std::numbers::pi * j / sides;
        normals.emplace_back(exact::cos(a), exact::sin(a));
        double most = -HUGE_VAL;
        for (const auto& p : hull)
            most = std::max(most, double(p.X) * normals.back().first +
                                      double(p.Y) * normals.back().second);
        // Rounded outward, so that the integer vertices stay outside the hull.
        reach.push_back(most + 2);
    }
    NestPath polygon;
    for (int j = 0; j < sides; ++j) {
        const int k = (j + 1) % sides;
        const auto [a1, b1] = normals[std::size_t(j)];
        const auto [a2, b2] = normals[std::size_t(k)];
        const double det = a1 * b2 - a2 * b1;
        const double x = (reach[std::size_t(j)] * b2 - reach[std::size_t(k)] * b1) / det;
        const double y = (a1 * reach[std::size_t(k)] - a2 * reach[std::size_t(j)]) / det;
        polygon.push_back({libnest2d::Coord(std::llround(x)), libnest2d::Coord(std::llround(y))});
    }
    if (counterclockwise(polygon))
        std::reverse(polygon.begin(), polygon.end());
    polygon.push_back(polygon.front());
    return polygon;
}

// Where some polygons lie across each column of a length: in each `step`-long band of y, the
// least and greatest x they reach there, taken at their edges' ends within the band so that
// nothing of them lies outside.
struct Profile {
    long first = 0;
    std::vector<double> low, high;
    double least = HUGE_VAL, most = -HUGE_VAL;
};

using Ring = std::vector<PartPoint>;

Profile profileOf(const std::vector<Ring>& rings, double step)
{
    Profile profile;
    double top = HUGE_VAL, bottom = -HUGE_VAL;
    for (const Ring& ring : rings)
        for (const PartPoint& p : ring) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
            profile.least = std::min(profile.least, p.x);
            profile.most = std::max(profile.most, p.x);
        }
    profile.first = long(std::floor(top / step));
    const long last = long(std::floor(bottom / step));
    profile.low.assign(std::size_t(last - profile.first + 1), HUGE_VAL);
    profile.high.assign(profile.low.size(), -HUGE_VAL);
    for (const Ring& ring : rings)
        for (std::size_t i = 0; i < ring.size(); ++i) {
            PartPoint a = ring[i], b = ring[(i + 1) % ring.size()];
            if (a.y > b.y)
                std::swap(a, b);
            for (long k = long(std::floor(a.y / step)); k <= long(std::floor(b.y / step)); ++k) {
                const std::size_t j =
                    std::size_t(std::clamp(k - profile.first, 0L, last - profile.first));
                // The edge's stretch within the band: its ends hold its extremes there.
                double x0 = a.x, x1 = b.x;
                if (b.y > a.y) {
                    const double y0 = std::max(a.y, double(k) * step);
                    const double y1 = std::min(b.y, double(k + 1) * step);
                    x0 = a.x + (b.x - a.x) * (y0 - a.y) / (b.y - a.y);
                    x1 = a.x + (b.x - a.x) * (y1 - a.y) / (b.y - a.y);
                }
                profile.low[j] = std::min({profile.low[j], x0, x1});
                profile.high[j] = std::max({profile.high[j], x0, x1});
            }
        }
    return profile;
}

// Where a stack puts one of its items: turned half round or not, then moved, mm.
struct Member {
    std::size_t item = 0;
    bool half = false;
    double dx = 0, dy = 0;

    PartPoint operator()(const PartPoint& p) const
    {
        return half ? PartPoint{dx - p.x, dy - p.y} : PartPoint{p.x + dx, p.y + dy};
    }
};

// Items (each one or more spaced outlines) stacked across x up to `width`, within `length` of
// y: each turned head to tail or not and slid along y where it lies closest to those before
// it, as airfoils laid head to tail take less width than side by side. The nester fits only
// convex shapes to each other, so it cannot find this. Items are taken in `order`, each on the
// first stack it fits, a new one where it fits none; with `similar`, a stack takes only items
// at least that share of its first's length, and is closed at the first that does not fit.
std::vector<std::vector<Member>> stacked(const std::vector<std::vector<Ring>>& items,
                                         const std::vector<std::size_t>& order, double width,
                                         double length, double similar)
{
    // Half a millimetre, or coarser for long items: a column costs the width of the item's
    // slope across it, and the time grows with the square of the columns.
    double longest = 0;
    for (const auto& rings : items)
        for (const Ring& ring : rings)
            longest = std::max(longest, boxOf(PartPath{ring, true}).height());
    const double step = std::max(0.5, longest / 500);
    struct Shape {
        std::array<Profile, 2> profiles;
        double left = 0, middle = 0, along = 0;
    };
    std::vector<Shape> shapes;
    for (const auto& rings : items) {
        Shape shape;
        PartBox box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
        for (const Ring& ring : rings)
            box = united(box, boxOf(PartPath{ring, true}));
        shape.left = box.left;
        shape.middle = (box.top + box.bottom) / 2;
        shape.along = box.height();
        // Centred on its length, so that items slide from centre to centre.
        std::array<std::vector<Ring>, 2> placed{rings, rings};
        for (Ring& ring : placed[0])
            for (PartPoint& p : ring)
                p = {p.x - shape.left, p.y - shape.middle};
        for (Ring& ring : placed[1])
            for (PartPoint& p : ring)
                p = {shape.left - p.x, shape.middle - p.y};
        shape.profiles = {profileOf(placed[0], step), profileOf(placed[1], step)};
        shapes.push_back(std::move(shape));
    }
    struct Stack {
        std::vector<Member> members;
        // Its right edge in each column from `base`, and how wide it is.
        long base = 0;
        std::vector<double> edge;
        double reached = 0;
        double firstAlong = 0;
        bool closed = false;
    };
    std::vector<Stack> stacks;
    struct Try {
        bool half = false;
        long shift = 0;
        double dx = 0, reached = 0;
    };
    // The best place for an item on a stack: the least width it leaves, then the least slide.
    const auto tryOn = [&](const Stack& stack, const Shape& shape) {
        std::optional<Try> best;
        for (const bool half : {false, true}) {
            const Profile& profile = shape.profiles[half ? 1 : 0];
            const long n = long(profile.low.size());
            const long reach = std::max(1L, n / 10);
            for (long shift = -reach; shift <= reach; ++shift) {
                const long from = profile.first + shift;
                const long lo = std::min(stack.base, from);
                const long hi = std::max(stack.base + long(stack.edge.size()), from + n);
                if (double(hi - lo) * step > length)
                    continue;
                double dx = -profile.least;
                for (long j = 0; j < n; ++j) {
                    const long k = from + j - stack.base;
                    if (k >= 0 && k < long(stack.edge.size()))
                        dx = std::max(dx, stack.edge[std::size_t(k)] - profile.low[std::size_t(j)]);
                }
                if (dx + profile.most > width)
                    continue;
                const double reached = std::max(stack.reached, dx + profile.most);
                if (!best || reached < best->reached - 1e-9 ||
                    (reached < best->reached + 1e-9 && std::abs(shift) < std::abs(best->shift)))
                    best = Try{half, shift, dx, reached};
            }
        }
        return best;
    };
    const auto put = [&](Stack& stack, std::size_t item, const Try& at) {
        const Shape& shape = shapes[item];
        const Profile& profile = shape.profiles[at.half ? 1 : 0];
        const long from = profile.first + at.shift;
        const long n = long(profile.low.size());
        if (stack.edge.empty())
            stack.base = from;
        if (from < stack.base) {
            stack.edge.insert(stack.edge.begin(), std::size_t(stack.base - from), -HUGE_VAL);
            stack.base = from;
        }
        if (from + n > stack.base + long(stack.edge.size()))
            stack.edge.resize(std::size_t(from + n - stack.base), -HUGE_VAL);
        for (long j = 0; j < n; ++j) {
            double& x = stack.edge[std::size_t(from + j - stack.base)];
            x = std::max(x, at.dx + profile.high[std::size_t(j)]);
        }
        stack.reached = at.reached;
        const double dy = double(at.shift) * step;
        stack.members.push_back(at.half
                                    ? Member{item, true, at.dx + shape.left, dy + shape.middle}
                                    : Member{item, false, at.dx - shape.left, dy - shape.middle});
    };
    for (const std::size_t item : order) {
        const Shape& shape = shapes[item];
        bool done = false;
        // Only the last few stacks are tried: the earlier ones are as full as the items before
        // could make them, and trying each would make the time grow with the square of them.
        for (std::size_t n = stacks.size() > 12 ? stacks.size() - 12 : 0; n < stacks.size(); ++n) {
            Stack& stack = stacks[n];
            if (stack.closed)
                continue;
            if (similar > 0 && shape.along < similar * stack.firstAlong) {
                stack.closed = true;
                continue;
            }
            if (const auto at = tryOn(stack, shape)) {
                put(stack, item, *at);
                done = true;
                break;
            }
            if (similar > 0)
                stack.closed = true;
        }
        if (!done) {
            Stack stack;
            stack.firstAlong = shape.along;
            const Profile& profile = shape.profiles[0];
            put(stack, item, Try{false, 0, -profile.least, profile.most - profile.least});
            stacks.push_back(std::move(stack));
        }
    }
    std::vector<std::vector<Member>> out;
    for (Stack& stack : stacks)
        out.push_back(std::move(stack.members));
    return out;
}

double areaOf(const std::vector<PartPoint>& outline)
{
    double twice = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PartPoint& a = outline[i];
        const PartPoint& b = outline[(i + 1) % outline.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return std::abs(twice) / 2;
}

// Whether `p` lies inside the closed outline.
bool inside(const std::vector<PartPoint>& outline, const PartPoint& p)
{
    bool in = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const PartPoint& a = outline[i];
        const PartPoint& b = outline[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// A turn by quarters and a move, mm.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    PartPoint operator()(const PartPoint& p) const
    {
        return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty};
    }
    // This after `inner`.
    Affine after(const Affine& inner) const
    {
        return {a * inner.a + b * inner.c,        a * inner.b + b * inner.d,
                c * inner.a + d * inner.c,        c * inner.b + d * inner.d,
                a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }
};

Affine affineOf(const Member& m)
{
    return m.half ? Affine{-1, 0, 0, -1, m.dx, m.dy} : Affine{1, 0, 0, 1, m.dx, m.dy};
}

// Each sheet's pieces, each with where it goes from its own axes.
using Sheets = std::vector<std::vector<std::pair<std::size_t, Affine>>>;

// The blocks stacked along the sheet's length, each on the first sheet with room, the largest
// first: stacking along the length is stacking across in axes turned a quarter.
Sheets stackedSheets(const std::vector<std::vector<Member>>& blocks,
                     const std::vector<Ring>& spaced, double width, double length)
{
    const Affine quarter{0, 1, -1, 0, 0, 0}, back{0, -1, 1, 0, 0, 0};
    std::vector<std::vector<Ring>> rings;
    std::vector<double> areas;
    for (const auto& block : blocks) {
        rings.emplace_back();
        areas.push_back(0);
        for (const Member& m : block) {
            Ring ring;
            for (const PartPoint& p : spaced[m.item])
                ring.push_back(quarter.after(affineOf(m))(p));
            areas.back() += areaOf(ring);
            rings.back().push_back(std::move(ring));
        }
    }
    std::vector<std::size_t> order(blocks.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        order[k] = k;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return areas[a] > areas[b]; });
    Sheets sheets;
    for (const auto& stack : stacked(rings, order, length - 0.01, width - 0.01, 0)) {
        std::vector<std::pair<std::size_t, Affine>> sheet;
        for (const Member& outer : stack)
            for (const Member& inner : blocks[outer.item])
                sheet.emplace_back(
                    inner.item, back.after(affineOf(outer)).after(quarter).after(affineOf(inner)));
        // Across, from the sheet's edge: half a gap in from it.
        double least = HUGE_VAL;
        for (const auto& [k, place] : sheet)
            for (const PartPoint& p : spaced[k])
                least = std::min(least, place(p).x);
        for (auto& [k, place] : sheet)
            place.tx -= least;
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

// The blocks placed by the nester on their convex hulls, or none if it could not place one.
Sheets nestedSheets(const std::vector<std::vector<Member>>& blocks,
                    const std::vector<std::vector<PartPoint>>& cuts, double width, double length,
                    double gap, const std::function<bool()>& stop)
{
    std::vector<libnest2d::Item> items;
    for (const auto& block : blocks) {
        NestPath all;
        for (const Member& m : block)
            for (const PartPoint& p : cuts[m.item])
                all.push_back(integer(m(p)));
        items.emplace_back(around(hullOf(std::move(all)), 24));
    }
    const libnest2d::Box bin({0, 0},
                             {libnest2d::Coord(width * scale), libnest2d::Coord(length * scale)});
    // On one thread: the nester's own threads cost more than they bring on pieces this few.
    libnest2d::NestConfig<libnest2d::NfpPlacer, libnest2d::FirstFitSelection> config;
    config.placer_config.parallel = false;
    // Asked between two pieces whether to go on, so that a stop does not wait for a group.
    const std::size_t bins =
        libnest2d::nest(items, bin, libnest2d::Coord(gap * scale) + arcAllowance, config,
                        libnest2d::NestControl(libnest2d::StopCondition(stop)));
    Sheets sheets(bins);
    for (std::size_t k = 0; k < items.size(); ++k) {
        const libnest2d::Item& item = items[k];
        if (item.binId() < 0 || std::size_t(item.binId()) >= sheets.size())
            return {};
        const double angle = double(item.rotation());
        const double c = std::round(exact::cos(angle)), s = std::round(exact::sin(angle));
        const auto t = item.translation();
        const Affine placed{c, -s, s, c, double(t.X) / scale, double(t.Y) / scale};
        for (const Member& m : blocks[k])
            sheets[std::size_t(item.binId())].emplace_back(m.item, placed.after(affineOf(m)));
    }
    return sheets;
}

// Fewer sheets, or as many with more on the fuller ones, leaving a larger offcut.
bool better(const Sheets& a, const Sheets& b, const std::vector<CutPiece>& pieces)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    const auto spread = [&](const Sheets& sheets) {
        double sum = 0;
        for (const auto& sheet : sheets) {
            double used = 0;
            for (const auto& [k, place] : sheet)
                used += areaOf(pieces[k].outline);
            sum += used * used;
        }
        return sum;
    };
    return spread(a) > spread(b) * (1 + 1e-9);
}

// Where a piece's name goes: the middle of its box, or where that falls outside it the middle
// of its widest stretch across that line, along its long side; as high as a quarter of its
// narrow side, from 1 to 5 mm.
void named(PlacedPiece& placed)
{
    const PartBox box = boxOf(PartPath{placed.outline, true});
    placed.nameHeight = std::clamp(std::min(box.width(), box.height()) / 4, 1.0, 5.0);
    placed.nameTurned = box.height() > box.width();
    placed.nameAt = {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
    // Inside the outline and in none of its holes.
    const auto solid = [&](const PartPoint& p) {
        return inside(placed.outline, p) &&
               std::none_of(placed.holes.begin(), placed.holes.end(),
                            [&](const std::vector<PartPoint>& hole) { return inside(hole, p); });
    };
    if (solid(placed.nameAt))
        return;
    // The stretches inside it along the line `along` x (else y) = `at`, as pairs of ends: the
    // holes' edges cross it too, and between two crossings in turn lies solid or not.
    std::vector<const std::vector<PartPoint>*> rings{&placed.outline};
    for (const std::vector<PartPoint>& hole : placed.holes)
        rings.push_back(&hole);
    const auto stretches = [&](bool across, double at) {
        std::vector<double> crossings;
        for (const std::vector<PartPoint>* ring : rings) {
            const std::vector<PartPoint>& o = *ring;
            for (std::size_t i = 0; i < o.size(); ++i) {
                const PartPoint& a = o[i];
                const PartPoint& b = o[(i + 1) % o.size()];
                const double u0 = across ? a.y : a.x, u1 = across ? b.y : b.x;
                if ((u0 < at) != (u1 < at)) {
                    const double v0 = across ? a.x : a.y, v1 = across ? b.x : b.y;
                    crossings.push_back(v0 + (v1 - v0) * (at - u0) / (u1 - u0));
                }
            }
        }
        std::sort(crossings.begin(), crossings.end());
        std::vector<std::pair<double, double>> out;
        for (std::size_t i = 0; i + 1 < crossings.size(); i += 2)
            out.emplace_back(crossings[i], crossings[i + 1]);
        return out;
    };
    // Else the middle of the widest stretch inside it along the line through the box's middle,
    // across its long side (a slot may reach the middle).
    const bool across = !placed.nameTurned;
    const double at = across ? placed.nameAt.y : placed.nameAt.x;
    double widest = -1, middle = 0;
    for (const auto& [lo, hi] : stretches(across, at))
        if (hi - lo > widest) {
            widest = hi - lo;
            middle = (lo + hi) / 2;
        }
    if (widest > 0)
        placed.nameAt = across ? PartPoint{middle, at} : PartPoint{at, middle};
    if (placed.holes.empty())
        return;
    // A piece round a hole (a frame): the middle of its rim along the name, where the name
    // runs furthest inside it, rather than across a narrow rim.
    const double centre = across ? (box.left + box.right) / 2 : (box.top + box.bottom) / 2;
    for (const auto& [lo, hi] : stretches(!across, centre)) {
        const double rim = (lo + hi) / 2;
        for (const auto& [a, b] : stretches(across, rim))
            if (a <= centre && centre <= b && b - a > widest) {
                widest = b - a;
                placed.nameAt = across ? PartPoint{(a + b) / 2, rim} : PartPoint{rim, (a + b) / 2};
            }
    }
}

} // namespace

namespace {

CutLayout nested(const std::vector<CutPiece>& pieces, const StockRules& rules,
                 const NestProgress& progress)
{
    CutLayout layout;
    if (pieces.empty()) {
        layout.problem = "No hay piezas que cortar de plancha.";
        return layout;
    }
    // By material and thickness, in the order the list first names them.
    std::vector<std::pair<std::string, double>> groups;
    for (const CutPiece& piece : pieces)
        if (std::find(groups.begin(), groups.end(), std::pair(piece.material, piece.thickness)) ==
            groups.end())
            groups.emplace_back(piece.material, piece.thickness);
    int done = 0;
    for (const auto& [material, thickness] : groups) {
        const bool plywood = material == "contrachapado";
        const double stockWidth = plywood ? rules.plywoodWidth : rules.balsaWidth;
        const double stockLength = plywood ? rules.plywoodLength : rules.balsaLength;
        std::vector<std::size_t> members;
        // Each piece with its long side along the stock's, as the nester first tries it.
        std::vector<CutPiece> turned;
        std::vector<std::vector<PartPoint>> cuts;
        std::vector<std::vector<std::vector<PartPoint>>> holeCuts;
        // Each cut grown by half the gap: two such that do not overlap are the gap apart.
        std::vector<std::vector<PartPoint>> spaced;
        // The sheet as many widths and lengths of stock as its largest piece needs, the piece's
        // long side along the stock's.
        int widths = 1, lengths = 1;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (pieces[i].material != material || pieces[i].thickness != thickness)
                continue;
            members.push_back(i);
            CutPiece piece = pieces[i];
            const PartBox extent = boxOf(PartPath{piece.outline, true});
            if (extent.width() > extent.height() && !piece.grainUpright) {
                const auto quarter = [](PartPoint& p) { p = {-p.y, p.x}; };
                std::for_each(piece.outline.begin(), piece.outline.end(), quarter);
                for (PartPath& mark : piece.marks)
                    std::for_each(mark.points.begin(), mark.points.end(), quarter);
                for (std::vector<PartPoint>& hole : piece.holes)
                    std::for_each(hole.begin(), hole.end(), quarter);
            }
            // Its length centred on the axis, so that stacked pieces are slid from centre to
            // centre.
            const PartBox box = boxOf(PartPath{piece.outline, true});
            const auto centred = [&](PartPoint& p) {
                p = {p.x - box.left, p.y - (box.top + box.bottom) / 2};
            };
            std::for_each(piece.outline.begin(), piece.outline.end(), centred);
            for (PartPath& mark : piece.marks)
                std::for_each(mark.points.begin(), mark.points.end(), centred);
            for (std::vector<PartPoint>& hole : piece.holes)
                std::for_each(hole.begin(), hole.end(), centred);
            std::vector<std::vector<PartPoint>> holeCut;
            for (const std::vector<PartPoint>& hole : piece.holes) {
                const Grown cut = shrunk(hole, rules.kerf / 2);
                if (cut.problem) {
                    layout.problem = "La pieza «" + piece.name +
                                     "» no se puede poner en la hoja. " + *cut.problem;
                    layout.sheets.clear();
                    return layout;
                }
                holeCut.push_back(cut.points);
            }
            holeCuts.push_back(std::move(holeCut));
            Grown cut = grown(piece.outline, rules.kerf / 2);
            Grown apart =
                grown(piece.outline, rules.kerf / 2 + rules.gap / 2 + double(arcAllowance) / scale);
            if (cut.problem || apart.problem) {
                layout.problem = "La pieza «" + piece.name + "» no se puede poner en la hoja. " +
                                 (cut.problem ? *cut.problem : *apart.problem);
                layout.sheets.clear();
                return layout;
            }
            cuts.push_back(std::move(cut.points));
            spaced.push_back(std::move(apart.points));
            // A piece of no surface, such as a zero chord leaves, is no piece to cut.
            if (!(areaOf(piece.outline) > 1e-6)) {
                layout.problem = "La pieza «" + piece.name + "» no tiene superficie que cortar.";
                layout.sheets.clear();
                return layout;
            }
            const PartBox room = boxOf(PartPath{spaced.back(), true});
            // Glued widths make a sheet as wide as any piece, but none is longer than the
            // longest stock.
            if (std::max(room.width(), room.height()) > largestStock) {
                const PartBox size = boxOf(PartPath{piece.outline, true});
                layout.problem = "La pieza «" + piece.name + "» mide " +
                                 std::to_string(std::lround(size.width())) + " × " +
                                 std::to_string(std::lround(size.height())) +
                                 " mm y no se puede cortar: es más larga que la hoja más larga " +
                                 "que se puede indicar (" +
                                 std::to_string(std::lround(largestStock)) +
                                 " mm), aun encolando hojas de " + material + " de " +
                                 std::to_string(std::lround(stockWidth)) + " × " +
                                 std::to_string(std::lround(stockLength)) + " mm.";
                layout.sheets.clear();
                return layout;
            }
            turned.push_back(std::move(piece));
            // Half the gap round it, to the sheet's edge too.
            // Across the sheet and along it, as it lies: its long side along, unless its grain
            // keeps it upright.
            const double a = room.width(), b = room.height();
            widths = std::max(widths, int(std::ceil(a / stockWidth - 1e-9)));
            lengths = std::max(lengths, int(std::ceil(b / stockLength - 1e-9)));
        }
        bool stopped = false;
        const auto stop = [&] {
            stopped = stopped || (progress && !progress(done, int(pieces.size())));
            return stopped;
        };
        // The pieces on sheets `across` widths of stock wide.
        const auto laidOut = [&](int across) {
            const double width = across * stockWidth, length = lengths * stockLength;
            // Pieces narrow enough for two across the sheet go in stacks, the longest first;
            // each other piece is a stack of its own.
            std::vector<std::vector<Ring>> alone;
            std::vector<std::size_t> narrow;
            std::vector<std::vector<Member>> blocks;
            for (std::size_t k = 0; k < spaced.size(); ++k) {
                alone.push_back({spaced[k]});
                const PartBox box = boxOf(PartPath{spaced[k], true});
                if (box.width() <= width / 2 && box.height() <= length)
                    narrow.push_back(k);
                else
                    blocks.push_back({{k, false, 0, 0}});
            }
            std::stable_sort(narrow.begin(), narrow.end(), [&](std::size_t a, std::size_t b) {
                return boxOf(PartPath{spaced[a], true}).height() >
                       boxOf(PartPath{spaced[b], true}).height();
            });
            for (auto& block : stacked(alone, narrow, width - 0.01, length - 0.01, 0.7))
                blocks.push_back(std::move(block));
            Sheets chosen = stackedSheets(blocks, spaced, width, length);
            // The nester fits pieces of other shapes round each other better than stacks do,
            // given the stacks or the pieces one by one, but its time grows with the square of
            // what it places: tried where it ends in moments.
            std::vector<std::vector<Member>> each;
            for (std::size_t k = 0; k < spaced.size(); ++k)
                each.push_back({{k, false, 0, 0}});
            // The nester turns pieces by quarters: not those whose grain keeps them upright.
            const bool upright = std::any_of(turned.begin(), turned.end(),
                                             [](const CutPiece& p) { return p.grainUpright; });
            for (const auto* given : {&blocks, &each}) {
                if (given->size() > (given == &blocks ? 40u : 12u) || stopped || upright)
                    continue;
                Sheets nested = nestedSheets(*given, cuts, width, length, rules.gap, stop);
                if (!nested.empty() && better(nested, chosen, turned))
                    chosen = std::move(nested);
            }
            return chosen;
        };
        // Where the stock must be glued anyway, a wider glue-up is taken where it takes less
        // stock all told: a long rib one to a sheet wastes most of it.
        int across = widths;
        Sheets chosen = laidOut(widths);
        for (int more = widths + 1; widths > 1 && more <= widths + 3 && !stopped; ++more) {
            // A sheet at least: no wider glue-up takes less than that.
            if (double(chosen.size()) * across <= more)
                break;
            Sheets wider = laidOut(more);
            if (double(wider.size()) * more < double(chosen.size()) * across - 1e-9) {
                chosen = std::move(wider);
                across = more;
            }
        }
        if (stopped) {
            layout.sheets.clear();
            layout.problem = "Se ha parado antes de acabar.";
            layout.stopped = true;
            return layout;
        }
        widths = across;
        const double width = widths * stockWidth, length = lengths * stockLength;
        std::vector<CutSheet> sheets(chosen.size());
        for (std::size_t n = 0; n < chosen.size(); ++n) {
            CutSheet& sheet = sheets[n];
            sheet.material = material;
            sheet.thickness = thickness;
            sheet.width = width;
            sheet.length = length;
            sheet.widths = widths;
            sheet.lengths = lengths;
            for (const auto& [k, place] : chosen[n]) {
                const CutPiece& piece = turned[k];
                PlacedPiece placed;
                placed.piece = members[k];
                for (const PartPoint& p : cuts[k])
                    placed.cut.push_back(place(p));
                for (const PartPoint& p : piece.outline)
                    placed.outline.push_back(place(p));
                for (const PartPath& mark : piece.marks) {
                    PartPath path{{}, mark.closed};
                    for (const PartPoint& p : mark.points)
                        path.points.push_back(place(p));
                    placed.marks.push_back(std::move(path));
                }
                for (std::size_t h = 0; h < piece.holes.size(); ++h) {
                    placed.holes.emplace_back();
                    for (const PartPoint& p : piece.holes[h])
                        placed.holes.back().push_back(place(p));
                    placed.holeCuts.emplace_back();
                    for (const PartPoint& p : holeCuts[k][h])
                        placed.holeCuts.back().push_back(place(p));
                }
                named(placed);
                sheet.used += areaOf(placed.outline) / (width * length);
                sheet.pieces.push_back(std::move(placed));
            }
        }
        for (CutSheet& sheet : sheets)
            std::sort(sheet.pieces.begin(), sheet.pieces.end(),
                      [](const PlacedPiece& a, const PlacedPiece& b) { return a.piece < b.piece; });
        for (CutSheet& sheet : sheets)
            layout.sheets.push_back(std::move(sheet));
        done += int(members.size());
        if (progress && !progress(done, int(pieces.size()))) {
            layout.sheets.clear();
            layout.problem = "Se ha parado antes de acabar.";
            layout.stopped = true;
            return layout;
        }
    }
    return layout;
}

} // namespace

CutLayout nestPieces(const std::vector<CutPiece>& pieces, const StockRules& rules,
                     const NestProgress& progress)
{
    return nested(pieces, rules, progress);
}

} // namespace trenquil
