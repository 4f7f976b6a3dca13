/*
 * Holds portableToChars and portableFromChars to the results of std::to_chars and std::from_chars,
 * which serve as the reference. Both writing tests and the reading test draw on the same generated
 * doubles, and the reading test adds hand-picked texts with odd or broken syntax. Agreement covers
 * failures as well as text, value and the point where reading stops. The last test checks that
 * this build itself does not select the portable versions.
 */
#include "calc/floating_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace trenquil;

namespace {

// Doubles of every magnitude and of the shapes the calculation writes: random bit patterns
// (subnormals and the extremes among them), short decimals, whole numbers, and the powers of
// two where the gap to the next double halves.
std::vector<double> sampleDoubles()
{
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.1,
                                  1.15,
                                  41.29212305229041,
                                  22.99999952316284,
                                  1e15,
                                  1e23,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  std::numeric_limits<double>::max(),
                                  -std::numeric_limits<double>::max()};
    // The fixed seed repeats the same sample on a rerun, so a failure can be reproduced.
    std::mt19937_64 random(20270101);
    for (int i = 0; i < 20000; ++i) {
        const double x = std::bit_cast<double>(random());
        // Patterns with all exponent bits set are infinities or NaNs, about 1 in 2048, and are
        // left out.
        if (std::isfinite(x))
            values.push_back(x);
    }
    std::uniform_int_distribution<int> digits(0, 999999);
    std::uniform_int_distribution<int> exponent(-30, 30);
    for (int i = 0; i < 20000; ++i)
        values.push_back(digits(random) * std::pow(10.0, exponent(random)));
    // From the smallest subnormal, 2^-1074, to the largest power of two a double holds, 2^1023.
    for (int e = -1074; e <= 1023; ++e)
        values.push_back(std::ldexp(1.0, e));
    return values;
}

// A failed conversion becomes "error", so two failures compare equal and a failure never matches a
// number.
std::string written(auto&& toChars)
{
    // The longest text asked for is the negated maximum in fixed form with 3 decimals: a sign, 309
    // digits, a point and 3 more, 314 characters.
    char buffer[400];
    const auto [end, error] = toChars(buffer, buffer + sizeof buffer);
    return error == std::errc() ? std::string(buffer, end) : "error";
}

} // namespace

// The web's fallbacks give the standard library's texts for every double the sample holds.
TEST(PortableChars, ScientificShortestAsTheStandardLibrary)
{
    for (const double x : sampleDoubles())
        ASSERT_EQ(written([&](char* f, char* l) {
                      return portableToChars(f, l, x, std::chars_format::scientific);
                  }),
                  written([&](char* f, char* l) {
                      return std::to_chars(f, l, x, std::chars_format::scientific);
                  }))
            << x;
}

TEST(PortableChars, WithPrecisionAsTheStandardLibrary)
{
    struct Form {
        std::chars_format format;
        int precision;
    };
    // Precision counts digits after the point in scientific and fixed form, but significant digits
    // in general form.
    const Form forms[] = {{std::chars_format::scientific, 14},
                          {std::chars_format::fixed, 0},
                          {std::chars_format::fixed, 1},
                          {std::chars_format::fixed, 3},
                          {std::chars_format::general, 6}};
    for (const Form form : forms)
        for (const double x : sampleDoubles())
            ASSERT_EQ(written([&](char* f, char* l) {
                          return portableToChars(f, l, x, form.format, form.precision);
                      }),
                      written([&](char* f, char* l) {
                          return std::to_chars(f, l, x, form.format, form.precision);
                      }))
                << x << " precision " << form.precision;
}

TEST(PortableChars, ReadsAsTheStandardLibrary)
{
    std::vector<std::string> texts = {
        "0",       "-0",     "1.5",      "12abc",  "1e999",
        "-1e999",  "1e-400", "-1e-400",  "1e-310", "0e999",
        "0.000e5", "inf",    "-inf",     "nan",    "+1",
        ".5",      "5.",     "1e",       "1e+",    "e5",
        "",        "-",      "00001.25", "1E5",    "123456789012345678901234567890"};
    for (const double x : sampleDoubles()) {
        // The shortest form of a double takes at most 24 characters, as in
        // -2.2250738585072014e-308.
        char buffer[64];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, x).ptr;
        texts.emplace_back(buffer, end);
    }
    for (const std::string& text : texts) {
        // std::from_chars leaves its output alone on failure, so both start from the same 7, and a
        // portable version that writes before failing is caught.
        double portable = 7;
        double standard = 7;
        const auto a = portableFromChars(text.data(), text.data() + text.size(), portable);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), standard);
        ASSERT_EQ(a.ec, b.ec) << text;
        // Shows how much was consumed: "12abc" stops after 12, and "1e+" after the 1.
        ASSERT_EQ(a.ptr, b.ptr) << text;
        // Bits are compared because == would take -0 for 0 and would fail on two equal NaNs.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(portable), std::bit_cast<std::uint64_t>(standard))
            << text;
    }
}

TEST(PortableChars, StandardLibraryChosenOnTheDesktop)
{
    EXPECT_FALSE(usesPortableChars);
}
