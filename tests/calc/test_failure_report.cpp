#include "calc/failure_report.h"

#include <gtest/gtest.h>

using namespace trenquil;

TEST(FailureReport, NamesTheFieldAsTheWindowShowsItAndWhatIsWrong)
{
    const NumberFormat comma = NumberFormat::decimalComma();
    struct Case {
        ConversionFailure failure;
        FailedAction action;
        const char* fieldText;
        const char* report;
    };
    const Case cases[] = {
        {ConversionFailure(FailureKind::NotANumber, Field::MotorIntro), FailedAction::Calculation,
         "", "No se ha podido completar el cálculo.\n\nEl campo «Motor» está vacío."},
        {ConversionFailure(FailureKind::NotANumber, Field::AreaIntro), FailedAction::Calculation,
         "30 dm2",
         "No se ha podido completar el cálculo.\n\nEl campo «Area Total» no contiene un número "
         "válido. Escriba solo cifras, con «,» como separador decimal."},
        {ConversionFailure(FailureKind::DivisionByZero, Field::EnvergaduraAla),
         FailedAction::Calculation, "0",
         "No se ha podido completar el cálculo.\n\nEl campo «Envergadura» del ala vale cero, y "
         "no se puede dividir por cero."},
        {ConversionFailure(FailureKind::InvalidRoot, Field::AreaAla), FailedAction::Calculation,
         "-30",
         "No se ha podido completar el cálculo.\n\nEl campo «Area» del ala no puede ser "
         "negativo."},
        {ConversionFailure(FailureKind::NotANumber, Field::EnvergaduraEst), FailedAction::Sketch,
         "",
         "No se ha podido completar el dibujo.\n\nEl campo «Envergadura» del estabilizador "
         "está vacío.\nPulse CALCULAR antes de DIBUJAR."},
        {ConversionFailure(FailureKind::NotANumber, Field::EnvergaduraEst), FailedAction::Outputs,
         " ",
         "No se ha podido completar el dibujo.\n\nEl campo «Envergadura» del estabilizador "
         "está vacío.\nAñada --calcular a la orden para calcular el diseño antes de dibujarlo."},
        {ConversionFailure(FailureKind::IntegerOutOfRange, Field::Cola), FailedAction::Sketch,
         "70000",
         "No se ha podido completar el dibujo.\n\nEl campo «Cola» de los momentos tiene "
         "un valor demasiado grande para el dibujo."},
        {ConversionFailure(FailureKind::BeyondRange, Field::MotorIntro)
             .derivedFrom(Field::AreaIntro),
         FailedAction::Calculation, "",
         "No se ha podido completar el cálculo.\n\nEl campo «Motor», calculado a partir de "
         "«Area Total», tiene un valor demasiado grande."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureReport(c.failure, c.action, c.fieldText, comma), c.report);
}
