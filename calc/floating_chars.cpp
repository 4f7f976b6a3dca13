#include "calc/floating_chars.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fast_float/fast_float.h>

namespace trenquil {

namespace {

std::to_chars_result copied(char* first, char* last, const char* text, int length)
{
    if (length < 0 || length > last - first)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, std::size_t(length));
    return {first + length, std::errc()};
}

char conversionOf(std::chars_format format)
{
    switch (format) {
    case std::chars_format::scientific:
        return 'e';
    case std::chars_format::fixed:
        return 'f';
    default:
        return 'g';
    }
}

// printf's text for `x` at `precision`; a fixed form of a large value runs to 310 digits.
int printed(char (&buffer)[400], double x, char conversion, int precision)
{
    const char form[] = {'%', '.', '*', conversion, '\0'};
    return std::snprintf(buffer, sizeof buffer, form, precision, x);
}

bool readsBackAs(const char* text, int length, double x)
{
    double back = 0;
    const auto result = fast_float::from_chars(text, text + length, back);
    return result.ec == std::errc() && back == x;
}

// The scientific text in `buffer` ("-7.120e-307") one unit up or down in its last digit, in
// place, with its length; 0 where the digit count would change (a shorter text covers that).
int stepped(char (&buffer)[400], int length, int step)
{
    const char* e = std::strchr(buffer, 'e');
    if (!e)
        return 0;
    char* digit = buffer + (e - buffer) - 1;
    const char* firstDigit = buffer + (buffer[0] == '-' ? 1 : 0);
    for (;; --digit) {
        if (*digit == '.')
            continue;
        if (step > 0 ? *digit != '9' : *digit != '0') {
            *digit = char(*digit + step);
            break;
        }
        *digit = step > 0 ? '0' : '9';
        if (digit == firstDigit)
            return 0;
    }
    if (*firstDigit == '0')
        return 0;
    return length;
}

} // namespace

std::to_chars_result portableToChars(char* first, char* last, double x, std::chars_format format)
{
    char buffer[400];
    if (!std::isfinite(x)) {
        const char* text =
            std::isnan(x) ? (std::signbit(x) ? "-nan" : "nan") : (x < 0 ? "-inf" : "inf");
        return copied(first, last, text, int(std::strlen(text)));
    }
    // Only the scientific form is ever asked for without a precision.
    if (format != std::chars_format::scientific)
        return {first, std::errc::invalid_argument};
    // The fewest significant digits that read back, each candidate rounded exactly; at 17
    // every double reads back. Just above a power of two the doubles below lie twice as close
    // as those above, so that the nearest decimal may miss where its neighbour, on the wide
    // side, reads back: that neighbour is tried too.
    for (int digits = 1; digits <= 17; ++digits) {
        const int length = printed(buffer, x, 'e', digits - 1);
        if (readsBackAs(buffer, length, x))
            return copied(first, last, buffer, length);
        for (const int step : {1, -1}) {
            const int neighbour = stepped(buffer, printed(buffer, x, 'e', digits - 1), step);
            if (neighbour > 0 && readsBackAs(buffer, neighbour, x))
                return copied(first, last, buffer, neighbour);
        }
    }
    return {first, std::errc::value_too_large};
}

std::to_chars_result portableToChars(char* first, char* last, double x, std::chars_format format,
                                     int precision)
{
    char buffer[400];
    return copied(first, last, buffer, printed(buffer, x, conversionOf(format), precision));
}

std::from_chars_result portableFromChars(const char* first, const char* last, double& value,
                                         std::chars_format format)
{
    const auto fastFormat = format == std::chars_format::scientific ? fast_float::scientific
                            : format == std::chars_format::fixed    ? fast_float::fixed
                                                                    : fast_float::general;
    double read = 0;
    const auto result = fast_float::from_chars(first, last, read, fastFormat);
    if (result.ec != std::errc())
        return {result.ptr, result.ec};
    // fast_float gives the infinity or the zero that the standard reports as out of range.
    const bool spelledInfinity = [&] {
        const char* p = first;
        if (p != last && *p == '-')
            ++p;
        return p != last && (*p == 'i' || *p == 'I');
    }();
    bool nonzeroDigit = false;
    for (const char* p = first; p != result.ptr && *p != 'e' && *p != 'E'; ++p)
        nonzeroDigit = nonzeroDigit || (*p >= '1' && *p <= '9');
    if ((std::isinf(read) && !spelledInfinity) || (read == 0 && nonzeroDigit))
        return {result.ptr, std::errc::result_out_of_range};
    value = read;
    return {result.ptr, std::errc()};
}

} // namespace trenquil
