/*
 * Runs DrawPlanView on sheets of results held in memory and compares what it puts on a
 * RecordingSurface, so no window or screen takes part. `draw` gathers the recorded operations, the
 * numbers left in PlanValues and the conversion failure, if one was thrown, so a test can still
 * check a drawing cut short. At 1:20 a centimetre on the sheet is half a millimetre on the
 * drawing, which is why the expected coordinates are halved sums of the values. `elements()`
 * leaves out the three set-up operations that `operations()` starts with.
 */
#include "calc/conversion_failure.h"
#include "calc/memory_sheet.h"
#include "plan/plan_view.h"
#include "plan/recording_surface.h"
#include "tests/support/worked_example.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

using namespace trenquil;

namespace {

using Operation = SurfaceOperation;

} // namespace

namespace trenquil {
// GoogleTest finds this overload through the argument's namespace, so it has to stand in trenquil
// beside SurfaceOperation; in the file's unnamed namespace it would be passed over.
void PrintTo(const SurfaceOperation& op, std::ostream* os)
{
    // Indexed by `op.kind`: the names keep the enumeration's order, and a new kind needs its name
    // here or the lookup reads past the end.
    static const char* names[] = {"clear", "solid", "mm", "line", "box", "circle"};
    *os << names[op.kind] << '(';
    *os << op.x1 << ' ' << op.y1 << ' ' << op.x2 << ' ' << op.y2 << " r " << op.radius << ' ';
    *os << "rgb " << int(op.colour.red) << ',' << int(op.colour.green) << ',' << int(op.colour.blue)
        << ')';
}
} // namespace trenquil

