#include "calc/flight.h"

#include "calc/conversion_failure.h"
#include "calc/exact_math.h"
#include "calc/floating_chars.h"
#include "calc/number_conventions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace trenquil {
namespace {

const LoadingBand& band(std::string_view name)
{
    for (const LoadingBand& b : loadingBands)
        if (b.name == name)
            return b;
    return loadingBands.front();
}

double squareFeet(double dm2)
{
    return dm2 / 100 / (metresPerFoot * metresPerFoot);
}

// The bands a loading is in, as "de a, b o c"; empty where it is in none.
std::string bandsHolding(double loading)
{
    std::vector<std::string_view> names;
    for (const LoadingBand& b : loadingBands)
        if (b.low <= loading && loading <= b.high)
            names.push_back(b.name);
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += i == 0 ? "de " : i + 1 == names.size() ? " o " : ", ";
        text += names[i];
    }
    return text;
}

std::string classOf(double loading, Option aircraftType)
{
    const LoadingBand& own = bandOf(aircraftType);
    const std::string bands = bandsHolding(loading);
    if (own.low <= loading && loading <= own.high)
        return bands;
    const std::string heavy = loading > own.high ? "cargado" : "ligero";
    const std::string judged = heavy + " para un " + std::string(own.name);
    return bands.empty() ? "muy " + judged : judged + "; " + bands;
}

// A typed text quoted in a message: its start, where it is too long to read in a box.
std::string quoted(std::string_view text)
{
    constexpr std::size_t longest = 40;
    if (text.size() <= longest)
        return std::string(text);
    std::size_t end = longest;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return std::string(text.substr(0, end)) + "…";
}

} // namespace

const LoadingBand& bandOf(Option aircraftType)
{
    switch (aircraftType) {
    case Option::OpcionVelero:
        return band("velero");
    case Option::OpcionAcrobatico:
        return band("acrobático");
    default:
        return band("entrenador");
    }
}

PowerBand powerBandOf(Option aircraftType)
{
    switch (aircraftType) {
    case Option::OpcionVelero:
        return {110, 150};
    case Option::OpcionAcrobatico:
        return {200, 290};
    default:
        return {150, 200};
    }
}

double FlightFigures::ouncesPerSquareFoot() const
{
    return ounces() / squareFeet(areaDm2);
}

double FlightFigures::ouncesPerCubicFoot() const
{
    return ounces() / exact::pow(squareFeet(areaDm2), 1.5);
}

FlightRead flightFigures(std::optional<double> areaDm2, std::optional<Option> aircraftType,
                         std::optional<double> weightGrams, double liftMax)
{
    if (!areaDm2 || !std::isfinite(*areaDm2) || *areaDm2 <= 0)
        return {std::nullopt, "Sin superficie alar calculada: pulse CALCULAR."};
    if (!aircraftType)
        return {std::nullopt, "Sin tipo de avión: elija uno y pulse CALCULAR."};
    FlightFigures f;
    f.aircraftType = *aircraftType;
    f.areaDm2 = *areaDm2;
    const LoadingBand& own = bandOf(*aircraftType);
    f.estimated = !weightGrams;
    f.weightGrams = weightGrams ? *weightGrams : f.areaDm2 * ((own.low + own.high) / 2);
    f.wingLoading = f.weightGrams / f.areaDm2;
    f.cubicLoading = f.weightGrams / exact::pow(f.areaDm2, 1.5);
    f.loadingClass = classOf(f.wingLoading, *aircraftType);
    f.liftMax = liftMax;
    const double newtons = f.weightGrams / 1000 * standardGravity;
    const double squareMetres = f.areaDm2 / 100;
    f.stallSpeed = std::sqrt(2 * newtons / (seaLevelAir * squareMetres * liftMax));
    f.landingSpeed = landingOverStall * f.stallSpeed;
    f.powerPerKilogram = powerBandOf(*aircraftType).middle();
    f.power = f.powerPerKilogram * f.weightGrams / 1000;
    f.motorGrams = f.power / motorWattsPerGram;
    if (!std::isfinite(f.stallSpeed) || !std::isfinite(f.cubicLoading))
        return {std::nullopt, "Sin cifras de vuelo: la superficie alar no da un número."};
    return {f, {}};
}

std::string weightProblem(double grams)
{
    if (!std::isfinite(grams))
        return "El peso en vuelo no es un número de gramos.";
    if (grams <= 0)
        return "El peso en vuelo debe pasar de 0 g.";
    if (grams > heaviestModel)
        return "El peso en vuelo pasa de 1000 kg: ningún modelo pesa tanto.";
    return {};
}

