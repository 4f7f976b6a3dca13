#include "calc/number_conventions.h"

#include "calc/conversion_failure.h"
#include "calc/floating_chars.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace trenquil {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// One number as the reads take it apart, collected in the form from_chars reads
// ("-123.45e-6"); short texts stay in a buffer on the stack.
class DecimalText {
public:
    void setNegative() { append('-'); }

    void integerDigit(char digit)
    {
        if (m_leadKnown)
            ++m_lead;
        else if (digit != '0')
            m_leadKnown = true;
        append(digit);
        m_hasDigit = true;
    }

    void fractionDigit(char digit)
    {
        if (!m_hasPoint) {
            if (!m_hasDigit)
                append('0');
            append('.');
            m_hasPoint = true;
        }
        if (!m_leadKnown) {
            --m_lead;
            m_leadKnown = digit != '0';
        }
        append(digit);
        m_hasDigit = true;
    }

    bool hasDigit() const { return m_hasDigit; }

    // The exponent saturates far beyond any a double can hold, so no digit count overflows it.
    void exponentDigit(char digit)
    {
        if (m_exponent < 1'000'000'000)
            m_exponent = m_exponent * 10 + (digit - '0');
    }
    void setExponentNegative(bool negative) { m_exponentNegative = negative; }

    double value()
    {
        const bool negative = size() > 0 && data()[0] == '-';
        if (!m_leadKnown)
            return negative ? -0.0 : 0.0;
        const std::int64_t exponent = m_exponentNegative ? -m_exponent : m_exponent;
        if (exponent != 0) {
            char digits[24];
            const auto written = std::to_chars(digits, digits + sizeof digits, exponent).ptr;
            append('e');
            for (const char* c = digits; c != written; ++c)
                append(*c);
        }
        double result = 0;
        const auto [end, error] =
            fromChars(data(), data() + size(), result, std::chars_format::general);
        if (error == std::errc::result_out_of_range) {
            // The leading digit's decimal exponent tells an overflow from an underflow.
            if (m_lead + exponent >= 0)
                throw ConversionFailure(FailureKind::BeyondRange);
            return negative ? -0.0 : 0.0;
        }
        if (error != std::errc() || end != data() + size() || !std::isfinite(result))
            throw ConversionFailure(FailureKind::BeyondRange);
        return result;
    }

private:
    void append(char c)
    {
        if (m_size < sizeof m_small) {
            m_small[m_size++] = c;
            return;
        }
        if (m_large.empty())
            m_large.assign(m_small, m_size);
        m_large += c;
        ++m_size;
    }
    const char* data() const { return m_large.empty() ? m_small : m_large.data(); }
    std::size_t size() const { return m_size; }

    char m_small[64];
    std::size_t m_size = 0;
    std::string m_large;
    bool m_hasDigit = false;
    bool m_hasPoint = false;
    bool m_leadKnown = false;
    std::int64_t m_lead = 0;
    std::int64_t m_exponent = 0;
    bool m_exponentNegative = false;
};

bool isLenientBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isStrictBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool startsWith(std::string_view text, std::size_t pos, std::string_view prefix)
{
    return !prefix.empty() && text.substr(pos, prefix.size()) == prefix;
}

// The exponent of to_chars' scientific form: "+01", "-05", "+308".
int exponentOf(std::string_view text)
{
    int magnitude = 0;
    std::from_chars(text.data() + 1, text.data() + text.size(), magnitude);
    return text.front() == '-' ? -magnitude : magnitude;
}

// x rounded to 15 significant digits in scientific form ("4.12921230522904e+01"), written into
// `buffer`. The shortest text that reads back as a normal x settles most cases without the
// slower fixed-precision conversion: with up to 15 digits it is the rounding itself, since two
// 15-digit decimals lie further apart than a double's step; with 17 no 16-digit decimal lies
// as near x, so no rounding midpoint lies between the two and its own rounding is x's.
std::string_view roundedScientific(double x, char* buffer, std::size_t size)
{
    std::to_chars_result result = toChars(buffer, buffer + size, x, std::chars_format::scientific);
    if (result.ec != std::errc())
        throw ConversionFailure(FailureKind::BeyondRange);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t ePos = text.find('e');
    const std::size_t first = text.front() == '-' ? 1 : 0;
    // Mantissa digits: the first, then those after the point.
    const std::size_t digitCount = ePos == first + 1 ? 1 : ePos - first - 1;
    if (std::isnormal(x) && digitCount <= 15)
        return text;
    if (!std::isnormal(x) || digitCount != 17) {
        result = toChars(buffer, buffer + size, x, std::chars_format::scientific, 14);
        if (result.ec != std::errc())
            throw ConversionFailure(FailureKind::BeyondRange);
        return {buffer, static_cast<std::size_t>(result.ptr - buffer)};
    }

    // Round "d.dddddddddddddddd" (17 digits) to 15 in place; its last two digits are not "50".
    const std::size_t sixteenth = first + 16;
    int exponent = exponentOf(text.substr(ePos + 1));
    if (buffer[sixteenth] >= '5') {
        std::size_t i = sixteenth - 1;
        for (;; --i) {
            if (buffer[i] == '.')
                continue;
            if (buffer[i] != '9') {
                ++buffer[i];
                break;
            }
            buffer[i] = '0';
            if (i == first) {
                // 9.99…9 became 10.0…0: one digit, one more in the exponent.
                buffer[i] = '1';
                ++exponent;
                break;
            }
        }
    }
    char* out = buffer + sixteenth;
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    out = std::to_chars(out, buffer + size, std::abs(exponent)).ptr;
    return {buffer, static_cast<std::size_t>(out - buffer)};
}

} // namespace

