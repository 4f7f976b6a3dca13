#include "plan/construction.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trenquil;

// The worked example's wing and stabiliser, with its moments: the nose 210 mm, the tail 480.
TEST(Fuselage, AFormerSpacingLongerThanTheFuselageLeavesTheFourFormers)
{
    DesignGeometry g;
    g.wing = Surface{154, 19, Field::EnvergaduraAla, Field::CuerdaAla};
    g.stabiliser = Surface{43, 14.6511627906977, Field::EnvergaduraEst, Field::CuerdaEst};
    g.firewallAhead = 210;
    g.stabiliserBehind = 480;
    // 1e12 mm is some 1e9 times the nose's length: its share of a gap rounded to none.
    for (const double spacing : {1e4, 6e11, 1e12, 1e300}) {
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.formerSpacing = spacing;
        const BuildRead read = buildParts(g, 2.205, 0.77175, rules);
        ASSERT_TRUE(read.parts) << read.problem;
        ASSERT_TRUE(read.parts->fuselage) << spacing << ": " << read.parts->fuselageProblem;
        const std::vector<Former>& formers = read.parts->fuselage->formers;
        ASSERT_EQ(formers.size(), 4u) << spacing;
        EXPECT_EQ(formers.front().name, "Cortafuegos");
        EXPECT_EQ(formers.back().name, "Poste de cola");
        for (std::size_t i = 0; i < formers.size(); ++i) {
            EXPECT_TRUE(std::isfinite(formers[i].station)) << spacing << " former " << i;
            if (i > 0) {
                EXPECT_GT(formers[i].station, formers[i - 1].station) << spacing;
            }
        }
    }
}