namespace {

struct Sketch {
    RecordingSurface surface;
    PlanValues values;
    // Empty when the drawing ran to its end.
    std::optional<ConversionFailure> failure;
};

MemorySheet workedExample(const NumberFormat& format)
{
    return trenquil::examples::workedExampleResults(format);
}

// The failure is copied out of the handler, and the surface keeps the operations made before the
// throw, so the caller sees how far the drawing got.
Sketch draw(const DesignSheet& sheet)
{
    Sketch sketch;
    try {
        DrawPlanView(sheet, sketch.surface, sketch.values);
    } catch (const ConversionFailure& failure) {
        sketch.failure = failure;
    }
    return sketch;
}

// From the origin (23, 50), span 154 and chord 19: (23 + 154) / 2 = 88.5 and (50 + 19) / 2 = 34.5.
const Operation wingBox = Operation::box(11.5f, 25, 88.5f, 34.5f, outlineColour);

TEST(PlanView, WorkedExampleWithADecimalPoint)
{
    const Sketch sketch = draw(workedExample(NumberFormat::decimalPoint()));
    // `what()` is reached only if the assertion fails, when there is a failure to read.
    ASSERT_FALSE(sketch.failure) << sketch.failure->what();
    EXPECT_EQ(
        sketch.surface.operations(),
        (std::vector<Operation>{
            {Operation::Clear},
            {Operation::SolidLines},
            {Operation::Millimetres},
            wingBox,
            Operation::box(39.5f, 49, 61, static_cast<float>((48 + 50 + 14.6511627906977) / 2),
                           outlineColour),
            Operation::line(50, 27.5f, 50, 51.25f, tailMomentColour),
            Operation::circle(50, 27.5f, 0.5f, quarterChordColour),
            Operation::line(50, 27.5f, 50, 14.5f, noseMomentColour),
        }));
    EXPECT_FLOAT_EQ(sketch.surface.operations()[4].y2, 56.32558f);
    EXPECT_EQ(sketch.values.OrigenX, 23);
    EXPECT_EQ(sketch.values.OrigenY, 50);
    // (154 - 43) / 2 = 55.5 rounds to 56, which puts the stabiliser's left edge at (23 + 56) / 2 =
    // 39.5 mm.
    EXPECT_EQ(sketch.values.DesplazamientoEst, 56);
    EXPECT_EQ(sketch.values.MomentoCola, 48);
    EXPECT_EQ(sketch.values.CuartoCuerdaAla, 5);
}

TEST(PlanView, WorkedExampleWithADecimalCommaReadsColaTwoWays)
{
    const Sketch sketch = draw(workedExample(NumberFormat::decimalComma()));
    ASSERT_FALSE(sketch.failure) << sketch.failure->what();
    const auto elements = sketch.surface.elements();
    ASSERT_EQ(elements.size(), 5u);
    // The box starts from this whole number, (50 + 47) / 2 = 48.5, while the line keeps the
    // fraction and ends at 27.5 + 47.5 / 2 = 51.25.
    EXPECT_EQ(sketch.values.MomentoCola, 47);
    EXPECT_EQ(elements[1].y1, 48.5f);
    EXPECT_FLOAT_EQ(elements[1].y2, 55.82558f);
    EXPECT_EQ(elements[2].y2, 51.25f);
}

TEST(PlanView, QuarterChordRoundsHalvesToEven)
{
    // A quarter of 26 is 6.5 and goes down to 6; a quarter of 30 is 7.5 and goes up to 8. Rounding
    // halves up would give 7 for 26 and 5 for 18.
    for (const auto& [chord, quarter] : {std::pair{"26", 6}, {"30", 8}, {"22", 6}, {"18", 4}}) {
        MemorySheet sheet = workedExample(NumberFormat::decimalPoint());
        sheet.setText(Field::CuerdaAla, chord);
        const Sketch sketch = draw(sheet);
        EXPECT_EQ(sketch.values.CuartoCuerdaAla, quarter) << chord;
        EXPECT_EQ(sketch.surface.elements()[3].y1, (50 + quarter) / 2.0f) << chord;
    }
}

TEST(PlanView, FailuresStopTheDrawingAtTheFirstElementThatCannotBeWorkedOut)
{
    struct Case {
        const char* name;
        Field field;
        const char* text;
        std::size_t elementsDrawn;
        FailureKind kind;
        Field failedField;
    };
    // The limits are those of signed sixteen-bit sums: 32717 + 50 = 32767 still fits and 32718 +
    // 50 does not, and 131070 / 4 = 32767.5 rounds to 32768. With "47.5 cm" the stabiliser's box
    // is still drawn and the tail-moment line is what stops.
    const Case cases[] = {
        {"letters after the tail moment", Field::Cola, "47.5 cm", 2, FailureKind::NotANumber,
         Field::Cola},
        {"letters after the wing span", Field::EnvergaduraAla, "154cm", 0, FailureKind::NotANumber,
         Field::EnvergaduraAla},
        {"tail moment that rounds to 32718", Field::Cola, "32717.5", 1,
         FailureKind::IntegerOutOfRange, Field::Cola},
        {"tail moment that rounds to 32717", Field::Cola, "32717.4", 5, {}, {}},
        {"stabiliser chord beyond single precision", Field::CuerdaEst, "1e300", 1,
         FailureKind::BeyondRange, Field::CuerdaEst},
        {"nose moment not a number", Field::Morro, "", 4, FailureKind::NotANumber, Field::Morro},
        {"wing chord beyond sixteen bits", Field::CuerdaAla, "131070", 0,
         FailureKind::IntegerOutOfRange, Field::CuerdaAla},
    };
    for (const auto& c : cases) {
        MemorySheet sheet = workedExample(NumberFormat::decimalPoint());
        sheet.setText(c.field, c.text);
        const Sketch sketch = draw(sheet);
        EXPECT_EQ(sketch.surface.elements().size(), c.elementsDrawn) << c.name;
        EXPECT_EQ(sketch.surface.operations().size(), c.elementsDrawn + 3) << c.name;
        // A complete drawing has no failure to inspect, so the empty kind and field of its row are
        // never compared.
        if (c.elementsDrawn == 5) {
            EXPECT_FALSE(sketch.failure) << c.name;
            continue;
        }
        ASSERT_TRUE(sketch.failure) << c.name;
        EXPECT_EQ(sketch.failure->kind(), c.kind) << c.name;
        EXPECT_EQ(sketch.failure->field(), c.failedField) << c.name;
        if (c.elementsDrawn > 0) {
            EXPECT_EQ(sketch.surface.elements().front(), wingBox) << c.name;
        }
    }
}

TEST(PlanView, BeforeTheFirstCalculationNothingIsDrawn)
{
    const MemorySheet fresh;
    const Sketch sketch = draw(fresh);
    ASSERT_TRUE(sketch.failure);
    EXPECT_EQ(sketch.failure->kind(), FailureKind::NotANumber);
    // The failure names the stabiliser's span, though the wing's box is the first element of a
    // drawing.
    EXPECT_EQ(sketch.failure->field(), Field::EnvergaduraEst);
    EXPECT_EQ(sketch.surface.operations(),
              (std::vector<Operation>{
                  {Operation::Clear}, {Operation::SolidLines}, {Operation::Millimetres}}));
}

TEST(PlanView, StabiliserWiderThanTheWingReachesLeftOfTheTip)
{
    MemorySheet sheet = workedExample(NumberFormat::decimalPoint());
    sheet.setText(Field::EnvergaduraEst, "300");
    const Sketch sketch = draw(sheet);
    ASSERT_FALSE(sketch.failure);
    // (154 - 300) / 2 = -73, and the left edge is (23 - 73) / 2 = -25 mm: negative offsets pass
    // through unclamped.
    EXPECT_EQ(sketch.values.DesplazamientoEst, -73);
    EXPECT_EQ(sketch.surface.elements()[1].x1, -25);
}

} // namespace
