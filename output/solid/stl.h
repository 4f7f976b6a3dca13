#pragma once

#include "document/write_result.h"
#include "plan/design_model.h"

#include <QString>

namespace trenquil {

/// The assembled aeroplane as a binary STL in millimetres: an 80-byte header that starts with
/// "Trenquil", the count of triangles, and each triangle with its outward normal, its corners
/// counterclockwise from outside and in its two spare bytes the number of the part it belongs
/// to, from 1; each part a closed mesh of its own. Fails, saying why, where the design has no
/// parts to assemble.
WriteResult writeStl(const QString& path, const DesignModel& model);

} // namespace trenquil
