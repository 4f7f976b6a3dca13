#include "calc/lengths.h"

#include <charconv>
#include <system_error>

namespace trenquil {

std::string lengthText(double millimetres, LengthUnit unit, int decimals,
                       const NumberFormat& format)
{
    const double value = unit == LengthUnit::Centimetre ? millimetres / 10 : millimetres;
    char digits[400];
    const auto [end, error] = decimals >= 0 ? std::to_chars(digits, digits + sizeof digits, value,
                                                            std::chars_format::fixed, decimals)
                                            : std::to_chars(digits, digits + sizeof digits, value,
                                                            std::chars_format::general, 6);
    std::string text = error == std::errc() ? std::string(digits, end) : std::string("?");
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, format.decimalSeparator);
    return text + (unit == LengthUnit::Centimetre ? " cm" : " mm");
}

} // namespace trenquil
