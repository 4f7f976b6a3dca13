#pragma once

#include "calc/controls.h"
#include "plan/airfoil.h"
#include "plan/airfoil_file.h"
#include "plan/design_geometry.h"
#include "plan/fuselage.h"
#include "plan/planform.h"
#include "plan/stock.h"
#include "plan/wing_sheeting.h"

#include <optional>
#include <string>
#include <vector>

namespace trenquil {

/// Where the wing is covered in sheet: nowhere, from the leading edge back to the spar (a
/// D-box), or all over; cap strips of the same thickness cover each rib elsewhere.
enum class Sheeting { None, ToSpar, All };

/// How the parts are built: the design rules the plans assume, with their stated defaults. A
/// size left empty follows its rule, from the wing it is built for.
struct Construction {
    /// The rib section, NACA four digits: 0012 for an aerobatic model, 2412 for a normal one,
    /// 4412 for a glider.
    std::string airfoil = "2412";
    /// A section read from a coordinate file, where one was chosen: it stands for the code.
    std::optional<SectionFile> section;
    /// The largest gap between ribs, mm; each half has a rib at each end, and one at each end
    /// of each aileron.
    double ribSpacing = 60;
    /// The spar's caps, top and bottom: their width and height, mm, by default the span / 250
    /// and the rib's depth at the spar / 10; where the spar stands, as a fraction of the chord
    /// from the leading edge; the least web the rib keeps between its two notches, mm.
    std::optional<double> sparWidth;
    std::optional<double> sparHeight;
    double sparPosition = 0.30;
    double sparWeb = 3;
    /// The edge stock: the leading edge's square strip, by default the chord / 40, and the
    /// trailing edge's width, by default the chord / 10, mm.
    std::optional<double> leadingEdge;
    std::optional<double> trailingEdge;
    /// The least depth of a rib's face where it meets the trailing edge, mm: a thinner rib's
    /// end would break, so the trailing edge reaches forward to it.
    double ribFace = 1.5;
    /// The sheeting and cap strips' thickness, mm, by default 1.5 up to a 2 m span, 2 up to
    /// 4 m, 3 beyond.
    Sheeting sheeting = Sheeting::ToSpar;
    std::optional<double> sheetThickness;
    /// The cap strips' width over each rib, mm, and the bays at the root of each half sheeted
    /// top and bottom behind the D-box too (the centre section), where the ribs take no caps.
    double capWidth = 6;
    double centreBays = 1;
    /// The longest strip sold, mm: longer spars and edges are spliced.
    double stockLength = 1000;
    /// The wing's planform: its shape, its taper (tip chord / root chord), its leading edge's
    /// sweep, degrees; for two panels, the share of each half span that stays straight and the
    /// outer panels' dihedral added at the break, degrees; the washout at the tip, degrees. A
    /// rectangular wing takes none of them but the washout.
    PlanformShape wingShape = PlanformShape::Rectangular;
    double wingTaper = 0.6;
    double wingSweep = 0;
    double centrePanel = 0.4;
    double outerDihedral = 0;
    double tipWashout = 0;
    /// Each half's dihedral, degrees, and the bays the plywood joiner spans on each side.
    double dihedral = 3;
    double joinerBays = 2;
    /// Ailerons on each half: their chord as a fraction of the wing's, and where they start and
    /// end as fractions of the half span from the root.
    bool ailerons = true;
    double aileronChord = 0.25;
    double aileronFrom = 0.45;
    double aileronTo = 0.95;
    /// The fin: its aspect ratio (height² / area) and taper (tip chord / root chord).
    double finAspectRatio = 1.5;
    double finTaper = 0.6;
    /// The stabiliser's taper (tip chord / root chord); 1 keeps it a rectangle.
    double stabiliserTaper = 1;
    /// The elevator's share of the stabiliser's area, over its whole span.
    double elevatorShare = 0.20;
    /// The rudder's travel each way, degrees, and the least gap it keeps there to the elevator,
    /// mm: the elevator's halves stand apart round the rudder's sweep.
    double rudderTravel = 30;
    double controlClearance = 2;
    /// The sheet balsa the stabiliser, the elevator, the fin and the rudder are cut from, mm,
    /// by default the stabiliser's chord / 25 to the next thickness sold, 3 to 10 mm.
    std::optional<double> tailSheet;
    /// The box fuselage: built or not; where the wing sits, its incidence and the
    /// stabiliser's, degrees to the fuselage's top line; the engine's down- and right-thrust,
    /// degrees. Its width at the wing, by default a third of the chord and room for the engine;
    /// its depth there, by default 1.25 times the width; the balsa of its sides, by default the
    /// depth / 40 to the next thickness sold; the most between formers, by default twice the
    /// width; plywood doublers inside the sides, from the firewall to the wing's trailing edge.
    bool fuselage = true;
    WingPosition wingPosition = WingPosition::High;
    double wingIncidence = 1.5;
    double stabiliserIncidence = 0;
    double downThrust = 2;
    double sideThrust = 2;
    std::optional<double> fuselageWidth;
    std::optional<double> fuselageDepth;
    std::optional<double> fuselageSheet;
    std::optional<double> formerSpacing;
    bool doublers = true;
    /// What the parts weigh: balsa's and plywood's densities, kg/m³; the covering film by the
    /// area it covers, g/m²; the glue as a fraction of the wood's weight.
    double balsaDensity = 160;
    double plywoodDensity = 650;
    double coveringWeight = 50;
    double glueShare = 0.10;
    /// The fittings. The wing held by rubber bands over two dowels across the top of the sides,
    /// one ahead of it and one behind; or by two dowels through the former ahead of it and two
    /// nylon bolts into a plywood plate behind it: the dowels' diameter, by default 5 mm up to a
    /// 1.5 m span and 6 beyond, and the bolts' (their holes tapped at 0.8 of it), by default 5
    /// up to 1.5 m and 6 beyond.
    bool wingBands = false;
    std::optional<double> wingDowel;
    std::optional<double> wingBolt;
    /// A plate for the main landing gear, its middle this fraction of the chord ahead of the
    /// balance point (never over a low wing's seat), or none.
    bool landingGear = true;
    double gearAhead = 0.15;
    /// The bolts of the gear's straps, 4 through the plate, by default 3 mm up to a 1.5 m span
    /// and 4 beyond.
    std::optional<double> gearBolt;
    /// The motor's bolts on the firewall round the thrust line: their circle's diameter, by
    /// default 0.8 of an engine's width, or by the electric motor's class, 16 mm up to a 1 m
    /// span, 25 up to 2 m, 32 beyond; how many; their holes, by default 2.5 mm up to a 20 mm
    /// circle, 3.5 up to 40, 4.5 beyond.
    std::optional<double> motorCircle;
    double motorBolts = 4;
    std::optional<double> motorHole;
    /// The plywood of the gear plate, the wing's plate and the servo tray, by default the
    /// firewall's; the hatch frame's lip under the cover, mm; the servos' width, by default 41 mm
    /// (standard) beyond a 1 m span where one lies across the fuselage, else 23 (micro).
    std::optional<double> fittingPlywood;
    double hatchLip = 5;
    std::optional<double> servoWidth;
    /// A side longer than its stock is cut in lengths butted together over a cover of the
    /// same sheet inside it, this long, by default 12 times the side's thickness.
    std::optional<double> spliceCover;
    /// The sheets the kit is cut from.
    StockRules stock;

