#pragma once

#include "plan/drawing_surface.h"
#include "plan/part_kinds.h"

#include <QColor>
#include <QPen>

#include <vector>

namespace trenquil {

/// The colours of the sheets themselves; the parts' are in the kinds table.
namespace colours {
inline QColor of(Rgb rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}
/// The alignment crosses and the frames of the 1:1 sheets.
inline const QColor cross{200, 0, 200};
inline const QColor sheetFrame{150, 150, 150};
} // namespace colours

/// The pen of a kind's line on an output, in millimetres.
QPen penOf(const KindPen& pen);

/// The kinds an output draws, lowest first.
std::vector<const KindStyle*> planOrder();
std::vector<const KindStyle*> fullSizeOrder();

} // namespace trenquil
