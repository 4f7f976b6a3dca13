#pragma once

#include "output/write_result.h"
#include "plan/construction.h"
#include "plan/sketch_record.h"

#include <QString>

#include <optional>

namespace trenquil {

/// "Guardar contornos DXF (1:1)": every part of the list in millimetres, each outline and mark
/// on its kind's layer of the kinds table (a closed outline a closed polyline), the planform's
/// parts one under another, the others as many times as they are cut; the rules in notes.
/// DXF's y points up, so the leading edges are the upper sides.
WriteResult writeDxf(const QString& path, const SketchRecord& record,
                     const std::optional<Construction>& construction = std::nullopt);

} // namespace trenquil
