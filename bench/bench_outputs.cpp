// The building outputs over the sizes a user can enter: the 1:1 plan of wings of 0.5 m to
// 16 m at aspect ratio 4 (3 to some 200 A4 sheets), each design typed in and CALCULAR pressed,
// and the DXF outlines of the worked example, each written to a file. Each 1:1 run reports its
// sheets, its bytes and both per sheet; bench/run.sh takes the medians and the slopes.
//
// `bench_outputs --poster-source SPAN_M FILE` writes the wing of that span as one page at 1:1,
// for tiling with pdfposter beside the plan.
#include "calc/calculate.h"
#include "output/full_size.h"
#include "plan/design_geometry.h"
#include "tests/support/worked_example.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

using namespace trenquil;

// The design of a wing `span` metres across at aspect ratio 4, as CALCULAR sizes it.
SketchRecord wingOf(double span)
{
    MemorySheet sheet = examples::workedExampleInputs();
    const double decimetres = span * 10;
    sheet.setText(Field::AreaIntro, std::to_string(decimetres * decimetres / 4));
    sheet.values().AlargamientoAla = 4;
    sheet.select(Option::OpcionAcrobatico);
    Calculate(sheet);
    PlanValues values;
    return SketchRecord::drawn(sheet, values);
}

void FullSizePlan(benchmark::State& state)
{
    const double span = double(state.range(0)) / 10;
    const SketchRecord record = wingOf(span);
    const int sheets = layOutFullSize(record, QPageSize(QPageSize::A4)).sheets;
    QTemporaryDir dir;
    const QString path = dir.filePath("real.pdf");
    PaperSettings settings;
    settings.paper = QPageSize(QPageSize::A4);
    for (auto _ : state)
        if (!writeFullSizePdf(path, record, settings).isWritten())
            state.SkipWithError("the plan was not written");
    const double bytes = double(QFileInfo(path).size());
    state.counters["sheets"] = sheets;
    state.counters["bytes"] = bytes;
    state.counters["bytes_per_sheet"] = bytes / sheets;
    state.counters["seconds_per_sheet"] = benchmark::Counter(
        sheets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// Span in tenths of a metre.
BENCHMARK(FullSizePlan)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Arg(80)
    ->Arg(160)
    ->Unit(benchmark::kMillisecond);

void DxfOfTheWorkedExample(benchmark::State& state)
{
    PlanValues values;
    const SketchRecord record = SketchRecord::drawn(examples::workedExampleResults(), values);
    QTemporaryDir dir;
    for (auto _ : state)
        if (!writeDxf(dir.filePath("contornos.dxf"), record).isWritten())
            state.SkipWithError("the outlines were not written");
}
BENCHMARK(DxfOfTheWorkedExample)->Unit(benchmark::kMillisecond);

// The wing drawn once on a page of its own size, as the 1:1 sheets draw it.
int writePosterSource(double span, const char* file)
{
    const FullSizeDesign design = fullSizeDesign(wingOf(span));
    const QRectF o = design.parts.front().outline;
    QPdfWriter pdf(QString::fromLocal8Bit(file));
    pdf.setPageSize(QPageSize(o.adjusted(-1, -1, 1, 1).size(), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF());
    QPainter painter(&pdf);
    painter.scale(pdf.resolution() / millimetresPerInch, pdf.resolution() / millimetresPerInch);
    painter.translate(1, 1);
    painter.setPen(QPen(colours::of(outlineColour), 0.4));
    painter.drawRect(o);
    painter.setPen(penOf(styleOf(Kind::CentreLine).fullSize));
    painter.drawLine(QPointF(o.center().x(), o.top()), QPointF(o.center().x(), o.bottom()));
    return painter.end() ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--poster-source") == 0)
        return writePosterSource(std::atof(argv[2]), argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
