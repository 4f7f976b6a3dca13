#pragma once

#include "calc/memory_sheet.h"

namespace trenquil::examples {

/// The worked example as typed: area mode, 30 dm², aspect ratio 8, normal aircraft, normal
/// moments; no result yet.
MemorySheet workedExampleInputs(const NumberFormat& format = NumberFormat::decimalPoint());

/// The worked example's ten results as CALCULAR writes them, in `format`'s separator.
MemorySheet workedExampleResults(const NumberFormat& format = NumberFormat::decimalPoint());

/// The worked example's results with a 4 m wing (400 x 40 cm, stabiliser 100 x 30 cm, moments
/// 100 and 60 cm): about forty sheets at full size.
MemorySheet fourMetreWingResults();

} // namespace trenquil::examples
