#pragma once

#include "plan/airfoil.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trenquil {

/// The most points a section from a file may hold: published coordinate files hold a few
/// hundred.
inline constexpr std::size_t mostSectionPoints = 1000;

/// The longest name a section keeps, in bytes: it goes into captions and the plans' notes.
inline constexpr std::size_t longestSectionName = 60;

/// A section given by its points, as fractions of its chord (leading edge at 0, trailing edge
/// at 1), y up, once round from the trailing edge over the upper surface to the leading edge
/// and back along the lower surface; a blunt trailing edge closes with a straight line.
struct SectionFile {
    std::string name;
    std::vector<SectionPoint> points;
    friend bool operator==(const SectionFile&, const SectionFile&) = default;
};

/// The section of a coordinate file's text, or in Spanish why it is none.
struct SectionFileRead {
    std::optional<SectionFile> section;
    std::string problem;
};

/// Reads either usual form: a run of points from the trailing edge round to the trailing edge,
/// or the upper then the lower surface, each from the leading edge, after a line with the two
/// counts. A first line that is not two numbers is the section's name; else it is `fallback`.
/// Numbers are read with a point whatever the machine's locale, as the files write them. Lines
/// may end in LF, CRLF or CR alone; the text may be UTF-8 (a byte order mark is skipped) or
/// UTF-16 of either byte order, with its mark or, digits and all, without.
SectionFileRead readSectionFile(std::string_view text, const std::string& fallbackName);

/// Why `points` are no section to cut ribs from (empty where they are one): too few or too
/// many, not ending at the trailing edge, no thickness, or crossing themselves. Points in the
/// other direction round are turned to the usual one.
std::string sectionProblem(std::vector<SectionPoint>& points);

/// The section at `chord` mm: its points scaled.
std::vector<SectionPoint> sectionAt(const SectionFile& section, double chord);

} // namespace trenquil
