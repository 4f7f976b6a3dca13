// Field texts, options and an aspect ratio from the fuzzer, through CALCULAR and the sketch to
// every writer of the command line's outputs. Each either writes a whole file and says nothing,
// or says why in a message and leaves no file; no count overflows.
#include "fuzz/fuzz_gui.h"
#include "fuzz/fuzz_input.h"
#include "output/full_size.h"
#include "output/outputs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

namespace {

using namespace trenquil;

// One folder for the whole run.
QTemporaryDir& folder()
{
    fuzz::guiApplication();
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
    const SketchRecord record = fuzz::fuzzedRecord(input);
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
