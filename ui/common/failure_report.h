#pragma once

#include "calc/failure_report.h"

#include <functional>
#include <string>

class QWidget;

namespace trenquil {

/// How a failure report reaches the user; the default, an empty one, is a plain-text warning box.
using FailureReporter = std::function<void(const std::string& report)>;

/// Hands `report` to `reporter`, or shows it in a warning box over `over` if there is none.
void deliverFailureReport(const FailureReporter& reporter, QWidget* over,
                          const std::string& report);

} // namespace trenquil
