#include "plan/airfoil_file.h"

#include "calc/floating_chars.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace trenquil {
namespace {

// How far from the trailing edge a surface may end (a blunt edge is closed by a line), and the
// least area, both as fractions of the chord.
constexpr double trailingEdgeGap = 0.05;
constexpr double leastArea = 1e-4;

std::string_view trimmed(std::string_view s)
{
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// The line's two numbers, written with a point, or none.
std::optional<SectionPoint> pairOf(std::string_view line)
{
    double values[2];
    int found = 0;
    while (true) {
        line = trimmed(line);
        if (line.empty())
            break;
        if (found == 2)
            return std::nullopt;
        if (line.front() == '+')
            line.remove_prefix(1);
        double value = 0;
        const auto [end, error] = fromChars(line.data(), line.data() + line.size(), value);
        if (error != std::errc() || !std::isfinite(value))
            return std::nullopt;
        const std::size_t used = std::size_t(end - line.data());
        if (used < line.size() && line[used] != ' ' && line[used] != '\t' && line[used] != '\r')
            return std::nullopt;
        values[found++] = value;
        line.remove_prefix(used);
    }
    if (found != 2)
        return std::nullopt;
    return SectionPoint{values[0], values[1]};
}

bool isUtf8(std::string_view s)
{
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const std::size_t length = c < 0x80         ? 1
                                   : (c >> 5) == 6  ? 2
                                   : (c >> 4) == 14 ? 3
                                   : (c >> 3) == 30 ? 4
                                                    : 0;
        if (length == 0 || i + length > s.size())
            return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2)
                return false;
        i += length;
    }
    return true;
}

// A name fit for a caption: printable, valid UTF-8, short, cut between characters.
std::string nameOf(std::string_view line, const std::string& fallback)
{
    std::string kept;
    for (const char c : line)
        if (c == '\t')
            kept += ' ';
        else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            kept += c;
    std::string name(trimmed(kept));
    if (name.size() > longestSectionName) {
        std::size_t cut = longestSectionName;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) >> 6) == 2)
            --cut;
        name.resize(cut);
    }
    if (name.empty() || !isUtf8(name))
        return fallback;
    return name;
}

double cross(const SectionPoint& o, const SectionPoint& a, const SectionPoint& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool within(const SectionPoint& a, const SectionPoint& b, const SectionPoint& p)
{
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

// Whether two segments meet, touching included.
bool meet(const SectionPoint& a, const SectionPoint& b, const SectionPoint& c,
          const SectionPoint& d)
{
    const double d1 = cross(c, d, a), d2 = cross(c, d, b);
    const double d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
        return true;
    return (d1 == 0 && within(c, d, a)) || (d2 == 0 && within(c, d, b)) ||
           (d3 == 0 && within(a, b, c)) || (d4 == 0 && within(a, b, d));
}

// A UTF-16 text as UTF-8: after its byte order mark, or without one where every other byte
// is nothing, as an editor saves plain digits; none where it is not well formed.
std::optional<std::string> fromUtf16(std::string_view bytes)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    bool big = false;
    std::size_t start = 0;
    if (bytes.size() >= 2 &&
        ((byte(0) == 0xff && byte(1) == 0xfe) || (byte(0) == 0xfe && byte(1) == 0xff))) {
        big = byte(0) == 0xfe;
        start = 2;
    } else {
        bool low = true, high = true;
        for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
            low = low && byte(i + 1) == 0 && byte(i) != 0;
            high = high && byte(i) == 0 && byte(i + 1) != 0;
        }
        if (low == high)
            return std::nullopt;
        big = high;
    }
    if ((bytes.size() - start) % 2 != 0)
        return std::nullopt;
    std::string text;
    for (std::size_t i = start; i < bytes.size(); i += 2) {
        const auto unit = [&](std::size_t at) {
            return big ? unsigned(byte(at)) << 8 | byte(at + 1)
                       : unsigned(byte(at + 1)) << 8 | byte(at);
        };
        unsigned c = unit(i);
        if (c >= 0xdc00 && c < 0xe000)
            return std::nullopt;
        if (c >= 0xd800 && c < 0xdc00) {
            i += 2;
            if (i >= bytes.size() || unit(i) < 0xdc00 || unit(i) >= 0xe000)
                return std::nullopt;
            c = 0x10000 + ((c - 0xd800) << 10) + (unit(i) - 0xdc00);
        }
        if (c < 0x80) {
            text += char(c);
        } else if (c < 0x800) {
            text += char(0xc0 | c >> 6);
            text += char(0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            text += char(0xe0 | c >> 12);
            text += char(0x80 | (c >> 6 & 0x3f));
            text += char(0x80 | (c & 0x3f));
        } else {
            text += char(0xf0 | c >> 18);
            text += char(0x80 | (c >> 12 & 0x3f));
            text += char(0x80 | (c >> 6 & 0x3f));
            text += char(0x80 | (c & 0x3f));
        }
    }
    return text;
}

std::string percentOf(double x)
{
    return std::to_string(int(std::lround(std::clamp(x, 0.0, 1.0) * 100))) + " %";
}

} // namespace

