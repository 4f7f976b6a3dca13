/*
 * Cuts a wing rib's outline out of its section by polygon clipping. Outlines go to the library as
 * rings, once their coordinates are checked against its reach, and come back through one helper
 * that gives them a common direction and starting point. A rib is measured at the spar first, then
 * trimmed front and back, then notched, and any of these stages can end it with a reason in place
 * of points.
 */
#include "plan/rib_outline.h"

#include "plan/clipping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace trenquil {
namespace {

ClipRing ringOf(const std::vector<SectionPoint>& points)
{
    ClipRing ring;
    ring.reserve(points.size());
    for (const SectionPoint& p : points)
        ring.push_back({p.x, p.y});
    return ring;
}

ClipRing box(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// The outline from its lowest-x point round over the top, so that every rib starts alike.
std::vector<SectionPoint> fromFront(const ClippedRing& ring)
{
    std::vector<SectionPoint> points;
    points.reserve(ring.points.size());
    for (const ClipPoint& p : ring.points)
        points.push_back({p.x, p.y});
    // Clockwise in y-up axes: over the top from the front.
    if (ring.area >= 0)
        std::reverse(points.begin(), points.end());
    const auto first =
        std::min_element(points.begin(), points.end(), [](const auto& a, const auto& b) {
            // A rib cut straight at the front has two points at the least x. The lower one wins,
            // so the walk climbs the front edge before it goes over the top.
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        });
    std::rotate(points.begin(), first, points.end());
    return points;
}

} // namespace

bool cuttable(const std::vector<SectionPoint>& points)
{
    return std::all_of(points.begin(), points.end(), [](const SectionPoint& p) {
        // A NaN coordinate fails these comparisons too and so is refused. An outline without
        // points passes, which is why `ribOutline` also asks for more than two.
        return std::abs(p.x) < largestClipMm && std::abs(p.y) < largestClipMm;
    });
}

double surfaceAt(const std::vector<SectionPoint>& outline, double x, bool top)
{
    double found = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const SectionPoint& a = outline[i];
        const SectionPoint& b = outline[(i + 1) % outline.size()];
        // Skips edges wholly to one side of x, and vertical ones, which would divide by zero;
        // their ends are still met as ends of the neighbouring edges. An edge from (0, 0) to (10,
        // 5) gives y = 2 at x = 4.
        if ((a.x < x && b.x < x) || (a.x > x && b.x > x) || a.x == b.x)
            continue;
        const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        if (std::isnan(found) || (top ? y > found : y < found))
            found = y;
    }
    return found;
}

std::vector<SectionPoint> inset(const std::vector<SectionPoint>& outline, double by)
{
    if (!cuttable(outline))
        return {};
    // The outline goes back as it came here, without the turn to its front that an offset one
    // gets.
    if (by <= 0)
        return outline;
    // Round joins within a micrometre of the true arc.
    const Clipped result = offsetRing(ringOf(outline), -by, 0.001);
    // Also empty where the inset splits the section in two, since a rib needs a single outline.
    if (result.rings.size() != 1)
        return {};
    return fromFront(result.rings.front());
}

RibOutline ribOutline(const std::vector<SectionPoint>& inner, const RibCuts& cuts)
{
    using Stop = RibOutline::Stop;
    if (!cuttable(inner) || !(inner.size() > 2))
        return {{}, Stop::NoRibInside};
    // With the section from -8 to 12 at the spar and caps 5 deep, the floors lie at 7 and -3 and
    // leave a web of 10.
    const double top1 = surfaceAt(inner, cuts.sparFrom, true) - cuts.capHeight;
    const double top2 = surfaceAt(inner, cuts.sparTo, true) - cuts.capHeight;
    const double bottom1 = surfaceAt(inner, cuts.sparFrom, false) + cuts.capHeight;
    const double bottom2 = surfaceAt(inner, cuts.sparTo, false) + cuts.capHeight;
    // The notches' floors are straight, so the web is thinnest at one of their sides.
    const double web = std::min(top1 - bottom1, top2 - bottom2);
    if (std::isnan(web))
        return {{}, Stop::NoRibInside};
    // Notches that overlap give a negative web, so for any least web from 0 up they stop here,
    // before the clipping. The thickness goes back with the reason.
    if (!(web >= cuts.web))
        return {{}, Stop::ThinWeb, web};
    double lowest = 0, highest = 0;
    for (const SectionPoint& p : inner) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    // A millimetre past the section, so that the cutting shapes cross its outline and never share
    // an edge with it at top or bottom.
    const double above = highest + 1, below = lowest - 1;
    // A failure of the library, which the checks above leave to a section at the edge of its
    // reach, leaves no rib to cut.
    const Clipped kept = clipRings({ringOf(inner)}, ClipOperation::Intersection,
                                   {box(cuts.front, below, cuts.back, above)});
    if (kept.problem)
        return {{}, Stop::NoRibInside};
    std::vector<ClipRing> keptRings;
    for (const ClippedRing& ring : kept.rings)
        keptRings.push_back(ring.points);
    // Both notches are open to the outside and their floors slope with the section, from the depth
    // found at one side of the spar to that at the other.
    const Clipped rib = clipRings(
        keptRings, ClipOperation::Difference,
        {{{cuts.sparFrom, top1}, {cuts.sparTo, top2}, {cuts.sparTo, above}, {cuts.sparFrom, above}},
         {{cuts.sparFrom, below},
          {cuts.sparTo, below},
          {cuts.sparTo, bottom2},
          {cuts.sparFrom, bottom1}}});
    if (rib.problem)
        return {{}, Stop::NoRibInside};
    if (rib.rings.size() != 1)
        return {{}, Stop::Pieces, web, rib.rings.size()};
    return {fromFront(rib.rings.front()), Stop::None, web};
}

std::vector<std::vector<SectionPoint>> slotted(const std::vector<SectionPoint>& rib, double from,
                                               double to, double below, double above)
{
    if (!cuttable(rib))
        return {};
    const Clipped cut =
        clipRings({ringOf(rib)}, ClipOperation::Difference, {box(from, below, to, above)});
    if (cut.problem)
        return {};
    std::vector<std::vector<SectionPoint>> pieces;
    for (const ClippedRing& ring : cut.rings)
        pieces.push_back(fromFront(ring));
    // `fromFront` puts each piece's lowest x first, so comparing first points orders the pieces
    // from the front. A slot from 40 to 43 through a rib from 10 to 90 gives pieces that start at
    // 10 and 43.
    std::sort(pieces.begin(), pieces.end(),
              [](const auto& a, const auto& b) { return a.front().x < b.front().x; });
    return pieces;
}

} // namespace trenquil
