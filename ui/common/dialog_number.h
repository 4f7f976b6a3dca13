#pragma once

#include <QString>

#include <optional>

namespace trenquil {

/// A number typed in one of our dialogs, or why it is none.
struct DialogNumber {
    std::optional<double> value;
    QString problem;
};

/// Reads `text` as every dialog of ours reads a number, whatever the user's language: a comma
/// or a point as the decimal mark, never a digit-group separator, so that "1500.5" and
/// "1500,5" are both 1500.5 and "1.500,5" is refused. A refusal names the field by `label`.
/// The main window keeps its own rule.
DialogNumber readDialogNumber(const QString& text, const QString& label);

/// The short hint shown under a dialog's number fields.
QString dialogNumberHint();

} // namespace trenquil
