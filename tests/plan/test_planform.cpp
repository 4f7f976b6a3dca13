#include "plan/planform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

using namespace trenquil;

namespace {

double degrees(double radians)
{
    return radians * 180 / std::numbers::pi;
}

} // namespace

// The textbook trapezoid: root 400 mm, tip 200 mm, semi-span 1000 mm, the tip's leading edge
// 600 mm back.
TEST(Planform, TrapezoidGivesThePublishedMeanChord)
{
    const PlanformRules rules{PlanformShape::Trapezoidal, 0.5, degrees(std::atan(0.6)), 0};
    const Planform p = Planform::of(rules, 2 * 1000 * 300, 2000);
    EXPECT_NEAR(p.rootChord(), 400, 1e-9);
    EXPECT_NEAR(p.tipChord(), 200, 1e-9);
    EXPECT_NEAR(p.leadingEdgeAt(1000), 600, 1e-9);
    const MeanChord mac = p.meanAerodynamicChord();
    EXPECT_NEAR(mac.length, 311.1111, 1e-4);
    EXPECT_NEAR(mac.y, 444.4444, 1e-4);
    EXPECT_NEAR(mac.leadingEdge, 266.6667, 1e-4);
    EXPECT_NEAR(mac.quarterChord(), 344.4444, 1e-4);
    // The quarter-chord line runs from 100 mm at the root to 650 mm at the tip.
    EXPECT_NEAR(p.quarterChordSweep(), std::atan(550.0 / 1000), 1e-12);
}

// Worked by hand: a 300 mm centre panel to half the semi-span, then tapering to 150 mm at 1 m.
TEST(Planform, TwoPanelsWeightedByTheirAreas)
{
    const double halfArea = 500 * 300 + 500 * 225.0;
    const Planform p = Planform::of({PlanformShape::TwoPanel, 0.5, 0, 0.5}, 2 * halfArea, 2000);
    ASSERT_EQ(p.panels().size(), 2u);
    EXPECT_NEAR(p.rootChord(), 300, 1e-9);
    EXPECT_NEAR(p.chordAt(400), 300, 1e-9);
    EXPECT_NEAR(p.chordAt(750), 225, 1e-9);
    EXPECT_NEAR(p.tipChord(), 150, 1e-9);
    const MeanChord mac = p.meanAerodynamicChord();
    EXPECT_NEAR(mac.length, 71.25e6 / halfArea, 1e-9);
    EXPECT_NEAR(mac.y, 118.75e6 / halfArea, 1e-9);
    EXPECT_EQ(mac.leadingEdge, 0);
}

TEST(Planform, EllipseMeanChordIsEightThirdPiOfItsRoot)
{
    const Planform p = Planform::of({PlanformShape::Elliptical, 1, 0, 0}, 300000, 1540);
    EXPECT_NEAR(p.area(), 300000, 1e-6);
    EXPECT_NEAR(p.rootChord(), 4 * 300000 / (std::numbers::pi * 1540), 1e-9);
    const MeanChord mac = p.meanAerodynamicChord();
    EXPECT_NEAR(mac.length / p.rootChord(), 8 / (3 * std::numbers::pi), 1e-12);
    EXPECT_NEAR(mac.y, 4 * 770 / (3 * std::numbers::pi), 1e-9);
    EXPECT_EQ(p.chordAt(770), 0);
    // Unswept, its quarter-chord line is straight across: the mean chord's quarter on it.
    EXPECT_NEAR(mac.quarterChord(), p.rootChord() / 4, 1e-9);
    EXPECT_NEAR(p.leadingEdgeAt(500) + p.chordAt(500) / 4, p.rootChord() / 4, 1e-9);
}

// Every shape keeps the area and span it is asked for, whatever its taper and sweep.
TEST(Planform, EveryShapeKeepsItsAreaAndSpan)
{
    const PlanformRules cases[] = {
        {PlanformShape::Rectangular, 1, 0, 0},  {PlanformShape::Trapezoidal, 0.2, -10, 0},
        {PlanformShape::Trapezoidal, 1, 45, 0}, {PlanformShape::TwoPanel, 0.4, 20, 0.3},
        {PlanformShape::TwoPanel, 0.7, 0, 1},   {PlanformShape::TwoPanel, 0.7, 0, 0},
        {PlanformShape::Elliptical, 1, 10, 0},
    };
    for (const PlanformRules& rules : cases) {
        const Planform p = Planform::of(rules, 292600, 1540);
        EXPECT_NEAR(p.area(), 292600, 1e-6) << int(rules.shape) << " " << rules.taper;
        EXPECT_NEAR(p.semiSpan(), 770, 0);
        EXPECT_NEAR(p.meanGeometricChord(), 190, 1e-9);
        EXPECT_GE(p.meanAerodynamicChord().length, p.meanGeometricChord() - 1e-9);
    }
}

// The rectangle is today's wing: one chord everywhere, its mean chord that chord at a quarter
// of the span, no sweep.
TEST(Planform, RectangleIsTheChordEverywhere)
{
    const Planform p = Planform::rectangle(1540, 190);
    EXPECT_EQ(p.chordAt(0), 190);
    EXPECT_EQ(p.chordAt(770), 190);
    EXPECT_EQ(p.area(), 1540 * 190);
    const MeanChord mac = p.meanAerodynamicChord();
    EXPECT_DOUBLE_EQ(mac.length, 190);
    EXPECT_DOUBLE_EQ(mac.y, 385);
    EXPECT_EQ(mac.leadingEdge, 0);
    EXPECT_EQ(p.quarterChordSweep(), 0);
}

// A planform never sized (a surface built without one) has no chord anywhere, and says so
// with zeros rather than reading past its panels.
TEST(Planform, OneNeverSizedHasNoChord)
{
    const Planform p;
    EXPECT_EQ(p.rootChord(), 0);
    EXPECT_EQ(p.tipChord(), 0);
    EXPECT_EQ(p.chordAt(0), 0);
    EXPECT_EQ(p.leadingEdgeAt(0), 0);
    EXPECT_EQ(p.meanAerodynamicChord().length, 0);
}
