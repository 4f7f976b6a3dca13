#pragma once

#include "plan/airfoil.h"

#include <vector>

namespace trenquil {

/// How a rib is cut from its section: the sheeting taken off all round, the edge stock's
/// seats, and the spar's notches top and bottom, mm, x back from the leading edge.
struct RibCuts {
    double sheet = 0;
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
/// it: too large to cut, no rib left inside the sheeting, too thin a web between the notches
/// (`web` says how thick), or the rib cut in `pieces`.
struct RibOutline {
    enum class Stop { None, TooLarge, NoRibInside, ThinWeb, Pieces };
    std::vector<SectionPoint> points;
    Stop stop = Stop::None;
    double web = 0;
    std::size_t pieces = 1;
};

/// `section` (a closed outline, y up) less the cuts, worked out by a polygon library so that
/// the sheeting's offset is exact to a tenth of a micrometre.
RibOutline ribOutline(const std::vector<SectionPoint>& section, const RibCuts& cuts);

/// Where a vertical line at `x` meets a closed outline's top (or bottom); NaN where it misses.
double surfaceAt(const std::vector<SectionPoint>& outline, double x, bool top);

/// `outline` offset inwards by `by` mm; empty where nothing is left.
std::vector<SectionPoint> inset(const std::vector<SectionPoint>& outline, double by);

} // namespace trenquil
