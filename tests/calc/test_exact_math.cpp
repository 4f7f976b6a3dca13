#include "calc/exact_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace trenquil;

namespace {

// How many representable doubles lie between a and b.
double ulpsApart(double a, double b)
{
    if (a == b)
        return 0;
    return std::abs(a - b) / (std::nextafter(std::abs(b), HUGE_VAL) - std::abs(b));
}

} // namespace

// Each function within a unit in the last place of the system's own in extended precision,
// rounded: the copy is compiled right and called with its arguments in order.
TEST(ExactMath, AgreesWithTheSystemToTheLastPlace)
{
    for (int i = -2000; i <= 2000; ++i) {
        const double x = i / 317.0;
        const double y = std::abs(x) * 37 + 1e-3;
        EXPECT_LE(ulpsApart(exact::sin(x), double(std::sin((long double)x))), 1) << x;
        EXPECT_LE(ulpsApart(exact::cos(x), double(std::cos((long double)x))), 1) << x;
        EXPECT_LE(ulpsApart(exact::tan(x / 3), double(std::tan((long double)(x / 3)))), 1) << x;
        EXPECT_LE(ulpsApart(exact::atan(x * 9), double(std::atan((long double)(x * 9)))), 1) << x;
        EXPECT_LE(ulpsApart(exact::atan2(x, y - 20),
                            double(std::atan2((long double)x, (long double)(y - 20)))),
                  1)
            << x << " " << y;
        EXPECT_LE(ulpsApart(exact::exp(x * 20), double(std::exp((long double)(x * 20)))), 1) << x;
        EXPECT_LE(ulpsApart(exact::log(y), double(std::log((long double)y))), 1) << y;
        EXPECT_LE(ulpsApart(exact::log10(y), double(std::log10((long double)y))), 1) << y;
        EXPECT_LE(ulpsApart(exact::pow(y, x), double(std::pow((long double)y, (long double)x))), 1)
            << y << " " << x;
        EXPECT_LE(ulpsApart(exact::cbrt(x * 1e3), double(std::cbrt((long double)(x * 1e3)))), 1)
            << x;
        EXPECT_LE(ulpsApart(exact::hypot(x, y), double(std::hypot((long double)x, (long double)y))),
                  1)
            << x << " " << y;
    }
}

// The edges the calculation's checks meet: what is no number stays none, what overflows is
// infinite, and the exact cases are exact.
TEST(ExactMath, KeepsTheEdges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(std::isnan(exact::log(-1)));
    EXPECT_EQ(exact::log(0), -HUGE_VAL);
    EXPECT_TRUE(std::isnan(exact::pow(-8, 1.0 / 3)));
    EXPECT_EQ(exact::pow(-2, 3), -8);
    EXPECT_EQ(exact::pow(0, 0), 1);
    EXPECT_EQ(exact::pow(10, 2), 100);
    EXPECT_EQ(exact::pow(1e300, 2), HUGE_VAL);
    EXPECT_EQ(exact::exp(1000), HUGE_VAL);
    EXPECT_EQ(exact::exp(-1000), 0);
    EXPECT_EQ(exact::log10(1000), 3);
    EXPECT_EQ(exact::cbrt(27), 3);
    EXPECT_EQ(exact::hypot(3, 4), 5);
    EXPECT_EQ(exact::sin(0), 0);
    EXPECT_EQ(exact::cos(0), 1);
    EXPECT_TRUE(std::isnan(exact::sin(HUGE_VAL)));
    EXPECT_TRUE(std::isnan(exact::exp(nan)));
}
