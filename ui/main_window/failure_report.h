#pragma once

#include "calc/conversion_failure.h"
#include "calc/number_format.h"

#include <string>
#include <string_view>

namespace trenquil {

/// What was being done when a conversion failed.
enum class FailedAction { Calculation, Sketch };

/// The field as the user sees it on the main window: "«Envergadura» del ala".
std::string fieldDisplayName(Field field);

/// A Spanish explanation of a conversion failure for the user: what could not be done, which
/// field and what is wrong with it. `fieldText` is what the field holds now.
std::string failureReport(const ConversionFailure& failure, FailedAction action,
                          std::string_view fieldText, const NumberFormat& format);

} // namespace trenquil
