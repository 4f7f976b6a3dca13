/*
 * Turns a wing section into the outline of a rib, using integer polygon clipping for the offset
 * and the cuts. Millimetre points are scaled to integers on the way into the library and back on
 * the way out, so sections are checked with `cuttable` first. `inset` shrinks a section;
 * `ribOutline` measures the web with `surfaceAt`, trims front and back, then subtracts the two
 * notches. Outlines that come out of the library are turned to start at their front point.
 */
#include "plan/rib_outline.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <limits>

namespace trenquil {
namespace {

// Clipper works in integers: a unit is a tenth of a micrometre.
constexpr double unitsPerMm = 1e4;
// The largest coordinate handed over: far below the library's range, and above any wing.
constexpr double largestMm = 1e9;

// Rounds to the nearest unit: 12.34567 mm becomes 123457. Coordinates that are `cuttable` stay
// below 1e13 units, well within 64 bits.
ClipperLib::Path pathOf(const std::vector<SectionPoint>& points)
{
    ClipperLib::Path path;
    path.reserve(points.size());
    for (const SectionPoint& p : points)
        path.emplace_back(ClipperLib::cInt(std::llround(p.x * unitsPerMm)),
                          ClipperLib::cInt(std::llround(p.y * unitsPerMm)));
    return path;
}

std::vector<SectionPoint> pointsOf(const ClipperLib::Path& path)
{
    std::vector<SectionPoint> points;
    points.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path)
        points.push_back({double(p.X) / unitsPerMm, double(p.Y) / unitsPerMm});
    return points;
}

ClipperLib::Path box(double left, double bottom, double right, double top)
{
    return pathOf({{left, bottom}, {right, bottom}, {right, top}, {left, top}});
}

// The outline from its lowest-x point round over the top, so that every rib starts alike.
std::vector<SectionPoint> fromFront(ClipperLib::Path path)
{
    // Clockwise in y-up axes: over the top from the front.
    if (ClipperLib::Orientation(path))
        ClipperLib::ReversePath(path);
    // Equal x is settled by the lower y, so an upright front edge still gives one definite start.
    const auto first = std::min_element(path.begin(), path.end(), [](const auto& a, const auto& b) {
        return a.X != b.X ? a.X < b.X : a.Y < b.Y;
    });
    std::rotate(path.begin(), first, path.end());
    return pointsOf(path);
}

} // namespace

// A NaN or infinite coordinate fails the comparison and so the whole outline; an empty outline
// passes.
bool cuttable(const std::vector<SectionPoint>& points)
{
    return std::all_of(points.begin(), points.end(), [](const SectionPoint& p) {
        return std::abs(p.x) < largestMm && std::abs(p.y) < largestMm;
    });
}

double surfaceAt(const std::vector<SectionPoint>& outline, double x, bool top)
{
    double found = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const SectionPoint& a = outline[i];
        const SectionPoint& b = outline[(i + 1) % outline.size()];
        // An edge that ends exactly at `x` counts, so a corner is not missed. Upright edges would
        // divide by zero, and their ends belong to the neighbouring edges as well.
        if ((a.x < x && b.x < x) || (a.x > x && b.x > x) || a.x == b.x)
            continue;
        // Linear between the two ends: from (0, 0) to (10, 2), x = 5 gives y = 1.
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
    if (by <= 0)
        return outline;
    ClipperLib::ClipperOffset offset;
    // Round joins within a micrometre of the true arc.
    offset.ArcTolerance = 0.001 * unitsPerMm;
    offset.AddPath(pathOf(outline), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
    ClipperLib::Paths result;
    offset.Execute(result, -by * unitsPerMm);
    // No path means the offset used up the section, several mean it fell apart; neither gives one
    // outline to cut.
    if (result.size() != 1)
        return {};
    return fromFront(result.front());
}

RibOutline ribOutline(const std::vector<SectionPoint>& inner, const RibCuts& cuts)
{
    using Stop = RibOutline::Stop;
    if (!cuttable(inner) || !(inner.size() > 2))
        return {{}, Stop::NoRibInside};
    // With the section at 20 above and 0 below and a `capHeight` of 3, the notch floors lie at 17
    // and 3, which leaves a web of 14.
    const double top1 = surfaceAt(inner, cuts.sparFrom, true) - cuts.capHeight;
    const double top2 = surfaceAt(inner, cuts.sparTo, true) - cuts.capHeight;
    const double bottom1 = surfaceAt(inner, cuts.sparFrom, false) + cuts.capHeight;
    const double bottom2 = surfaceAt(inner, cuts.sparTo, false) + cuts.capHeight;
    // The notches' floors are straight, so the web is thinnest at one of their sides.
    const double web = std::min(top1 - bottom1, top2 - bottom2);
    if (std::isnan(web))
        return {{}, Stop::NoRibInside};
    if (!(web >= cuts.web))
        return {{}, Stop::ThinWeb, web};
    double lowest = 0, highest = 0;
    for (const SectionPoint& p : inner) {
        lowest = std::min(lowest, p.y);
        highest = std::max(highest, p.y);
    }
    // The cutting shapes reach 1 mm past the section, so the notches open through its edge and the
    // front-to-back box trims in x alone.
    const double above = highest + 1, below = lowest - 1;
    ClipperLib::Clipper clipper;
    clipper.AddPath(pathOf(inner), ClipperLib::ptSubject, true);
    clipper.AddPath(box(cuts.front, below, cuts.back, above), ClipperLib::ptClip, true);
    ClipperLib::Paths kept;
    clipper.Execute(ClipperLib::ctIntersection, kept, ClipperLib::pftNonZero);
    // The clipper keeps its paths after Execute; without this the second step would also work on
    // the first one's subject and box.
    clipper.Clear();
    clipper.AddPaths(kept, ClipperLib::ptSubject, true);
    clipper.AddPath(pathOf({{cuts.sparFrom, top1},
                            {cuts.sparTo, top2},
                            {cuts.sparTo, above},
                            {cuts.sparFrom, above}}),
                    ClipperLib::ptClip, true);
    clipper.AddPath(pathOf({{cuts.sparFrom, below},
                            {cuts.sparTo, below},
                            {cuts.sparTo, bottom2},
                            {cuts.sparFrom, bottom1}}),
                    ClipperLib::ptClip, true);
    ClipperLib::Paths rib;
    clipper.Execute(ClipperLib::ctDifference, rib, ClipperLib::pftNonZero);
    // A rib that vanishes altogether ends here too, with `pieces` at 0.
    if (rib.size() != 1)
        return {{}, Stop::Pieces, web, rib.size()};
    return {fromFront(rib.front()), Stop::None, web};
}

} // namespace trenquil