namespace {

// The lenient read itself: the number, and where it ends in `text`.
double lenientRead(std::string_view text, std::size_t& end)
{
    // Blanks count for nothing wherever they stand, so they are skipped as the number is read.
    std::size_t pos = 0;
    end = 0;
    const auto skipBlanks = [&] {
        while (pos < text.size() && isLenientBlank(text[pos]))
            ++pos;
    };
    const auto at = [&](auto predicate) {
        skipBlanks();
        return pos < text.size() && predicate(text[pos]);
    };
    const auto isSign = [](char c) { return c == '+' || c == '-'; };

    DecimalText number;
    if (at(isSign) && text[pos++] == '-')
        number.setNegative();
    while (at(isDigit))
        number.integerDigit(text[pos++]);
    if (at([](char c) { return c == '.'; })) {
        ++pos;
        while (at(isDigit))
            number.fractionDigit(text[pos++]);
    }
    if (!number.hasDigit())
        return 0.0;
    end = pos;

    // An exponent counts only once a digit follows its "E" and optional sign.
    if (at([](char c) { return c == 'E' || c == 'e'; })) {
        ++pos;
        if (at(isSign))
            number.setExponentNegative(text[pos++] == '-');
        bool digits = false;
        while (at(isDigit)) {
            number.exponentDigit(text[pos++]);
            digits = true;
        }
        if (digits)
            end = pos;
    }
    return number.value();
}

} // namespace

double LenientRead(std::string_view text)
{
    std::size_t end = 0;
    return lenientRead(text, end);
}

std::optional<std::string_view> LenientReadStopsAtComma(std::string_view text)
{
    std::size_t end = 0;
    try {
        lenientRead(text, end);
    } catch (const ConversionFailure&) {
        return std::nullopt;
    }
    if (end == 0)
        return std::nullopt;
    std::size_t next = end;
    while (next < text.size() && isLenientBlank(text[next]))
        ++next;
    if (next + 1 >= text.size() || text[next] != ',' || !isDigit(text[next + 1]))
        return std::nullopt;
    std::size_t begin = 0;
    while (begin < end && isLenientBlank(text[begin]))
        ++begin;
    while (end > begin && isLenientBlank(text[end - 1]))
        --end;
    return text.substr(begin, end - begin);
}

std::string textInFormat(std::string_view text, const NumberFormat& from, const NumberFormat& to)
{
    if (from == to)
        return std::string(text);
    // The longer separator first, should one begin with the other.
    const bool decimalFirst = from.decimalSeparator.size() >= from.groupSeparator.size();
    const std::pair<std::string_view, std::string_view> swaps[2] = {
        {decimalFirst ? from.decimalSeparator : from.groupSeparator,
         decimalFirst ? to.decimalSeparator : to.groupSeparator},
        {decimalFirst ? from.groupSeparator : from.decimalSeparator,
         decimalFirst ? to.groupSeparator : to.decimalSeparator},
    };
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        bool swapped = false;
        for (const auto& [old, replacement] : swaps)
            if (!old.empty() && text.substr(i).starts_with(old)) {
                out += replacement;
                i += old.size();
                swapped = true;
                break;
            }
        if (!swapped)
            out += text[i++];
    }
    return out;
}

std::string decimalMarkName(const NumberFormat& format)
{
    if (format.decimalSeparator == ",")
        return "coma";
    if (format.decimalSeparator == ".")
        return "punto";
    return "«" + format.decimalSeparator + "»";
}

