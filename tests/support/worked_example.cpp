/*
 * Builds memory sheets for tests, either with fixed result texts and no calculation or with typed
 * inputs. A calculated design starts from the worked example's inputs, replaces the area, ratio,
 * type and moments, and then runs Calculate. The four-metre wing starts from the fixed results and
 * overwrites part of them.
 */
#include "tests/support/worked_example.h"

#include "calc/calculate.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace trenquil::examples {

MemorySheet workedExampleInputs(const NumberFormat& format)
{
    MemorySheet sheet(format);
    sheet.setText(Field::AreaIntro, "30");
    sheet.select(Option::OpcionArea);
    sheet.values().AlargamientoAla = 8;
    sheet.select(Option::OpcionNormal);
    sheet.select(Option::MomentoNormal);
    return sheet;
}

MemorySheet workedExampleResults(const NumberFormat& format)
{
    MemorySheet sheet(format);
    const std::string& sep = format.decimalSeparator;
    // Decimal texts are joined with the format's separator, so a comma gives "6,3". CuerdaEst
    // agrees with its neighbours: 6.3 dm² is 630 cm², and 630 / 43 = 14.6511627906977.
    const std::pair<Field, std::string> texts[] = {
        {Field::EnvergaduraAla, "154"},
        {Field::CuerdaAla, "19"},
        {Field::AreaEst, "6" + sep + "3"},
        {Field::EnvergaduraEst, "43"},
        {Field::CuerdaEst, "14" + sep + "6511627906977"},
        {Field::ProfundidadEst, "1" + sep + "26"},
        {Field::AreaDer, "2" + sep + "205"},
        {Field::Timon, "0" + sep + "77175"},
        {Field::Cola, "47" + sep + "5"},
        {Field::Morro, "26"},
    };
    for (const auto& [field, text] : texts)
        sheet.setText(field, text);
    return sheet;
}

MemorySheet fourMetreWingResults()
{
    MemorySheet sheet = workedExampleResults();
    // Whole numbers need no separator. AreaEst, ProfundidadEst, AreaDer and Timon keep the worked
    // example's texts.
    const std::pair<Field, const char*> texts[] = {
        {Field::EnvergaduraAla, "400"}, {Field::CuerdaAla, "40"}, {Field::EnvergaduraEst, "100"},
        {Field::CuerdaEst, "30"},       {Field::Cola, "100"},     {Field::Morro, "60"},
    };
    for (const auto& [field, text] : texts)
        sheet.setText(field, text);
    return sheet;
}

MemorySheet calculatedDesign(const std::string& area, int ratio, Option type,
                             const NumberFormat& format, Option moments)
{
    MemorySheet sheet = workedExampleInputs(format);
    sheet.setText(Field::AreaIntro, area);
    sheet.values().AlargamientoAla = static_cast<std::int16_t>(ratio);
    sheet.select(type);
    sheet.select(moments);
    Calculate(sheet);
    // Any event counts as a stop, so a returned sheet has none.
    if (!sheet.events().empty()) {
        std::fprintf(stderr, "CALCULAR stopped on %s dm²\n", area.c_str());
        std::abort();
    }
    return sheet;
}

} // namespace trenquil::examples
