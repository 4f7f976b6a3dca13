// A coordinate file from anyone gives a section or a reason; a section it gives is one the
// ribs can be cut from (few enough finite points, from the trailing edge, the chord 1), reads
// the same when checked again, and goes through the sheeting's offset and the rib's cuts.
#include "fuzz/fuzz_input.h"
#include "plan/airfoil_file.h"
#include "plan/rib_outline.h"

#include <cmath>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const trenquil::SectionFileRead read = trenquil::readSectionFile(text, "fichero");
    FUZZ_CHECK(read.section.has_value() != !read.problem.empty());
    if (!read.section)
        return 0;
    const trenquil::SectionFile& section = *read.section;
    FUZZ_CHECK(!section.name.empty() && section.name.size() <= trenquil::longestSectionName);
    FUZZ_CHECK(section.points.size() >= 5 && section.points.size() <= trenquil::mostSectionPoints);
    for (const trenquil::SectionPoint& p : section.points)
        FUZZ_CHECK(std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0 && p.x <= 1);
    std::vector<trenquil::SectionPoint> again = section.points;
    FUZZ_CHECK(trenquil::sectionProblem(again).empty());
    const std::vector<trenquil::SectionPoint> inner =
        trenquil::inset(trenquil::sectionAt(section, 200), 1.5);
    const trenquil::RibOutline rib = trenquil::ribOutline(inner, {5, 180, 57, 63, 2, 1});
    FUZZ_CHECK(rib.stop != trenquil::RibOutline::Stop::None || rib.points.size() > 2);
    return 0;
}
