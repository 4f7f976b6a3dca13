/*
 * Turns the sketch's recorded operations into boxes and lines that a plan can set its dimensions
 * against. drawnParts() tells the elements apart by their place in the recording, and drawn() then
 * looks up a surface's box.
 */
#include "output/scale_plan/drawn_parts.h"

namespace trenquil {

const std::optional<QRectF>& DrawnParts::drawn(PlanElement element) const
{
    // Static because a reference is returned: it must outlive the call.
    static const std::optional<QRectF> none;
    return element == PlanElement::Wing         ? wing
           : element == PlanElement::Stabiliser ? stabiliser
                                                : none;
}

DrawnParts drawnParts(const SketchRecord& record)
{
    DrawnParts parts;
    const std::vector<SurfaceOperation> elements = record.drawing.elements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const SurfaceOperation& op = elements[i];
        const QRectF extent =
            op.kind == SurfaceOperation::Circle
                ? QRectF(op.x1 - op.radius, op.y1 - op.radius, 2 * op.radius, 2 * op.radius)
                : QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
        parts.extent = parts.extent.isNull() ? extent : parts.extent.united(extent);
        const QLineF line(op.x1, op.y1, op.x2, op.y2);
        // The position in the list is the element's identity, so the recording must keep the order
        // of PlanElement. A shorter recording leaves the later elements empty.
        switch (static_cast<PlanElement>(i)) {
        case PlanElement::Wing:
            parts.wing = extent;
            break;
        case PlanElement::Stabiliser:
            parts.stabiliser = extent;
            break;
        case PlanElement::TailMoment:
            parts.tailMoment = line;
            break;
        case PlanElement::NoseMoment:
            parts.noseMoment = line;
            break;
        case PlanElement::QuarterChordMark:
            break;
        }
    }
    return parts;
}

} // namespace trenquil
