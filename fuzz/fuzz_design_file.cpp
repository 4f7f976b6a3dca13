// Any bytes as a design file: refused with a reason, or read into a design that is written and
// read again to the same design.
#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"
#include "document/design_file.h"
#include "fuzz/fuzz_input.h"

#include <cmath>
#include <optional>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace trenquil;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const DesignRead read = parseDesign(bytes, "fuzz.trenquil", NumberFormat::decimalComma());
    FUZZ_CHECK(read.design.has_value() == read.problem.isEmpty());
    if (read.design) {
        const DesignRead again = parseDesign(designBytes(*read.design, "Trenquil"), "again",
                                             NumberFormat::decimalComma());
        FUZZ_CHECK(again.design && *again.design == *read.design);
        // Shown on a machine that writes numbers otherwise, every number keeps its value. (Two
        // conventions swap their separators exactly; a file may name others, read as it says.)
        const NumberFormat comma = NumberFormat::decimalComma();
        if (read.design->numbers != comma && read.design->numbers != NumberFormat::decimalPoint())
            return 0;
        const Design elsewhere = designWithNumbers(*read.design, NumberFormat::decimalPoint());
        for (const Field field : allFields) {
            const auto value = [](const QString& text, const NumberFormat& format) {
                try {
                    return std::optional(StrictRead(text.toStdString(), format));
                } catch (const ConversionFailure&) {
                    return std::optional<double>();
                }
            };
            const auto before = value(read.design->text(field), read.design->numbers);
            const auto after = value(elsewhere.text(field), elsewhere.numbers);
            FUZZ_CHECK(before.has_value() == after.has_value());
            FUZZ_CHECK(!before || *before == *after || (std::isnan(*before) && std::isnan(*after)));
        }
    }
    return 0;
}
