// The building outputs over the sizes a user can enter: the 1:1 plan of wings of 0.5 m to
// 16 m at aspect ratio 4 (3 to some 200 A4 sheets), each design typed in and CALCULAR pressed,
// and their DXF outlines, each written to a file. Each 1:1 run reports its sheets, its bytes and
// both per sheet; bench/run.sh takes the medians and the slopes.
//
// `bench_outputs --poster-source SPAN_M FILE` writes the drawing of that wing's 1:1 plan as one
// page, for tiling with pdfposter beside the plan; `bench_outputs --plan SPAN_M FILE` writes
// the plan once; `bench_outputs --glider-dxf FILE` writes the 16 m glider's DXF once, for timing
// beside a copy of its bytes; `bench_outputs --design NAME FILE` writes one of the range
// designs' files (park, worked, glider, engine, wing4, glider16) for the command line's runs.
#include "calc/calculate.h"
#include "document/design_file.h"
#include "output/cut/kit.h"
#include "output/dxf/outlines.h"
#include "output/full_size/pdf.h"
#include "plan/design_geometry.h"
#include "tests/support/worked_example.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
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
    const int sheets = layOutFullSize(DesignModel::of(record), QPageSize(QPageSize::A4)).sheets;
    QTemporaryDir dir;
    const QString path = dir.filePath("real.pdf");
    PaperSettings settings;
    settings.paper = QPageSize(QPageSize::A4);
    // The model built each time, as one run of the program builds it.
    for (auto _ : state)
        if (!writeFullSizePdf(path, DesignModel::of(record), settings).isWritten())
            state.SkipWithError("the plan was not written");
    const double bytes = double(QFileInfo(path).size());
    state.counters["sheets"] = sheets;
    state.counters["bytes"] = bytes;
    state.counters["bytes_per_sheet"] = bytes / sheets;
    state.counters["seconds_per_sheet"] = benchmark::Counter(
        sheets, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The wings' spans, in tenths of a metre: 0.5 to 16 m.
void wings(benchmark::internal::Benchmark* benchmark)
{
    for (const int span : {5, 10, 20, 40, 80, 160})
        benchmark->Arg(span);
    benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK(FullSizePlan)->Apply(wings);

// The DXF of the same wings, from 0.5 to 16 m.
void DxfOutlines(benchmark::State& state)
{
    const SketchRecord record = wingOf(double(state.range(0)) / 10);
    QTemporaryDir dir;
    const QString path = dir.filePath("contornos.dxf");
    for (auto _ : state)
        if (!writeDxf(path, DesignModel::of(record)).isWritten())
            state.SkipWithError("the outlines were not written");
    state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(DxfOutlines)->Apply(wings);

// The kit nested for cutting: the worked example (30 dm², 8, normal) and a 16 m glider
// (1600 dm², 16) without its fuselage, whose sides are longer than any stock. Reports the
// sheets, and the least and the mean use of the full sheets, all but the last of each material
// and thickness.
void CutKitNesting(benchmark::State& state)
{
    const bool glider = state.range(0) == 160;
    const MemorySheet sheet = glider ? examples::calculatedDesign("1600", 16, Option::OpcionVelero)
                                     : examples::calculatedDesign("30", 8, Option::OpcionNormal);
    PlanValues values;
    const SketchRecord record = SketchRecord::drawn(sheet, values);
    Construction rules =
        Construction::defaultsFor(glider ? Option::OpcionVelero : Option::OpcionNormal);
    rules.fuselage = !glider;
    trenquil::CutKit kit;
    for (auto _ : state)
        kit = cutKit(DesignModel::of(record, rules));
    if (!kit.problem.isEmpty())
        state.SkipWithError(qPrintable(kit.problem));
    const std::vector<CutSheet>& sheets = kit.layout.sheets;
    double least = 1, sum = 0;
    int full = 0;
    for (std::size_t i = 0; i + 1 < sheets.size(); ++i)
        if (sheets[i].material == sheets[i + 1].material &&
            sheets[i].thickness == sheets[i + 1].thickness) {
            least = std::min(least, sheets[i].used);
            sum += sheets[i].used;
            ++full;
        }
    state.counters["sheets"] = double(sheets.size());
    state.counters["full_sheets"] = full;
    state.counters["least_use_pct"] = full ? least * 100 : 0;
    state.counters["mean_use_pct"] = full ? sum / full * 100 : 0;
}
BENCHMARK(CutKitNesting)->Arg(22)->Arg(160)->Unit(benchmark::kMillisecond)->Iterations(1);

// The drawing the 1:1 plan of a wing `span` metres across tiles, every part with all its
// lines in their pens, one under another on a single page of their size: what pdfposter is
// given to tile the same drawing.
int writePosterSource(double span, const char* file)
{
    const FullSizeLayout layout =
        layOutFullSize(DesignModel::of(wingOf(span)), QPageSize(QPageSize::A4));
    if (layout.parts.empty())
        return 1;
    constexpr double gap = 20;
    double width = 0, height = 0;
    for (const SheetPart& part : layout.parts) {
        width = std::max(width, part.extent.width());
        height += part.extent.height() + gap;
    }
    QPdfWriter pdf(QString::fromLocal8Bit(file));
    pdf.setPageSize(QPageSize(QSizeF(width, height), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF());
    QPainter painter(&pdf);
    painter.scale(pdf.resolution() / millimetresPerInch, pdf.resolution() / millimetresPerInch);
    double top = 0;
    for (const SheetPart& part : layout.parts) {
        painter.save();
        painter.translate(-part.extent.left(), top - part.extent.top());
        for (const PartLine& line : part.lines) {
            painter.setPen(penOf(styleOf(line.kind).fullSize));
            painter.drawLine(line.line);
        }
        painter.restore();
        top += part.extent.height() + gap;
    }
    return painter.end() ? 0 : 1;
}

// The 1:1 plan of a wing `span` metres across on A4, written once to `file`.
int writePlan(double span, const char* file)
{
    PaperSettings settings;
    settings.paper = QPageSize(QPageSize::A4);
    return writeFullSizePdf(QString::fromLocal8Bit(file), DesignModel::of(wingOf(span)), settings)
                   .isWritten()
               ? 0
               : 1;
}

// The 16 m glider (1600 dm², 16) of the nesting's runs, its DXF written once to `file`.
int writeGliderDxf(const char* file)
{
    PlanValues values;
    const SketchRecord record =
        SketchRecord::drawn(examples::calculatedDesign("1600", 16, Option::OpcionVelero), values);
    return writeDxf(QString::fromLocal8Bit(file), DesignModel::of(record)).isWritten() ? 0 : 1;
}

// The designs of the range as a user types them, to be calculated on the command line: a
// 0.5 m park flyer, the worked example, a 2.5 m glider, a 10 c.c. engine design, a 4 m wing
// and a 16 m glider without its fuselage, whose sides are longer than any stock.
int writeRangeDesign(const std::string& name, const char* file)
{
    struct Range {
        const char* name;
        const char* area;
        int ratio;
        Option type;
        const char* engine;
        bool fuselage;
    };
    // clang-format off
    const Range range[] = {
        {"park",     "6.25", 4,  Option::OpcionAcrobatico, nullptr, true},
        {"worked",   "30",   8,  Option::OpcionNormal,     nullptr, true},
        {"glider",   "62.5", 10, Option::OpcionVelero,     nullptr, true},
        {"engine",   "30",   8,  Option::OpcionNormal,     "10",    true},
        {"wing4",    "400",  4,  Option::OpcionAcrobatico, nullptr, true},
        {"glider16", "1600", 16, Option::OpcionVelero,     nullptr, false},
    };
    // clang-format on
    for (const Range& r : range) {
        if (name != r.name)
            continue;
        Design design;
        design.text(Field::AreaIntro) = r.area;
        design.text(Field::MotorIntro) = r.engine ? r.engine : "0";
        design.isSelected(r.engine ? Option::OpcionMotor : Option::OpcionArea) = true;
        design.isSelected(r.type) = true;
        design.isSelected(Option::MomentoNormal) = true;
        design.aspectRatio = r.ratio;
        if (!r.fuselage) {
            design.construction = Construction::defaultsFor(r.type);
            design.construction->fuselage = false;
        }
        return trenquil::writeDesign(QString::fromLocal8Bit(file), design, "bench").isWritten() ? 0
                                                                                                : 1;
    }
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--poster-source") == 0)
        return writePosterSource(std::atof(argv[2]), argv[3]);
    if (argc == 4 && std::strcmp(argv[1], "--plan") == 0)
        return writePlan(std::atof(argv[2]), argv[3]);
    if (argc == 3 && std::strcmp(argv[1], "--glider-dxf") == 0)
        return writeGliderDxf(argv[2]);
    if (argc == 4 && std::strcmp(argv[1], "--design") == 0)
        return writeRangeDesign(argv[2], argv[3]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
