#include "plan/airfoil.h"
#include "plan/construction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace trenquil;

namespace {

NacaSection naca(const char* code)
{
    return *readNaca(code).section;
}

// The worked example's wing (154 x 19 cm) and stabiliser (43 x 14.65 cm), as drawn.
DesignGeometry workedExample()
{
    DesignGeometry g;
    g.wing = Surface{154, 19, Field::EnvergaduraAla, Field::CuerdaAla};
    g.stabiliser = Surface{43, 14.6511627906977, Field::EnvergaduraEst, Field::CuerdaEst};
    return g;
}

} // namespace

// The sections against what is published of them.
TEST(Naca, MatchesThePublishedSections)
{
    // 0012: 6 % of the chord either side at its thickest, near 30 % of it.
    const NacaSection s = naca("0012");
    double thickest = 0, at = 0;
    for (int i = 0; i <= 1000; ++i)
        if (const double t = nacaHalfThickness(s, i / 1000.0); t > thickest) {
            thickest = t;
            at = i / 1000.0;
        }
    EXPECT_NEAR(thickest, 0.06, 1e-4);
    EXPECT_NEAR(at, 0.30, 0.01);
    // Closed at both ends.
    EXPECT_EQ(nacaHalfThickness(s, 0), 0);
    EXPECT_NEAR(nacaHalfThickness(s, 1), 0, 1e-15);
    // 2412: 2 % of camber at 40 % of the chord.
    const NacaSection c = naca("2412");
    EXPECT_NEAR(nacaCamber(c, 0.4), 0.02, 1e-12);
    for (const double x : {0.1, 0.3, 0.5, 0.9})
        EXPECT_LT(nacaCamber(c, x), 0.02);
    // A symmetric section is its own mirror.
    const std::vector<SectionPoint> outline = nacaOutline(s, 100, 40);
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const SectionPoint& p = outline[i];
        const SectionPoint& mirror = outline[outline.size() - i];
        EXPECT_NEAR(p.x, mirror.x, 1e-9);
        EXPECT_NEAR(p.y, -mirror.y, 1e-9);
    }
}

TEST(Naca, ReadsFourDigitCodesAndRefusesTheRest)
{
    const struct {
        const char* code;
        double camber, position, thickness; // -1: refused
    } cases[] = {
        {"0012", 0, 0, 0.12}, {"2412", 0.02, 0.4, 0.12}, {"4412", 0.04, 0.4, 0.12},
        {"0006", 0, 0, 0.06}, {"6409", 0.06, 0.4, 0.09}, {"9999", -1, 0, 0},
        {"00", -1, 0, 0},     {"12345", -1, 0, 0},       {"24a2", -1, 0, 0},
        {"0040", -1, 0, 0},   {"2012", -1, 0, 0},        {"0412", -1, 0, 0},
        {"", -1, 0, 0},
    };
    for (const auto& c : cases) {
        const NacaRead read = readNaca(c.code);
        if (c.camber < 0) {
            EXPECT_FALSE(read.section) << c.code;
            EXPECT_NE(read.problem.find(std::string("«") + c.code + "»"), std::string::npos)
                << read.problem;
            continue;
        }
        ASSERT_TRUE(read.section) << c.code << ": " << read.problem;
        EXPECT_DOUBLE_EQ(read.section->camber, c.camber) << c.code;
        EXPECT_DOUBLE_EQ(read.section->camberPosition, c.position) << c.code;
        EXPECT_DOUBLE_EQ(read.section->thickness, c.thickness) << c.code;
    }
}

// The worked example's parts by hand: 770 mm halves, ribs at most 60 mm apart, 13 gaps and 14
// ribs a half; the fin of 2.205 dm² at aspect ratio 1.5 stands sqrt(1.5 x 22050) = 181.9 mm,
// its rudder of 0.77175 dm² 7717.5 / 181.9 = 42.4 mm deep.
TEST(BuildParts, TheWorkedExample)
{
    const BuildRead read = buildParts(workedExample(), 2.205, 0.77175,
                                      Construction::defaultsFor(Option::OpcionNormal));
    ASSERT_TRUE(read.parts) << read.problem;
    const BuildParts& p = *read.parts;
    ASSERT_EQ(p.wingHalves.size(), 2u);
    EXPECT_DOUBLE_EQ(p.wingHalves[0].right, 770);
    EXPECT_EQ(p.ribStations.size(), 28u);
    for (std::size_t i = 1; i < 14; ++i)
        EXPECT_LE(p.ribStations[i] - p.ribStations[i - 1], 60.0 + 1e-9);
    EXPECT_DOUBLE_EQ(p.ribStations[13], 770);
    EXPECT_DOUBLE_EQ(p.ribStations[14], 770);
    EXPECT_DOUBLE_EQ(p.ribStations.back(), 1540);
    ASSERT_EQ(p.ailerons.size(), 2u);
    EXPECT_NEAR(p.ailerons[0].top, 0.75 * 190, 1e-9);
    EXPECT_NEAR(p.ailerons[1].right - p.ailerons[1].left, 0.5 * 770, 1e-9);
    EXPECT_NEAR(p.elevatorHinge.y1, 0.8 * 146.511627906977, 1e-9);
    EXPECT_NEAR(p.finHeight, std::sqrt(1.5 * 22050), 1e-9);
    EXPECT_NEAR(p.rudder.right - p.rudder.left, 7717.5 / std::sqrt(1.5 * 22050), 1e-9);
    // A glider has no ailerons.
    EXPECT_TRUE(
        buildParts(workedExample(), 2.205, 0.77175, Construction::defaultsFor(Option::OpcionVelero))
            .parts->ailerons.empty());
}

TEST(BuildParts, BadValuesAreNamed)
{
    const auto problem = [](auto change) {
        Construction c = Construction::defaultsFor(Option::OpcionNormal);
        change(c);
        const BuildRead read = buildParts(workedExample(), 2.205, 0.77175, c);
        EXPECT_FALSE(read.parts);
        return read.problem;
    };
    EXPECT_NE(problem([](Construction& c) {
                  c.ribSpacing = 0;
              }).find("separación entre costillas de 0 mm"),
              std::string::npos);
    EXPECT_NE(problem([](Construction& c) { c.ribSpacing = -5; }).find("-5 mm"), std::string::npos);
    EXPECT_NE(problem([](Construction& c) { c.ribSpacing = 800; }).find("media ala (770 mm)"),
              std::string::npos);
    EXPECT_NE(problem([](Construction& c) { c.airfoil = "9999"; }).find("«9999»"),
              std::string::npos);
    EXPECT_NE(problem([](Construction& c) { c.airfoil = "00"; }).find("«00»"), std::string::npos);
    // A 5 km wing: 2 x (ceil(2,500,000 / 60) + 1) = 83,336 ribs, refused with the figure.
    DesignGeometry huge = workedExample();
    huge.wing->spanCm = 5e5;
    const BuildRead tooMany =
        buildParts(huge, 2.205, 0.77175, Construction::defaultsFor(Option::OpcionNormal));
    EXPECT_FALSE(tooMany.parts);
    EXPECT_NE(tooMany.problem.find("83336 costillas"), std::string::npos) << tooMany.problem;
    // 2412 at 30 % of a 190 mm chord is 22.8 mm deep: two 12 mm notches meet.
    EXPECT_NE(problem([](Construction& c) { c.sparHeight = 12; }).find("6 × 12 mm no cabe"),
              std::string::npos);
}