WeightRead readWeight(std::string_view text, const NumberFormat& format)
{
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return {std::nullopt, "Escriba el peso en vuelo en gramos."};
    double grams = 0;
    try {
        grams = StrictRead(text, format);
    } catch (const ConversionFailure&) {
        return {std::nullopt, "El peso en vuelo «" + quoted(text) +
                                  "» no es un número de gramos (decimales con " +
                                  decimalMarkName(format) + ")."};
    }
    if (std::string problem = weightProblem(grams); !problem.empty())
        return {std::nullopt, problem};
    return {grams, {}};
}

std::string figureText(double x, const NumberFormat& format)
{
    const int magnitude = x == 0 ? 0 : int(std::floor(exact::log10(std::fabs(x))));
    const int decimals = std::clamp(3 - magnitude, 0, 3);
    // The whole digits of the largest double, 309 of them, fit.
    char buffer[400];
    const auto end =
        toChars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, decimals).ptr;
    std::string text(buffer, end);
    if (const auto point = text.find('.'); point != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
        else
            text.replace(point, 1, format.decimalSeparator);
    }
    return text;
}

double toStep(double x, double step)
{
    if (std::fabs(x) >= step || x == 0 || !std::isfinite(x))
        return std::round(x / step) * step;
    const double unit = exact::pow(10.0, std::floor(exact::log10(std::fabs(x))));
    return std::round(x / unit) * unit;
}

std::vector<std::string> flightLines(const FlightFigures& f, const NumberFormat& format)
{
    const auto n = [&](double x) { return figureText(x, format); };
    const FigureSteps& step = figureSteps;
    const auto stated = [&](double x, double by) { return n(toStep(x, by)); };
    const auto speed = [&](double v) {
        return stated(FlightFigures::kmh(v), step.kmh) + " km/h (" +
               stated(FlightFigures::mph(v), step.mph) + " mph)";
    };
    const LoadingBand& own = bandOf(f.aircraftType);
    const PowerBand power = powerBandOf(f.aircraftType);
    std::string weight = "Peso en vuelo: " + stated(f.weightGrams, step.grams) + " g (" +
                         stated(f.ounces(), step.ounces) + " oz)";
    if (f.fromParts)
        weight += ", de las piezas, el equipo y el lastre";
    else if (f.estimated)
        weight += ", estimado al centro de la banda de " + std::string(own.name) + " (" +
                  n(own.low) + " a " + n(own.high) + " g/dm²)";
    std::vector<std::string> lines{
        weight + ".",
        "Carga alar: " + stated(f.wingLoading, step.loading) + " g/dm² (" +
            stated(f.ouncesPerSquareFoot(), step.ouncesPerSquareFoot) + " oz/ft²), " +
            f.loadingClass + ".",
        "Carga alar cúbica: " + stated(f.cubicLoading, step.loading) + " g/dm³ (" +
            stated(f.ouncesPerCubicFoot(), step.ouncesPerCubicFoot) + " oz/ft³).",
        "Velocidad de pérdida: " + speed(f.stallSpeed) + ", al nivel del mar con CL máx. " +
            n(f.liftMax) +
            (f.chords && f.sectionLiftMax != f.liftMax
                 ? " (" + n(f.sectionLiftMax) + " del perfil × cos de la flecha a ¼ de cuerda)."
                 : std::string(" del perfil.")),
        "Velocidad de aterrizaje (" + n(landingOverStall) +
            " × pérdida): " + speed(f.landingSpeed) + ".",
        "Potencia en eléctrico: " + stated(f.power, step.watts) + " W (" + n(f.powerPerKilogram) +
            " W/kg, de " + n(power.low) + " a " + n(power.high) + " en un " +
            std::string(own.name) + "); motor de unos " + stated(f.motorGrams, step.grams) +
            " g (" + n(motorWattsPerGram) + " W/g).",
    };
    if (f.chords)
        lines.push_back(chordsLine(*f.chords, format));
    lines.push_back("Redondeado a " + n(step.grams) + " g, " + n(step.kmh) + " km/h, " +
                    n(step.watts) + " W y " + n(step.loading) + " g/dm².");
    return lines;
}

std::string chordsLine(const WingChords& c, const NumberFormat& format)
{
    const auto mm = [&](double x) { return figureText(x, format) + " mm"; };
    return "Cuerdas: " + mm(c.root) + " en la raíz, " + mm(c.tip) + " en la punta, " +
           mm(c.meanGeometric) + " de media geométrica; cuerda media aerodinámica de " +
           mm(c.mean) + ", a " + mm(c.meanY) + " de la raíz, con su borde de ataque " +
           mm(c.meanX) + " detrás del de la raíz.";
}

} // namespace trenquil
