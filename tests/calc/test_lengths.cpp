#include "calc/lengths.h"

#include <gtest/gtest.h>

#include <clocale>

using namespace trenquil;

// Lengths as the plans write them, in any process locale: the design's decimal separator,
// never grouped, the unit after a space.
TEST(Lengths, AsThePlansWriteThem)
{
    const struct {
        double millimetres;
        LengthUnit unit;
        int decimals;
        NumberFormat format;
        const char* text;
    } cases[] = {
        {770, LengthUnit::Centimetre, 2, NumberFormat::decimalPoint(), "77.00 cm"},
        {146.511627906977, LengthUnit::Centimetre, 2, NumberFormat::decimalComma(), "14,65 cm"},
        {1e7, LengthUnit::Centimetre, 2, NumberFormat::decimalComma(), "1000000,00 cm"},
        {60, LengthUnit::Millimetre, -1, NumberFormat::decimalPoint(), "60 mm"},
        {0.5, LengthUnit::Millimetre, -1, NumberFormat::decimalComma(), "0,5 mm"},
        {22.8, LengthUnit::Millimetre, -1, NumberFormat::decimalPoint(), "22.8 mm"},
        {-5, LengthUnit::Millimetre, -1, NumberFormat::decimalPoint(), "-5 mm"},
        {1234567, LengthUnit::Millimetre, -1, NumberFormat::decimalPoint(), "1.23457e+06 mm"},
    };
    for (const char* locale : {"C", "es_ES.UTF-8"}) {
        if (!std::setlocale(LC_NUMERIC, locale))
            continue;
        for (const auto& c : cases)
            EXPECT_EQ(lengthText(c.millimetres, c.unit, c.decimals, c.format), c.text)
                << locale << ": " << c.millimetres;
    }
    std::setlocale(LC_NUMERIC, "C");
}
