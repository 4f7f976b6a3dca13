#pragma once

#include "calc/controls.h"
#include "plan/airfoil.h"
#include "plan/design_geometry.h"

#include <optional>
#include <string>
#include <vector>

namespace trenquil {

/// How the parts are built: the design rules the plans assume, with their stated defaults.
struct Construction {
    /// The rib section, NACA four digits: 0012 for an aerobatic model, 2412 for a normal one,
    /// 4412 for a glider.
    std::string airfoil = "2412";
    /// The largest gap between ribs, mm; each half has a rib at each end.
    double ribSpacing = 60;
    /// The main spar: width and height of its notches, top and bottom, mm, and where it stands,
    /// as a fraction of the chord from the leading edge.
    double sparWidth = 6;
    double sparHeight = 6;
    double sparPosition = 0.30;
    /// Ailerons on each half: their chord as a fraction of the wing's, and where they start and
    /// end as fractions of the half span from the root.
    bool ailerons = true;
    double aileronChord = 0.25;
    double aileronFrom = 0.45;
    double aileronTo = 0.95;
    /// The fin: its aspect ratio (height² / area) and taper (tip chord / root chord).
    double finAspectRatio = 1.5;
    double finTaper = 0.6;
    /// The elevator's share of the stabiliser's area, over its whole span.
    double elevatorShare = 0.20;

    /// The defaults for an aircraft type: ailerons off and 4412 for a glider, 0012 for an
    /// aerobatic model.
    static Construction defaultsFor(std::optional<Option> aircraftType);
    friend bool operator==(const Construction&, const Construction&) = default;
};

/// A rectangle of a planform, mm: x across the span from the left tip, y back from the
/// leading edge.
struct PlanRect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

/// A line of a drawing, mm, in the same axes as the part it belongs to.
struct PlanLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/// The parts a builder cuts, at full size, worked out from the design and the construction.
struct BuildParts {
    /// The two wing halves, the left first, meeting at the joint; each with its aileron, if any.
    std::vector<PlanRect> wingHalves;
    std::vector<PlanRect> ailerons;
    /// Hinge lines: the ailerons' and the elevator's on the planforms.
    std::vector<PlanLine> wingHinges;
    PlanLine elevatorHinge;
    double elevatorChord = 0;
    /// Where the ribs stand across the span, mm from the left tip, the joint's two included.
    std::vector<double> ribStations;
    /// The spar on the planform.
    PlanRect spar;
    /// One rib's outline to cut, at the wing's chord: x back from the leading edge, y up, the
    /// spar's notches cut in top and bottom; closed (the last point joins the first).
    std::vector<SectionPoint> rib;
    /// The fin in side view: its outline (root along the bottom, trailing edge vertical at the
    /// right), the rudder along its trailing edge, and the rudder's hinge line; y up.
    std::vector<SectionPoint> fin;
    PlanRect rudder;
    PlanLine rudderHinge;
    double finHeight = 0;
};

/// The most ribs a wing is cut into.
inline constexpr double mostRibs = 2000;

/// The parts, or in Spanish the value that makes them impossible, naming it: a spacing not
/// above 0 or longer than the half span, an airfoil that is none, a spar wider or deeper than
/// the rib at its station, ailerons outside the half span, a rudder wider than the fin's tip.
struct BuildRead {
    std::optional<BuildParts> parts;
    std::string problem;
};

/// The design rules the parts assume, in Spanish, a line each, for the outputs to state; the
/// numbers with `decimalSeparator`.
std::vector<std::string> assumptions(const Construction& construction, const BuildParts& parts,
                                     const std::string& decimalSeparator = ".");

/// From the wing and stabiliser drawn, the fin and rudder areas (dm², the fields AreaDer and
/// Timon) and the construction.
BuildRead buildParts(const DesignGeometry& design, std::optional<double> finArea,
                     std::optional<double> rudderArea, const Construction& construction);

} // namespace trenquil
