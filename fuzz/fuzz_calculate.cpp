// Calculate on a sheet whose texts, options and design values come from the fuzzer ends in
// exactly one way: a check (one message, then one focus move), a typed failure, or all ten
// result fields written. Every text it writes reads back with StrictRead.
#include "calc/calculate.h"
#include "calc/conversion_failure.h"
#include "calc/memory_sheet.h"
#include "calc/number_conventions.h"
#include "fuzz/fuzz_input.h"

#include <array>
#include <cmath>
#include <cstring>

namespace {

using namespace trenquil;

class CheckingSheet : public MemorySheet {
public:
    using MemorySheet::MemorySheet;

    void setText(Field field, std::string_view text) override
    {
        const double value = fuzz::mustRead([&] { return StrictRead(text, numberFormat()); });
        FUZZ_CHECK(std::isfinite(value));
        ++writes[static_cast<std::size_t>(field)];
        MemorySheet::setText(field, text);
    }

    std::array<int, allFields.size()> writes{};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    CheckingSheet sheet(fuzz::formatFor(input.byte()));
    const std::uint8_t options = input.byte();
    for (std::size_t i = 0; i < allOptions.size(); ++i)
        sheet.setState(allOptions[i], (options >> i) & 1);
    DesignValues& values = sheet.values();
    values.AlargamientoAla = static_cast<std::int16_t>(input.byte() | (input.byte() << 8));
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i)
        bits |= std::uint32_t{input.byte()} << (8 * i);
    std::memcpy(&values.CoefCola, &bits, sizeof bits);
    for (const Field field : allFields)
        sheet.MemorySheet::setText(field, input.text());

    bool failed = false;
    try {
        Calculate(sheet);
    } catch (const ConversionFailure&) {
        failed = true;
    }
    const auto& events = sheet.events();
    FUZZ_CHECK(events.empty() || events.size() == 2);
    if (events.size() == 2) {
        FUZZ_CHECK(!failed);
        FUZZ_CHECK(std::holds_alternative<MemorySheet::Message>(events[0]));
        FUZZ_CHECK(std::holds_alternative<MemorySheet::FocusMove>(events[1]));
    }
    if (!failed && events.empty())
        for (const Field field : resultFields)
            FUZZ_CHECK(sheet.writes[static_cast<std::size_t>(field)] == 1);
    return 0;
}
