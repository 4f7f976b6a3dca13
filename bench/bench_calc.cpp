#include "calc/calculate.h"
#include "calc/memory_sheet.h"
#include "calc/number_conventions.h"
#include "tests/support/worked_example.h"

#include <benchmark/benchmark.h>

using namespace trenquil;

namespace {

void CalculateWorkedExample(benchmark::State& state)
{
    MemorySheet sheet = examples::workedExampleInputs();
    for (auto _ : state) {
        Calculate(sheet);
        benchmark::DoNotOptimize(sheet);
    }
}
BENCHMARK(CalculateWorkedExample);

void NumberTextFraction(benchmark::State& state)
{
    const NumberFormat format = NumberFormat::decimalComma();
    double x = 14.651162790697676;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(NumberText(x, format));
    }
}
BENCHMARK(NumberTextFraction);

void StrictReadFraction(benchmark::State& state)
{
    const NumberFormat format = NumberFormat::decimalComma();
    const std::string text = "14,6511627906977";
    for (auto _ : state)
        benchmark::DoNotOptimize(StrictRead(text, format));
}
BENCHMARK(StrictReadFraction);

void LenientReadFraction(benchmark::State& state)
{
    const std::string text = "  41.2921230522904 cm";
    for (auto _ : state)
        benchmark::DoNotOptimize(LenientRead(text));
}
BENCHMARK(LenientReadFraction);

// A pasted megabyte of digits, read both ways: linear in its length, far from quadratic.
void ReadMegabyte(benchmark::State& state)
{
    const std::string digits = "0." + std::string(1'000'000, '7');
    const NumberFormat point = NumberFormat::decimalPoint();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LenientRead(digits));
        benchmark::DoNotOptimize(StrictRead(digits, point));
    }
}
BENCHMARK(ReadMegabyte)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
