// The design's surfaces shaped by their planform rules: the worked example's wing as a
// trapezoid keeps its 30 dm² and 154 cm, its balance is taken on its mean aerodynamic chord, and
// a rectangle is today's to the last bit.
#include "plan/construction.h"
#include "plan/design_flight.h"
#include "plan/design_geometry.h"
#include "plan/planform_drawing.h"
#include "tests/support/worked_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace trenquil;

namespace {

// Calculated, so that AreaAla holds its 30 dm².
SketchRecord workedExample()
{
    PlanValues values;
    return SketchRecord::drawn(examples::calculatedDesign("30", 8, Option::OpcionNormal), values);
}

Construction trapezoid(double taper, double sweep)
{
    Construction c;
    c.wingShape = PlanformShape::Trapezoidal;
    c.wingTaper = taper;
    c.wingSweep = sweep;
    return c;
}

double tangentOf(double degrees)
{
    return std::tan(degrees * std::numbers::pi / 180);
}

} // namespace

// Root = 2 × area / (span × (1 + λ)); the mean chord ⅔ · root · (1 + λ + λ²) / (1 + λ) at
// y = (s/3)(1 + 2λ)/(1 + λ), its leading edge at the sweep's offset there.
TEST(DesignGeometry, ATrapezoidKeepsTheAreaAndSpanOfTheResults)
{
    const DesignGeometry g = designGeometry(workedExample(), trapezoid(0.5, 5));
    ASSERT_TRUE(g.wing);
    const Planform& p = g.wing->planform;
    const double root = 2 * 300000 / (1540 * 1.5);
    EXPECT_NEAR(p.area(), 300000, 1e-6);
    EXPECT_NEAR(p.semiSpan(), 770, 0);
    EXPECT_NEAR(p.rootChord(), root, 1e-9);
    EXPECT_NEAR(p.tipChord(), root / 2, 1e-9);
    const MeanChord mac = g.meanChord();
    const double y = 770.0 / 3 * 2 / 1.5;
    EXPECT_NEAR(mac.length, 2.0 / 3 * root * 1.75 / 1.5, 1e-4);
    EXPECT_NEAR(mac.y, y, 1e-4);
    EXPECT_NEAR(mac.leadingEdge, y * tangentOf(5), 1e-4);
    // The results' chord still stands beside it, and the stabiliser is still a rectangle.
    EXPECT_EQ(g.wing->chordMm(), 190);
    EXPECT_TRUE(g.stabiliser->isRectangle());
}

// The band and the neutral point are fractions of the mean chord from its leading edge; the
// tail arm runs from the wing's mean quarter chord to the tail's. Worked by hand: mean chord
// 202.0202 mm with its leading edge 29.9406 mm back; tail arm 431.1823 mm; neutral point at
// 41.6025 % of it.
TEST(DesignGeometry, TheBalanceIsTakenOnTheMeanChord)
{
    const DesignGeometry g = designGeometry(workedExample(), trapezoid(0.5, 5));
    ASSERT_TRUE(g.balance && g.hasBand());
    EXPECT_NEAR(g.balance->neutralPoint, 0.4160248, 1e-6);
    EXPECT_NEAR(g.bandForwardMm(), 80.4456, 1e-4);
    EXPECT_NEAR(g.bandAftMm(), 96.6072, 1e-4);
    EXPECT_NEAR(g.neutralPointMm(), 113.9860, 1e-4);
}

// Rectangular rules give the sketch's own geometry, bit for bit, whatever the taper and sweep
// they hold: these do not apply to a rectangle.
TEST(DesignGeometry, ARectangleIsTodaysWing)
{
    Construction c = trapezoid(0.3, 30);
    c.wingShape = PlanformShape::Rectangular;
    const SketchRecord record = workedExample();
    const DesignGeometry before = designGeometry(record);
    const DesignGeometry after = designGeometry(record, c);
    EXPECT_EQ(after.wing->planform, before.wing->planform);
    EXPECT_EQ(after.wing->planform, Planform::rectangle(1540, 190));
    EXPECT_EQ(after.balance->neutralPoint, before.balance->neutralPoint);
    EXPECT_EQ(after.bandForwardMm(), 0.25 * 190);
    EXPECT_EQ(after.neutralPointMm(), before.balance->neutralPoint * 190);
    EXPECT_EQ(after.meanChord().length, 190);
}