std::string sectionProblem(std::vector<SectionPoint>& points)
{
    points.erase(std::unique(points.begin(), points.end()), points.end());
    // A sharp trailing edge written at both ends stays so, so that the section checks the same
    // again; the outline's corners are the points less that repeat.
    const bool sharp = points.size() > 1 && points.front() == points.back();
    const std::size_t n = points.size() - (sharp ? 1 : 0);
    if (n > mostSectionPoints)
        return "tiene " + std::to_string(n) + " puntos; se admiten hasta " +
               std::to_string(mostSectionPoints) + ".";
    if (n < 5)
        return "tiene " + std::to_string(n) + " puntos; una sección necesita al menos 5.";
    for (const SectionPoint& p : points)
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return "tiene un punto que no es un número.";
    const auto [left, right] =
        std::minmax_element(points.begin(), points.end(),
                            [](const SectionPoint& a, const SectionPoint& b) { return a.x < b.x; });
    const double chord = right->x - left->x;
    if (!(chord > 0) || !std::isfinite(chord))
        return "no tiene cuerda.";
    // The leading edge at x = 0 and the chord 1, as the files mean them; heights as they are,
    // measured from the chord line the file gives.
    const double nose = left->x;
    for (SectionPoint& p : points) {
        p = {(p.x - nose) / chord, p.y / chord};
        if (!(std::abs(p.y) <= 1))
            return "tiene puntos más lejos de la cuerda que su largo.";
    }
    const SectionPoint &first = points.front(), &last = points[n - 1];
    if (first.x < 1 - trailingEdgeGap || (!sharp && last.x < 1 - trailingEdgeGap) ||
        (!sharp && std::abs(first.y - last.y) > trailingEdgeGap))
        return "no es una sección cerrada: no empieza y acaba en el borde de salida.";
    double area = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const SectionPoint& a = points[i];
        const SectionPoint& b = points[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    area /= 2;
    if (!(std::abs(area) >= leastArea))
        return "no tiene espesor.";
    // Round over the top from the trailing edge, as the ribs are worked out.
    if (area < 0)
        std::reverse(points.begin(), points.end());
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1)
                continue;
            if (meet(points[i], points[i + 1], points[j], points[(j + 1) % n]))
                return "se cruza consigo misma al " + percentOf(points[j].x) + " de la cuerda.";
        }
    return {};
}

SectionFileRead readSectionFile(std::string_view text, const std::string& fallbackName)
{
    const auto refuse = [](const std::string& why) { return SectionFileRead{std::nullopt, why}; };
    // A text file has no NUL byte; one saved as UTF-16 has one in every ASCII character.
    std::string decoded;
    if (text.find('\0') != std::string_view::npos) {
        const std::optional<std::string> utf8 = fromUtf16(text);
        const bool marked = text.substr(0, 2) == "\xff\xfe" || text.substr(0, 2) == "\xfe\xff";
        if (!utf8)
            return refuse(marked ? "UTF-16: guárdelo como texto (ASCII o UTF-8)."
                                 : "no es un fichero de texto: tiene bytes nulos.");
        decoded = *utf8;
        text = decoded;
    }
    if (text.substr(0, 3) == "\xef\xbb\xbf")
        text.remove_prefix(3);
    std::vector<SectionPoint> pairs;
    std::string name = nameOf(fallbackName, "perfil");
    bool named = false;
    int lineNumber = 0;
    while (!text.empty()) {
        // Lines end in LF, CRLF or, in old Macintosh files, CR alone.
        const std::size_t end = std::min(text.find_first_of("\r\n"), text.size());
        const std::string_view line = text.substr(0, end);
        const bool crlf = text.substr(end, 2) == "\r\n";
        text.remove_prefix(std::min(end + (crlf ? 2 : 1), text.size()));
        ++lineNumber;
        if (trimmed(line).empty())
            continue;
        if (const auto pair = pairOf(line)) {
            pairs.push_back(*pair);
            if (pairs.size() > 2 * mostSectionPoints + 1)
                return refuse("tiene más de " + std::to_string(mostSectionPoints) +
                              " puntos; se admiten hasta " + std::to_string(mostSectionPoints) +
                              ".");
        } else if (pairs.empty() && !named) {
            name = nameOf(line, fallbackName);
            named = true;
        } else
            return refuse("la línea " + std::to_string(lineNumber) + " no son dos números.");
    }
    if (pairs.empty())
        return refuse("no tiene puntos.");
    std::vector<SectionPoint> points;
    const SectionPoint counts = pairs.front();
    // The counts of the upper and lower surfaces: whole numbers no coordinate reaches.
    if (counts.x >= 2 && counts.y >= 2 && counts.x == std::floor(counts.x) &&
        counts.y == std::floor(counts.y) && counts.x <= 2 * mostSectionPoints &&
        counts.y <= 2 * mostSectionPoints) {
        const std::size_t upper = std::size_t(counts.x), lower = std::size_t(counts.y);
        if (pairs.size() - 1 != upper + lower)
            return refuse("anuncia " + std::to_string(upper) + " + " + std::to_string(lower) +
                          " puntos y tiene " + std::to_string(pairs.size() - 1) + ".");
        // The upper surface back from the trailing edge, then the lower one to it.
        points.assign(pairs.rend() - 1 - std::ptrdiff_t(upper), pairs.rend() - 1);
        points.insert(points.end(), pairs.begin() + 1 + std::ptrdiff_t(upper), pairs.end());
    } else
        points = pairs;
    if (std::string why = sectionProblem(points); !why.empty())
        return refuse(why);
    return {SectionFile{name, points}, {}};
}

std::vector<SectionPoint> sectionAt(const SectionFile& section, double chord)
{
    std::vector<SectionPoint> points;
    points.reserve(section.points.size());
    for (const SectionPoint& p : section.points)
        points.push_back({p.x * chord, p.y * chord});
    return points;
}

} // namespace trenquil
