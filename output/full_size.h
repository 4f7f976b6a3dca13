#pragma once

#include "calc/controls.h"
#include "output/page.h"
#include "output/write_result.h"
#include "plan/construction.h"
#include "plan/parts.h"
#include "plan/sketch_record.h"

#include <QLineF>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace trenquil {

/// One part of the design at full size, in millimetres, its leading edge along the top (y
/// downward, as on paper) and its left tip at 0: the outline, and on the wing the balance band
/// and the neutral point, as distances behind the leading edge.
struct FullSizePart {
    QString name;
    QRectF outline;
    std::optional<double> bandForward{};
    std::optional<double> bandAft{};
    std::optional<double> neutralPoint{};
    /// The fields the outline's span and chord come from.
    Field spanField = Field::EnvergaduraAla;
    Field chordField = Field::CuerdaAla;
    /// The field to name when the band or the neutral point fall too far.
    Field balanceField = Field::Cola;
};

/// The wing and the stabiliser as the sketch drew them, at 1:1 from the field values; a part
/// the drawing did not reach is missing, and `missing` says so and why ("El estabilizador no
/// se ha dibujado: …").
struct FullSizeDesign {
    std::vector<FullSizePart> parts;
    QString missing;
};

FullSizeDesign fullSizeDesign(const SketchRecord& record);
/// The same from the record's geometry, worked out already.
FullSizeDesign fullSizeDesign(const SketchRecord& record, const DesignGeometry& geometry);

/// The largest drawing any output writes: 10 km, in millimetres.
inline constexpr double largestCoordinate = 1e7;

/// Why `design` cannot go into `output` ("DXF", "PDF"): the field whose value puts a
/// coordinate beyond ±largestCoordinate or makes it not finite, or that is 0 and leaves a part
/// of no size, in Spanish; empty when every coordinate is fit to write.
QString tooLargeToWrite(const FullSizeDesign& design, const QString& output);

/// Millimetres on a 1:1 sheet.
inline constexpr double printerMargin = 5;
inline constexpr double sheetOverlap = 10;
/// The band under the part's window that holds the sheet's label and its 100 mm bar.
inline constexpr double labelBand = 8;
/// Room round an outline for the width of its line.
inline constexpr double outlineAllowance = 0.5;
/// Room under a drawn outline for its two labels.
inline constexpr double labelRoom = 12;
/// The most sheets a part may be cut into (its whole grid, blank places included).
inline constexpr long long mostSheets = 10'000;

/// A line of a part's drawing at 1:1, in the part's own millimetres (y down), and what it
/// shows.
struct PartLine {
    QLineF line;
    Kind kind = Kind::Wing;
};

/// A text on a part at 1:1: `text`, with `length` (mm) in place of its %1 where given, standing
/// on `alignment`'s side of `at`.
struct SheetLabel {
    QString text;
    std::optional<double> length;
    QPointF at;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
};

/// A part as the 1:1 plan draws it on its sheets: each wing half, the stabiliser, the fin in
/// side view and the rib template, with the parts to cut on them.
struct SheetPart {
    QString name;
    /// The part's kind, and the kinds of the outlines it cuts (the fin's and the rudder's).
    Kind kind = Kind::Wing;
    std::vector<Kind> cut;
    /// What the sheets cover: the drawing with room for its line and its labels.
    QRectF extent;
    std::vector<PartLine> lines;
    std::optional<QRectF> band;
    std::optional<QPointF> neutralPoint;
    /// Its labels, in the part's own axes.
    std::vector<SheetLabel> labels;
    /// Turned a quarter round (clockwise) on its sheets, to take fewer: its lines, band, neutral
    /// point and extent are the turned ones, and its labels turn with them.
    bool turned = false;
};

/// The 1:1 plan's parts: each outline of each part of the list on its own, or a part's
/// outlines together where it is printed whole.
std::vector<SheetPart> sheetParts(const PartsList& list);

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
    /// The parts list it was laid out from, for the plan on its first page.
    PartsList list;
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

/// With the parts to cut built by `construction`, or the aircraft type's rules when empty.
FullSizeLayout layOutFullSize(const SketchRecord& record, const QPageSize& paper,
                              const std::optional<Construction>& construction = std::nullopt);
/// The same with the sheets' parts made by `parts` from the list, in place of its own outlines:
/// the kit's stock sheets as templates.
FullSizeLayout layOutFullSize(const SketchRecord& record, const QPageSize& paper,
                              const std::optional<Construction>& construction,
                              const std::function<std::vector<SheetPart>(const PartsList&)>& parts);

/// Told before each sheet is written (1 to total); returns false to stop the write, which then
/// leaves the old file as it was.
using SheetProgress = std::function<bool(int sheet, int total)>;

/// "Plano a tamaño real (1:1)": a first page with the 1:20 plan (or, where that does not fit,
/// an overview at a smaller stated scale) with the inputs, results and assumptions, a map of
/// the sheets, then each part at 1:1 over as many sheets as it takes, with alignment crosses in
/// the overlaps and a 100 mm bar on each. Written page by page, straight to the file; each sheet
/// writes only what lies on it. Cancelled when `progress` says stop.
WriteResult writeFullSizePdf(const QString& path, const SketchRecord& record,
                             const PaperSettings& settings = {},
                             const SheetProgress& progress = {});
/// What a 1:1 PDF is, which its title says beside the design's name: the plan, or the cut
/// kit's sheets as templates.
enum class FullSizeDocument { Plan, Templates };
/// The same from a layout already made for `settings`' paper and rules, as the window has for
/// its question.
WriteResult writeFullSizePdf(const QString& path, const SketchRecord& record,
                             const PaperSettings& settings, const FullSizeLayout& layout,
                             const SheetProgress& progress = {},
                             FullSizeDocument document = FullSizeDocument::Plan);

/// The construction rules a record is built with: those `chosen`, else its aircraft type's.
Construction constructionOf(const SketchRecord& record,
                            const std::optional<Construction>& chosen = std::nullopt);

/// The parts to cut from the record with the rules `chosen`, or its type's when empty; refused
/// with a Spanish reason where a coordinate would go beyond ±largestCoordinate.
BuildRead partsToCut(const SketchRecord& record, const std::optional<Construction>& chosen);

/// Every part the outputs draw, from the record and the rules `chosen` (its type's when empty).
PartsList partsOf(const SketchRecord& record, const std::optional<Construction>& chosen);
PartsList partsOf(const SketchRecord& record, const DesignGeometry& geometry,
                  const std::optional<Construction>& chosen);

} // namespace trenquil