// A tapered stabiliser keeps AreaEst (6.3 dm²) on its 43 cm; on its straight leading edge its
// root grows to 195.35 mm and its mean chord to 151.94 mm, whose quarter, 37.985 mm back, lies
// behind the rectangle's 36.628 mm: a longer tail arm, and the neutral point moves aft.
TEST(DesignGeometry, ATaperedStabiliserLengthensTheTailArm)
{
    Construction c;
    c.stabiliserTaper = 0.5;
    const SketchRecord record = workedExample();
    const DesignGeometry g = designGeometry(record, c);
    ASSERT_TRUE(g.stabiliser);
    EXPECT_NEAR(g.stabiliser->planform.area(), 63000, 1e-6);
    EXPECT_NEAR(g.stabiliser->planform.tipChord(), g.stabiliser->planform.rootChord() / 2, 1e-9);
    EXPECT_NEAR(g.stabiliser->planform.meanAerodynamicChord().quarterChord(), 37.985, 1e-3);
    EXPECT_GT(g.balance->neutralPoint, designGeometry(record).balance->neutralPoint);
}

// The stall speed's CL max × cos Λ¼: the worked trapezoid's quarter-chord line sweeps back
// 2.5950° (from 64.935 mm at the root to 99.834 mm at the tip, 770 mm out); an unswept
// rectangle keeps the section's 1.1 exactly.
TEST(DesignGeometry, SweepReducesTheLiftOfTheStall)
{
    const SketchRecord record = workedExample();
    const FlightRead swept = flightOf(record, trapezoid(0.5, 5), std::nullopt);
    ASSERT_TRUE(swept.figures);
    EXPECT_NEAR(swept.figures->liftMax, 1.1 * std::cos(2.595042810944215 * std::numbers::pi / 180),
                1e-9);
    EXPECT_EQ(swept.figures->sectionLiftMax, 1.1);
    ASSERT_TRUE(swept.figures->chords);
    EXPECT_NEAR(swept.figures->chords->root, 259.7403, 1e-4);
    const FlightRead square = flightOf(record, Construction{}, std::nullopt);
    EXPECT_EQ(square.figures->liftMax, 1.1);
    EXPECT_FALSE(square.figures->chords);
    EXPECT_GT(swept.figures->stallSpeed, square.figures->stallSpeed);
}

// The sketch's wing box traced as the planform, at the sketch's 1:20 from the middle of the
// box's top edge: the trapezoid's four corners a half, the root's leading and trailing edges on
// the centre line; every other operation as it was recorded.
TEST(DesignGeometry, TheSketchTracesThePlanformInTheWingsBox)
{
    const SketchRecord record = workedExample();
    const DesignGeometry g = designGeometry(record, trapezoid(0.5, 5));
    RecordingSurface traced;
    replayWithPlanform(record.drawing, g.wing->planform, traced);
    const std::vector<SurfaceOperation> before = record.drawing.elements();
    const std::vector<SurfaceOperation> after = traced.elements();
    const auto box = std::find_if(before.begin(), before.end(), [](const SurfaceOperation& op) {
        return op.kind == SurfaceOperation::Box;
    });
    ASSERT_NE(box, before.end());
    const std::size_t at = std::size_t(box - before.begin());
    // Six corners round the outline: each tip's two and the root's two.
    ASSERT_EQ(after.size(), before.size() - 1 + 6);
    EXPECT_TRUE(std::equal(before.begin(), box, after.begin()));
    EXPECT_TRUE(std::equal(box + 1, before.end(), after.begin() + long(at) + 6));
    const double middle = (box->x1 + box->x2) / 2.0, top = box->y1;
    const double root = 2 * 300000 / (1540 * 1.5), tipEdge = 770 * tangentOf(5);
    // From the left tip's leading edge, clockwise in the sketch's axes (y down).
    const double corners[][2] = {
        {middle - 38.5, top + tipEdge / 20}, {middle, top},
        {middle + 38.5, top + tipEdge / 20}, {middle + 38.5, top + (tipEdge + root / 2) / 20},
        {middle, top + root / 20},           {middle - 38.5, top + (tipEdge + root / 2) / 20}};
    for (std::size_t i = 0; i < 6; ++i) {
        const SurfaceOperation& line = after[at + i];
        EXPECT_EQ(line.kind, SurfaceOperation::Line);
        EXPECT_EQ(line.colour, box->colour);
        EXPECT_NEAR(line.x1, corners[i][0], 1e-4) << i;
        EXPECT_NEAR(line.y1, corners[i][1], 1e-4) << i;
        EXPECT_NEAR(line.x2, corners[(i + 1) % 6][0], 1e-4) << i;
        EXPECT_NEAR(line.y2, corners[(i + 1) % 6][1], 1e-4) << i;
    }
}

