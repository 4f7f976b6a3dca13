// LenientRead of any text gives a finite value or the typed failure for a value beyond the
// double range; a text without leading digits gives 0.
#include "calc/conversion_failure.h"
#include "calc/number_conventions.h"
#include "fuzz/fuzz_input.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const double value = trenquil::LenientRead(text);
        FUZZ_CHECK(std::isfinite(value));
    } catch (const trenquil::ConversionFailure& failure) {
        FUZZ_CHECK(failure.kind() == trenquil::FailureKind::BeyondRange);
    }
    return 0;
}
