#pragma once

#include "calc/controls.h"
#include "calc/memory_sheet.h"

#include <string>

namespace trenquil::examples {

/// The worked example as typed: area mode, 30 dm², aspect ratio 8, normal aircraft, normal
/// moments; no result yet.
MemorySheet workedExampleInputs(const NumberFormat& format = NumberFormat::decimalPoint());

/// The worked example's ten results as CALCULAR writes them, in `format`'s separator.
MemorySheet workedExampleResults(const NumberFormat& format = NumberFormat::decimalPoint());

/// A design typed in as the worked example is, with its own total wing area (dm², as typed),
/// aspect ratio, aircraft type and moments, and CALCULAR pressed; it aborts where CALCULAR
/// stops at a check, as no test means it to.
MemorySheet calculatedDesign(const std::string& area, int ratio, Option type,
                             const NumberFormat& format = NumberFormat::decimalPoint(),
                             Option moments = Option::MomentoNormal);

/// The worked example's results with a 4 m wing (400 x 40 cm, stabiliser 100 x 30 cm, moments
/// 100 and 60 cm): about forty sheets at full size.
MemorySheet fourMetreWingResults();

} // namespace trenquil::examples
