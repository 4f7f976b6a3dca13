#pragma once

#include <charconv>
#include <system_error>

namespace trenquil {

/// Writes `x` as std::to_chars does in scientific form with no precision: the shortest text
/// that reads back as `x`, from printf's exact conversion at one precision after another; any
/// other form is refused (invalid_argument). For a standard library without the floating-point
/// to_chars (the web's).
std::to_chars_result portableToChars(char* first, char* last, double x, std::chars_format format);
/// The same with `precision` digits, as std::to_chars with a precision (printf's "%.*e",
/// "%.*f", "%.*g").
std::to_chars_result portableToChars(char* first, char* last, double x, std::chars_format format,
                                     int precision);
/// Reads a double as std::from_chars does (fast_float's reading, with an overflow and an
/// underflow to zero told as result_out_of_range, leaving `value` unchanged then).
std::from_chars_result portableFromChars(const char* first, const char* last, double& value,
                                         std::chars_format format = std::chars_format::general);

// The standard library's own where it has them all (the desktop's), chosen when compiling.
#if defined(__cpp_lib_to_chars)
inline constexpr bool usesPortableChars = false;
inline std::to_chars_result toChars(char* first, char* last, double x, std::chars_format format)
{
    return std::to_chars(first, last, x, format);
}
inline std::to_chars_result toChars(char* first, char* last, double x, std::chars_format format,
                                    int precision)
{
    return std::to_chars(first, last, x, format, precision);
}
inline std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                        std::chars_format format = std::chars_format::general)
{
    return std::from_chars(first, last, value, format);
}
#else
inline constexpr bool usesPortableChars = true;
inline std::to_chars_result toChars(char* first, char* last, double x, std::chars_format format)
{
    return portableToChars(first, last, x, format);
}
inline std::to_chars_result toChars(char* first, char* last, double x, std::chars_format format,
                                    int precision)
{
    return portableToChars(first, last, x, format, precision);
}
inline std::from_chars_result fromChars(const char* first, const char* last, double& value,
                                        std::chars_format format = std::chars_format::general)
{
    return portableFromChars(first, last, value, format);
}
#endif

} // namespace trenquil
