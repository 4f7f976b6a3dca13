#include "calc/lengths.h"

#include "calc/floating_chars.h"

#include <charconv>
#include <system_error>

namespace trenquil {

namespace {

std::string written(double value, int decimals, const NumberFormat& format)
{
    char digits[400];
    const auto [end, error] =
        decimals >= 0
            ? toChars(digits, digits + sizeof digits, value, std::chars_format::fixed, decimals)
            : toChars(digits, digits + sizeof digits, value, std::chars_format::general, 6);
    std::string text = error == std::errc() ? std::string(digits, end) : std::string("?");
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, format.decimalSeparator);
    return text;
}

} // namespace

std::string numberText(double value, const NumberFormat& format)
{
    return written(value, -1, format);
}

std::string lengthText(double millimetres, LengthUnit unit, int decimals,
                       const NumberFormat& format)
{
    const double value = unit == LengthUnit::Centimetre ? millimetres / 10 : millimetres;
    return written(value, decimals, format) + (unit == LengthUnit::Centimetre ? " cm" : " mm");
}

} // namespace trenquil
