/*
 * The order of reads is the input format: moving one gives saved inputs another meaning. Input
 * that runs out still fills the sheet, with zero bytes and empty texts.
 */
#include "fuzz/fuzz_input.h"

#include "calc/calculate.h"
#include "calc/memory_sheet.h"

#include <cstdio>
#include <cstdlib>

namespace trenquil::fuzz {

SketchRecord fuzzedRecord(FuzzInput& input)
{
    MemorySheet sheet(formatFor(input.byte()));
    const std::uint8_t options = input.byte();
    for (std::size_t i = 0; i < allOptions.size(); ++i)
        sheet.setState(allOptions[i], (options >> i) & 1);
    sheet.values().AlargamientoAla = static_cast<std::int16_t>(input.byte() % 20);
    for (const Field field : allFields)
        sheet.setText(field, input.text());
    // Results typed over, or computed: both reach the sketch as texts.
    if (input.byte() & 1) {
        // A failed calculation does not end the run: the sketch gets the sheet with whatever it
        // holds by then.
        try {
            Calculate(sheet);
        } catch (const ConversionFailure&) {
        }
    }
    PlanValues values;
    return SketchRecord::drawn(sheet, values);
}

void propertyFailed(const char* what)
{
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

} // namespace trenquil::fuzz
