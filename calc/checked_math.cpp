#include "calc/checked_math.h"

#include "calc/conversion_failure.h"
#include "calc/exact_math.h"

#include <cmath>
#include <limits>

namespace trenquil {
namespace {

double finite(double x, Field field)
{
    if (!std::isfinite(x))
        throw ConversionFailure(FailureKind::BeyondRange, field);
    return x;
}

} // namespace

double divide(double dividend, double divisor, Field field)
{
    if (divisor == 0)
        throw ConversionFailure(FailureKind::DivisionByZero, field);
    return finite(dividend / divisor, field);
}

double logarithm(double x, Field field)
{
    if (!(x > 0))
        throw ConversionFailure(FailureKind::InvalidLogarithm, field);
    return finite(exact::log(x), field);
}

double exponential(double x, Field field)
{
    return finite(exact::exp(x), field);
}

double power(double base, double exponent, Field field)
{
    if (base < 0 && std::floor(exponent) != exponent)
        throw ConversionFailure(FailureKind::InvalidPower, field);
    return finite(exact::pow(base, exponent), field);
}

double squareRoot(double x, Field field)
{
    if (x < 0 || std::isnan(x))
        throw ConversionFailure(FailureKind::InvalidRoot, field);
    return finite(std::sqrt(x), field);
}

std::int16_t add16(std::int16_t a, std::int16_t b, Field field)
{
    const int sum = int{a} + int{b};
    if (sum < std::numeric_limits<std::int16_t>::min() ||
        sum > std::numeric_limits<std::int16_t>::max())
        throw ConversionFailure(FailureKind::IntegerOutOfRange, field);
    return static_cast<std::int16_t>(sum);
}

} // namespace trenquil
