#pragma once

#include "plan/nesting.h"
#include "plan/parts.h"

#include <string>
#include <vector>

namespace trenquil {

/// What a kit takes, to buy and to count: its sheets by material, thickness and size, its
/// strips by section and length, and each part by how many are cut.
struct Bill {
    struct Sheets {
        std::string material;
        double thickness = 0;
        double width = 0, length = 0;
        int widths = 1, lengths = 1;
        int count = 0;
    };
    struct Strips {
        /// "Borde de ataque", "Borde de salida", "Tapa de larguero".
        std::string name;
        /// Its section, mm: across and deep.
        double width = 0, depth = 0;
        int count = 0;
        double length = 0;
    };
    struct Pieces {
        std::string material;
        double thickness = 0;
        /// The part's name, without the number that tells its copies apart.
        std::string name;
        int count = 0;
    };
    /// Wire bent to a part's shape: what it is for, what wire and how thick, its length, mm.
    struct Wire {
        std::string name;
        std::string material;
        double diameter = 0;
        double length = 0;
        int count = 0;
    };
    std::vector<Sheets> sheets;
    std::vector<Strips> strips;
    std::vector<Pieces> pieces;
    std::vector<Wire> wires;
};

/// The bill of the kit laid out as `layout` from `pieces`, cut for the parts of `list`, in the
/// order each first appears.
Bill billOf(const CutLayout& layout, const std::vector<CutPiece>& pieces, const PartsList& list);

} // namespace trenquil
