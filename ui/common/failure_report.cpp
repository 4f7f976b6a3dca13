/*
 * Passes a failure report to the caller's reporter if one is set, and otherwise to a modal warning
 * box.
 */
#include "ui/common/failure_report.h"

#include "ui/common/message_box.h"

namespace trenquil {

void deliverFailureReport(const FailureReporter& reporter, QWidget* over, const std::string& report)
{
    if (reporter)
        reporter(report);
    else
        showPlainMessage(over, QMessageBox::Warning, "Trenquil", QString::fromStdString(report));
}

} // namespace trenquil
