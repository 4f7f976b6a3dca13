#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trenquil {

/// A NACA four-digit section, as fractions of the chord: the maximum camber (first digit,
/// hundredths), where it stands (second, tenths) and the maximum thickness (last two,
/// hundredths).
struct NacaSection {
    double camber = 0;
    double camberPosition = 0;
    double thickness = 0;
};

/// The section of a code such as "2412"; or, in Spanish, why the code is none.
struct NacaRead {
    std::optional<NacaSection> section;
    std::string problem;
};
NacaRead readNaca(std::string_view code);

/// Half the thickness at `x` (0 at the leading edge, 1 at the trailing edge), from the standard
/// polynomial with the closed trailing edge (last coefficient -0.1036).
double nacaHalfThickness(const NacaSection& section, double x);
/// The mean camber line's height at `x`.
double nacaCamber(const NacaSection& section, double x);

struct SectionPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const SectionPoint&, const SectionPoint&) = default;
};

/// The box round an outline's points, and the origin: the rib's chord and depth, the fin's
/// root and height.
struct OutlineBounds {
    double right = 0;
    double lowest = 0;
    double highest = 0;
};
OutlineBounds boundsOf(const std::vector<SectionPoint>& points);

/// The section's outline at `chord`, y up, thickness laid perpendicular to the camber line: from
/// the trailing edge over the upper surface to the leading edge and back along the lower
/// surface, the trailing edge once; `points` stations a surface, closer at the leading edge.
std::vector<SectionPoint> nacaOutline(const NacaSection& section, double chord, int points = 60);

} // namespace trenquil
