#pragma once

#include "plan/design_model.h"
#include "plan/part_kinds.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace trenquil {

/// A point of the assembled aeroplane, mm: x back from the wing's leading edge at the root, y
/// along the span to the right, z up.
struct Point3 {
    double x = 0, y = 0, z = 0;
};

/// A face of a solid, its corners counterclockwise seen from outside.
using Triangle3 = std::array<Point3, 3>;

/// One piece of the aeroplane where it goes: a flat part extruded by its thickness, or a
/// strip's section along its length, as a closed triangle mesh.
struct SolidPiece {
    /// What the builder calls it ("Costilla 3 izq.", "Larguero superior der.").
    std::string name;
    Kind kind = Kind::Rib;
    /// The outline it is cut to (a strip's section), in its own axes, and its area, mm².
    std::vector<PartPoint> outline;
    double area = 0;
    /// How far it is extruded: a sheet's thickness, a strip's length, mm.
    double depth = 0;
    /// Where it comes from in the model's parts list, where it is one of its outlines: the
    /// part's index and the outline's.
    std::optional<std::pair<std::size_t, std::size_t>> source;
    /// A former sanded to fit where the fuselage narrows: its back face's area, mm², smaller
    /// than the outline's.
    std::optional<double> sandedTo;
    std::vector<Triangle3> triangles;
};

/// The assembled aeroplane, or in Spanish why there is nothing to assemble.
struct Assembly {
    std::vector<SolidPiece> pieces;
    std::string problem;
};

/// Every part the model builds, each where it goes: the ribs at their stations with the spar's
/// caps in their notches and the edge stock before and behind them, each half at its dihedral
/// and the wing at its incidence on the fuselage's seat; the sides, doublers, firewall, formers
/// and sheeting of the fuselage; the stabiliser and its elevator on their seat at the tail,
/// the fin keyed into it with its rudder. The joiner and the dihedral gauge are left out.
Assembly assemble(const DesignModel& model);

/// A closed outline cut into triangles, as indices of its points; empty where it has fewer
/// than three corners.
std::vector<std::array<std::size_t, 3>> triangulate(const std::vector<PartPoint>& outline);

} // namespace trenquil