// On the trapezoid, every rib is the planform's chord at its station to 0.05 mm, and each half's
// strips are as long as the swept lines they follow: the leading edge √(770² + (770 tan 5°)²).
TEST(DesignGeometry, TheTrapezoidsPartsFollowItsPlanform)
{
    const SketchRecord record = workedExample();
    const Construction c = trapezoid(0.5, 5);
    const BuildRead read = buildParts(designGeometry(record, c), record.number(Field::AreaDer),
                                      record.number(Field::Timon), c);
    ASSERT_TRUE(read.parts) << read.problem;
    const BuildParts& p = *read.parts;
    const double root = 2 * 300000 / (1540 * 1.5);
    ASSERT_EQ(p.ribs.size(), p.ribStations.size() / 2);
    for (std::size_t n = 0; n < p.ribs.size(); ++n) {
        // The right half's stations run out from the joint.
        const double y = p.ribStations[p.ribs.size() + n] - 770;
        double front = 1e9, back = -1e9;
        for (const SectionPoint& q : p.sections[n]) {
            front = std::min(front, q.x);
            back = std::max(back, q.x);
        }
        EXPECT_NEAR(back - front, root * (1 - 0.5 * y / 770), 0.05) << n;
    }
    double leading = 0;
    for (const StripPiece& piece : p.strips)
        if (piece.of == StripPiece::Of::LeadingEdge && piece.rect.left >= 770)
            leading += piece.length();
    EXPECT_NEAR(leading, std::hypot(770, 770 * tangentOf(5)), 1e-9);
}

// Two panels with 6° of added dihedral at the break, 40 % of the half span out (308 mm): a rib
// stands there on each half, and a joiner across it rises 6° on its outer arm, over the bay
// either side, with a gauge of that angle; without the added dihedral there is neither.
TEST(DesignGeometry, TwoPanelsBendAtTheirOwnRib)
{
    const SketchRecord record = workedExample();
    Construction c;
    c.wingShape = PlanformShape::TwoPanel;
    c.wingTaper = 0.5;
    c.centrePanel = 0.4;
    c.outerDihedral = 6;
    const auto build = [&](const Construction& rules) {
        return buildParts(designGeometry(record, rules), record.number(Field::AreaDer),
                          record.number(Field::Timon), rules);
    };
    const BuildRead read = build(c);
    ASSERT_TRUE(read.parts) << read.problem;
    const BuildParts& p = *read.parts;
    for (const double x : {770 - 308.0, 770 + 308.0})
        EXPECT_TRUE(std::any_of(p.ribStations.begin(), p.ribStations.end(), [&](double s) {
            return std::abs(s - x) < 1e-9;
        })) << x;
    ASSERT_EQ(p.outerJoiner.size(), 6u);
    const SectionPoint bend = p.outerJoiner[1], end = p.outerJoiner[2];
    EXPECT_EQ(p.outerJoiner[0].y, 0);
    EXPECT_EQ(bend.y, 0);
    EXPECT_NEAR(std::atan2(end.y - bend.y, end.x - bend.x), 6 * std::numbers::pi / 180, 1e-12);
    EXPECT_NEAR(std::hypot(end.x - bend.x, end.y - bend.y), bend.x, 1e-9);
    EXPECT_NEAR(p.outerGauge[2].y / p.outerGauge[2].x, tangentOf(6), 1e-12);
    c.outerDihedral = 0;
    EXPECT_TRUE(build(c).parts->outerJoiner.empty());
}
