#pragma once

#include "plan/airfoil.h"

#include <optional>
#include <string>
#include <vector>

namespace trenquil {

struct Construction;
struct DesignGeometry;

/// Where the wing sits on a box fuselage: on its top edge, or under its bottom edge.
enum class WingPosition { High, Low };

/// A former of the fuselage, between the sides, seen from the front: where its middle stands
/// (mm behind the firewall's front face), its width and height at its larger face (where the
/// fuselage tapers, the builder sands the other face to fit), what it is cut from.
struct Former {
    std::string name;
    double station = 0;
    /// Its width, its height, and where its foot stands on the side.
    double width = 0, height = 0, bottom = 0;
    double thickness = 0;
    std::string material;
    /// The holes cut through it (the motor's bolts, the wing's dowels), closed, in its front
    /// view's axes: x across from its left edge, y up from its foot.
    std::vector<std::vector<SectionPoint>> holes;
};

/// A fitting cut from sheet and glued between the sides: its outline (closed) and its holes,
/// seen from above, x across from its left edge, y back from its front edge; where its front
/// edge stands (mm behind the firewall's front face) and how high its top face is on the side.
struct Fitting {
    std::string name;
    std::vector<SectionPoint> outline;
    std::vector<std::vector<SectionPoint>> holes;
    double station = 0, height = 0;
    double thickness = 0;
    std::string material;
};

/// A length of a side cut from one sheet: its outline in the side's axes, and where the covers
/// over its joints lie (the stations of each cover's ends).
struct SidePiece {
    std::vector<SectionPoint> outline;
    std::vector<double> coverEnds;
};

/// A box fuselage at full size, worked out from the moments and the stated rules. The side is
/// seen from the left, y up from the bottom line at the firewall, x back from the firewall's
/// front face; the plan shapes (sheeting) have x across from the left side, y back.
struct FuselageParts {
    double length = 0;
    /// The outer width and depth at the wing, and at the tail post.
    double width = 0, depth = 0;
    double tailWidth = 0, tailDepth = 0;
    /// The sides' balsa, the plywood doublers inside them (0 where there are none), the
    /// firewall's plywood and the balsa formers, mm.
    double sideSheet = 0, doublerSheet = 0, firewall = 0, formerThickness = 0;
    /// The engine's width the fuselage makes room for, where an engine was given.
    std::optional<double> engineWidth;
    /// Stations, mm behind the firewall's front face: the wing's leading and trailing edges at
    /// the root, the stabiliser's leading edge, the tail post's back face.
    double wingLeadingEdge = 0, wingTrailingEdge = 0, stabiliserLeadingEdge = 0;
    /// How deep the wing's seat cuts into the side, mm.
    double seatDepth = 0;
    /// The thrust line's height on the firewall.
    double thrustHeight = 0;
    /// The side's outline (closed) and the doubler's, in the side's axes.
    std::vector<SectionPoint> side;
    std::vector<SectionPoint> doubler;
    /// The thrust line from the firewall back to the wing, at the down-thrust; and seen from
    /// above, at the right-thrust, on the top sheeting's front piece (in its plan axes).
    std::vector<SectionPoint> thrustLine;
    std::vector<SectionPoint> sideThrustLine;
    /// For the side view: the root section on its seat, the stabiliser on its seat, the fin
    /// and the rudder standing on the stabiliser at the tail post; in the side's axes.
    std::vector<SectionPoint> wingOnSide, stabiliserOnSide, finOnSide, rudderOnSide;
    /// The firewall first, the tail post last.
    std::vector<Former> formers;
    /// The bottom's and the top's sheeting pieces in plan, x across from the left side, y
    /// along the edge they cover from the firewall: a piece on the bottom's slope to the tail
    /// post is as long as the slope, not its plan. Each open where a wing sits on its edge.
    std::vector<std::vector<SectionPoint>> bottom;
    std::vector<std::vector<SectionPoint>> top;
    /// For each of those pieces: which stretch of its edge it covers (0 ahead, 1 behind the
    /// wing, of how many), and which length of that stretch where it is cut to the stock.
    struct Length {
        int stretch = 0, stretches = 1, length = 0, lengths = 1;
    };
    std::vector<Length> bottomLengths, topLengths;
    /// The hatch's opening in the top's front piece, in its plan axes, where there is a hatch.
    std::vector<SectionPoint> hatchOpening;
    /// The holes through each side (the dowels the rubber bands go over), in the side's axes,
    /// and those of them that go through the doublers too; where the pushrods leave the sides,
    /// each a slot, closed.
    std::vector<std::vector<SectionPoint>> sideHoles, doublerHoles;
    std::vector<std::vector<SectionPoint>> pushrodExits;
    /// The wing's hold-down: its dowels' and its bolts' diameters (no bolts where rubber bands
    /// hold it); the landing gear's plate, the wing's plate, the hatch's frame and cover and the
    /// servo tray, where the design has them; the servos' width.
    double wingDowel = 0, wingBolt = 0, servoWidth = 0;
    std::optional<Fitting> gearPlate, wingPlate, hatchFrame, hatchCover, servoTray;
    /// The motor's bolts: their circle, count and hole, centred on the thrust line.
    double motorCircle = 0, motorHole = 0;
    int motorBolts = 0;
    /// Where a side longer than its stock is cut: its lengths, the first at the firewall, and
    /// the covers over their joints, each the side between its two stations; the doublers the
    /// same way where longer than the plywood. Empty where the side is one piece.
    std::vector<SidePiece> sidePieces, doublerPieces;
    std::vector<std::vector<SectionPoint>> spliceCovers;

    /// The outer width in plan at `station`.
    double widthAt(double station) const;
    /// How far along the bottom edge `station` lies from the firewall: the bottom runs level
    /// to the wing's trailing edge, then rises to the tail post.
    double alongBottom(double station) const;
};

/// The parts of the fuselage, or in Spanish the value that makes them impossible, naming it.
struct FuselageRead {
    std::optional<FuselageParts> parts;
    std::string problem;
};

/// The outer section at the wing's root (y up, from the trailing edge over the top), the
/// stabiliser's fixed chord and whole chord, the tail sheet, and the fin in side view (root
/// along the bottom) with the rudder's chord along its trailing edge.
struct TailOnFuselage {
    double fixedChord = 0, chord = 0, sheet = 0;
    std::vector<SectionPoint> fin;
    double rudderChord = 0;
};

/// Where the moments and the rules put the fuselage, for `design`.
FuselageRead buildFuselage(const DesignGeometry& design, const std::vector<SectionPoint>& section,
                           const TailOnFuselage& tail, const Construction& construction);

/// The rules the fuselage's fittings and its lengths follow, in Spanish, in one line.
std::string fittingsAssumption(const Construction& construction, const FuselageParts& fuselage,
                               const std::string& decimalSeparator = ".");

/// The rules the fuselage follows, in Spanish, a line each.
std::vector<std::string> fuselageAssumptions(const Construction& construction,
                                             const FuselageParts& fuselage,
                                             const std::string& decimalSeparator = ".");

} // namespace trenquil
