// Field texts, options, an aspect ratio and every construction rule from the fuzzer, through
// CALCULAR and the sketch to the parts, the kit nested on its sheets (its files made in memory)
// and every writer of the command line's outputs. The parts are built or refused with a reason;
// the kit has its files or says why it has none; each writer writes a whole file and says
// nothing, or says why and leaves no file. The run's memory limit and its time for each input
// hold the builders to their bounds.
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_writers.h"
#include "output/cut/kit.h"
#include "output/full_size/pdf.h"
#include "output/outputs.h"
#include "plan/construction_rules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>

namespace {

using namespace trenquil;

// Every number rule, in the order the fuzzer's texts give them: those that once ended the
// program first, so that short inputs reach them; the newest last, so that the corpus keeps its
// meaning.
constexpr trenquil::Rule numberRules[] = {
    Rule::SheetThickness,   Rule::FormerSpacing, Rule::RibSpacing,
    Rule::SparWidth,        Rule::SparHeight,    Rule::SparPosition,
    Rule::SparWeb,          Rule::LeadingEdge,   Rule::TrailingEdge,
    Rule::StockLength,      Rule::Dihedral,      Rule::JoinerBays,
    Rule::AileronChord,     Rule::AileronFrom,   Rule::AileronTo,
    Rule::FinAspectRatio,   Rule::FinTaper,      Rule::ElevatorShare,
    Rule::TailSheet,        Rule::WingIncidence, Rule::StabiliserIncidence,
    Rule::DownThrust,       Rule::SideThrust,    Rule::FuselageWidth,
    Rule::FuselageDepth,    Rule::FuselageSheet, Rule::BalsaWidth,
    Rule::BalsaLength,      Rule::PlywoodWidth,  Rule::PlywoodLength,
    Rule::PieceGap,         Rule::Kerf,          Rule::RudderTravel,
    Rule::ControlClearance, Rule::RibFace,       Rule::WingDowel,
    Rule::WingBolt,         Rule::GearAhead,     Rule::GearBolt,
    Rule::MotorCircle,      Rule::MotorBolts,    Rule::MotorHole,
    Rule::FittingPlywood,   Rule::HatchLip,      Rule::ServoWidth,
    Rule::SpliceCover,      Rule::CapWidth,      Rule::CentreBays,
};

// The rules from the fuzzer: each number from its text, as the construction keeps it, or as
// the type has it where the text is empty; the switches from a byte; the section's code from a
// text, where there is one.
Construction fuzzedRules(fuzz::FuzzInput& input, Construction c)
{
    for (const Rule rule : numberRules) {
        const std::string text = input.text();
        if (text.empty())
            continue;
        setKeptValue(c, rule, std::strtod(text.c_str(), nullptr));
    }
    // Each bit turns a switch from the type's way, so that no byte keeps them all.
    const std::uint8_t switches = input.byte();
    c.sheeting = Sheeting((int(c.sheeting) + switches % 3) % 3);
    c.ailerons = c.ailerons != bool(switches & 4);
    c.fuselage = c.fuselage != bool(switches & 8);
    if (switches & 16)
        c.wingPosition =
            c.wingPosition == WingPosition::High ? WingPosition::Low : WingPosition::High;
    c.doublers = c.doublers != bool(switches & 32);
    if (const std::string code = input.text(); !code.empty())
        c.airfoil = code;
    return c;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::folder();
    fuzz::FuzzInput input(data, size);
    const SketchRecord record = fuzz::fuzzedRecord(input);
    const Construction construction =
        fuzzedRules(input, chosenOrTypeRules(std::nullopt, record.aircraftType()));

    const DesignModel model = DesignModel::of(record, construction);
    const BuildRead& parts = model.build();
    FUZZ_CHECK(parts.parts.has_value() || !parts.problem.empty());

    const CutKit kit = cutKit(model);
    if (kit.problem.isEmpty()) {
        FUZZ_CHECK(!kit.layout.sheets.empty());
        FUZZ_CHECK(kit.files.size() == 2 * kit.layout.sheets.size() + 1);
        std::size_t placed = 0;
        for (const CutSheet& s : kit.layout.sheets)
            placed += s.pieces.size();
        FUZZ_CHECK(placed == kit.pieces.size());
        for (const CutFile& file : kit.files) {
            FUZZ_CHECK(!file.name.isEmpty() && !file.bytes.isEmpty());
            FUZZ_CHECK(!fuzz::holdsNotANumber(file.bytes, QFileInfo(file.name).suffix()));
        }
    } else {
        FUZZ_CHECK(kit.files.empty());
    }

    PaperSettings settings;
    settings.paper = QPageSize(QPageSize::A4);
    const FullSizeLayout layout = layOutFullSize(model, settings.paper);
    FUZZ_CHECK(layout.problem.isEmpty() == !layout.tilings.empty());
    for (const OutputFormat& format : outputFormats()) {
        // A plan on sheets is written where it is short, so that a run stays quick.
        if (!format.option || (format.onSheets && layout.sheets > 30))
            continue;
        if (format.folder) {
            // The kit again, from the model's layout, with its templates.
            const QString path = fuzz::folder().filePath("kit");
            const WriteResult result = format.write(path, {model, settings, {}, {}, &layout});
            FUZZ_CHECK(!result.isCancelled());
            if (!kit.problem.isEmpty())
                FUZZ_CHECK(result.isFailed());
            if (result.problem().isEmpty())
                FUZZ_CHECK(QFile::exists(path + "/materiales.csv") &&
                           QFile::exists(path + "/plantillas.pdf"));
            QDir(path).removeRecursively();
            continue;
        }
        fuzz::checkWriter(QString("salida.") + format.suffix, [&](const QString& path) {
            return format.write(path, {model, settings, {}, {}, &layout});
        });
    }
    return 0;
}
