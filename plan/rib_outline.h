#pragma once

#include "plan/airfoil.h"

#include <vector>

namespace trenquil {

/// How a rib is cut from its section inside the sheeting: the edge stock's seats, and the
/// spar's notches top and bottom, mm, x back from the leading edge.
struct RibCuts {
    /// The rib starts at the back of the leading-edge strip and ends at the front of the
    /// trailing-edge stock.
    double front = 0;
    double back = 0;
    /// The notches' sides, and how deep each is under the sheeting.
    double sparFrom = 0;
    double sparTo = 0;
    double capHeight = 0;
    /// The least web the rib keeps between the two notches.
    double web = 0;
};

/// The rib's outline (y up, closed, once round from its front over the top), or what stops
/// it: no rib left at the spar, too thin a web between the notches (`web` says how thick), or
/// the rib cut in `pieces`.
struct RibOutline {
    enum class Stop { None, NoRibInside, ThinWeb, Pieces };
    std::vector<SectionPoint> points;
    Stop stop = Stop::None;
    double web = 0;
    std::size_t pieces = 1;
};

/// `inner` (the section inside its sheeting, from `inset`) less the cuts, worked out by a
/// polygon library.
RibOutline ribOutline(const std::vector<SectionPoint>& inner, const RibCuts& cuts);

/// `rib` cut through by a slot from `from` to `to` (x, mm) reaching from `below` to `above`:
/// its pieces, from the front; none where the library fails.
std::vector<std::vector<SectionPoint>> slotted(const std::vector<SectionPoint>& rib, double from,
                                               double to, double below, double above);
/// Whether an outline lies within the polygon library's reach: a section larger than any wing
/// does not.
bool cuttable(const std::vector<SectionPoint>& outline);

/// Where a vertical line at `x` meets a closed outline's top (or bottom); NaN where it misses.
double surfaceAt(const std::vector<SectionPoint>& outline, double x, bool top);

/// `outline` offset inwards by `by` mm, exact to a tenth of a micrometre; empty where nothing
/// is left, the outline is not `cuttable` or `by` is beyond the library's reach. An inset by
/// half the outline's depth or more leaves nothing at once, however large.
std::vector<SectionPoint> inset(const std::vector<SectionPoint>& outline, double by);

} // namespace trenquil
