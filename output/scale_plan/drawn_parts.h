#pragma once

#include "plan/recording_surface.h"
#include "plan/sketch_record.h"

#include <QLineF>
#include <QRectF>

#include <optional>

namespace trenquil {

/// Where the sketch drew its elements, in its millimetres at 1:20, for the 1:20 plan's
/// dimensions to stand beside them; an element the drawing did not reach is missing.
struct DrawnParts {
    std::optional<QRectF> wing;
    std::optional<QRectF> stabiliser;
    std::optional<QLineF> tailMoment;
    std::optional<QLineF> noseMoment;
    /// Everything drawn.
    QRectF extent;

    /// Where a surface's outline was drawn: the wing's or the stabiliser's; none for any
    /// other element.
    const std::optional<QRectF>& drawn(PlanElement element) const;
};

DrawnParts drawnParts(const SketchRecord& record);

} // namespace trenquil
