// Field texts, options, an aspect ratio and the kit's stock rules from the fuzzer, through
// CALCULAR and the sketch to the kit nested on its sheets, in memory. Either the kit says why
// there is none and has no files, or every piece lies on its sheet, no two closer than the gap,
// each sheet has its DXF and SVG, and the bill comes last.
#include "fuzz/fuzz_gui.h"
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_writers.h"
#include "output/cut/kit.h"
#include "plan/construction_rules.h"
#include "tests/support/outline_distance.h"

#include <QFileInfo>

#include <cstdlib>

namespace {

using namespace trenquil;

// A rule's value from the fuzzer's text, or the rule as it was where the text is empty.
void ruleFrom(double& rule, const std::string& text)
{
    if (!text.empty())
        rule = std::strtod(text.c_str(), nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::guiApplication();
    fuzz::FuzzInput input(data, size);
    const SketchRecord record = fuzz::fuzzedRecord(input);
    Construction rules = chosenOrTypeRules(std::nullopt, record.aircraftType());
    ruleFrom(rules.stock.balsaWidth, input.text());
    ruleFrom(rules.stock.balsaLength, input.text());
    ruleFrom(rules.stock.plywoodWidth, input.text());
    ruleFrom(rules.stock.plywoodLength, input.text());
    ruleFrom(rules.stock.gap, input.text());
    ruleFrom(rules.stock.kerf, input.text());
    rules.fuselage = !(input.byte() & 1);

    const CutKit kit = cutKit(DesignModel::of(record, rules));
    if (!kit.problem.isEmpty()) {
        FUZZ_CHECK(kit.files.empty());
        return 0;
    }
    FUZZ_CHECK(!kit.layout.sheets.empty());
    FUZZ_CHECK(kit.files.size() == 2 * kit.layout.sheets.size() + 1);
    FUZZ_CHECK(kit.files.back().name == "materiales.csv");
    for (const CutFile& file : kit.files)
        FUZZ_CHECK(!fuzz::holdsNotANumber(file.bytes, QFileInfo(file.name).suffix()));
    std::size_t placed = 0;
    for (const CutSheet& s : kit.layout.sheets) {
        FUZZ_CHECK(!s.pieces.empty() && s.used > 0 && s.used <= 1);
        placed += s.pieces.size();
        for (std::size_t i = 0; i < s.pieces.size(); ++i) {
            for (const PartPoint& p : s.pieces[i].cut)
                FUZZ_CHECK(p.x >= -1e-6 && p.y >= -1e-6 && p.x <= s.width + 1e-6 &&
                           p.y <= s.length + 1e-6);
            for (std::size_t j = i + 1; j < s.pieces.size(); ++j)
                FUZZ_CHECK(testing::outlineDistance(s.pieces[i].cut, s.pieces[j].cut,
                                                    rules.stock.gap) >= rules.stock.gap - 1e-3);
        }
    }
    FUZZ_CHECK(placed == kit.pieces.size());
    return 0;
}
