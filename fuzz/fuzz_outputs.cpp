// Field texts, options and an aspect ratio from the fuzzer, through CALCULAR and the sketch to
// every writer of the command line's outputs. Each either writes a whole file and says nothing,
// or says why in a message and leaves no file; no count overflows.
#include "fuzz/fuzz_input.h"
#include "fuzz/fuzz_writers.h"
#include "output/full_size/pdf.h"
#include "output/outputs.h"

using namespace trenquil;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::folder();
    fuzz::FuzzInput input(data, size);
    const SketchRecord record = fuzz::fuzzedRecord(input);
    PaperSettings settings;
    settings.paper = QPageSize(QPageSize::A4);

    const DesignModel model = DesignModel::of(record);
    const FullSizeLayout layout = layOutFullSize(model, settings.paper);
    FUZZ_CHECK(layout.problem.isEmpty() == !layout.tilings.empty());
    for (const Tiling& t : layout.tilings)
        FUZZ_CHECK(t.sheets() >= 1 && double(t.columns) * t.rows <= double(mostSheets));
    for (const OutputFormat& format : outputFormats()) {
        // A plan on sheets written where it is short, so that a run stays quick; its layout
        // always.
        // Not the cut folder, whose nesting would take most of a run: the tests write it.
        if (!format.option || format.folder || (format.onSheets && layout.sheets > 30))
            continue;
        fuzz::checkWriter(QString("salida.") + format.suffix, [&](const QString& path) {
            return format.write(path, {model, settings});
        });
    }
    return 0;
}
