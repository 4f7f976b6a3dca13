#pragma once

#include "plan/parts.h"
#include "plan/stock.h"

#include <functional>
#include <string>
#include <vector>

namespace trenquil {

/// One piece to cut: its name for the builder, what it is cut from, its outline (closed) and
/// the lines to engrave on it, mm in its part's axes.
struct CutPiece {
    std::string name;
    std::string material;
    double thickness = 0;
    /// The part's kind, and each mark's.
    Kind kind = Kind::Rib;
    std::vector<PartPoint> outline;
    std::vector<PartPath> marks;
    std::vector<Kind> markKinds;
    /// The holes cut through it, each closed, inside its outline.
    std::vector<std::vector<PartPoint>> holes;
    /// The stock's grain along its y as drawn: never turned a quarter.
    bool grainUpright = false;
    friend bool operator==(const CutPiece&, const CutPiece&) = default;
};

/// A piece where it lies on its sheet, mm from the sheet's corner: the outline as cut (the
/// kerf's half outside it), the line as drawn, the marks, and where its name goes.
struct PlacedPiece {
    std::size_t piece = 0;
    std::vector<PartPoint> cut;
    std::vector<PartPoint> outline;
    std::vector<PartPath> marks;
    /// Its holes as cut (the kerf's half inside each line, the laser cuts them before the
    /// outline) and as drawn.
    std::vector<std::vector<PartPoint>> holeCuts, holes;
    PartPoint nameAt;
    double nameHeight = 0;
    /// The name runs along the piece's long side: turned a quarter counterclockwise, as seen,
    /// where the piece is longer across the sheet's length than along its width.
    bool nameTurned = false;
};

/// A sheet and the pieces on it. Where a piece is wider or longer than the stock, the sheet is
/// `widths` widths of stock glued edge to edge and `lengths` lengths butted end to end.
struct CutSheet {
    std::string material;
    double thickness = 0;
    double width = 0, length = 0;
    int widths = 1, lengths = 1;
    std::vector<PlacedPiece> pieces;
    /// The share of the sheet's area the pieces take.
    double used = 0;
};

/// The sheets, or in Spanish why the pieces cannot be laid out (none to cut, or a stop asked
/// for).
struct CutLayout {
    std::vector<CutSheet> sheets;
    std::string problem;
    /// Stopped by the progress before it was done.
    bool stopped = false;
};

/// Every piece the parts list cuts from sheet: each copy of each outline of a part of a
/// material, in the list's order, named as the builder calls it.
std::vector<CutPiece> cutPieces(const PartsList& list);

/// Told the pieces laid out so far (done, of all) after each material and thickness, and while
/// the nester works; returns false to stop.
using NestProgress = std::function<bool(int done, int total)>;

/// The pieces nested on as few sheets of their material and thickness as the nester finds,
/// each turned as it fits best, `rules.gap` apart.
CutLayout nestPieces(const std::vector<CutPiece>& pieces, const StockRules& rules,
                     const NestProgress& progress = {});

} // namespace trenquil
