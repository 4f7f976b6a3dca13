#include "calc/calculate.h"

#include "calc/checked_math.h"
#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"

namespace trenquil {
namespace {

struct Check {
    std::string_view text;
    std::string_view title;
    Control focus;
};

constexpr std::string_view alert = "¡Atencion!";

const Check M1{"Seleccione Area o Motor", alert, Option::OpcionArea};
const Check M2{"Falta Area", alert, Field::AreaIntro};
const Check M3{"Falta Motor", alert, Field::MotorIntro};
const Check M4{"Falta Alargamiento", alert, List::AlargamientoIntro};
const Check M5{"Seleccione Tipo de avion", " Atencion", Option::OpcionNormal};
const Check M6{"Seleccione Momento", " Atencion", Option::MomentoNormal};
const Check M7{"Alargamiento demasiado elevado para un Acrobatico", "Atencion",
               List::AlargamientoIntro};
const Check M8{"Alargamiento no adecuado para un Sport", "Atencion", List::AlargamientoIntro};
const Check M9{"Alargamiento demasiado corto para un Velero", "Atencion", List::AlargamientoIntro};

void stop(DesignSheet& sheet, const Check& check)
{
    sheet.ShowMessage(check.text, check.title);
    sheet.MoveFocus(check.focus);
}

bool isSelected(const DesignSheet& sheet, Option option)
{
    return sheet.state(option) == Selected;
}

} // namespace

void Calculate(DesignSheet& sheet)
{
    DesignValues& values = sheet.values();

    values.AlargamientoEst = 3;
    writeNumber(sheet, Field::AreaAla, readFieldLenient(sheet, Field::AreaIntro));

    {
        const int area = sheet.state(Option::OpcionArea);
        const int motor = sheet.state(Option::OpcionMotor);
        if (area == NotSelected && motor == NotSelected)
            return stop(sheet, M1);
    }
    {
        const bool areaMode = isSelected(sheet, Option::OpcionArea);
        const double area = readFieldStrict(sheet, Field::AreaIntro);
        if (areaMode && area <= 5)
            return stop(sheet, M2);
    }
    {
        const bool engineMode = isSelected(sheet, Option::OpcionMotor);
        const double displacement = readFieldStrict(sheet, Field::MotorIntro);
        if (engineMode && displacement <= 0.4)
            return stop(sheet, M3);
    }

    // A value that cannot be written where the other input mode's value goes is the typed
    // input's doing: the failure says so.
    if (isSelected(sheet, Option::OpcionArea)) {
        const double area = readFieldStrict(sheet, Field::AreaAla);
        double t = logarithm(area, Field::AreaAla);
        t = t - 2.77661187;
        t = t / 0.41;
        try {
            writeNumber(sheet, Field::MotorIntro, exponential(t, Field::MotorIntro));
        } catch (const ConversionFailure& failure) {
            throw failure.derivedFrom(Field::AreaIntro);
        }
    }
    if (isSelected(sheet, Option::OpcionMotor)) {
        const double displacement = readFieldLenient(sheet, Field::MotorIntro);
        const double area = 16.0645 * power(displacement, 0.41, Field::MotorIntro);
        try {
            writeNumber(sheet, Field::AreaIntro, area);
        } catch (const ConversionFailure& failure) {
            throw failure.derivedFrom(Field::MotorIntro);
        }
        writeNumber(sheet, Field::AreaAla, readFieldLenient(sheet, Field::AreaIntro));
    }

    if (values.AlargamientoAla == 0)
        return stop(sheet, M4);
    {
        const int acrobatic = sheet.state(Option::OpcionAcrobatico);
        const int normal = sheet.state(Option::OpcionNormal);
        const int glider = sheet.state(Option::OpcionVelero);
        if (acrobatic == NotSelected && normal == NotSelected && glider == NotSelected)
            return stop(sheet, M5);
    }
    {
        const int shortArm = sheet.state(Option::MomentoCorto);
        const int normalArm = sheet.state(Option::MomentoNormal);
        const int longArm = sheet.state(Option::MomentoLargo);
        if (shortArm == NotSelected && normalArm == NotSelected && longArm == NotSelected)
            return stop(sheet, M6);
    }

    // Float literals: the coefficients are held in single precision.
    if (isSelected(sheet, Option::MomentoCorto)) {
        values.CoefCola = 2.0f;
        values.CoefMorro = 1.15f;
    }
    if (isSelected(sheet, Option::MomentoNormal)) {
        values.CoefCola = 2.5f;
        values.CoefMorro = 1.4f;
    }
    if (isSelected(sheet, Option::MomentoLargo)) {
        values.CoefCola = 3.0f;
        values.CoefMorro = 1.7f;
    }

    const std::int16_t aspect = values.AlargamientoAla;
    if (aspect >= 9 && aspect <= 11) {
        values.AlargamientoEst = 4;
        values.CoefCola = values.CoefCola + 1.0f;
    }
    if (aspect >= 12) {
        values.AlargamientoEst = 5;
        values.CoefCola = static_cast<float>(static_cast<double>(values.CoefCola) + 1.5);
    }

    if (isSelected(sheet, Option::OpcionAcrobatico) && aspect >= 7)
        return stop(sheet, M7);
    if (isSelected(sheet, Option::OpcionNormal) && aspect >= 9)
        return stop(sheet, M8);
    if (isSelected(sheet, Option::OpcionVelero) && aspect <= 8)
        return stop(sheet, M9);

    SizeSurfaces(sheet);
}

void SizeSurfaces(DesignSheet& sheet)
{
    const DesignValues& values = sheet.values();
    const NumberFormat& format = sheet.numberFormat();
    const double wingAspect = values.AlargamientoAla;
    const double tailAspect = values.AlargamientoEst;
    const auto S = [&](Field field) { return readFieldStrict(sheet, field); };

    writeNumber(sheet, Field::EnvergaduraAla,
                Floor(squareRoot(wingAspect * S(Field::AreaAla), Field::AreaAla) * 10));
    {
        // Both texts are fetched before either is converted.
        const std::string area = sheet.text(Field::AreaAla);
        const std::string span = sheet.text(Field::EnvergaduraAla);
        const double a = readFieldStrict(area, Field::AreaAla, format);
        const double s = readFieldStrict(span, Field::EnvergaduraAla, format);
        writeNumber(sheet, Field::CuerdaAla, Floor(divide(a, s, Field::EnvergaduraAla) * 100));
    }
    writeNumber(sheet, Field::AreaEst, S(Field::AreaAla) / 100 * 21);
    writeNumber(sheet, Field::EnvergaduraEst,
                Floor(squareRoot(tailAspect * S(Field::AreaEst), Field::AreaEst) * 10));
    {
        const std::string area = sheet.text(Field::AreaEst);
        const std::string span = sheet.text(Field::EnvergaduraEst);
        const double a = readFieldStrict(area, Field::AreaEst, format);
        const double s = readFieldStrict(span, Field::EnvergaduraEst, format);
        writeNumber(sheet, Field::CuerdaEst, divide(a, s, Field::EnvergaduraEst) * 100);
    }
    writeNumber(sheet, Field::ProfundidadEst, S(Field::AreaEst) / 100 * 20);
    writeNumber(sheet, Field::AreaDer, S(Field::AreaEst) / 100 * 35);
    writeNumber(sheet, Field::Timon, S(Field::AreaDer) / 100 * 35);
    writeNumber(sheet, Field::Cola, static_cast<double>(values.CoefCola) * S(Field::CuerdaAla));
    writeNumber(sheet, Field::Morro,
                Floor(static_cast<double>(values.CoefMorro) * S(Field::CuerdaAla)));
}

} // namespace trenquil
