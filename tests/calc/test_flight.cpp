#include "calc/flight.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trenquil;

namespace {

struct FlightCase {
    const char* name;
    double area;
    Option type;
    std::optional<double> weight;
    double liftMax;
    // Worked out by hand from the formulas, sea-level air 1.225 kg/m³, g 9.80665 m/s².
    double grams, loading, cubic, stallKmh, landingKmh, power, ounces, ozPerFt2, stallMph;
    const char* loadingClass;
};

// clang-format off
const FlightCase cases[] = {
    {"workedExampleEstimated", 30, Option::OpcionNormal, std::nullopt, 1.1, 1350, 45, 8.21584, 29.1353, 37.8759, 236.25, 47.6198, 14.7468, 18.1038, "de velero, entrenador o deportivo"},
    {"workedExampleAtOneKilo", 30, Option::OpcionNormal, 1000, 1.1, 1000, 33.3333, 6.08581, 25.0757, 32.5984, 175, 35.274, 10.9235, 15.5813, "de velero o entrenador"},
    {"workedExampleHeavy", 30, Option::OpcionNormal, 2500, 1.1, 2500, 83.3333, 15.2145, 39.6481, 51.5426, 437.5, 88.1849, 27.3088, 24.6362, "cargado para un entrenador; de acrobático"},
    {"glider", 60, Option::OpcionVelero, 1800, 1.3, 1800, 30, 3.87298, 21.8826, 28.4474, 234, 63.4931, 9.83117, 13.5972, "de velero o entrenador"},
    {"aerobatic", 45, Option::OpcionAcrobatico, 3500, 0.9, 3500, 77.7778, 11.5944, 42.3464, 55.0503, 857.5, 123.459, 25.4882, 26.3128, "de acrobático"},
};
// clang-format on

void expectNear(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, std::fabs(expected) * 1e-5) << what;
}

class Figures : public testing::TestWithParam<FlightCase> {};

TEST_P(Figures, FollowTheFormulas)
{
    const FlightCase& c = GetParam();
    const FlightRead read = flightFigures(c.area, c.type, c.weight, c.liftMax);
    ASSERT_TRUE(read.figures) << read.problem;
    const FlightFigures& f = *read.figures;
    EXPECT_EQ(f.estimated, !c.weight);
    expectNear(f.weightGrams, c.grams, "weight");
    expectNear(f.wingLoading, c.loading, "wing loading");
    expectNear(f.cubicLoading, c.cubic, "cubic loading");
    expectNear(FlightFigures::kmh(f.stallSpeed), c.stallKmh, "stall");
    expectNear(FlightFigures::kmh(f.landingSpeed), c.landingKmh, "landing");
    expectNear(f.power, c.power, "power");
    expectNear(f.ounces(), c.ounces, "ounces");
    expectNear(f.ouncesPerSquareFoot(), c.ozPerFt2, "oz/ft²");
    expectNear(FlightFigures::mph(f.stallSpeed), c.stallMph, "mph");
    EXPECT_EQ(f.loadingClass, c.loadingClass);
}

INSTANTIATE_TEST_SUITE_P(Designs, Figures, testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Figures, ImperialUnitsFollowTheirDefinitions)
{
    // A pound is 453.59237 g and 16 oz; a square foot 929.0304 cm²; a mile 1609.344 m.
    FlightFigures f;
    f.weightGrams = 453.59237;
    f.areaDm2 = 9.290304;
    EXPECT_DOUBLE_EQ(f.ounces(), 16);
    EXPECT_DOUBLE_EQ(f.ouncesPerSquareFoot(), 16);
    EXPECT_DOUBLE_EQ(f.ouncesPerCubicFoot(), 16);
    EXPECT_DOUBLE_EQ(FlightFigures::mph(1609.344 / 3600), 1);
    EXPECT_DOUBLE_EQ(FlightFigures::kmh(10), 36);
}

