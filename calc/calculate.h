#pragma once

#include "calc/design_sheet.h"

namespace trenquil {

/// The CALCULAR sequence: copies the total area, checks the inputs (stopping at the first that
/// fails with a message and a focus move), converts between displacement and area, sets the
/// coefficients and the stabiliser aspect ratio, checks the type against the aspect ratio and
/// sizes the surfaces. A ConversionFailure ends it at the failing step with everything written
/// before that step left in place.
void Calculate(DesignSheet& sheet);

/// Writes the ten result fields in order from AreaAla and the design values, each step reading
/// back the texts the earlier steps wrote.
void SizeSurfaces(DesignSheet& sheet);

} // namespace trenquil
