// StrictRead(NumberText(x)) is x rounded to 15 significant digits, in every format, for any
// finite double; at the very top of the range, where that rounding leaves the double range,
// the text holds the largest 15-digit value below it.
#include "calc/number_conventions.h"
#include "fuzz/fuzz_input.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < sizeof(double))
        return 0;
    double x = 0;
    std::memcpy(&x, data, sizeof x);
    if (!std::isfinite(x))
        return 0;
    char reference[64];
    std::snprintf(reference, sizeof reference, "%.14e", x);
    double expected = std::strtod(reference, nullptr);
    if (!std::isfinite(expected))
        expected = std::copysign(1.79769313486231e308, x);
    for (std::uint8_t selector = 0; selector < 3; ++selector) {
        const trenquil::NumberFormat format = trenquil::fuzz::formatFor(selector);
        const double back = trenquil::StrictRead(trenquil::NumberText(x, format), format);
        FUZZ_CHECK(back == expected || (back == 0 && expected == 0));
    }
    return 0;
}
