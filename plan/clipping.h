#pragma once

#include <optional>
#include <string>
#include <vector>

namespace trenquil {

/// A point given to or taken from the clipping library, mm, in the caller's own axes.
struct ClipPoint {
    double x = 0;
    double y = 0;
};

/// A closed outline, its last point joined to its first.
using ClipRing = std::vector<ClipPoint>;

/// An outline the library worked out, with its signed area (mm²): positive where it runs
/// counterclockwise with y up (an outer outline), negative round a hole.
struct ClippedRing {
    ClipRing points;
    double area = 0;
};

/// What the library worked out, or in Spanish why it could not: the outlines are then empty.
struct Clipped {
    std::vector<ClippedRing> rings;
    std::optional<std::string> problem;
};

/// The largest coordinate and offset handed to the library, mm: far inside its integer range
/// at its scale (a tenth of a micrometre), and far above any aeroplane.
inline constexpr double largestClipMm = 1e9;

/// Whether every point lies within `largestClipMm`, and is a number.
bool clippable(const ClipRing& ring);

/// `ring` grown by `by` mm all round (shrunk where `by` is negative), its corners rounded
/// within `arcTolerance` mm of the true arc.
///
/// Bounded whatever it is given: a shrink by half the ring's narrow side or more leaves
/// nothing and returns at once; a round corner takes at most 1000 points a full turn (coarser
/// than `arcTolerance` only for offsets over 200 times it), so the library makes at most about
/// 500 points for each point given; points or offsets beyond `largestClipMm` are refused
/// before the library sees them.
Clipped offsetRing(const ClipRing& ring, double by, double arcTolerance);

/// How `clipRings` act on `subjects`.
enum class ClipOperation { Intersection, Difference };

/// `subjects` intersected with, or less, `clipRings`, by the non-zero rule; points beyond
/// `largestClipMm` are refused before the library sees them.
Clipped clipRings(const std::vector<ClipRing>& subjects, ClipOperation operation,
                  const std::vector<ClipRing>& clipRings);

} // namespace trenquil