    /// The defaults for an aircraft type: ailerons off, 4412 and 4° of dihedral for a glider,
    /// its wing high at 2.5° and no thrust or doublers; 0012, sheeting all over, 1° of
    /// dihedral and a low wing at 0° for an aerobatic model, with 1° of right-thrust only.
    static Construction defaultsFor(std::optional<Option> aircraftType);
    /// The wing's and the stabiliser's planforms as these rules give them; the stabiliser is
    /// a trapezoid on its leading edge, square to the fuselage.
    PlanformRules wingPlanform() const;
    PlanformRules stabiliserPlanform() const;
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

/// The sizes the parts are built with, each from its rule where the construction leaves it
/// empty, mm.
struct StockSizes {
    double sparWidth = 0, sparHeight = 0;
    /// The edge stock: the leading edge's width by its rule and its depth, the trailing edge's
    /// width and its depth at its front face, each deep enough to reach the outer section
    /// above and below the rib's face it is glued to, to the next size sold.
    double leadingEdge = 0, leadingEdgeDepth = 0;
    double trailingEdge = 0, trailingEdgeDepth = 0;
    /// Whether the trailing edge reaches further forward than its rule, to the rib's least face.
    bool widenedForFace = false;
    double sheet = 0;
    /// The cap strips' width; their thickness is the sheet's.
    double capWidth = 0;
    /// The shear web's thickness, 0 where the wing needs none.
    double web = 0;
    /// The joiner: its plywood's thickness (half the spar's width, to the next sold), its
    /// height, and its length on each side, to the face of the rib it ends at.
    double joinerThickness = 0, joinerHeight = 0, joinerArm = 0;
    /// The joiner at each break of two panels: its length on each side, mm; 0 where none.
    double outerJoinerArm = 0;
    /// The tail's sheet balsa.
    double tailSheet = 0;
};

/// A strip piece on the planform: a leading edge, a trailing edge or a spar cap.
struct StripPiece {
    enum class Of { LeadingEdge, TrailingEdge, Spar } of = Of::Spar;
    PlanRect rect;
    /// How much longer it runs than across the span, where it follows a swept line.
    double slant = 1;
    double length() const { return (rect.right - rect.left) * slant; }
};

/// The parts a builder cuts, at full size, worked out from the design and the construction.
struct BuildParts {
    StockSizes sizes;
    /// The two wing halves, the left first, meeting at the joint; each with its aileron, if any.
    std::vector<PlanRect> wingHalves;
    std::vector<PlanRect> ailerons;
    /// Where each aileron's servo lies, in the bay inboard of it, behind the spar.
    std::vector<PlanRect> servos;
    /// Hinge lines: the ailerons' and the elevator's on the planforms.
    std::vector<PlanLine> wingHinges;
    PlanLine elevatorHinge;
    double elevatorChord = 0;
    /// Where a rudder stands over the tail post, the elevator is two halves apart round its
    /// sweep: each half's inner edge this far from the centre line at the hinge and at the
    /// trailing edge, mm; joined by a piano wire bent in a U of this diameter and length, mm.
    double elevatorGapAtHinge = 0, elevatorGapAtEdge = 0;
    double elevatorJoinerWire = 0, elevatorJoinerLength = 0;
    /// The fixed fin's tab under its root, ending at the hinge, that fits a slot of the fin's
    /// thickness in the fixed stabiliser's back edge on the centre line; 0 where there is none.
    double finTab = 0;
    /// Where the ribs stand across the span, mm from the left tip, the joint's two included;
    /// and each one's number on its half, 1 at the root.
    std::vector<double> ribStations;
    std::vector<int> ribNumbers;
    /// The strips, each piece no longer than the stock, and where pieces meet.
    std::vector<StripPiece> strips;
    std::vector<double> splices;
    /// The sheeting's pieces laid flat, the cap strips over the ribs and the shear webs.
    WingCovering covering;
    /// One rib's outline to cut, at the wing's chord: x back from the leading edge, y up, cut
    /// for the edge stock and the sheeting and notched for the spar top and bottom; closed (the
    /// last point joins the first). And the wing's outer section at the same chord.
    std::vector<SectionPoint> rib;
    std::vector<SectionPoint> section;
    /// The ribs the joiner passes, the first `slottedRibs` of each half from the root: the rib
    /// cut through between the spar's notches by a slot of the joiner's thickness, in its two
    /// pieces from the front.
    std::vector<std::vector<SectionPoint>> slottedRib;
    int slottedRibs = 0;
    /// For a wing that is not a rectangle, each rib of a half from the root at its station's
    /// own chord, the same on both halves: its chord, its outline to cut and its outer section,
    /// as `rib` and `section` are; the trailing edge tapers with the chord, the spar keeps its
    /// size at the rule's share of each chord. Empty for a rectangle, whose ribs are all `rib`.
    std::vector<double> ribChords;
    std::vector<std::vector<SectionPoint>> ribs;
    std::vector<std::vector<SectionPoint>> sections;
    /// The dihedral gauge (a right-angled triangle, its angle at the origin) and the joiner
    /// seen from the front, both y up; the root ribs' lines on the joiner.
    std::vector<SectionPoint> gauge;
    std::vector<SectionPoint> joiner;
    std::vector<PlanLine> rootRibs;
    /// Where two panels meet with the outer panels' added dihedral: the gauge of that angle, the
    /// joiner at each break seen from the front (the inner arm level), and the break rib's line
    /// on it; empty elsewhere.
    std::vector<SectionPoint> outerGauge;
    std::vector<SectionPoint> outerJoiner;
    std::vector<PlanLine> breakRibs;
    /// The fin in side view: its outline (root along the bottom, trailing edge vertical at the
    /// right), the rudder along its trailing edge, and the rudder's hinge line; y up.
    std::vector<SectionPoint> fin;
    PlanRect rudder;
    PlanLine rudderHinge;
    double finHeight = 0;
    /// The fuselage, where the construction builds one; else, in Spanish, why it cannot be
    /// built, or nothing where it is not asked for.
    std::optional<FuselageParts> fuselage;
    std::string fuselageProblem;
};

/// What the ribs are called: "NACA 2412", or the file section's name.
std::string airfoilTitle(const Construction& construction);

/// The most ribs a wing is cut into.
inline constexpr double mostRibs = 2000;
/// The thickest sheet a tail is cut from, mm.
inline constexpr double mostTailSheet = 25;
/// The steepest dihedral a half is built with, degrees.
inline constexpr double steepestDihedral = 15;

/// The parts, or in Spanish the value that makes them impossible, naming it: a spacing not
/// above 0 or longer than the half span, an airfoil that is none, a spar wider or deeper than
/// the rib at its station, ailerons outside the half span, a rudder wider than the fin's tip,
/// a tail sheet of no thickness.
struct BuildRead {
    std::optional<BuildParts> parts;
    std::string problem;
};

/// The stock rules the kit is nested with.
StockRules stockRulesOf(const Construction& construction);

/// Why the rules give less than every part they ask for: the parts' reason, else the
/// fuselage's; empty where they give them all.
std::string rulesProblem(const BuildRead& read);

/// The design rules the parts assume, in Spanish, a line each, for the outputs to state; the
/// numbers with `decimalSeparator`.
std::vector<std::string> assumptions(const Construction& construction, const BuildParts& parts,
                                     const std::string& decimalSeparator = ".",
                                     bool withFuselage = true);

/// From the wing and stabiliser drawn, the fin and rudder areas (dm², the fields AreaDer and
/// Timon) and the construction.
BuildRead buildParts(const DesignGeometry& design, std::optional<double> finArea,
                     std::optional<double> rudderArea, const Construction& construction);

} // namespace trenquil
