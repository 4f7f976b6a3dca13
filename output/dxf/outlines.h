#pragma once

#include "document/write_result.h"
#include "plan/design_model.h"

#include <QString>

namespace trenquil {

/// "Guardar contornos DXF (1:1)": every part of the list in millimetres, each outline and mark
/// on its kind's layer of the kinds table (a closed outline a closed polyline), the planform's
/// parts one under another, the others as many times as they are cut; the rules in notes.
/// DXF's y points up, so the leading edges are the upper sides.
WriteResult writeDxf(const QString& path, const DesignModel& model);

} // namespace trenquil
