#include "plan/balance.h"

#include <gtest/gtest.h>

using namespace trenquil;

// The neutral point and margin of three designs, worked out by hand from the first-order
// estimate.
TEST(Balance, NeutralPointAndMarginOfThreeDesigns)
{
    struct Case {
        const char* design;
        BalanceInputs planform;
        double neutralPointCm;
        double neutralPointPercent;
        double marginPercent;
    };
    const Case cases[] = {
        {"30 dm², ratio 8, normal", {154, 19, 43, 14.6511627906977, 47.5}, 8.474, 44.60, 11.60},
        {"50 dm², ratio 14, glider", {264, 18, 72, 14.5833333333333, 72}, 12.822, 71.23, 38.23},
        {"32 dm², ratio 8, short", {160, 20, 44, 15.2727272727273, 40}, 7.997, 39.98, 6.98},
    };
    for (const Case& c : cases) {
        const Balance b = EstimateBalance(c.planform);
        EXPECT_NEAR(b.neutralPoint * c.planform.wingChord, c.neutralPointCm, 0.0005) << c.design;
        EXPECT_NEAR(b.neutralPoint * 100, c.neutralPointPercent, 0.005) << c.design;
        EXPECT_NEAR(b.marginAtAftLimit * 100, c.marginPercent, 0.005) << c.design;
        EXPECT_FALSE(b.marginTooSmall) << c.design;
        EXPECT_EQ(b.forward, 0.25);
        EXPECT_EQ(b.aft, 0.33);
    }
}

// A short tail moment leaves too small a margin at 33 %: the aft limit comes forward to where
// the margin is 5 %.
TEST(Balance, ASmallMarginMovesTheAftLimitForward)
{
    const Balance b = EstimateBalance({154, 19, 43, 14.6511627906977, 20});
    EXPECT_LT(b.marginAtAftLimit, minimumMargin);
    EXPECT_TRUE(b.marginTooSmall);
    EXPECT_NEAR(b.aft, b.neutralPoint - 0.05, 1e-12);
    EXPECT_LT(b.aft, 0.33);
}

// A tapered wing (3000 cm² on 154 cm, taper 0.5, sweep 5°) against the worked example's tail,
// worked out by hand: aspect ratio 154² / 3000, mean chord 20.2020 cm with its quarter 8.0446
// cm behind the root's leading edge, tail arm 43.1182 cm, tail volume on the mean chord.
TEST(Balance, ATaperedWingOnItsMeanChord)
{
    const BalanceInputs inputs{154, 3000.0 / 154, 43, 14.6511627906977, 47.5};
    const SurfaceMean tapered{3000, 20.202020202020204, 8.04456153561445};
    EXPECT_NEAR(EstimateBalance(inputs, tapered).neutralPoint, 0.4160248233547601, 1e-12);
    // A rectangle stated as its own mean gives the rectangle's figure.
    const BalanceInputs square{154, 19, 43, 14.6511627906977, 47.5};
    EXPECT_NEAR(EstimateBalance(square, SurfaceMean{154 * 19, 19, 19 / 4.0}).neutralPoint,
                EstimateBalance(square).neutralPoint, 1e-12);
}