// Whatever the size, from a 5 dm² park flyer to a 16 m glider's 1600 dm², the estimate stands
// at the middle of the type's band.
TEST(Figures, EstimateLiesInTheTypesBand)
{
    for (const Option type : {Option::OpcionAcrobatico, Option::OpcionNormal, Option::OpcionVelero})
        for (const double area : {5.0, 30.0, 153.6, 1600.0}) {
            const FlightRead read = flightFigures(area, type, std::nullopt, 1.1);
            ASSERT_TRUE(read.figures);
            const LoadingBand& band = bandOf(type);
            EXPECT_GE(read.figures->wingLoading, band.low);
            EXPECT_LE(read.figures->wingLoading, band.high);
            EXPECT_NEAR(read.figures->wingLoading, (band.low + band.high) / 2, 1e-9);
        }
}

TEST(Figures, NameTheClassAtTheBandEdges)
{
    const auto classAt = [](double loading, Option type) {
        return flightFigures(10, type, loading * 10, 1.1).figures->loadingClass;
    };
    // clang-format off
    EXPECT_EQ(classAt(95, Option::OpcionAcrobatico), "de acrobático");
    EXPECT_EQ(classAt(95.5, Option::OpcionAcrobatico), "muy cargado para un acrobático");
    EXPECT_EQ(classAt(100, Option::OpcionNormal), "muy cargado para un entrenador");
    EXPECT_EQ(classAt(9.5, Option::OpcionNormal), "muy ligero para un entrenador");
    EXPECT_EQ(classAt(10, Option::OpcionVelero), "ligero para un velero; de park flyer");
    EXPECT_EQ(classAt(25, Option::OpcionVelero), "de park flyer o velero");
    EXPECT_EQ(classAt(60, Option::OpcionNormal), "de entrenador, deportivo o acrobático");
    EXPECT_EQ(classAt(61, Option::OpcionNormal), "cargado para un entrenador; de deportivo o acrobático");
    EXPECT_EQ(classAt(54, Option::OpcionAcrobatico), "ligero para un acrobático; de entrenador o deportivo");
    // clang-format on
}

TEST(Figures, NeedACalculatedAreaAndAType)
{
    EXPECT_EQ(flightFigures(std::nullopt, Option::OpcionNormal, 1000, 1.1).problem,
              "Sin superficie alar calculada: pulse CALCULAR.");
    EXPECT_FALSE(flightFigures(0, Option::OpcionNormal, 1000, 1.1).figures);
    EXPECT_FALSE(flightFigures(-30, Option::OpcionNormal, 1000, 1.1).figures);
    EXPECT_FALSE(flightFigures(INFINITY, Option::OpcionNormal, 1000, 1.1).figures);
    EXPECT_EQ(flightFigures(30, std::nullopt, 1000, 1.1).problem,
              "Sin tipo de avión: elija uno y pulse CALCULAR.");
    // The smallest and largest areas a design reaches still give finite figures.
    for (const double area : {1e-300, 1e300}) {
        const FlightRead read = flightFigures(area, Option::OpcionNormal, 1000, 1.1);
        EXPECT_TRUE(read.figures ? std::isfinite(read.figures->stallSpeed) : !read.problem.empty());
    }
}

struct WeightCase {
    const char* text;
    NumberFormat format;
    std::optional<double> grams;
    const char* problem;
};

TEST(Weight, IsReadInTheUsersFormatAndRefusedOutsideAnyModel)
{
    const NumberFormat comma = NumberFormat::decimalComma();
    const NumberFormat point = NumberFormat::decimalPoint();
    // clang-format off
    const WeightCase weights[] = {
        {"1500", point, 1500, ""},
        {" 1.500 ", comma, 1500, ""},
        {"1,5", comma, 1.5, ""},
        {"1000000", point, 1e6, ""},
        {"", point, std::nullopt, "Escriba el peso en vuelo en gramos."},
        {"   ", comma, std::nullopt, "Escriba el peso en vuelo en gramos."},
        {"0", point, std::nullopt, "El peso en vuelo debe pasar de 0 g."},
        {"-5", point, std::nullopt, "El peso en vuelo debe pasar de 0 g."},
        {"1000001", point, std::nullopt, "El peso en vuelo pasa de 1000 kg: ningún modelo pesa tanto."},
        {"1e400", point, std::nullopt, "El peso en vuelo «1e400» no es un número de gramos (decimales con punto)."},
        {"1,5 kg", comma, std::nullopt, "El peso en vuelo «1,5 kg» no es un número de gramos (decimales con coma)."},
        {"nan", point, std::nullopt, "El peso en vuelo «nan» no es un número de gramos (decimales con punto)."},
    };
    // clang-format on
    for (const WeightCase& w : weights) {
        const WeightRead read = readWeight(w.text, w.format);
        EXPECT_EQ(read.grams, w.grams) << w.text;
        EXPECT_EQ(read.problem, w.problem) << w.text;
    }
    // A pasted megabyte is quoted by its start only.
    const std::string pasted(1 << 20, '7');
    EXPECT_LT(readWeight(pasted + "x", point).problem.size(), 120u);
    EXPECT_EQ(weightProblem(NAN), "El peso en vuelo no es un número de gramos.");
}

