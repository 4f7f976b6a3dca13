#pragma once

namespace trenquil::exact {

// The transcendental functions every calculation and drawing takes, the same bits on every
// machine and in the web's build: musl's, compiled from its source without contraction. The
// standard library's own may take other code on another processor.
double sin(double x);
double cos(double x);
double tan(double x);
double atan(double x);
double atan2(double y, double x);
double exp(double x);
double log(double x);
double log10(double x);
double pow(double base, double exponent);
double cbrt(double x);
double hypot(double x, double y);

} // namespace trenquil::exact
