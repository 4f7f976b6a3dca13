#pragma once

#include "calc/conversion_failure.h"
#include "calc/number_format.h"
#include "plan/sketch_record.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace trenquil::fuzz {

/// Takes a fuzzer's bytes apart: single bytes, and texts separated by the unit separator 0x1F.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    std::uint8_t byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }

    std::string text()
    {
        std::string out;
        while (m_pos < m_size && m_data[m_pos] != 0x1F)
            out += static_cast<char>(m_data[m_pos++]);
        if (m_pos < m_size)
            ++m_pos;
        return out;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_pos = 0;
};

/// The three number formats the targets read in: decimal point, decimal comma, and a decimal
/// comma with the narrow no-break space (U+202F) between digit groups.
inline NumberFormat formatFor(std::uint8_t selector)
{
    switch (selector % 3) {
    case 0:
        return NumberFormat::decimalPoint();
    case 1:
        return NumberFormat::decimalComma();
    default:
        return NumberFormat{",", "\u202F"};
    }
}

/// A design from the fuzzer's bytes: its number format, options and aspect ratio, every field's
/// text, then CALCULAR pressed or not, through the sketch as DIBUJAR records it.
SketchRecord fuzzedRecord(FuzzInput& input);

/// Stops the run with a message when a property does not hold.
[[noreturn]] void propertyFailed(const char* what);

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::trenquil::fuzz::propertyFailed(#condition);                                          \
    } while (false)

/// Runs a read that the property says cannot fail: its ConversionFailure fails the property
/// instead of passing for the input's own failure.
template <typename Read>
double mustRead(Read read)
{
    try {
        return read();
    } catch (const ConversionFailure& failure) {
        propertyFailed(failure.what());
    }
}

} // namespace trenquil::fuzz
