#pragma once

#include "calc/controls.h"

#include <exception>
#include <optional>
#include <string>

namespace trenquil {

/// Why a value could not be produced.
enum class FailureKind {
    NotANumber,        ///< a strict read of a text that is not a number in the user's format
    BeyondRange,       ///< a value or result beyond the double range
    DivisionByZero,    ///< the divisor is zero (0 / 0 included)
    InvalidLogarithm,  ///< the logarithm of zero or of a negative number
    InvalidPower,      ///< a negative number raised to a fractional power
    InvalidRoot,       ///< the square root of a negative number
    IntegerOutOfRange, ///< a 16-bit value outside -32768 to 32767
};

/// The one way a conversion fails: what went wrong and, where a field was being read or
/// written, which field.
class ConversionFailure : public std::exception {
public:
    explicit ConversionFailure(FailureKind kind, std::optional<Field> field = std::nullopt);

    FailureKind kind() const noexcept { return m_kind; }
    std::optional<Field> field() const noexcept { return m_field; }
    /// For a value the calculation derived from another field, that field: the one the user
    /// typed in.
    std::optional<Field> source() const noexcept { return m_source; }

    /// The same failure, attributed to `field` unless it already names one.
    ConversionFailure inField(Field field) const;
    /// The same failure, noted as met in a value derived from `source`.
    ConversionFailure derivedFrom(Field source) const;

    /// An English diagnostic for logs and test output; the windows word their own reports.
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    FailureKind m_kind;
    std::optional<Field> m_field;
    std::optional<Field> m_source;
    std::string m_what;
};

std::string_view kindName(FailureKind kind);

} // namespace trenquil
