#pragma once

#include "calc/conversion_failure.h"
#include "calc/design_sheet.h"
#include "calc/number_format.h"

#include <string>
#include <string_view>

namespace trenquil {

/// What was being done when a conversion failed: CALCULAR, DIBUJAR, or the command line's
/// drawing of a design's outputs.
enum class FailedAction { Calculation, Sketch, Outputs };

/// A Spanish explanation of a conversion failure for the user: what could not be done, which
/// field and what is wrong with it. `fieldText` is what the field holds now.
std::string failureReport(const ConversionFailure& failure, FailedAction action,
                          std::string_view fieldText, const NumberFormat& format);
/// The same, with the field's text and the number format taken from `sheet`.
std::string failureReport(const ConversionFailure& failure, FailedAction action,
                          const DesignSheet& sheet);

} // namespace trenquil
