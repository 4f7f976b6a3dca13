#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>

using namespace trenquil;

namespace {

const NumberFormat point = NumberFormat::decimalPoint();
const NumberFormat comma = NumberFormat::decimalComma();
const NumberFormat narrowSpace{",", "\u202F"};

// The kind of failure `call` ends with, or nothing when it succeeds.
std::optional<FailureKind> failureOf(auto&& call)
{
    try {
        call();
    } catch (const ConversionFailure& failure) {
        return failure.kind();
    }
    return std::nullopt;
}

struct ReadCase {
    const char* text;
    double value;
};

TEST(LenientRead, ReadsTheLeadingNumber)
{
    const ReadCase cases[] = {
        {"", 0},          {"abc", 0},      {"  12.5 cm", 12.5},
        {"1 2", 12},      {"1 2.5", 12.5}, {"12,5", 12},
        {"-3", -3},       {".5", 0.5},     {"2.5E2", 250},
        {"2.5e-1", 0.25}, {"1.000", 1},    {"+7", 7},
        {"-.5", -0.5},    {"1e", 1},       {"1e+", 1},
        {"3E x", 3},      {"\t4\n2", 42},  {".", 0},
        {"-", 0},         {"1.2.3", 1.2},  {"0x10", 0},
        {"1 e 3", 1000},  {"1e-400", 0},   {"٣", 0},
        {"5\r", 5},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LenientRead(c.text), c.value) << '"' << c.text << '"';
}

TEST(LenientRead, FailsOnlyBeyondTheDoubleRange)
{
    EXPECT_EQ(failureOf([] { LenientRead("1E999"); }), FailureKind::BeyondRange);
    EXPECT_EQ(failureOf([] { LenientRead("-1e309xyz"); }), FailureKind::BeyondRange);
    EXPECT_EQ(failureOf([] { LenientRead("1e99999999999999999999999"); }),
              FailureKind::BeyondRange);
    EXPECT_EQ(LenientRead("1e-99999999999999999999999"), 0);
    EXPECT_TRUE(std::signbit(LenientRead("-1e-400")));
    EXPECT_EQ(LenientRead("4.9406564584124654e-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(LenientRead("1.7976931348623157e308"), std::numeric_limits<double>::max());
}

TEST(StrictRead, AcceptsNumbersAsTheLocaleWritesThem)
{
    struct Case {
        const char* text;
        const NumberFormat* format;
        double value;
    };
    const Case cases[] = {
        {" 12 ", &point, 12},
        {"12,5", &comma, 12.5},
        {"12,5", &point, 125},
        {"1.000,25", &comma, 1000.25},
        {"1,234,567.5", &point, 1234567.5},
        {"-3.5e2", &point, -350},
        {"+0,5E-1", &comma, 0.05},
        {".5", &point, 0.5},
        {"5.", &point, 5},
        {"\t7\t", &point, 7},
        {"1\u202F000,5", &narrowSpace, 1000.5},
        {"-0", &point, 0},
        {"1e-400", &point, 0},
        {"41.2921230522904", &point, 41.2921230522904},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StrictRead(c.text, *c.format), c.value) << '"' << c.text << '"';
}

TEST(StrictRead, RejectsAnythingElse)
{
    struct Case {
        const char* text;
        const NumberFormat* format;
        FailureKind kind;
    };
    const Case cases[] = {
        {"", &point, FailureKind::NotANumber},
        {"   ", &point, FailureKind::NotANumber},
        {"abc", &point, FailureKind::NotANumber},
        {"12abc", &point, FailureKind::NotANumber},
        {"a12", &point, FailureKind::NotANumber},
        {"1 2", &point, FailureKind::NotANumber},
        {"12,5,5", &comma, FailureKind::NotANumber},
        {"1,,5", &point, FailureKind::NotANumber},
        {",5", &point, FailureKind::NotANumber},
        {"1e", &point, FailureKind::NotANumber},
        {"1e+", &point, FailureKind::NotANumber},
        {"0x10", &point, FailureKind::NotANumber},
        {"NaN", &point, FailureKind::NotANumber},
        {"Inf", &point, FailureKind::NotANumber},
        {"٣", &point, FailureKind::NotANumber},
        {"+-1", &point, FailureKind::NotANumber},
        {"1\n", &point, FailureKind::NotANumber},
        {"1\u202F", &narrowSpace, FailureKind::NotANumber},
        {"1\xE2\x80", &narrowSpace, FailureKind::NotANumber},
        {"1E999", &point, FailureKind::BeyondRange},
        {"-1,8e308", &comma, FailureKind::BeyondRange},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failureOf([&] { StrictRead(c.text, *c.format); }), c.kind)
            << '"' << c.text << '"';
    const std::string withNul("12\0"
                              "3",
                              4);
    EXPECT_EQ(failureOf([&] { StrictRead(withNul, point); }), FailureKind::NotANumber);
}

TEST(NumberText, WritesFifteenSignificantDigits)
{
    struct Case {
        double value;
        const char* point;
        const char* comma;
    };
    const Case cases[] = {
        {141, "141", "141"},
        {5.25, "5.25", "5,25"},
        {1.0 / 3, "0.333333333333333", "0,333333333333333"},
        {0.3 * 21, "6.3", "6,3"},
        {0.25, "0.25", "0,25"},
        {-2, "-2", "-2"},
        {0, "0", "0"},
        {-0.0, "0", "0"},
        {41.29212305229041, "41.2921230522904", "41,2921230522904"},
        {1E15, "1E+15", "1E+15"},
        {1234567890123456.0, "1.23456789012346E+15", "1,23456789012346E+15"},
        {0.00001, "1E-05", "1E-05"},
        {123456789012345, "123456789012345", "123456789012345"},
        {0.0001, "0.0001", "0,0001"},
        {999999999999999.5, "1E+15", "1E+15"},
        {-1.5e-7, "-1.5E-07", "-1,5E-07"},
        {1e100, "1E+100", "1E+100"},
        {1234567, "1234567", "1234567"},
        {std::numeric_limits<double>::max(), "1.79769313486231E+308", "1,79769313486231E+308"},
        {-1.797693134862315e308, "-1.79769313486231E+308", "-1,79769313486231E+308"},
        {1.79769313486231e308, "1.79769313486231E+308", "1,79769313486231E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324",
         "4,94065645841247E-324"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberText(c.value, point), c.point);
        EXPECT_EQ(NumberText(c.value, comma), c.comma);
    }
    EXPECT_EQ(NumberText(0.5, narrowSpace), "0,5");
}

TEST(NumberText, NeverWritesAnInfinityOrNaN)
{
    EXPECT_EQ(failureOf([] { NumberText(std::numeric_limits<double>::infinity(), point); }),
              FailureKind::BeyondRange);
    EXPECT_EQ(failureOf([] { NumberText(std::nan(""), point); }), FailureKind::BeyondRange);
}

TEST(NumberText, ReadsBackRoundedToFifteenDigits)
{
    const double values[] = {41.29212305229041,
                             1.0 / 3,
                             -2.0 / 7,
                             6.02214076e23,
                             1e-300,
                             4.9e-324,
                             123456.7890123456,
                             std::numeric_limits<double>::max()};
    for (const double x : values) {
        const double rounded = std::strtod(NumberText(x, point).c_str(), nullptr);
        EXPECT_EQ(StrictRead(NumberText(x, point), point), rounded) << x;
        EXPECT_EQ(StrictRead(NumberText(x, comma), comma), rounded) << x;
        EXPECT_EQ(StrictRead(NumberText(x, narrowSpace), narrowSpace), rounded) << x;
    }
    EXPECT_EQ(LenientRead(NumberText(41.29212305229041, comma)), 41);
}

TEST(Floor, KeepsADouble)
{
    EXPECT_EQ(Floor(22.99999952316284), 22);
    EXPECT_EQ(Floor(23), 23);
    EXPECT_EQ(Floor(-0.5), -1);
    EXPECT_EQ(NumberText(Floor(1e20 + 0.5), point), "1E+20");
}

TEST(RoundToInteger, HalvesGoToTheEvenNeighbour)
{
    const std::pair<double, int> cases[] = {
        {2.5, 2},           {3.5, 4},  {-2.5, -2}, {-3.5, -4},       {0.49999999999999994, 0},
        {4.75, 5},          {6.5, 6},  {7.5, 8},   {32767.4, 32767}, {-32768.4, -32768},
        {-32768.5, -32768}, {-0.5, 0}, {55.5, 56}, {47.5, 48},
    };
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(RoundToInteger(x), expected) << x;
}

TEST(RoundToInteger, FailsOutsideSixteenBits)
{
    for (const double x : {32767.5, 32768.0, -32768.6, -32769.0, 1e300, -1e300,
                           std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_EQ(failureOf([&] { RoundToInteger(x); }), FailureKind::IntegerOutOfRange) << x;
}

TEST(Conversions, IgnoreTheProcessLocale)
{
    // The toolkit sets the C locale from the environment; the results must not follow it.
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_ALL, "es_ES.UTF-8"), nullptr)
        << "the es_ES.UTF-8 locale is missing; the test set-up generates it";
    EXPECT_EQ(LenientRead("12.5"), 12.5);
    EXPECT_EQ(StrictRead("12.5", point), 12.5);
    EXPECT_EQ(StrictRead("12,5", comma), 12.5);
    EXPECT_EQ(NumberText(5.25, point), "5.25");
    EXPECT_EQ(NumberText(41.29212305229041, point), "41.2921230522904");
    std::setlocale(LC_ALL, saved.c_str());
}

// Megabyte texts read to their documented values; their time is in bench_calc.
TEST(Conversions, ReadMegabyteTexts)
{
    std::string digits(1'000'000, '7');
    std::string blanks(1'000'000, ' ');
    std::string separated;
    for (int i = 0; i < 250'000; ++i)
        separated += i == 0 ? "1" : ",000";
    EXPECT_EQ(failureOf([&] { LenientRead(digits); }), FailureKind::BeyondRange);
    EXPECT_EQ(LenientRead("0." + digits), 0.7777777777777778);
    EXPECT_EQ(LenientRead(blanks + "3" + blanks), 3);
    EXPECT_EQ(failureOf([&] { StrictRead(separated, point); }), FailureKind::BeyondRange);
    EXPECT_EQ(StrictRead("0." + digits, point), 0.7777777777777778);
    EXPECT_EQ(failureOf([&] { StrictRead(blanks + "x", point); }), FailureKind::NotANumber);
}

} // namespace

namespace {

TEST(NumberText, AgreesWithAFixedPrecisionRoundingForRandomDoubles)
{
    std::mt19937_64 random(20261220);
    char reference[64];
    for (int i = 0; i < 200'000; ++i) {
        double x = 0;
        if (i % 2 == 0) {
            const std::uint64_t bits = random();
            std::memcpy(&x, &bits, sizeof x);
            if (!std::isfinite(x))
                continue;
        } else {
            // Short decimals, where the halfway cases of the rounding lie.
            x = static_cast<double>(random() % 100'000'000'000'000'000ULL) /
                std::pow(10.0, static_cast<double>(random() % 25));
        }
        std::snprintf(reference, sizeof reference, "%.14e", x);
        EXPECT_EQ(StrictRead(NumberText(x, point), point), std::strtod(reference, nullptr))
            << reference;
    }
}

} // namespace

// Where the lenient read stops at a decimal comma, the window says what it read.
TEST(LenientReadStopsAtComma, NamesWhatWasRead)
{
    const struct {
        const char* text;
        std::optional<std::string_view> read;
    } cases[] =
        {
            {"12,5", "12"},   {" 12 ,5", "12"}, {"1.234,5", "1.234"}, {"-3,25", "-3"},
            {"1E3,5", "1E3"}, {"12.5", {}},     {"12", {}},           {"12,", {}},
            {"12,a", {}},     {",5", {}},       {"abc,5", {}},        {"", {}},
            {"1E999,5", {}}, // beyond the double range: CALCULAR reports that instead
        };
    for (const auto& c : cases)
        EXPECT_EQ(LenientReadStopsAtComma(c.text), c.read) << c.text;
}

// A design typed on one machine shown on another: each number keeps its value, and what is no
// number stays none.
TEST(TextInFormat, KeepsEveryValueAcrossConventions)
{
    struct Case {
        const char* text;
        NumberFormat from, to;
        const char* expected;
    };
    const Case cases[] = {
        {"17,22", comma, point, "17.22"},
        {"1.000,5", comma, point, "1,000.5"},
        {"1,000.5", point, comma, "1.000,5"},
        {"-2,5E-3", comma, point, "-2.5E-3"},
        {"1\u202F000,5", narrowSpace, point, "1,000.5"},
        {"1.000,5", comma, narrowSpace, "1\u202F000,5"},
        {"12abc,5", comma, point, "12abc.5"},
        {"", comma, point, ""},
        {"12,5", comma, comma, "12,5"},
    };
    for (const Case& c : cases) {
        const std::string shown = textInFormat(c.text, c.from, c.to);
        EXPECT_EQ(shown, c.expected) << c.text;
        const auto before = failureOf([&] { StrictRead(c.text, c.from); });
        EXPECT_EQ(failureOf([&] { StrictRead(shown, c.to); }), before) << c.text;
        if (!before) {
            EXPECT_EQ(StrictRead(shown, c.to), StrictRead(c.text, c.from)) << c.text;
        }
    }
}
