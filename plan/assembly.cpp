/*
 * Builds the assembled aeroplane as closed triangle meshes, one for each piece. assemble passes a
 * model that has build parts to an Assembler, whose run first works out the shared frame
 * (incidence, dihedral, lift and pivot) and then adds wing, fuselage and tail; the placements read
 * that frame, so it has to be set before they are used. An outline becomes a triangulated cap,
 * solidOf extrudes it along w, and a placement function carries its own u, v, w into the
 * aeroplane's x, y, z. Placements are evaluated at the cap's points alone, so an outline that
 * bends must first be cut along the bend. Finished pieces gather in m_pieces.
 */
#include "plan/assembly.h"

#include "calc/exact_math.h"
#include "plan/clipping.h"
#include "plan/rib_outline.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace trenquil {
namespace {

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// Twice the signed area of the triangle: positive where a, b, c turn left, zero on a straight
// line. (0,0), (1,0), (0,1) gives 1, and the same corners in reverse give -1.
double orient(const PartPoint& a, const PartPoint& b, const PartPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The shoelace sum over the edges, the last point joined back to the first: positive for a
// counterclockwise outline, 0 for an empty one.
double signedArea(const std::vector<PartPoint>& points)
{
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PartPoint& a = points[i];
        const PartPoint& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2;
}

// The outline without repeated points, a closing point or corners on a straight line, running
// counterclockwise: what the ear clipping takes.
std::vector<PartPoint> cleaned(const std::vector<PartPoint>& outline)
{
    std::vector<PartPoint> points;
    for (const PartPoint& p : outline)
        if (points.empty() || !(points.back() == p))
            points.push_back(p);
    // A loop and not a single test, as several points at the end may equal the first.
    while (points.size() > 1 && points.front() == points.back())
        points.pop_back();
    // Taking out one corner can leave its neighbours on a straight line, so the passes repeat
    // until one removes nothing or fewer than three points are left.
    bool removed = true;
    while (removed && points.size() >= 3) {
        removed = false;
        for (std::size_t i = 0; i < points.size() && points.size() >= 3; ++i) {
            const PartPoint& a = points[(i + points.size() - 1) % points.size()];
            const PartPoint& b = points[i];
            const PartPoint& c = points[(i + 1) % points.size()];
            // orient is the product of both edge lengths and the sine of the turn, so measured
            // against that product the tolerance is on the angle and holds for large and small
            // outlines alike. A spike that doubles back on itself also has sine 0 and goes.
            const double scale =
                exact::hypot(b.x - a.x, b.y - a.y) * exact::hypot(c.x - b.x, c.y - b.y);
            if (std::abs(orient(a, b, c)) <= 1e-12 * scale) {
                points.erase(points.begin() + std::ptrdiff_t(i));
                removed = true;
                // The next point has moved into this place and must be tested too. At i = 0 the
                // unsigned index wraps round, and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (signedArea(points) < 0)
        std::reverse(points.begin(), points.end());
    return points;
}

// A triangulated outline: its points and its triangles, counterclockwise.
struct Cap {
    std::vector<PartPoint> points;
    // Indices into this cap's points, not into the outline it was made from, which may have had
    // more points or run the other way.
    std::vector<std::array<std::size_t, 3>> triangles;
};

Cap capOf(const std::vector<PartPoint>& outline)
{
    Cap cap{cleaned(outline), {}};
    cap.triangles = triangulate(cap.points);
    return cap;
}

// The cap's triangles cut along the line where a coordinate (x, or y where `acrossX` is false)
// is `at`, so that a placement that bends there bends along their edges. A point where an edge
// crosses the line is made once, for both triangles that share the edge.
void cutAlong(Cap& cap, bool acrossX, double at)
{
    // Looks the point up by index at each call, so it stays valid while crossing appends to
    // cap.points.
    const auto coordinate = [&](std::size_t i) {
        return acrossX ? cap.points[i].x : cap.points[i].y;
    };
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> crossings;
    const auto crossing = [&](std::size_t i, std::size_t j) {
        // Ordered, because the two triangles that share an edge run along it in opposite
        // directions and must find the same entry. A second point there would leave the edge
        // unshared, and solidOf would put walls inside the solid.
        const auto key = std::minmax(i, j);
        if (const auto found = crossings.find(key); found != crossings.end())
            return found->second;
        // These references may dangle once push_back makes the vector grow, so the new point is
        // worked out in full before it.
        const PartPoint& a = cap.points[key.first];
        const PartPoint& b = cap.points[key.second];
        // Never a division by zero: crossing is called for edges whose ends lie strictly on
        // opposite sides of the line. With the line at 5 and ends (2,0) and (8,4), t is 3/6 and
        // the point (5,2).
        const double t =
            (at - coordinate(key.first)) / (coordinate(key.second) - coordinate(key.first));
        // The cut coordinate is then set to exactly `at`, not left to rounding: the split below
        // and the bottom sheeting's placement both compare with ==.
        PartPoint p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)};
        (acrossX ? p.x : p.y) = at;
        cap.points.push_back(p);
        crossings.emplace(key, cap.points.size() - 1);
        return cap.points.size() - 1;
    };
    std::vector<std::array<std::size_t, 3>> kept;
    for (const auto& t : cap.triangles) {
        int below = 0, above = 0;
        for (const std::size_t i : t) {
            below += coordinate(i) < at;
            above += coordinate(i) > at;
        }
        // A triangle that only touches the line, with a corner or an edge on it, needs no cut.
        if (below == 0 || above == 0) {
            kept.push_back(t);
            continue;
        }
        // Round the triangle, the crossings in their places; then each side's part, a fan.
        std::vector<std::size_t> ring;
        // With one corner below and two above, the ring has five points: three corners and two
        // crossings. With a corner on the line it has four.
        for (int k = 0; k < 3; ++k) {
            const std::size_t i = t[std::size_t(k)], j = t[std::size_t((k + 1) % 3)];
            ring.push_back(i);
            if ((coordinate(i) < at && coordinate(j) > at) ||
                (coordinate(i) > at && coordinate(j) < at))
                ring.push_back(crossing(i, j));
        }
        // Points on the line go to both sides. Each part keeps the ring's order and is convex, so
        // a fan from its first point covers it and stays counterclockwise: in the five-point case,
        // one triangle on one side and two on the other.
        for (const int side : {-1, 1}) {
            std::vector<std::size_t> part;
            for (const std::size_t i : ring) {
                const double c = coordinate(i);
                if (c == at || (side < 0 ? c < at : c > at))
                    part.push_back(i);
            }
            for (std::size_t k = 1; k + 1 < part.size(); ++k)
                kept.push_back({part[0], part[k], part[k + 1]});
        }
    }
    cap.triangles = std::move(kept);
}

using Placement = std::function<Point3(double u, double v, double w)>;

// The sum of signed tetrahedra from the origin to each face: for a closed mesh, positive where the
// faces look outward and negative where they look inward.
double volumeOf(const std::vector<Triangle3>& triangles)
{
    double six = 0;
    for (const Triangle3& t : triangles) {
        const Point3 &a = t[0], &b = t[1], &c = t[2];
        six += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
               a.z * (b.x * c.y - b.y * c.x);
    }
    return six / 6;
}

// The cap extruded from w = 0 to `depth` and placed: both faces, and a wall along each edge
// that only one triangle has; turned inside out where the placement mirrors it.
std::vector<Triangle3> solidOf(const Cap& cap, double depth, const Placement& place)
{
    std::vector<Point3> lower, upper;
    for (const PartPoint& p : cap.points) {
        lower.push_back(place(p.x, p.y, 0));
        upper.push_back(place(p.x, p.y, depth));
    }
    // Directed edges with their number of uses. Two triangles side by side use a shared edge once
    // in each direction, so an edge without its reverse lies on the outline.
    std::map<std::pair<std::size_t, std::size_t>, int> edges;
    std::vector<Triangle3> mesh;
    for (const auto& [a, b, c] : cap.triangles) {
        // The lower face runs backwards so that it looks away from the solid, as the upper one
        // does.
        mesh.push_back({lower[a], lower[c], lower[b]});
        mesh.push_back({upper[a], upper[b], upper[c]});
        for (const auto& [i, j] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            ++edges[{i, j}];
    }
    for (const auto& [edge, count] : edges) {
        const auto [a, b] = edge;
        if (edges.count({b, a}))
            continue;
        // One wall for each triangle that uses the edge, so that the mesh still closes where an
        // outline touches itself and an edge comes up more than once.
        for (int k = 0; k < count; ++k) {
            mesh.push_back({lower[a], lower[b], upper[b]});
            mesh.push_back({lower[a], upper[b], upper[a]});
        }
    }
    // Wing pieces, for one, are mirrored, since u, v, w become x, z, y. Swapping two corners of
    // each triangle turns the faces outward again.
    if (volumeOf(mesh) < 0)
        for (Triangle3& t : mesh)
            std::swap(t[1], t[2]);
    return mesh;
}

std::vector<PartPoint> pointsOf(const std::vector<SectionPoint>& points)
{
    std::vector<PartPoint> out;
    for (const SectionPoint& p : points)
        out.push_back({p.x, p.y});
    return out;
}

std::vector<PartPoint> rectangle(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// `shape` within the outer section: edge stock carved to the wing's surface, as a builder
// sands it.
std::vector<PartPoint> carved(const std::vector<PartPoint>& shape,
                              const std::vector<SectionPoint>& section)
{
    ClipRing ring, outer;
    for (const PartPoint& p : shape)
        ring.push_back({p.x, p.y});
    for (const SectionPoint& p : section)
        outer.push_back({p.x, p.y});
    const Clipped kept = clipRings({ring}, ClipOperation::Intersection, {outer});
    // The cut may fall into several rings, and the largest is the piece. Where nothing is left the
    // result is empty, and add then leaves the piece out.
    const ClippedRing* largest = nullptr;
    for (const ClippedRing& r : kept.rings)
        if (!largest || std::abs(r.area) > std::abs(largest->area))
            largest = &r;
    std::vector<PartPoint> out;
    if (largest)
        for (const ClipPoint& p : largest->points)
            out.push_back({p.x, p.y});
    return out;
}

// Places the pieces of one model. It holds references into that model, which must outlive it, and
// run moves the pieces out, so an Assembler serves for one run.
class Assembler {
public:
    // The model must have build parts: they are dereferenced here without a test, which assemble
    // makes beforehand.
    explicit Assembler(const DesignModel& model)
        : m_model(model), m_parts(model.parts()), m_build(*model.build().parts)
    {
    }

    Assembly run()
    {
        const BuildParts& b = m_build;
        const Construction& c = m_model.construction();
        const FuselageParts* f = b.fuselage ? &*b.fuselage : nullptr;
        const std::optional<Surface>& wing = m_model.geometry().wing;
        m_incidence = radians(c.wingIncidence);
        m_dihedral = radians(c.dihedral);
        if (f) {
            // The side's axes to the aeroplane's: the wing's root chord starts at the origin.
            const SectionPoint first = b.section.front();
            m_leadingEdge = f->wingLeadingEdge;
            // Chosen so that the section's first point, once turned to the incidence, meets the
            // first point of the wing's line on the side. With that point at (200, 0), 2° of
            // incidence and a seat height of 50, the turned point is at -6.98 and the lift 56.98;
            // onFuselage then takes 50 to -6.98 as well.
            m_lift = f->wingOnSide.front().y -
                     (-first.x * exact::sin(m_incidence) + first.y * exact::cos(m_incidence));
            // Each half turns up about a line along the top of the wing: at the doublers' inner
            // faces for a wing on the fuselage's top, at the sides' outer faces for one under
            // it, so that it rises off its seat and never into a side.
            m_pivot = c.wingPosition == WingPosition::High
                          ? f->width / 2 - f->sideSheet - f->doublerSheet
                          : f->width / 2;
        }
        // The highest point of the section after the turn to the incidence, as onWing applies the
        // dihedral after that turn.
        double top = -HUGE_VAL;
        for (const SectionPoint& p : b.section)
            top = std::max(top, -p.x * exact::sin(m_incidence) + p.y * exact::cos(m_incidence));
        m_pivotHeight = top;
        if (wing && !b.rib.empty())
            addWing(wing->spanMm() / 2);
        if (f)
            addFuselage(*f);
        // Also without a fuselage: addTail takes a null pointer and then places the tail from the
        // geometry.
        addTail(f);
        Assembly assembly;
        assembly.pieces = std::move(m_pieces);
        if (assembly.pieces.empty())
            assembly.problem = "El diseño no tiene piezas que montar.";
        return assembly;
    }

private:
    // The index of the first part of this kind, which becomes the first half of a piece's source;
    // none where the list has no such part.
    std::optional<std::size_t> partOf(Kind kind) const
    {
        for (std::size_t i = 0; i < m_parts.parts.size(); ++i)
            if (m_parts.parts[i].kind == kind)
                return i;
        return std::nullopt;
    }

    // Every piece goes through here. `outline` is what the piece reports as its cut shape and
    // area, while the mesh comes from `cap`, which may have been cleaned, turned round or cut
    // along a bend.
    void add(std::string name, Kind kind, const Cap& cap, const std::vector<PartPoint>& outline,
             double depth, const Placement& place,
             std::optional<std::pair<std::size_t, std::size_t>> source = {})
    {
        // Written so that a depth that is not a number is refused too. A piece without triangles
        // or thickness is left out silently.
        if (cap.triangles.empty() || !(depth > 0))
            return;
        SolidPiece piece;
        piece.name = std::move(name);
        piece.kind = kind;
        piece.outline = outline;
        piece.area = std::abs(signedArea(outline));
        piece.depth = depth;
        piece.source = source;
        piece.triangles = solidOf(cap, depth, place);
        m_pieces.push_back(std::move(piece));
    }

    // A point of a wing half, `side` -1 on the left: x back and z up in the root's section, y
    // across; turned to the incidence, then up about the half's pivot line to its dihedral.
    Point3 onWing(double x, double y, double z, int side) const
    {
        // A positive incidence lowers what lies further back: at 2°, the point x = 100, z = 0 goes
        // to 99.94 and -3.49.
        const double ci = exact::cos(m_incidence), si = exact::sin(m_incidence);
        const double px = x * ci + z * si, pz = -x * si + z * ci;
        const double ca = exact::cos(m_dihedral), sa = exact::sin(m_dihedral);
        // Measured from the pivot line, whose points therefore stay where they are. With the pivot
        // at 30 and 5° of dihedral, a point at y = 130 on the pivot's height moves to 129.62 and
        // rises 8.72; on the left, -130 goes to -129.62 and rises as much, through `side`.
        const double dy = y - side * m_pivot, dz = pz - m_pivotHeight;
        return {px, side * m_pivot + dy * ca - side * dz * sa,
                m_pivotHeight + side * dy * sa + dz * ca};
    }

    // From the side's own axes to the wing's: the wing's leading edge on the side comes to x = 0
    // and the heights drop by m_lift. Without a fuselage both shifts are 0.
    Point3 onFuselage(double x, double y, double up) const
    {
        return {x - m_leadingEdge, y, up - m_lift};
    }

    void addWing(double half)
    {
        const BuildParts& b = m_build;
        const StockSizes& s = b.sizes;
        const double t = s.sheet;
        const std::size_t count = b.ribStations.size();
        const Cap rib = capOf(pointsOf(b.rib));
        const auto ribPart = partOf(Kind::Rib);
        for (std::size_t i = 0; i < count; ++i) {
            // Relies on the order of the stations: the first half of the list belongs to the left
            // wing half, the rest to the right one.
            const bool left = i < count / 2;
            const int side = left ? -1 : 1;
            // Stations run from the left tip, with the joint at `half`. For half = 600 and t = 2,
            // left stations 0, 300 and 600 start their ribs at 0, 299 and 598, and right stations
            // 600, 900 and 1200 at 600, 899 and 1198. Both ribs at the joint thus stand side by
            // side instead of overlapping.
            const double at = b.ribStations[i];
            // Each rib inside its own half: flush with a tip or the joint.
            const double from = left ? (at <= 0      ? 0
                                        : at >= half ? half - t
                                                     : at - t / 2)
                                     : (at <= half       ? half
                                        : at >= 2 * half ? 2 * half - t
                                                         : at - t / 2);
            // From the tip's count to the aeroplane's y, 0 at the joint: the left rib at 598 spans
            // -2 to 0.
            const double y0 = from - half;
            add(
                "Costilla " + std::to_string(b.ribNumbers[i]) + (left ? " izq." : " der."),
                Kind::Rib, rib, pointsOf(b.rib), t,
                [=, this](double u, double v, double w) { return onWing(u, y0 + w, v, side); },
                ribPart ? std::optional{std::pair{*ribPart, std::size_t(0)}} : std::nullopt);
        }
        // The strips' sections, as the ribs are cut for them.
        const std::vector<SectionPoint> inner = inset(b.section, s.sheet);
        // Halfway between the surfaces of the section inset by the sheet; where the inset gives no
        // finite height at x, the full section serves instead.
        const auto middle = [&](double x) {
            const double top = surfaceAt(inner, x, true), bottom = surfaceAt(inner, x, false);
            if (std::isfinite(top) && std::isfinite(bottom))
                return (top + bottom) / 2;
            return (surfaceAt(b.section, x, true) + surfaceAt(b.section, x, false)) / 2;
        };
        const double chord = boundsOf(b.section).right;
        // The stock's height is centred on the section at its back face, x = le, and the trailing
        // edge's likewise at its front face.
        const double le = s.leadingEdge, leMiddle = middle(le);
        const std::vector<PartPoint> leading =
            carved(rectangle(0, leMiddle - le / 2, le, leMiddle + le / 2), b.section);
        const double edgeFront = chord - s.trailingEdge, teMiddle = middle(edgeFront);
        // The box runs 1 mm past the chord, so that its end is shaped by the section when carved
        // and not by the box.
        const std::vector<PartPoint> trailing =
            carved(rectangle(edgeFront, teMiddle - s.trailingEdgeDepth / 2, chord + 1,
                             teMiddle + s.trailingEdgeDepth / 2),
                   b.section);
        const Cap leadingCap = capOf(leading), trailingCap = capOf(trailing);
        std::map<std::string, int> numbered;
        for (const StripPiece& strip : b.strips) {
            // A strip's rectangle lies with its length along the span, counted from the left tip,
            // so its left edge tells the half.
            const bool left = strip.rect.left < half;
            const int side = left ? -1 : 1;
            const double y0 = strip.rect.left - half, length = strip.length();
            const std::string halfName = left ? " izq." : " der.";
            const auto along = [=, this](double u, double v, double w) {
                return onWing(u, y0 + w, v, side);
            };
            const auto named = [&](const std::string& name) {
                // Counted by name and half together, so each half's numbers start at 1.
                const int n = ++numbered[name + halfName];
                // Three kinds of strip in two halves make six. With more, some kind comes twice in
                // a half and its names need numbers to differ; all the strips then get one.
                return name + halfName + (b.strips.size() > 6 ? " " + std::to_string(n) : "");
            };
            switch (strip.of) {
            case StripPiece::Of::LeadingEdge:
                add(named("Borde de ataque"), Kind::LeadingEdge, leadingCap, leading, length,
                    along);
                break;
            case StripPiece::Of::TrailingEdge:
                add(named("Borde de salida"), Kind::TrailingEdge, trailingCap, trailing, length,
                    along);
                break;
            case StripPiece::Of::Spar: {
                // Each cap in its notch: on the notch's straight floor, as high as the cap.
                const double x1 = strip.rect.top, x2 = strip.rect.bottom, h = s.sparHeight;
                // Both ends follow the inset surface, so the cap leans with it: with the surface
                // at 12 and 11 and a cap 3 high, the floor runs from 9 to 8 and the top from 12 to
                // 11. The lower cap is built the same way up from the bottom surface.
                const double top1 = surfaceAt(inner, x1, true) - h;
                const double top2 = surfaceAt(inner, x2, true) - h;
                const double bottom1 = surfaceAt(inner, x1, false) + h;
                const double bottom2 = surfaceAt(inner, x2, false) + h;
                const std::vector<PartPoint> upper{
                    {x1, top1}, {x2, top2}, {x2, top2 + h}, {x1, top1 + h}};
                const std::vector<PartPoint> lower{
                    {x1, bottom1 - h}, {x2, bottom2 - h}, {x2, bottom2}, {x1, bottom1}};
                add(named("Larguero superior"), Kind::Spar, capOf(upper), upper, length, along);
                add(named("Larguero inferior"), Kind::Spar, capOf(lower), lower, length, along);
                break;
            }
            }
        }
    }

    void addFuselage(const FuselageParts& f)
    {
        const double te = f.wingTrailingEdge;
        // The sides bend in at the wing's trailing edge, where the fuselage starts to narrow:
        // each triangle on one side of the bend.
        Cap side = capOf(pointsOf(f.side));
        // Without corners on this line, the side's triangles would span the bend and cut straight
        // across it.
        if (te > 0 && te < f.length)
            cutAlong(side, true, te);
        const auto sides = partOf(Kind::Fuselage);
        for (const int s : {-1, 1}) {
            const double sheet = f.sideSheet;
            add(
                s < 0 ? "Lateral izq." : "Lateral der.", Kind::Fuselage, side, pointsOf(f.side),
                sheet,
                [=, this, &f](double u, double v, double w) {
                    // w runs inward from the outer face: at a width of 60 with 2 mm sheet, the
                    // right side fills y from 30 to 28, and `s` mirrors it for the left.
                    return onFuselage(u, s * (f.widthAt(u) / 2 - w), v);
                },
                sides ? std::optional{std::pair{*sides, std::size_t(0)}} : std::nullopt);
        }
        if (!f.doubler.empty() && f.doublerSheet > 0) {
            const Cap doubler = capOf(pointsOf(f.doubler));
            const auto part = partOf(Kind::Doubler);
            for (const int s : {-1, 1})
                add(
                    s < 0 ? "Refuerzo izq." : "Refuerzo der.", Kind::Doubler, doubler,
                    pointsOf(f.doubler), f.doublerSheet,
                    [=, this, &f](double u, double v, double w) {
                        // Starts where the side's inner face ends: in the same example, a 1 mm
                        // doubler fills 28 to 27, the distance at which run puts the pivot of a
                        // high wing.
                        return onFuselage(u, s * (f.widthAt(u) / 2 - f.sideSheet - w), v);
                    },
                    part ? std::optional{std::pair{*part, std::size_t(0)}} : std::nullopt);
        }
        // The firewall and the formers between the sides; where the sides close in behind a
        // former's front face, it is sanded to them, its back face as wide and as high as the
        // fuselage is there.
        const auto firewall = partOf(Kind::Firewall), formers = partOf(Kind::Former);
        for (std::size_t i = 0; i < f.formers.size(); ++i) {
            const Former& former = f.formers[i];
            const double front = former.station - former.thickness / 2;
            const double back = former.station + former.thickness / 2;
            // The back face's size is read just inside it: for a 3 mm former at station 100 the
            // back is at 101.5 and the probe 0.000001 in front.
            const double probe = back - std::min(1e-6, former.thickness / 4);
            // What the sheets take from the fuselage's width: both sides, and both doublers for
            // formers in front of the wing's trailing edge.
            const double lining =
                2 * f.sideSheet +
                (f.doublerSheet > 0 && former.station < te ? 2 * f.doublerSheet : 0);
            const double w0 = former.width, b0 = former.bottom, t0 = former.bottom + former.height;
            // The back face never exceeds the front one, since the limits only take away. A former
            // 54 wide where the fuselage is 56 and the lining 4 ends 52 wide at the back.
            const double w1 = std::min(w0, f.widthAt(probe) - lining);
            const double b1 = std::max(b0, surfaceAt(f.side, probe, false));
            const double t1 = std::min(t0, surfaceAt(f.side, probe, true));
            const std::vector<PartPoint> outline = rectangle(0, 0, w0, former.height);
            const double depth = former.thickness;
            // Shrinks the front rectangle evenly to the back one: k is 0 at the front face and 1
            // at the back. Dividing by depth is sound because add calls no placement unless the
            // depth is positive.
            const Placement place = [=, this](double u, double v, double w) {
                const double k = w / depth;
                const double width = w0 + (w1 - w0) * k, bottom = b0 + (b1 - b0) * k;
                const double height = (t0 - b0) + ((t1 - b1) - (t0 - b0)) * k;
                return onFuselage(front + w, -width / 2 + u * width / w0,
                                  bottom + v * height / former.height);
            };
            // The first entry of the list is the firewall, a part of its own, so the others sit
            // one place lower in the formers' part: entry 3 is its outline 2.
            std::optional<std::pair<std::size_t, std::size_t>> source;
            if (i == 0 && firewall)
                source = std::pair{*firewall, std::size_t(0)};
            else if (i > 0 && formers)
                source = std::pair{*formers, i - 1};
            add(former.name, i == 0 ? Kind::Firewall : Kind::Former, capOf(outline), outline, depth,
                place, source);
            // The small tolerance keeps rounding from marking a former as sanded. The area is the
            // back face's; the piece's own area stays that of the uncut rectangle.
            if (w1 < w0 - 1e-9 || b1 > b0 + 1e-9 || t1 < t0 - 1e-9)
                m_pieces.back().sandedTo = w1 * (t1 - b1);
        }
        // The sheeting on the bottom and the top edges, outside the sides; the bottom bends up
        // at the wing's trailing edge to the tail post.
        const auto sheeting = partOf(Kind::FuselageSheeting);
        // The angle at which the bottom climbs behind the bend: from depth 80 to a tail of 40 over
        // 400 mm, 5.71°.
        const double rise = exact::atan2(f.depth - f.tailDepth, f.length - te);
        const double cr = exact::cos(rise), sr = exact::sin(rise), halfTan = exact::tan(rise / 2);
        // Runs on from the bottom pieces to the top ones, because the sheeting part is indexed in
        // that order; starting again at 0 would give the top pieces the bottom's names and
        // sources.
        std::size_t outline = 0;
        for (const auto* pieces : {&f.bottom, &f.top}) {
            const bool bottom = pieces == &f.bottom;
            for (std::size_t k = 0; k < pieces->size(); ++k, ++outline) {
                const std::vector<PartPoint> points = pointsOf((*pieces)[k]);
                Cap cap = capOf(points);
                // Gives the points on the bend a v of exactly te, which the placement tests for.
                if (bottom)
                    cutAlong(cap, false, te);
                const std::string name =
                    sheeting && outline < m_parts.parts[*sheeting].outlines.size()
                        ? m_parts.parts[*sheeting].outlines[outline].name
                        : "Forrado";
                const double width = f.width, depth = f.depth;
                add(
                    name, Kind::FuselageSheeting, cap, points, f.sideSheet,
                    [=, this](double u, double v, double w) {
                        // The top sheeting stays level, w going up from the fuselage's full depth;
                        // on the bottom w goes down.
                        if (!bottom)
                            return onFuselage(v, u - width / 2, depth + w);
                        // Along the bend, on the plane that halves it: both pieces flat.
                        if (v == te)
                            return onFuselage(te + w * halfTan, u - width / 2, -w);
                        if (v < te)
                            return onFuselage(v, u - width / 2, -w);
                        // Behind the bend, v is measured along the slope: at 5.71°, 100 mm of
                        // sheet reaches 99.50 back and 9.95 up. The thickness goes square to the
                        // slope, along (sr, -cr), and meets the level piece at te + w * halfTan,
                        // about 0.1 mm behind te for a 2 mm sheet.
                        const double a = v - te;
                        return onFuselage(te + a * cr + w * sr, u - width / 2, a * sr - w * cr);
                    },
                    sheeting ? std::optional{std::pair{*sheeting, outline}} : std::nullopt);
            }
        }
    }

    void addTail(const FuselageParts* f)
    {
        const BuildParts& b = m_build;
        const DesignGeometry& g = m_model.geometry();
        // No stabiliser means no fin either, as the fin's place is reckoned from it.
        if (!g.stabiliser)
            return;
        const double span = g.stabiliser->spanMm(), sheet = b.sizes.tailSheet;
        const double incidence = radians(m_model.construction().stabiliserIncidence);
        const double ci = exact::cos(incidence), si = exact::sin(incidence);
        // The stabiliser's leading edge on its seat, in the aeroplane's axes.
        Point3 lead{g.stabiliserBehind.value_or(3 * (g.wing ? g.wing->chordMm() : span)), 0, 0};
        // The seat on the side takes precedence. Without one, the tail goes at the design's own
        // distance or, lacking that, at three wing chords: 600 mm behind the leading edge for a
        // chord of 200.
        if (f && !f->stabiliserOnSide.empty())
            lead = onFuselage(f->stabiliserOnSide.front().x, 0, f->stabiliserOnSide.front().y);
        if (const auto index = partOf(Kind::Stabiliser)) {
            const Part& tail = m_parts.parts[*index];
            // One placement serves all these outlines, so the pieces lie against each other just
            // as they are drawn.
            for (std::size_t k = 0; k < tail.outlines.size(); ++k) {
                const std::vector<PartPoint>& points = tail.outlines[k].path.points;
                add(
                    tail.outlines[k].name, kindOf(tail, tail.outlines[k]), capOf(points), points,
                    sheet,
                    [=](double u, double v, double w) {
                        // u is centred on the fuselage's middle line, and v runs back, dropping
                        // with a positive incidence as on the wing; w goes up from the seat.
                        return Point3{lead.x + v * ci + w * si, u - span / 2,
                                      lead.z - v * si + w * ci};
                    },
                    std::pair{*index, k});
            }
        }
        const auto index = partOf(Kind::Fin);
        // The code below reads the fin's first and second corners, so a fin without exactly four
        // is not placed.
        if (!index || b.fin.size() != 4)
            return;
        const Part& fin = m_parts.parts[*index];
        const double height = b.finHeight;
        const bool rudder = b.rudder.right > b.rudder.left;
        // Without a rudder, the fin's second corner stands in for the hinge.
        const double hinge = rudder ? b.rudder.left : b.fin[1].x;
        // The fin's root on the stabiliser, its hinge over the tail post.
        const double fixedChord = g.stabiliser->chordMm() - b.elevatorChord;
        // Puts the hinge above the back of the stabiliser's fixed part: with a chord of 100, an
        // elevator of 30, a hinge at 60 and no incidence, the foot is 10 behind the leading edge.
        // The sheet's thickness lifts it onto the upper face.
        Point3 foot{lead.x + fixedChord * ci - hinge, 0, lead.z - fixedChord * si + sheet};
        // Where the side gives the fin's place, that wins: the fin's first corner is brought onto
        // the first point there.
        if (f && !f->finOnSide.empty())
            foot = onFuselage(f->finOnSide.front().x - b.fin.front().x, 0,
                              f->finOnSide.front().y - b.fin.front().y);
        for (std::size_t k = 0; k < fin.outlines.size(); ++k) {
            const std::vector<PartPoint>& points = fin.outlines[k].path.points;
            add(
                fin.outlines[k].name, kindOf(fin, fin.outlines[k]), capOf(points), points, sheet,
                [=](double u, double v, double w) {
                    // The outline's v runs downward, so v = height lands on the foot and v = 0 at
                    // the top; the sheet is centred on y = 0.
                    return Point3{foot.x + u, -sheet / 2 + w, foot.z + height - v};
                },
                std::pair{*index, k});
        }
    }

    const DesignModel& m_model;
    const PartsList& m_parts;
    const BuildParts& m_build;
    // In radians, converted from the design's degrees by run.
    double m_incidence = 0, m_dihedral = 0;
    double m_leadingEdge = 0, m_lift = 0;
    // The line each half turns about: its distance from the middle, the same on both sides, and
    // its height. Without a fuselage the distance stays 0.
    double m_pivot = 0, m_pivotHeight = 0;
    std::vector<SolidPiece> m_pieces;
};

} // namespace

// Clips one ear at a time until a triangle is left, so n corners give n - 2 triangles. A square
// gives {3, 0, 1} and then {1, 2, 3}. The outline is not cleaned here; capOf does that first.
std::vector<std::array<std::size_t, 3>> triangulate(const std::vector<PartPoint>& outline)
{
    std::vector<std::array<std::size_t, 3>> triangles;
    if (outline.size() < 3)
        return triangles;
    std::vector<std::size_t> ring(outline.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = i;
    // The ring of indices is turned, not the points, so the triangles come out counterclockwise
    // and still index the caller's outline.
    if (signedArea(outline) < 0)
        std::reverse(ring.begin(), ring.end());
    const auto at = [&](std::size_t k) -> const PartPoint& { return outline[ring[k]]; };
    // An ear: a convex corner whose triangle holds no other corner, not even on its edges.
    const auto isEar = [&](std::size_t k) {
        const std::size_t m = ring.size();
        const PartPoint &p = at((k + m - 1) % m), &q = at(k), &r = at((k + 1) % m);
        if (!(orient(p, q, r) > 0))
            return false;
        for (std::size_t j = 0; j < m; ++j) {
            const PartPoint& x = at(j);
            // Compared by position and not by index: another corner at the same point as one of
            // the ear's would otherwise block it.
            if (x == p || x == q || x == r)
                continue;
            if (orient(p, q, x) >= 0 && orient(q, r, x) >= 0 && orient(r, p, x) >= 0)
                return false;
        }
        return true;
    };
    std::size_t cursor = 0;
    while (ring.size() > 3) {
        const std::size_t m = ring.size();
        std::optional<std::size_t> ear;
        for (std::size_t step = 0; step < m && !ear; ++step)
            if (isEar((cursor + step) % m))
                ear = (cursor + step) % m;
        if (!ear) {
            // Only corners on a line or touching ones are left: the most convex goes, so that
            // the faces still close.
            double best = -HUGE_VAL;
            // Some corner must go in every pass, or the loop would not end.
            for (std::size_t k = 0; k < m; ++k) {
                const double turn = orient(at((k + m - 1) % m), at(k), at((k + 1) % m));
                if (turn > best) {
                    best = turn;
                    ear = k;
                }
            }
        }
        const std::size_t k = *ear;
        triangles.push_back({ring[(k + m - 1) % m], ring[k], ring[(k + 1) % m]});
        ring.erase(ring.begin() + std::ptrdiff_t(k));
        // Steps back to the corner before the clipped one, whose angle has just changed; the rest
        // of the ring follows from there.
        cursor = k == 0 ? 0 : k - 1;
    }
    triangles.push_back({ring[0], ring[1], ring[2]});
    return triangles;
}

Assembly assemble(const DesignModel& model)
{
    // The Assembler needs the parts, so without them the answer is the reason rulesProblem gives,
    // or the general message where it gives none.
    if (!model.build().parts) {
        const std::string why = rulesProblem(model.build());
        return {{}, why.empty() ? "El diseño no tiene piezas que montar." : why};
    }
    return Assembler(model).run();
}

} // namespace trenquil
