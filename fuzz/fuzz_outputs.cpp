// Field texts, options and an aspect ratio from the fuzzer, through CALCULAR and the sketch to
// every writer of the command line's outputs. Each either writes a whole file and says nothing,
// or says why in a message and leaves no file; no count overflows.
#include "calc/calculate.h"
#include "calc/memory_sheet.h"
#include "fuzz/fuzz_input.h"
#include "output/full_size.h"
#include "output/outputs.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using namespace trenquil;

// One application and one folder for the whole run; the writers need a font database.
QTemporaryDir& folder()
{
    static std::unique_ptr<QGuiApplication> app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "fuzz_outputs";
        static char* argv[] = {name, nullptr};
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
    static QTemporaryDir dir;
    return dir;
}

void checkWriter(const QString& name, const std::function<WriteResult(const QString&)>& write)
{
    const QString path = folder().filePath(name);
    QFile::remove(path);
    const WriteResult result = write(path);
    FUZZ_CHECK(!result.isCancelled());
    const QString problem = result.problem();
    QFile file(path);
    if (problem.isEmpty())
        FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.size() > 0);
    else
        FUZZ_CHECK(!file.exists());
    // Nothing left beside it.
    FUZZ_CHECK(QDir(folder().path()).entryList(QDir::Files | QDir::Hidden).size() <=
               (problem.isEmpty() ? 1 : 0));
    QFile::remove(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    folder();
    fuzz::FuzzInput input(data, size);
    MemorySheet sheet(fuzz::formatFor(input.byte()));
    const std::uint8_t options = input.byte();
    for (std::size_t i = 0; i < allOptions.size(); ++i)
        sheet.setState(allOptions[i], (options >> i) & 1);
    sheet.values().AlargamientoAla = static_cast<std::int16_t>(input.byte() % 20);
    for (const Field field : allFields)
        sheet.setText(field, input.text());
    // Results typed over, or computed: both reach the sketch as texts.
    if (input.byte() & 1) {
        try {
            Calculate(sheet);
        } catch (const ConversionFailure&) {
        }
    }
    PlanValues values;
    const SketchRecord record = SketchRecord::drawn(sheet, values);
    PaperSettings settings;
    settings.paper = QPageSize(QPageSize::A4);

    const FullSizeLayout layout = layOutFullSize(record, settings.paper);
    FUZZ_CHECK(layout.problem.isEmpty() == !layout.tilings.empty());
    for (const Tiling& t : layout.tilings)
        FUZZ_CHECK(t.sheets() >= 1 && double(t.columns) * t.rows <= double(mostSheets));
    for (const OutputFormat& format : outputFormats()) {
        // A plan on sheets written where it is short, so that a run stays quick; its layout
        // always.
        // Not the cut folder, whose nesting would take most of a run: the tests write it.
        if (!format.option || format.folder || (format.onSheets && layout.sheets > 30))
            continue;
        checkWriter(QString("salida.") + format.suffix, [&](const QString& path) {
            return format.write(path, {record, settings});
        });
    }
    return 0;
}
