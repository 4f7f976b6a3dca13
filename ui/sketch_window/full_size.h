#pragma once

#include "plan/sketch_record.h"
#include "ui/sketch_window/paper_output.h"

#include <QLineF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace trenquil {

/// One part of the design at full size, in millimetres, its leading edge along the top (y
/// downward, as on paper): the outline, its centre line, and on the wing the balance band and
/// the neutral point, as distances behind the leading edge.
struct FullSizePart {
    QString name;
    /// The DXF layer of its outline.
    QString layer;
    QRectF outline;
    std::optional<double> bandForward{};
    std::optional<double> bandAft{};
    std::optional<double> neutralPoint{};
    /// The outline's sizes in cm, as the fields give them.
    std::optional<double> spanCm{};
    std::optional<double> chordCm{};
};

/// The wing and the stabiliser as the sketch drew them, at 1:1; a part the drawing did not
/// reach is missing, and `missing` says what stopped it.
struct FullSizeDesign {
    std::vector<FullSizePart> parts;
    QString missing;
};

FullSizeDesign fullSizeDesign(const SketchRecord& record);

/// How a part is cut into sheets: the printable area of each, less the overlap, steps across
/// the part and its margin.
struct Tiling {
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF page;   ///< mm
    QRectF area;   ///< the part's share of each sheet, mm from the sheet's corner
    QRectF extent; ///< the part with its margin, in its own mm
    int columns = 0;
    int rows = 0;
    int sheets() const { return columns * rows; }
};

/// Overlap between neighbouring sheets, mm.
inline constexpr double sheetOverlap = 10;

/// The tiling of `part` on `paper`, in the orientation that takes fewer sheets.
Tiling tile(const FullSizePart& part, const QPageSize& paper);

/// "Plano a tamaño real (1:1)": a first page with the 1:20 plan, a map of the sheets, then
/// each part at 1:1 over as many sheets as it takes, with alignment crosses in the overlaps and
/// a 100 mm bar on each. Written page by page, straight to the file.
QString writeFullSizePdf(const QString& path, const SketchRecord& record,
                         const PaperSettings& settings = {});

/// "Guardar contornos DXF (1:1)": the outlines in millimetres on the layers ALA, ESTABILIZADOR,
/// EJES (centre lines) and CG (the band's lines and the neutral point), each a closed polyline,
/// the parts apart. DXF's y points up, so the leading edges are the upper sides.
QString writeDxf(const QString& path, const SketchRecord& record);

} // namespace trenquil
