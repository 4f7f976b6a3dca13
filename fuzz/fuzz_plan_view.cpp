// The sketch's load step on any six field texts hands the surface only finite coordinates,
// draws at most the five elements in order, and fails only with the typed failure.
#include "calc/conversion_failure.h"
#include "calc/memory_sheet.h"
#include "fuzz/fuzz_input.h"
#include "plan/plan_view.h"

#include <cmath>

namespace {

using namespace trenquil;

class CheckingSurface : public DrawingSurface {
public:
    void clear() override { FUZZ_CHECK(step++ == 0); }
    void setSolidLines() override { FUZZ_CHECK(step++ == 1); }
    void setMillimetreUnits() override { FUZZ_CHECK(step++ == 2); }
    void line(float x1, float y1, float x2, float y2, Rgb) override
    {
        FUZZ_CHECK(step == 5 || step == 7);
        finite({x1, y1, x2, y2});
    }
    void box(float x1, float y1, float x2, float y2, Rgb) override
    {
        FUZZ_CHECK(step == 3 || step == 4);
        finite({x1, y1, x2, y2});
    }
    void circle(float x, float y, float r, Rgb) override
    {
        FUZZ_CHECK(step == 6);
        finite({x, y, r});
    }

    int step = 0;

private:
    void finite(std::initializer_list<float> values)
    {
        for (const float v : values)
            FUZZ_CHECK(std::isfinite(v));
        // Counts the drawing call only once its coordinates have passed; the three setup calls
        // count themselves inside their checks.
        ++step;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput input(data, size);
    MemorySheet sheet(fuzz::formatFor(input.byte()));
    for (const Field field : {Field::EnvergaduraAla, Field::CuerdaAla, Field::EnvergaduraEst,
                              Field::CuerdaEst, Field::Cola, Field::Morro})
        sheet.setText(field, input.text());
    CheckingSurface surface;
    PlanValues values;
    try {
        DrawPlanView(sheet, surface, values);
        FUZZ_CHECK(surface.step == 8);
    } catch (const ConversionFailure&) {
        // The failure must come after the three setup calls and before the last element: at 3
        // nothing is drawn yet, while 8 would mean a failure after a complete sketch.
        FUZZ_CHECK(surface.step >= 3 && surface.step < 8);
    }
    return 0;
}
