#include "calc/failure_report.h"

#include "calc/controls.h"

namespace trenquil {

namespace {

std::string problem(FailureKind kind, std::string_view fieldText, const NumberFormat& format)
{
    switch (kind) {
    case FailureKind::NotANumber:
        if (fieldText.find_first_not_of(" \t") == std::string_view::npos)
            return "está vacío.";
        return "no contiene un número válido. Escriba solo cifras, con «" +
               format.decimalSeparator + "» como separador decimal.";
    case FailureKind::BeyondRange:
        return "tiene un valor demasiado grande.";
    case FailureKind::DivisionByZero:
        return "vale cero, y no se puede dividir por cero.";
    case FailureKind::InvalidLogarithm:
        return "debe ser mayor que cero.";
    case FailureKind::InvalidPower:
    case FailureKind::InvalidRoot:
        return "no puede ser negativo.";
    case FailureKind::IntegerOutOfRange:
        return "tiene un valor demasiado grande para el dibujo.";
    }
    return "no tiene un valor utilizable.";
}

} // namespace

std::string failureReport(const ConversionFailure& failure, FailedAction action,
                          std::string_view fieldText, const NumberFormat& format)
{
    std::string report = action == FailedAction::Calculation
                             ? "No se ha podido completar el cálculo.\n\n"
                             : "No se ha podido completar el dibujo.\n\n";
    if (!failure.field())
        report += "Un valor ";
    else if (!failure.source())
        report += "El campo " + std::string(facts(*failure.field()).messageName) + " ";
    else
        report += "El campo " + std::string(facts(*failure.field()).messageName) +
                  ", calculado a partir de " + std::string(facts(*failure.source()).messageName) +
                  ", ";
    report += problem(failure.kind(), fieldText, format);
    // An empty result: the design was not calculated. A script cannot press a button.
    if (action != FailedAction::Calculation && failure.kind() == FailureKind::NotANumber &&
        fieldText.find_first_not_of(" \t") == std::string_view::npos)
        report += action == FailedAction::Sketch
                      ? "\nPulse CALCULAR antes de DIBUJAR."
                      : "\nAñada --calcular a la orden para calcular el diseño antes de dibujarlo.";
    return report;
}

std::string failureReport(const ConversionFailure& failure, FailedAction action,
                          const DesignSheet& sheet)
{
    const std::string fieldText = failure.field() ? sheet.text(*failure.field()) : std::string();
    return failureReport(failure, action, fieldText, sheet.numberFormat());
}

} // namespace trenquil
