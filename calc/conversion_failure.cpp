#include "calc/conversion_failure.h"

namespace trenquil {

ConversionFailure::ConversionFailure(FailureKind kind, std::optional<Field> field)
    : m_kind(kind), m_field(field), m_what(kindName(kind))
{
    if (field) {
        m_what += " in ";
        m_what += designName(*field);
    }
}

ConversionFailure ConversionFailure::inField(Field field) const
{
    ConversionFailure failure(m_kind, m_field ? m_field : field);
    failure.m_source = m_source;
    return failure;
}

ConversionFailure ConversionFailure::derivedFrom(Field source) const
{
    ConversionFailure failure = *this;
    failure.m_source = source;
    failure.m_what += ", derived from ";
    failure.m_what += designName(source);
    return failure;
}

std::string_view kindName(FailureKind kind)
{
    switch (kind) {
    case FailureKind::NotANumber:
        return "not a number";
    case FailureKind::BeyondRange:
        return "beyond the double range";
    case FailureKind::DivisionByZero:
        return "division by zero";
    case FailureKind::InvalidLogarithm:
        return "logarithm of a value not above zero";
    case FailureKind::InvalidPower:
        return "fractional power of a negative value";
    case FailureKind::InvalidRoot:
        return "square root of a negative value";
    case FailureKind::IntegerOutOfRange:
        return "16-bit value out of range";
    }
    return "conversion failure";
}

} // namespace trenquil
