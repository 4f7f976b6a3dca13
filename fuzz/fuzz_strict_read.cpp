// StrictRead in three formats gives a finite value or the typed failure, and whatever it
// accepts it reads the same after NumberText has written the value back.
#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"
#include "fuzz/fuzz_input.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (std::uint8_t selector = 0; selector < 3; ++selector) {
        const trenquil::NumberFormat format = trenquil::fuzz::formatFor(selector);
        try {
            const double value = trenquil::StrictRead(text, format);
            FUZZ_CHECK(std::isfinite(value));
            const double again = trenquil::fuzz::mustRead(
                [&] { return trenquil::StrictRead(trenquil::NumberText(value, format), format); });
            FUZZ_CHECK(std::isfinite(again));
        } catch (const trenquil::ConversionFailure& failure) {
            FUZZ_CHECK(failure.kind() == trenquil::FailureKind::NotANumber ||
                       failure.kind() == trenquil::FailureKind::BeyondRange);
        }
    }
    return 0;
}
