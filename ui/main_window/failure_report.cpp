#include "ui/main_window/failure_report.h"

namespace trenquil {

std::string fieldDisplayName(Field field)
{
    switch (field) {
    case Field::MotorIntro: return "«Motor»";
    case Field::AreaIntro: return "«Area Total»";
    case Field::AreaAla: return "«Area» del ala";
    case Field::EnvergaduraAla: return "«Envergadura» del ala";
    case Field::CuerdaAla: return "«Cuerda» del ala";
    case Field::AreaEst: return "«Area» del estabilizador";
    case Field::EnvergaduraEst: return "«Envergadura» del estabilizador";
    case Field::CuerdaEst: return "«Cuerda» del estabilizador";
    case Field::ProfundidadEst: return "«Profundidad» del estabilizador";
    case Field::AreaDer: return "«Area» de la deriva";
    case Field::Timon: return "«Area Timon» de la deriva";
    case Field::Cola: return "«Cola» de los momentos";
    case Field::Morro: return "«Morro» de los momentos";
    }
    return "un campo";
}

namespace {

std::string problem(FailureKind kind, std::string_view fieldText, const NumberFormat& format)
{
    switch (kind) {
    case FailureKind::NotANumber:
        if (fieldText.find_first_not_of(" \t") == std::string_view::npos)
            return "está vacío.";
        return "no contiene un número válido. Escriba solo cifras, con «" +
               format.decimalSeparator + "» como separador decimal.";
    case FailureKind::BeyondRange: return "tiene un valor demasiado grande.";
    case FailureKind::DivisionByZero: return "vale cero, y no se puede dividir por cero.";
    case FailureKind::InvalidLogarithm: return "debe ser mayor que cero.";
    case FailureKind::InvalidPower:
    case FailureKind::InvalidRoot: return "no puede ser negativo.";
    case FailureKind::IntegerOutOfRange: return "tiene un valor demasiado grande para el dibujo.";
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
    report += failure.field() ? "El campo " + fieldDisplayName(*failure.field()) + " "
                              : std::string("Un valor ");
    report += problem(failure.kind(), fieldText, format);
    if (action == FailedAction::Sketch && failure.kind() == FailureKind::NotANumber &&
        fieldText.find_first_not_of(" \t") == std::string_view::npos)
        report += "\nPulse CALCULAR antes de DIBUJAR.";
    return report;
}

} // namespace trenquil
