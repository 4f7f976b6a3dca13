#pragma once

// How the 1:1 plan's parts are cut into sheets of paper, and the whole plan laid out before
// anything is written.
#include "output/full_size/sheet_parts.h"
#include "plan/design_model.h"

#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace trenquil {

/// Millimetres on a 1:1 sheet.
inline constexpr double printerMargin = 5;
inline constexpr double sheetOverlap = 10;
/// The band under the part's window that holds the sheet's label and its 100 mm bar.
inline constexpr double labelBand = 8;
/// The most sheets a part may be cut into (its whole grid, blank places included).
inline constexpr long long mostSheets = 10'000;

/// How a part is cut into sheets: each sheet shows a window of the part; neighbouring windows
/// overlap by sheetOverlap, and a place of the grid that would hold none of the part's drawing
/// is left out.
struct Tiling {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    /// Whether the part is turned a quarter round on the sheets.
    bool turned = false;
    QSizeF page;      ///< mm, in the orientation
    QRectF printable; ///< the page less the printer's margins
    QRectF window;    ///< the part's share of each sheet, mm from the sheet's corner
    QRectF extent;    ///< the part with room for its line, in its own mm
    int columns = 0;
    int rows = 0;
    /// Row by row: whether that place of the grid is printed.
    std::vector<bool> printed;

    int sheets() const;
    bool isPrinted(int row, int column) const
    {
        return printed[static_cast<std::size_t>(row * columns + column)];
    }
    /// What sheet (row, column) shows, in the part's own millimetres.
    QRectF shown(int row, int column) const;
};

/// The tiling of `part` on `paper` that takes the fewest sheets, of the part as drawn and turned
/// a quarter round, on upright pages and across; empty with `problem` set when the grid would
/// exceed mostSheets.
std::optional<Tiling> tile(const SheetPart& part, const QPageSize& paper,
                           QString* problem = nullptr);

/// One block of a part's grid on a map page.
struct MapBlock {
    std::size_t part = 0;
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    int page = 0; ///< 0 for the first map page
    double top = 0;
    double scale = 0; ///< map mm per part mm
    bool first = false;
};

/// The map of the sheets: each part's grid in blocks on as many portrait pages as keep its
/// numbers readable, and where the note of a sketch that stopped goes.
struct MapLayout {
    std::vector<MapBlock> blocks;
    int pages = 1;
    double noteTop = 0;
};

/// A whole 1:1 plan laid out before anything is written: its parts and their tilings, the
/// pages before the sheets, and the total.
struct FullSizeLayout {
    FullSizeDesign design;
    std::vector<SheetPart> parts;
    std::vector<Tiling> tilings;
    int mapPages = 0;
    MapLayout map;
    int sheets = 0;
    /// The 1:20 plan (or a smaller-scale overview) on page 1, the map next, then the sheets.
    int firstSheetPage() const { return 2 + mapPages; }
    int pages() const { return 1 + mapPages + sheets; }
    /// Why the plan cannot be written, in Spanish; empty when it can.
    QString problem;
};

/// The 1:1 plan of `model` on `paper`, each part of its list on its own sheets.
FullSizeLayout layOutFullSize(const DesignModel& model, const QPageSize& paper);
/// The same with the sheets' parts made by `parts` from the list, in place of its own outlines:
/// the kit's stock sheets as templates.
FullSizeLayout layOutFullSize(const DesignModel& model, const QPageSize& paper,
                              const std::function<std::vector<SheetPart>(const PartsList&)>& parts);

} // namespace trenquil
