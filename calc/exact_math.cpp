/*
 * Forwards each call unchanged to a C-linkage function whose prefixed name keeps the linker from
 * binding it to the platform's own math library. Arguments are not checked here, so a zero,
 * negative or overflowing input returns whatever the C function gives, and callers test for it.
 */
#include "calc/exact_math.h"

extern "C" {
double trenquil_musl_sin(double);
double trenquil_musl_cos(double);
double trenquil_musl_tan(double);
double trenquil_musl_atan(double);
double trenquil_musl_atan2(double, double);
double trenquil_musl_exp(double);
double trenquil_musl_log(double);
double trenquil_musl_log10(double);
double trenquil_musl_pow(double, double);
double trenquil_musl_cbrt(double);
double trenquil_musl_hypot(double, double);
}

namespace trenquil::exact {

double sin(double x)
{
    return trenquil_musl_sin(x);
}

double cos(double x)
{
    return trenquil_musl_cos(x);
}

double tan(double x)
{
    return trenquil_musl_tan(x);
}

double atan(double x)
{
    return trenquil_musl_atan(x);
}

// The ordinate comes first, as in the standard function: atan2(1, 0) is a quarter turn, atan2(0,
// 1) is 0.
double atan2(double y, double x)
{
    return trenquil_musl_atan2(y, x);
}

double exp(double x)
{
    return trenquil_musl_exp(x);
}

double log(double x)
{
    return trenquil_musl_log(x);
}

double log10(double x)
{
    return trenquil_musl_log10(x);
}

double pow(double base, double exponent)
{
    return trenquil_musl_pow(base, exponent);
}

double cbrt(double x)
{
    return trenquil_musl_cbrt(x);
}

double hypot(double x, double y)
{
    return trenquil_musl_hypot(x, y);
}

} // namespace trenquil::exact
