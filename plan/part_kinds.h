#pragma once

#include "plan/drawing_surface.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace trenquil {

/// What a line, a fill or a text of the parts shows. A part's own outline has its part's kind
/// (Wing, Stabiliser, Fin, Rib, Fuselage...); its marks have theirs.
enum class Kind {
    Wing,
    Stabiliser,
    Fin,
    Rib,
    Gauge,
    Joiner,
    Aileron,
    Rudder,
    Elevator,
    Fuselage,
    Doubler,
    Firewall,
    Former,
    FuselageSheeting,
    SideView,
    Hinge,
    Spar,
    LeadingEdge,
    TrailingEdge,
    WingSheeting,
    ShearWeb,
    SlottedRib,
    Splice,
    Servo,
    Section,
    RibStation,
    Joint,
    CentreLine,
    Dimension,
    BandEdge,
    BalanceBand,
    NeutralPoint,
    FormerStation,
    ThrustLine,
    Placed,
    Stock,
    Note,
    GearPlate,
    WingMount,
    HatchFrame,
    HatchCover,
    ServoTray,
    SpliceCover,
    Hole,
    PushrodExit,
    MeanChord,
    // New kinds above this line: kindCount follows the last.
};

/// How many kinds there are: the last one's place and one.
inline constexpr std::size_t kindCount = std::size_t(Kind::MeanChord) + 1;

enum class LineStyle { Solid, Dash, DashDot, Dot };
/// How a line ends: at its end point, or half its width beyond.
enum class LineEnd { Flat, Square };

/// How one output draws a kind: its colour and line, and where it stands among the others
/// (higher over lower); not drawn there at all where `drawn` is false.
struct KindPen {
    bool drawn = false;
    Rgb colour;
    double width = 0; ///< mm on paper
    LineStyle style = LineStyle::Solid;
    int over = 0;
    LineEnd end = LineEnd::Flat;
};

/// Everything the outputs need to tell a kind: the DXF layer and its colour index, how the
/// 1:20 plan and the 1:1 templates draw it, what the builder calls it, and whether a laser
/// engraves it on the pieces it marks.
struct KindStyle {
    Kind kind;
    std::string_view layer;
    int layerColour = 7;
    KindPen onPlan;
    KindPen fullSize;
    std::string_view label;
    bool engraved = false;
};

/// One row a kind, in the order of the enumeration.
extern const std::array<KindStyle, kindCount> kindStyles;

inline const KindStyle& styleOf(Kind kind)
{
    return kindStyles[static_cast<std::size_t>(kind)];
}

} // namespace trenquil
