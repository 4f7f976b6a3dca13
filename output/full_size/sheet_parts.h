#pragma once

// Each part of the design as the 1:1 plan draws it on its sheets.
#include "output/common/full_size_design.h"
#include "output/common/page.h"
#include "plan/parts.h"

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>
#include <vector>

namespace trenquil {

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
