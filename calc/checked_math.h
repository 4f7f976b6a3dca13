#pragma once

#include "calc/controls.h"

#include <cstdint>

namespace trenquil {

// Arithmetic that ends in a ConversionFailure naming `field` instead of an infinity or a NaN.

double divide(double dividend, double divisor, Field field);
double logarithm(double x, Field field);
double exponential(double x, Field field);
double power(double base, double exponent, Field field);
double squareRoot(double x, Field field);
/// A 16-bit sum; out of range is a failure rather than a wrap-around.
std::int16_t add16(std::int16_t a, std::int16_t b, Field field);

} // namespace trenquil