TEST(Figures, AreWrittenToFourSignificantDigits)
{
    const NumberFormat comma = NumberFormat::decimalComma();
    EXPECT_EQ(figureText(1350, comma), "1350");
    EXPECT_EQ(figureText(45, comma), "45");
    EXPECT_EQ(figureText(8.215838, comma), "8,216");
    EXPECT_EQ(figureText(29.13528, comma), "29,14");
    EXPECT_EQ(figureText(0.5, comma), "0,5");
    EXPECT_EQ(figureText(48000.4, comma), "48000");
    // An exact tie goes to the even digit.
    EXPECT_EQ(figureText(236.25, NumberFormat::decimalPoint()), "236.2");
    // Every digit of a huge figure (a fuzzed wing weighs as much), and nothing past them.
    EXPECT_EQ(figureText(0x1p200, comma),
              "1606938044258990275541962092341162602522202993782792835301376");
    EXPECT_EQ(figureText(-1.7976931348623157e308, comma).size(), 310u);
}

// To the nearest step, a half away from 0; below a step, to one significant digit.
TEST(Figures, GoToTheirStep)
{
    struct StepCase {
        double x, step, stated;
    };
    // clang-format off
    const StepCase cases[] = {
        {59.0625, 5, 60}, {236.25, 5, 235}, {437.5, 5, 440}, {857.5, 5, 860}, {1350, 5, 1350},
        {29.1353, 0.5, 29}, {37.8759, 0.5, 38}, {83.3333, 0.5, 83.5}, {-2.6, 0.5, -2.5},
        {47.619, 0.2, 47.6}, {14.747, 0.2, 14.8}, {18.104, 0.5, 18},
        {12.5, 5, 15}, {2.25, 0.5, 2.5}, {-2.25, 0.5, -2.5},
        {3.4, 5, 3}, {0.37, 0.5, 0.4}, {0.0123, 0.5, 0.01}, {0, 5, 0},
    };
    // clang-format on
    for (const StepCase& c : cases)
        EXPECT_NEAR(toStep(c.x, c.step), c.stated, 1e-12) << c.x << " to " << c.step;
}

TEST(Figures, AreStatedWithTheirUnitsAndRules)
{
    // 1350 g is 47.62 oz; 45 g/dm² 14.75 oz/ft²; 8.216 g/dm³ 8.206 oz/ft³; 29.14 km/h
    // 18.1 mph, 37.88 km/h 23.53 mph; 236.25 W, and a motor of 59.06 g: each to its step.
    const FlightFigures f = *flightFigures(30, Option::OpcionNormal, std::nullopt, 1.1).figures;
    const std::vector<std::string> lines = flightLines(f, NumberFormat::decimalComma());
    const std::vector<std::string> expected = {
        "Peso en vuelo: 1350 g (47,6 oz), estimado al centro de la banda de entrenador (30 a 60 "
        "g/dm²).",
        "Carga alar: 45 g/dm² (14,8 oz/ft²), de velero, entrenador o deportivo.",
        "Carga alar cúbica: 8 g/dm³ (8 oz/ft³).",
        "Velocidad de pérdida: 29 km/h (18 mph), al nivel del mar con CL máx. 1,1 del perfil.",
        "Velocidad de aterrizaje (1,3 × pérdida): 38 km/h (23,5 mph).",
        "Potencia en eléctrico: 235 W (175 W/kg, de 150 a 200 en un entrenador); motor de unos "
        "60 g (4 W/g).",
        "Redondeado a 5 g, 0,5 km/h, 5 W y 0,5 g/dm².",
    };
    EXPECT_EQ(lines, expected);
}

} // namespace
