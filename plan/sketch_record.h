#pragma once

#include "calc/controls.h"
#include "plan/recording_surface.h"

#include <array>
#include <string>

namespace trenquil {

/// A sketch as it was drawn when its window opened: the drawing and the ten result texts,
/// kept for the paper and file outputs.
struct SketchRecord {
    RecordingSurface drawing;
    std::array<std::string, resultFields.size()> results;
};

} // namespace trenquil
