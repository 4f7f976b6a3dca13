#pragma once

#include "calc/controls.h"
#include "plan/balance.h"
#include "plan/planform.h"
#include "plan/sketch_record.h"

#include <optional>
#include <utility>

namespace trenquil {

/// The sketch's reduction: a centimetre of the design is half a millimetre on it.
inline constexpr int sketchScale = 20;
inline constexpr double millimetresPerCentimetre = 10;
inline constexpr double squareMillimetresPerDm2 = 10'000;

struct Construction;

/// A flying surface at full size: its span across, its chord from the leading edge back, in the
/// field's centimetres and in millimetres, with the fields they come from; and its planform,
/// mm, the rectangle of that span and chord unless its rules shape it otherwise.
struct Surface {
    Surface() = default;
    Surface(double span, double chord, Field spanOf, Field chordOf, Planform shape = {})
        : spanCm(span), chordCm(chord), spanField(spanOf), chordField(chordOf),
          planform(std::move(shape))
    {
    }

    double spanCm = 0;
    double chordCm = 0;
    Field spanField = Field::EnvergaduraAla;
    Field chordField = Field::CuerdaAla;
    Planform planform;

    double spanMm() const { return spanCm * millimetresPerCentimetre; }
    double chordMm() const { return chordCm * millimetresPerCentimetre; }
    bool isRectangle() const { return planform.shape() == PlanformShape::Rectangular; }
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

    /// The wing's mean aerodynamic chord, which the balance's fractions are of, mm.
    MeanChord meanChord() const { return wing->planform.meanAerodynamicChord(); }
    /// The band's edges and the neutral point, mm behind the root's leading edge.
    double bandForwardMm() const { return onMeanChord(balance->forward); }
    double bandAftMm() const { return onMeanChord(balance->aft); }
    double neutralPointMm() const { return onMeanChord(balance->neutralPoint); }
    /// Whether the band has a width to draw.
    bool hasBand() const { return wing && balance && balance->aft > balance->forward; }

private:
    double onMeanChord(double fraction) const
    {
        if (wing->isRectangle())
            return fraction * wing->chordMm();
        const MeanChord mac = meanChord();
        return mac.leadingEdge + fraction * mac.length;
    }
};

/// The geometry of `record` with rectangular surfaces, as the sketch draws them.
DesignGeometry designGeometry(const SketchRecord& record);
/// The same with the planforms `construction` gives the wing and the stabiliser: each keeps the
/// area (AreaAla, AreaEst) and the span the results show, and takes its chords from them.
DesignGeometry designGeometry(const SketchRecord& record, const Construction& construction);

} // namespace trenquil
