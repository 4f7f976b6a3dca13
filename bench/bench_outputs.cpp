// The building outputs: the full-size plan of a 4 m wing (about forty A4 sheets) and the DXF
// outlines of the worked example, each written to a file.
#include "output/full_size.h"
#include "tests/support/worked_example.h"
#include "ui/sketch_window/form2.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace trenquil;

void FullSizePlanOfAFourMetreWing(benchmark::State& state)
{
    const MemorySheet sheet = examples::fourMetreWingResults();
    const Form2 window(sheet);
    QTemporaryDir dir;
    for (auto _ : state)
        if (!writeFullSizePdf(dir.filePath("real.pdf"), window.record()).isEmpty())
            state.SkipWithError("the plan was not written");
}
BENCHMARK(FullSizePlanOfAFourMetreWing)->Unit(benchmark::kMillisecond);

void DxfOfTheWorkedExample(benchmark::State& state)
{
    const MemorySheet sheet = examples::workedExampleResults();
    const Form2 window(sheet);
    QTemporaryDir dir;
    for (auto _ : state)
        if (!writeDxf(dir.filePath("contornos.dxf"), window.record()).isEmpty())
            state.SkipWithError("the outlines were not written");
}
BENCHMARK(DxfOfTheWorkedExample)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
