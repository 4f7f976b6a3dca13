#include "plan/construction.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace trenquil;

// The worked example's wing and stabiliser, with its moments: the nose 210 mm, the tail 480,
// the fuselage 807.2 mm long. A spacing up to its length leaves the four formers every
// fuselage has, each where it stands; a longer one is refused, naming it (1e12 mm once rounded
// the nose's share of a gap to none and put a former at 0 / 0).
TEST(Fuselage, AFormerSpacingUpToTheFuselageLeavesTheFourFormers)
{
    DesignGeometry g;
    g.wing = Surface{154, 19, Field::EnvergaduraAla, Field::CuerdaAla};
    g.stabiliser = Surface{43, 14.6511627906977, Field::EnvergaduraEst, Field::CuerdaEst};
    g.firewallAhead = 210;
    g.stabiliserBehind = 480;
    for (const double spacing : {600.0, 807.0, 1e4, 6e11, 1e12, 1e300}) {
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.formerSpacing = spacing;
        const BuildRead read = buildParts(g, 2.205, 0.77175, rules);
        ASSERT_TRUE(read.parts) << read.problem;
        if (spacing > 807.2) {
            EXPECT_FALSE(read.parts->fuselage) << spacing;
            EXPECT_NE(read.parts->fuselageProblem.find("eparación de cuadernas"), std::string::npos)
                << read.parts->fuselageProblem;
            continue;
        }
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
