#pragma once

// The design's surfaces at full size, as every writer checks them before it writes.
#include "calc/controls.h"
#include "plan/design_model.h"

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
/// of no size, in Spanish; none when every coordinate is fit to write.
std::optional<QString> tooLargeToWrite(const FullSizeDesign& design, const QString& output);

} // namespace trenquil
