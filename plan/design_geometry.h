#pragma once

#include "calc/controls.h"
#include "plan/balance.h"
#include "plan/sketch_record.h"

#include <optional>

namespace trenquil {

/// The sketch's reduction: a centimetre of the design is half a millimetre on it.
inline constexpr int sketchScale = 20;
inline constexpr double millimetresPerCentimetre = 10;

/// A rectangular flying surface at full size: its span across, its chord from the leading edge
/// back, in the field's centimetres and in millimetres, with the fields they come from.
struct Surface {
    double spanCm = 0;
    double chordCm = 0;
    Field spanField = Field::EnvergaduraAla;
    Field chordField = Field::CuerdaAla;

    double spanMm() const { return spanCm * millimetresPerCentimetre; }
    double chordMm() const { return chordCm * millimetresPerCentimetre; }
};

/// The design's parts at full size, worked out once from the field values (StrictRead) of a
/// sketch record: the building outputs draw these, never the screen's 1:20 coordinates. A
/// part is there only where the sketch drew it, so that every output shows what the sketch
/// showed.
struct DesignGeometry {
    std::optional<Surface> wing;
    std::optional<Surface> stabiliser;
    /// The balance range and the neutral point on the wing, where the five fields they need
    /// read as numbers.
    std::optional<Balance> balance;
    /// Where the moments put the fuselage, mm from the wing's leading edge, as the plan draws
    /// them: the firewall ahead of it, where the nose moment's line from the rounded quarter
    /// chord ends; the stabiliser's leading edge behind it, at the rounded tail moment. And the
    /// engine's displacement, c.c., where the design was sized from one.
    std::optional<double> firewallAhead;
    std::optional<double> stabiliserBehind;
    std::optional<double> engine;

    /// The band's edges and the neutral point, mm behind the wing's leading edge.
    double bandForwardMm() const { return balance->forward * wing->chordMm(); }
    double bandAftMm() const { return balance->aft * wing->chordMm(); }
    double neutralPointMm() const { return balance->neutralPoint * wing->chordMm(); }
    /// Whether the band has a width to draw.
    bool hasBand() const { return wing && balance && balance->aft > balance->forward; }
};

DesignGeometry designGeometry(const SketchRecord& record);

} // namespace trenquil
