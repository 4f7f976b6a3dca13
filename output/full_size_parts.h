#pragma once

// The design's parts at full size, as the 1:1 plan draws each on its sheets.
#include "calc/controls.h"
#include "output/page.h"
#include "plan/design_model.h"
#include "plan/parts.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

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

FullSizeDesign fullSizeDesign(const DesignModel& model);

/// Why `design` cannot go into `output` ("DXF", "PDF"): the field whose value puts a
/// coordinate beyond ±largestCoordinate or makes it not finite, or that is 0 and leaves a part
/// of no size, in Spanish; empty when every coordinate is fit to write.
QString tooLargeToWrite(const FullSizeDesign& design, const QString& output);

/// Room round an outline for the width of its line.
inline constexpr double outlineAllowance = 0.5;
/// Room under a drawn outline for its two labels.
inline constexpr double labelRoom = 12;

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

} // namespace trenquil
