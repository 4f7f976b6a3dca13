#include "plan/clipping.h"

#include "calc/exact_math.h"
#include "calc/lengths.h"

#include <algorithm>
#include <clipper.hpp>
#include <cmath>
#include <exception>
#include <new>
#include <numbers>

namespace trenquil {
namespace {

// The library works in integers: a unit is a tenth of a micrometre, so that a rib's inset and
// its cuts are exact far below what a laser can cut.
constexpr double unitsPerMm = 1e4;
// A round corner's points a full turn at most: beyond it the tolerance grows with the offset.
constexpr double mostStepsPerTurn = 1000;

ClipperLib::Path pathOf(const ClipRing& ring)
{
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (const ClipPoint& p : ring)
        path.emplace_back(ClipperLib::cInt(std::llround(p.x * unitsPerMm)),
                          ClipperLib::cInt(std::llround(p.y * unitsPerMm)));
    return path;
}

Clipped ringsOf(const ClipperLib::Paths& paths)
{
    Clipped clipped;
    for (const ClipperLib::Path& path : paths) {
        ClippedRing ring;
        ring.points.reserve(path.size());
        for (const ClipperLib::IntPoint& p : path)
            ring.points.push_back({double(p.X) / unitsPerMm, double(p.Y) / unitsPerMm});
        ring.area = ClipperLib::Area(path) / (unitsPerMm * unitsPerMm);
        clipped.rings.push_back(std::move(ring));
    }
    return clipped;
}

Clipped refused(const std::string& why)
{
    return {{}, why};
}

Clipped outOfReach()
{
    // The texts name the reach in kilometres.
    static_assert(largestClipMm == 1e6 * 1000);
    return refused(
        "Un contorno llega a más de 1000 km del origen, más de lo que se puede recortar.");
}

// The library's result, or why it failed: it throws on a coordinate out of its range, which
// the checks before it keep from happening, and memory may run out.
template <typename Work>
Clipped guarded(const Work& work)
{
    try {
        return work();
    } catch (const std::bad_alloc&) {
        return refused("No hay memoria bastante para recortar el contorno.");
    } catch (const std::exception&) {
        return refused("El contorno no se ha podido recortar.");
    }
}

} // namespace

bool clippable(const ClipRing& ring)
{
    return std::all_of(ring.begin(), ring.end(), [](const ClipPoint& p) {
        return std::abs(p.x) <= largestClipMm && std::abs(p.y) <= largestClipMm;
    });
}

Clipped offsetRing(const ClipRing& ring, double by, double arcTolerance)
{
    if (!clippable(ring))
        return outOfReach();
    if (ring.empty())
        return {};
    double left = ring.front().x, right = left, bottom = ring.front().y, top = bottom;
    for (const ClipPoint& p : ring) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        bottom = std::min(bottom, p.y);
        top = std::max(top, p.y);
    }
    // No point inside lies farther than that from the edge.
    if (-by >= std::min(right - left, top - bottom) / 2)
        return {};
    if (!(std::abs(by) <= largestClipMm))
        return refused("Un contorno no se puede desplazar " +
                       lengthText(by, LengthUnit::Millimetre, -1) +
                       ": más de 1000 km es más de lo que se puede recortar.");
    const double delta = by * unitsPerMm;
    // The library's own least tolerance, a quarter of a unit, where the one asked for is
    // smaller or no number.
    double tolerance =
        std::max(0.25, std::abs(delta) * (1 - exact::cos(std::numbers::pi / mostStepsPerTurn)));
    if (arcTolerance * unitsPerMm > tolerance)
        tolerance = arcTolerance * unitsPerMm;
    return guarded([&] {
        ClipperLib::ClipperOffset offset(2, tolerance);
        offset.AddPath(pathOf(ring), ClipperLib::jtRound, ClipperLib::etClosedPolygon);
        ClipperLib::Paths out;
        offset.Execute(out, delta);
        return ringsOf(out);
    });
}

Clipped clipRings(const std::vector<ClipRing>& subjects, ClipOperation operation,
                  const std::vector<ClipRing>& clipRings)
{
    if (!std::all_of(subjects.begin(), subjects.end(), clippable) ||
        !std::all_of(clipRings.begin(), clipRings.end(), clippable))
        return outOfReach();
    return guarded([&] {
        ClipperLib::Clipper clipper;
        for (const ClipRing& ring : subjects)
            clipper.AddPath(pathOf(ring), ClipperLib::ptSubject, true);
        for (const ClipRing& ring : clipRings)
            clipper.AddPath(pathOf(ring), ClipperLib::ptClip, true);
        ClipperLib::Paths out;
        clipper.Execute(operation == ClipOperation::Intersection ? ClipperLib::ctIntersection
                                                                 : ClipperLib::ctDifference,
                        out, ClipperLib::pftNonZero);
        return ringsOf(out);
    });
}

} // namespace trenquil
