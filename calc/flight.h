#pragma once

#include "calc/controls.h"
#include "calc/number_format.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trenquil {

/// The imperial units beside the metric figures, by their exact definitions.
inline constexpr double gramsPerOunce = 28.349523125;
inline constexpr double metresPerFoot = 0.3048;
/// A mile (1609.344 m) an hour.
inline constexpr double metresPerSecondPerMph = 0.44704;

/// Sea-level air of the standard atmosphere, kg/m³, and standard gravity, m/s².
inline constexpr double seaLevelAir = 1.225;
inline constexpr double standardGravity = 9.80665;
/// The landing speed over the stall speed.
inline constexpr double landingOverStall = 1.3;
/// The heaviest weight taken for a model, g: a tonne.
inline constexpr double heaviestModel = 1'000'000;
/// What a brushless motor gives for each gram of its own, W/g, for the motor a power implies.
inline constexpr double motorWattsPerGram = 4;

/// A band of wing loading, g/dm², as the hobby publishes it for a class of model; a loading at
/// either end is in the band.
struct LoadingBand {
    std::string_view name;
    double low = 0;
    double high = 0;
};

// clang-format off
inline constexpr std::array loadingBands{
    LoadingBand{"park flyer", 10, 25},
    LoadingBand{"velero",     15, 45},
    LoadingBand{"entrenador", 30, 60},
    LoadingBand{"deportivo",  45, 75},
    LoadingBand{"acrobático", 55, 95},
};
// clang-format on

/// The band an aircraft type is estimated from and judged by: "velero" for a glider,
/// "entrenador" for a normal model, "acrobático" for an aerobatic one.
const LoadingBand& bandOf(Option aircraftType);

/// The electric power an aircraft type flies on, W per kg of flying weight: the band and its
/// middle, which the figures take.
struct PowerBand {
    double low = 0;
    double high = 0;
    double middle() const { return (low + high) / 2; }
};
PowerBand powerBandOf(Option aircraftType);

/// The chords of a wing that is not a rectangle, mm: at the root and the tip, the mean
/// geometric chord (area / span), and the mean aerodynamic chord with its distance from the root
/// along the span and its leading edge's behind the root's.
struct WingChords {
    double root = 0, tip = 0, meanGeometric = 0;
    double mean = 0, meanY = 0, meanX = 0;
};

/// Flying weight and what follows from it, in the units named.
struct FlightFigures {
    Option aircraftType = Option::OpcionNormal;
    double areaDm2 = 0;
    double weightGrams = 0;
    /// Whether the weight is the type's estimate rather than one typed; or, where `fromParts`,
    /// what the parts, the equipment and the ballast weigh.
    bool estimated = false;
    bool fromParts = false;
    double wingLoading = 0;  // g/dm²
    double cubicLoading = 0; // g/dm³: weight / area^1.5
    /// The class the wing loading falls in, in Spanish: "de entrenador o deportivo", "cargado
    /// para un velero; de deportivo", "muy cargado para un entrenador".
    std::string loadingClass;
    double liftMax = 0;      // the section's maximum lift coefficient taken
    double stallSpeed = 0;   // m/s
    double landingSpeed = 0; // m/s
    double powerPerKilogram = 0;
    double power = 0;      // W, for an electric model
    double motorGrams = 0; // the motor that power implies
    /// For a wing that is not a rectangle: its chords, and the section's lift coefficient
    /// before the sweep reduced it to `liftMax`.
    std::optional<WingChords> chords;
    double sectionLiftMax = 0;

    double ounces() const { return weightGrams / gramsPerOunce; }
    double ouncesPerSquareFoot() const;
    double ouncesPerCubicFoot() const;
    static double kmh(double metresPerSecond) { return metresPerSecond * 3.6; }
    static double mph(double metresPerSecond) { return metresPerSecond / metresPerSecondPerMph; }
};

/// The figures, or in Spanish why there are none.
struct FlightRead {
    std::optional<FlightFigures> figures;
    std::string problem;
};

/// The figures of a wing of `areaDm2` (the field AreaAla) for `aircraftType`, flying at
/// `weightGrams` or, where none is given, at the middle of the type's loading band, with the
/// section's maximum lift coefficient `liftMax`. The weight must have passed weightProblem.
FlightRead flightFigures(std::optional<double> areaDm2, std::optional<Option> aircraftType,
                         std::optional<double> weightGrams, double liftMax);

/// Why `grams` is no flying weight, in Spanish naming the field; empty when it is one.
std::string weightProblem(double grams);

/// A flying weight typed in grams, read as `format` writes numbers (StrictRead), or why it is
/// none.
struct WeightRead {
    std::optional<double> grams;
    std::string problem;
};
WeightRead readWeight(std::string_view text, const NumberFormat& format);

/// The line that states `chords`, its numbers with `format`.
std::string chordsLine(const WingChords& chords, const NumberFormat& format);

/// A figure to four significant digits, at most three decimals, no grouping: a tenth of a
/// per cent at worst from 0.5 up.
std::string figureText(double x, const NumberFormat& format);

/// The steps the outputs state the figures to, as finely as a first estimate knows them: a
/// weight to 5 g, a speed to 0.5 km/h, a power to 5 W, a loading to 0.5 g/dm² (a cubic one to
/// 0.5 g/dm³); the imperial figures to the step of 1, 2 or 5 next above the metric one's size.
struct FigureSteps {
    double grams = 5;
    double kmh = 0.5;
    double watts = 5;
    double loading = 0.5; // g/dm², and g/dm³ for the cubic loading
    double ounces = 0.2;
    double mph = 0.5;
    double ouncesPerSquareFoot = 0.2;
    double ouncesPerCubicFoot = 0.5;
};
inline constexpr FigureSteps figureSteps;

/// `x` to the nearest multiple of `step`, a half away from 0; where it is smaller than a step,
/// to one significant digit, so that no figure but 0 reads 0.
double toStep(double x, double step);

/// The figures as the outputs state them, a line each, in Spanish with their units and the
/// imperial ones beside them.
std::vector<std::string> flightLines(const FlightFigures& figures, const NumberFormat& format);

} // namespace trenquil