double StrictRead(std::string_view text, const NumberFormat& format)
{
    const std::string_view decimal = format.decimalSeparator;
    // A locale whose two separators are the same reads it as the decimal separator.
    const std::string_view group = format.groupSeparator == format.decimalSeparator
                                       ? std::string_view()
                                       : format.groupSeparator;

    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isStrictBlank(text[begin]))
        ++begin;
    while (end > begin && isStrictBlank(text[end - 1]))
        --end;
    const std::string_view s = text.substr(begin, end - begin);

    DecimalText number;
    std::size_t pos = 0;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-') && s[pos++] == '-')
        number.setNegative();
    bool integerDigits = false;
    while (pos < s.size()) {
        if (isDigit(s[pos])) {
            number.integerDigit(s[pos++]);
            integerDigits = true;
        } else if (integerDigits && startsWith(s, pos, group) && pos + group.size() < s.size() &&
                   isDigit(s[pos + group.size()])) {
            pos += group.size();
        } else {
            break;
        }
    }
    if (startsWith(s, pos, decimal)) {
        pos += decimal.size();
        while (pos < s.size() && isDigit(s[pos]))
            number.fractionDigit(s[pos++]);
    }
    if (!number.hasDigit())
        throw ConversionFailure(FailureKind::NotANumber);

    if (pos < s.size() && (s[pos] == 'E' || s[pos] == 'e')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            number.setExponentNegative(s[pos++] == '-');
        bool exponentDigits = false;
        for (; pos < s.size() && isDigit(s[pos]); ++pos) {
            number.exponentDigit(s[pos]);
            exponentDigits = true;
        }
        if (!exponentDigits)
            throw ConversionFailure(FailureKind::NotANumber);
    }
    if (pos != s.size())
        throw ConversionFailure(FailureKind::NotANumber);
    return number.value();
}

std::string NumberText(double x, const NumberFormat& format)
{
    if (!std::isfinite(x))
        throw ConversionFailure(FailureKind::BeyondRange);
    if (x == 0)
        return "0";

    // Whole numbers below 10^15 are written as they are: the commonest case, and exact.
    if (std::abs(x) < 1e15 && std::floor(x) == x) {
        char whole[24];
        const auto end = std::to_chars(whole, whole + sizeof whole, static_cast<long long>(x)).ptr;
        return std::string(whole, end);
    }

    char buffer[64];
    const std::string_view scientific = roundedScientific(x, buffer, sizeof buffer);
    const bool negative = scientific.front() == '-';
    const std::size_t ePos = scientific.find('e');
    char digitBuffer[20];
    std::size_t count = 0;
    for (const char c : scientific.substr(0, ePos))
        if (isDigit(c))
            digitBuffer[count++] = c;
    std::string_view digits(digitBuffer, count);
    const int exponent = exponentOf(scientific.substr(ePos + 1));
    // Near the top of the range, rounding up would give a text that no read can take back.
    constexpr std::string_view largestDigits = "179769313486231";
    if (exponent == 308 && digits > largestDigits)
        digits = largestDigits;
    while (digits.size() > 1 && digits.back() == '0')
        digits.remove_suffix(1);

    std::string text;
    if (negative)
        text += '-';
    if (exponent >= 15 || exponent < -4) {
        text += digits.front();
        if (digits.size() > 1) {
            text += format.decimalSeparator;
            text += digits.substr(1);
        }
        const int magnitude = std::abs(exponent);
        text += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10)
            text += '0';
        char magnitudeDigits[8];
        text.append(
            magnitudeDigits,
            std::to_chars(magnitudeDigits, magnitudeDigits + sizeof magnitudeDigits, magnitude)
                .ptr);
    } else if (exponent >= 0) {
        const auto integerCount = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerCount) {
            text += digits;
            text.append(integerCount - digits.size(), '0');
        } else {
            text += digits.substr(0, integerCount);
            text += format.decimalSeparator;
            text += digits.substr(integerCount);
        }
    } else {
        text += '0';
        text += format.decimalSeparator;
        text.append(static_cast<std::size_t>(-exponent - 1), '0');
        text += digits;
    }
    return text;
}

double Floor(double x)
{
    return std::floor(x);
}

std::int16_t RoundToInteger(double x)
{
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    // Also rejects NaN, and keeps the cast below defined.
    if (!(x >= lowest - 1 && x <= highest + 1))
        throw ConversionFailure(FailureKind::IntegerOutOfRange);
    const double below = std::floor(x);
    const double fraction = x - below;
    double nearest = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        nearest = below + 1;
    if (nearest < lowest || nearest > highest)
        throw ConversionFailure(FailureKind::IntegerOutOfRange);
    return static_cast<std::int16_t>(nearest);
}

} // namespace trenquil
