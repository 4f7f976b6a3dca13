#include "ui/common/dialog_number.h"

#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"

namespace trenquil {

DialogNumber readDialogNumber(const QString& text, const QString& label)
{
    const auto refuse = [&] {
        return DialogNumber{
            std::nullopt,
            QString("«%1» no es un número: %2. %3").arg(text, label, dialogNumberHint())};
    };
    // One mark at most: two can only be a group separator and a decimal mark.
    if (text.count('.') + text.count(',') > 1)
        return refuse();
    QString point = text;
    point.replace(',', '.');
    try {
        return {StrictRead(point.toStdString(), NumberFormat{".", ""}), {}};
    } catch (const ConversionFailure&) {
        return refuse();
    }
}

QString dialogNumberHint()
{
    return "Decimales con coma o con punto, sin separar los miles.";
}

} // namespace trenquil
