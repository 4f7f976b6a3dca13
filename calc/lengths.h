#pragma once

#include "calc/number_format.h"

#include <string>

namespace trenquil {

/// The units the plans and their texts write lengths in.
enum class LengthUnit { Millimetre, Centimetre };

/// A number as the plans write one alone (a count of bays, an angle): as few significant digits
/// as it needs, six at most, the format's decimal separator, never grouped.
std::string numberText(double value, const NumberFormat& format = NumberFormat::decimalPoint());

/// A length as every output writes it: `millimetres` in `unit`, then a space and the unit's
/// symbol; with `decimals` decimals, or where that is negative with as few significant digits
/// as the value needs, six at most; the format's decimal separator, never grouped. Lengths are
/// written here alone, so that another unit system would be one change.
std::string lengthText(double millimetres, LengthUnit unit, int decimals,
                       const NumberFormat& format = NumberFormat::decimalPoint());

} // namespace trenquil
