#include "ui/sketch_window/drawn_parts.h"

namespace trenquil {

DrawnParts drawnParts(const RecordingSurface& drawing)
{
    // The load step draws the wing's box, the stabiliser's, then the tail-moment line, the
    // quarter-chord circle and the nose-moment line.
    DrawnParts parts;
    for (const SurfaceOperation& op : drawing.elements()) {
        const QRectF part =
            op.kind == SurfaceOperation::Circle
                ? QRectF(op.x1 - op.radius, op.y1 - op.radius, 2 * op.radius, 2 * op.radius)
                : QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
        parts.extent = parts.extent.isNull() ? part : parts.extent.united(part);
        if (op.kind == SurfaceOperation::Box)
            (parts.wing ? parts.stabiliser : parts.wing) = part;
        else if (op.kind == SurfaceOperation::Line)
            (parts.tailMoment ? parts.noseMoment : parts.tailMoment) =
                QLineF(op.x1, op.y1, op.x2, op.y2);
    }
    return parts;
}

} // namespace trenquil
