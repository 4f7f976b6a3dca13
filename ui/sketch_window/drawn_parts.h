#pragma once

#include "plan/recording_surface.h"

#include <QLineF>
#include <QRectF>

#include <optional>

namespace trenquil {

/// The parts of a recorded drawing that the paper plans refer to, in its millimetres at 1:20;
/// a part the drawing did not reach is missing.
struct DrawnParts {
    std::optional<QRectF> wing;
    std::optional<QRectF> stabiliser;
    std::optional<QLineF> tailMoment;
    std::optional<QLineF> noseMoment;
    /// Everything drawn.
    QRectF extent;
};

DrawnParts drawnParts(const RecordingSurface& drawing);

} // namespace trenquil
