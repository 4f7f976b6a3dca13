#pragma once

#include "calc/number_format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace trenquil {

/// Reads the leading number of `text`, always with "." as the decimal point, after removing
/// every blank, tab and line feed; whatever follows the number is ignored and a text without
/// leading digits reads as 0. Throws ConversionFailure(BeyondRange) above the double range;
/// an underflow reads as zero or the subnormal.
double LenientRead(std::string_view text);

/// Where the lenient read of `text` stops at a comma with a digit after it, as in ‘12,5’
/// (read as 12): the part it read, for the window to say so; none otherwise.
std::optional<std::string_view> LenientReadStopsAtComma(std::string_view text);

/// Reads `text` as a whole number written in `format`: blanks around it, an optional sign,
/// digits (group separators between them are ignored), an optional decimal separator with
/// digits, an optional exponent. Anything else, or a value beyond the double range, throws
/// ConversionFailure.
double StrictRead(std::string_view text, const NumberFormat& format);

/// The text a calculation writes into a field: `x` rounded to 15 significant digits, no
/// trailing zeros, the locale's decimal separator, no grouping, exponent form ("1E+15",
/// "1E-05") from a decimal exponent of 15 or below -4. Throws ConversionFailure(BeyondRange)
/// for an infinity or a NaN, so neither can ever be written.
std::string NumberText(double x, const NumberFormat& format);

/// `text` as `to` writes numbers where `from` wrote it: each of `from`'s decimal and group
/// separators becomes `to`'s, in one pass, and nothing else changes. A number reads the same
/// (StrictRead) before and after; so does a text that is none, which stays none.
std::string textInFormat(std::string_view text, const NumberFormat& from, const NumberFormat& to);

/// How a message names the decimal mark of `format`: "coma", "punto", or the mark itself
/// between «».
std::string decimalMarkName(const NumberFormat& format);

/// The greatest whole number not above `x`, still a double.
double Floor(double x);

/// The nearest whole number, halves to the even neighbour; throws
/// ConversionFailure(IntegerOutOfRange) outside -32768 to 32767.
std::int16_t RoundToInteger(double x);

} // namespace trenquil
