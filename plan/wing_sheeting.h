#pragma once

#include "plan/airfoil.h"

#include <functional>
#include <vector>

namespace trenquil {

/// A rib's section where it stands: its chord, the outer section and the section inside the
/// sheeting, mm, y up.
struct RibSection {
    double chord = 0;
    const std::vector<SectionPoint>* outer = nullptr;
    const std::vector<SectionPoint>* inner = nullptr;
};

/// A piece of the wing's sheeting laid flat: which skin, top or bottom, on which half (0 the
/// left), its number from the root, and its outline, mm: x along the span from the piece's
/// root end (the left half's mirrored, its root at the right), y back across the wing from
/// the skin's front edge, developed round the section.
struct SheetPiece {
    /// From the leading-edge stock to the spar (the D-box); from the spar to the trailing
    /// edge's stock; over the centre bays, behind the D-box.
    enum class Of { Front, Rear, Centre } of = Of::Front;
    bool top = true;
    int half = 0;
    int number = 1;
    std::vector<SectionPoint> outline;
};

/// A cap strip over a rib, top or bottom: its length round the section, mm.
struct CapStrip {
    double length = 0;
};

/// A shear web between the spar's caps in one bay, grain vertical: on which half, its bay
/// from the root, and its outline, mm: x along the span from the bay's root rib's face, y up
/// from the bottom cap.
struct WebPiece {
    int half = 0;
    int bay = 1;
    std::vector<SectionPoint> outline;
};

/// How the wing is covered, worked out from each rib's own section.
struct WingCovering {
    std::vector<SheetPiece> sheeting;
    std::vector<CapStrip> caps;
    std::vector<WebPiece> webs;
    /// The longest a sheet piece was let be, mm.
    double longestPiece = 0;
};

/// What the covering is built from: one half's rib stations from the root (0) to the tip, mm
/// along the span, and each one's section; the stock sizes and rules, mm.
struct CoveringRules {
    std::vector<double> stations;
    std::function<RibSection(double station)> sectionAt;
    /// Where the skins and caps run, mm back from each rib's leading edge: the leading-edge
    /// stock's rear face; the spar's place as a fraction of the chord and its caps' size.
    double leadingEdge = 0;
    double sparPosition = 0.3;
    double sparWidth = 0, sparHeight = 0;
    /// The trailing-edge stock's width: the sheeting and caps end at its front face.
    double trailingEdge = 0;
    double sheet = 0;
    /// 0 none, 1 to the spar, 2 all over (as the construction's sheeting).
    int sheeting = 1;
    double capWidth = 6;
    /// Bays at the root sheeted behind the D-box too, on each half.
    int centreBays = 1;
    /// The longest sheet piece, mm: longer skins are spliced in equal pieces.
    double longestPiece = 1000;
    /// The shear web's thickness (0 for none), the rib's thickness, and the bays the joiner
    /// spans, which it webs itself.
    double web = 0;
    double ribThickness = 0;
    int joinerBays = 0;
};

/// The sheet pieces, cap strips and webs of both halves.
WingCovering coverWing(const CoveringRules& rules);

/// The length round a closed section's top (or bottom) between `from` and `to`, mm.
double surfaceLength(const std::vector<SectionPoint>& outline, double from, double to, bool top);

} // namespace trenquil
