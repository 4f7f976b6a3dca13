#include "plan/clipping.h"
#include "plan/construction.h"
#include "plan/nesting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace trenquil;

namespace {

// A square `side` mm, counterclockwise with y up from the origin.
ClipRing square(double side, double x = 0, double y = 0)
{
    return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
}

double totalArea(const Clipped& clipped)
{
    double sum = 0;
    for (const ClippedRing& ring : clipped.rings)
        sum += ring.area;
    return sum;
}

} // namespace

// An inset of a square has no round corner: 8 × 8 left of a 10 mm square by 1 mm. Grown by
// 1 mm it gains four 10 × 1 strips and four quarter circles, within the arc tolerance.
TEST(Clipping, OffsetsASquare)
{
    const Clipped inset = offsetRing(square(10), -1, 0.001);
    ASSERT_FALSE(inset.problem);
    ASSERT_EQ(inset.rings.size(), 1u);
    EXPECT_DOUBLE_EQ(inset.rings[0].area, 64);
    for (const ClipPoint& p : inset.rings[0].points) {
        EXPECT_TRUE(p.x == 1 || p.x == 9) << p.x;
        EXPECT_TRUE(p.y == 1 || p.y == 9) << p.y;
    }
    const Clipped grown = offsetRing(square(10), 1, 0.001);
    ASSERT_EQ(grown.rings.size(), 1u);
    EXPECT_GT(grown.rings[0].area, 0);
    EXPECT_NEAR(grown.rings[0].area, 100 + 40 + std::numbers::pi, 0.001 * 2 * std::numbers::pi);
}

// The two squares overlap in a 5 × 5 square.
TEST(Clipping, IntersectsAndSubtracts)
{
    const std::vector<ClipRing> a{square(10)}, b{square(10, 5, 5)};
    const Clipped both = clipRings(a, ClipOperation::Intersection, b);
    ASSERT_FALSE(both.problem);
    EXPECT_DOUBLE_EQ(totalArea(both), 25);
    const Clipped less = clipRings(a, ClipOperation::Difference, b);
    ASSERT_FALSE(less.problem);
    EXPECT_DOUBLE_EQ(totalArea(less), 75);
}

// However far an outline is shrunk past its middle, even beyond the library's reach, nothing
// is left and nothing runs: an inset of 2.4e13 mm once took 20 GB, one of 1e15 mm threw.
TEST(Clipping, AnInsetPastTheMiddleLeavesNothing)
{
    for (const double by : {-5.0, -6.0, -2.4e13, -1e14, -1e15, -largestClipMm * 10}) {
        const Clipped inset = offsetRing(square(10), by, 0.001);
        EXPECT_FALSE(inset.problem) << by;
        EXPECT_TRUE(inset.rings.empty()) << by;
    }
}

// A 1000 km offset at a micrometre's tolerance would take some 70 000 points a corner; the
// bridge coarsens the tolerance to 1000 points a full turn, a quarter turn at each corner.
TEST(Clipping, ARoundCornerTakesBoundedPoints)
{
    const Clipped grown = offsetRing(square(10), 1e9, 0.001);
    ASSERT_FALSE(grown.problem);
    ASSERT_EQ(grown.rings.size(), 1u);
    EXPECT_LE(grown.rings[0].points.size(), 4u * (1000 / 4 + 2));
    EXPECT_GT(grown.rings[0].points.size(), 4u * (1000 / 4 - 2));
    // As few where the tolerance asked for is none, which the library would take for its own.
    for (const double tolerance : {0.0, -1.0}) {
        const Clipped coarse = offsetRing(square(10), 1e9, tolerance);
        ASSERT_EQ(coarse.rings.size(), 1u) << tolerance;
        EXPECT_LE(coarse.rings[0].points.size(), 4u * (1000 / 4 + 2)) << tolerance;
    }
}

// Points or offsets out of the library's reach, or not numbers, are refused, in Spanish,
// before it sees them.
TEST(Clipping, RefusesWhatLiesBeyondItsReach)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        ClipRing ring;
        double by;
    };
    // clang-format off
    const Case cases[] = {
        {"a point at 1e15 mm", {{0, 0}, {1e15, 0}, {0, 1}}, 1},
        {"a point just past the reach", {{0, 0}, {largestClipMm * 1.000001, 0}, {0, 1}}, -1},
        {"a point that is no number", {{0, 0}, {nan, 0}, {0, 1}}, 1},
        {"a kerf of 1e15 mm", square(10), 1e15},
        {"an offset that is no number", square(10), nan},
    };
    // clang-format on
    for (const Case& c : cases) {
        const Clipped offset = offsetRing(c.ring, c.by, 0.001);
        ASSERT_TRUE(offset.problem) << c.name;
        EXPECT_NE(offset.problem->find("recortar"), std::string::npos) << *offset.problem;
        EXPECT_TRUE(offset.rings.empty()) << c.name;
    }
    const Clipped cut = clipRings({square(10)}, ClipOperation::Difference, {cases[0].ring});
    ASSERT_TRUE(cut.problem);
    EXPECT_TRUE(cut.rings.empty());
}

// The rules that once ended the program or ate the machine are refused by the builders, with
// the rule named, and the kit's nester refuses what the bridge cannot grow.
TEST(Clipping, TheBuildersPassARefusalUp)
{
    DesignGeometry g;
    g.wing = Surface{154, 19, Field::EnvergaduraAla, Field::CuerdaAla};
    g.stabiliser = Surface{43, 14.6511627906977, Field::EnvergaduraEst, Field::CuerdaEst};
    for (const double sheet : {1e15, 2.4e13, 1e14, 6e11}) {
        Construction c = Construction::defaultsFor(Option::OpcionNormal);
        c.sheetThickness = sheet;
        const BuildRead read = buildParts(g, 2.205, 0.77175, c);
        EXPECT_FALSE(read.parts) << sheet;
        EXPECT_NE(read.problem.find("forrado"), std::string::npos) << read.problem;
    }
    CutPiece piece;
    piece.name = "Cuaderna 1";
    piece.material = "balsa";
    piece.thickness = 3;
    piece.outline = {{0, 0}, {50, 0}, {50, 40}, {0, 40}};
    StockRules rules;
    rules.kerf = 1e15;
    const CutLayout wide = nestPieces({piece}, rules);
    EXPECT_TRUE(wide.sheets.empty());
    EXPECT_NE(wide.problem.find("«Cuaderna 1»"), std::string::npos) << wide.problem;
    EXPECT_NE(wide.problem.find("recortar"), std::string::npos) << wide.problem;
    CutPiece far = piece;
    far.outline = {{0, 0}, {6e14, 0}, {6e14, 40}, {0, 40}};
    const CutLayout away = nestPieces({far}, StockRules{});
    EXPECT_TRUE(away.sheets.empty());
    EXPECT_NE(away.problem.find("recortar"), std::string::npos) << away.problem;
}
