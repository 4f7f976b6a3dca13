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

// The worked example's parts by hand: 770 mm halves, ribs at most 60 mm apart and at the
// ailerons' ends (346.5 and 731.5 mm from the root): 6 + 7 + 1 bays, 15 ribs a half; the fin of
// 2.205 dm² at aspect ratio 1.5 stands sqrt(1.5 x 22050) = 181.9 mm, its rudder of 0.77175 dm²
// 7717.5 / 181.9 = 42.4 mm deep. The stock by its rules: a 5 mm leading edge (190 / 40 = 4.75),
// a 19 mm trailing edge, 1.5 mm sheeting (1.54 m), 6 mm caps (1540 / 250 = 6.16).
TEST(BuildParts, TheWorkedExample)
{
    const BuildRead read = buildParts(workedExample(), 2.205, 0.77175,
                                      Construction::defaultsFor(Option::OpcionNormal));
    ASSERT_TRUE(read.parts) << read.problem;
    const BuildParts& p = *read.parts;
    ASSERT_EQ(p.wingHalves.size(), 2u);
    EXPECT_DOUBLE_EQ(p.wingHalves[0].right, 770);
    ASSERT_EQ(p.ribStations.size(), 30u);
    for (std::size_t i = 1; i < 15; ++i)
        EXPECT_LE(p.ribStations[i] - p.ribStations[i - 1], 60.0 + 1e-9);
    EXPECT_DOUBLE_EQ(p.ribStations[14], 770);
    EXPECT_DOUBLE_EQ(p.ribStations[15], 770);
    EXPECT_DOUBLE_EQ(p.ribStations.back(), 1540);
    // Numbered from each root; a rib at each end of each aileron.
    EXPECT_EQ(p.ribNumbers[14], 1);
    EXPECT_EQ(p.ribNumbers[0], 15);
    EXPECT_EQ(p.ribNumbers[15], 1);
    ASSERT_EQ(p.ailerons.size(), 2u);
    for (const double end : {p.ailerons[1].left, p.ailerons[1].right, p.ailerons[0].left})
        EXPECT_TRUE(std::any_of(p.ribStations.begin(), p.ribStations.end(), [&](double x) {
            return std::abs(x - end) < 1e-9;
        })) << end;
    EXPECT_NEAR(p.ailerons[0].top, 0.75 * 190, 1e-9);
    EXPECT_NEAR(p.ailerons[1].right - p.ailerons[1].left, 0.5 * 770, 1e-9);
    EXPECT_NEAR(p.elevatorHinge.y1, 0.8 * 146.511627906977, 1e-9);
    EXPECT_NEAR(p.finHeight, std::sqrt(1.5 * 22050), 1e-9);
    EXPECT_NEAR(p.rudder.right - p.rudder.left, 7717.5 / std::sqrt(1.5 * 22050), 1e-9);
    EXPECT_EQ(p.sizes.leadingEdge, 5);
    EXPECT_EQ(p.sizes.trailingEdge, 19);
    EXPECT_EQ(p.sizes.sheet, 1.5);
    EXPECT_EQ(p.sizes.sparWidth, 6);
    // Each half's strips in one piece: 770 mm is within the 1 m stock.
    EXPECT_EQ(p.strips.size(), 6u);
    EXPECT_TRUE(p.splices.empty());
    // A glider has no ailerons.
    EXPECT_TRUE(
        buildParts(workedExample(), 2.205, 0.77175, Construction::defaultsFor(Option::OpcionVelero))
            .parts->ailerons.empty());
}

// The spar's notches and the web between them, over their whole width. At 15 % of a 100 mm
// chord, 2412 is 10.7 mm deep at the spar's centre and 10.0 mm at its front side, 7.7 and 7.0
// inside the sheeting: 2.2 mm caps leave a 3.3 mm web at the centre but 2.6 mm at the side,
// under the 3 mm asked for. Refused; with the caps by the rule, the rib is one piece.
TEST(BuildParts, TheSparKeepsItsWebAcrossTheNotch)
{
    DesignGeometry g = workedExample();
    g.wing->chordCm = 10;
    g.wing->spanCm = 50;
    Construction c = Construction::defaultsFor(Option::OpcionNormal);
    c.sparPosition = 0.15;
    c.sparWidth = 6;
    c.sparHeight = 2.2;
    const BuildRead refused = buildParts(g, 2.205, 0.77175, c);
    EXPECT_FALSE(refused.parts);
    EXPECT_NE(refused.problem.find("6 × 2.2 mm no cabe en la costilla: deja 2.5"),
              std::string::npos)
        << refused.problem;
    c.sparHeight.reset();
    const BuildRead read = buildParts(g, 2.205, 0.77175, c);
    ASSERT_TRUE(read.parts) << read.problem;
    EXPECT_GE(read.parts->rib.size(), 20u);
}

// A bigger wing, bigger stock: the 16 m glider's 1 m chord takes 3 mm sheet, 25 mm caps (its
// 8 m halves in eight pieces, spliced), a shear web, and a joiner within its half.
TEST(BuildParts, TheStockGrowsWithTheWing)
{
    DesignGeometry g = workedExample();
    g.wing->spanCm = 1600;
    g.wing->chordCm = 100;
    const BuildRead read =
        buildParts(g, 2.205, 0.77175, Construction::defaultsFor(Option::OpcionVelero));
    ASSERT_TRUE(read.parts) << read.problem;
    const BuildParts& p = *read.parts;
    EXPECT_EQ(p.sizes.sheet, 3);
    EXPECT_EQ(p.sizes.sparWidth, 40); // 16000 / 250 = 64, held to 40
    EXPECT_EQ(p.sizes.leadingEdge, 20);
    EXPECT_GT(p.sizes.web, 0);
    for (const StripPiece& piece : p.strips)
        EXPECT_LE(piece.length(), 1000 + 1e-9);
    EXPECT_EQ(p.splices.size(), 14u);
    EXPECT_LT(p.sizes.joinerArm, 8000);
}

// The park flyer (6 dm², aspect ratio 6, aerobatic): a 600 mm wing of 100 mm chord in 0012,
// sheeted all over in 1.5 mm. Its 10 mm trailing edge starts at 90 % of the chord, where 0012
// is 2 × 1.448 = 2.9 mm deep: the sheets' faces meet ahead of it, and the stock takes the whole
// depth, 3 mm to the half millimetre (it was "10 × nan"). With 1 mm sheeting 0.9 mm is left
// inside, 1 mm to the half millimetre.
TEST(BuildParts, TheTrailingEdgeMeetsARibFaceOfItsRule)
{
    DesignGeometry park;
    park.wing = Surface{60, 10, Field::EnvergaduraAla, Field::CuerdaAla};
    park.stabiliser = Surface{25, 6, Field::EnvergaduraEst, Field::CuerdaEst};
    // The rib's depth across its outline at `x`, from its own points.
    const auto depthAt = [](const std::vector<SectionPoint>& rib, double x) {
        double low = HUGE_VAL, high = -HUGE_VAL;
        for (std::size_t i = 0; i < rib.size(); ++i) {
            const SectionPoint a = rib[i], b = rib[(i + 1) % rib.size()];
            if ((a.x - x) * (b.x - x) > 0 || a.x == b.x)
                continue;
            const double y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
            low = std::min(low, y);
            high = std::max(high, y);
        }
        return high - low;
    };
    const struct {
        std::optional<double> sheet;
        double face;
    } cases[] = {{std::nullopt, 1.5}, {1.0, 1.5}, {std::nullopt, 3}};
    for (const auto& test : cases) {
        Construction c = Construction::defaultsFor(Option::OpcionAcrobatico);
        c.sheetThickness = test.sheet;
        c.ribFace = test.face;
        const BuildRead read = buildParts(park, 0.6, 0.2, c);
        ASSERT_TRUE(read.parts) << read.problem;
        const StockSizes& s = read.parts->sizes;
        // The 0012 is thinner than the face at the rule's 10 mm: the stock reaches forward, no
        // further than the face needs, and is as deep as the face, to the next half millimetre.
        EXPECT_GT(s.trailingEdge, 10) << test.face;
        EXPECT_TRUE(s.widenedForFace);
        const auto [chord, lowest, highest] = boundsOf(read.parts->rib);
        EXPECT_NEAR(chord, 100 - s.trailingEdge, 1e-9);
        const double rear = depthAt(read.parts->rib, chord - 0.001);
        EXPECT_GE(rear, test.face - 0.01) << test.face;
        EXPECT_LT(rear, test.face + 0.05) << test.face;
        // The stock as deep as the face and the sheet over and under it, at a depth sold.
        EXPECT_GE(s.trailingEdgeDepth, rear + 2 * s.sheet - 0.01);
        EXPECT_NE(
            std::find(std::begin(edgeStockSold), std::end(edgeStockSold), s.trailingEdgeDepth),
            std::end(edgeStockSold));
        for (const std::string& line : assumptions(c, *read.parts)) {
            EXPECT_EQ(line.find("nan"), std::string::npos) << line;
            if (line.starts_with("Bordes")) {
                EXPECT_NE(line.find("hasta una cara de costilla de"), std::string::npos) << line;
            }
        }
    }
    // Where the section is deep enough at the rule's width, the stock keeps it.
    const BuildRead worked = buildParts(workedExample(), 2.205, 0.77175,
                                        Construction::defaultsFor(Option::OpcionNormal));
    ASSERT_TRUE(worked.parts);
    EXPECT_EQ(worked.parts->sizes.trailingEdge, 19);
    EXPECT_FALSE(worked.parts->sizes.widenedForFace);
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
              }).find("«Separación de costillas (mm)», 0 mm, no se puede construir"),
              std::string::npos);
    EXPECT_NE(problem([](Construction& c) { c.ribSpacing = -5; }).find("-5 mm"), std::string::npos);
    EXPECT_NE(problem([](Construction& c) { c.ribSpacing = 800; }).find("media ala (770 mm)"),
              std::string::npos);
    EXPECT_NE(problem([](Construction& c) { c.airfoil = "9999"; }).find("«9999»"),
              std::string::npos);
    EXPECT_NE(problem([](Construction& c) { c.airfoil = "00"; }).find("«00»"), std::string::npos);
    // A 5 km wing: each half 18,750 + 20,834 + 2,084 bays between its ends and its aileron's,
    // and one rib more: 2 x 41,669 = 83,338 ribs, refused with the figure.
    DesignGeometry huge = workedExample();
    huge.wing->spanCm = 5e5;
    const BuildRead tooMany =
        buildParts(huge, 2.205, 0.77175, Construction::defaultsFor(Option::OpcionNormal));
    EXPECT_FALSE(tooMany.parts);
    EXPECT_NE(tooMany.problem.find("83338 costillas"), std::string::npos) << tooMany.problem;
    // 2412 at 30 % of a 190 mm chord is 22.8 mm deep, 19.8 inside the sheeting: two 12 mm
    // notches meet.
    EXPECT_NE(problem([](Construction& c) { c.sparHeight = 12; }).find("6 × 12 mm no cabe"),
              std::string::npos);
    // Rules a builder could not build, each named.
    EXPECT_NE(
        problem([](Construction& c) { c.dihedral = 45; }).find("«Diedro por media ala (°)», 45°"),
        std::string::npos);
    EXPECT_NE(problem([](Construction& c) { c.sheetThickness = 12; }).find("forrado de 12 mm"),
              std::string::npos);
    EXPECT_NE(problem([](Construction& c) { c.joinerBays = 20; }).find("unión sobre 20 vanos"),
              std::string::npos);
    EXPECT_NE(problem([](Construction& c) {
                  c.leadingEdge = 100;
              }).find("ataque de 100 mm llega al larguero"),
              std::string::npos);
}

// The worked example's moments as the sketch draws them: the firewall 26 cm ahead of the
// quarter chord rounded to 5 cm, the stabiliser at the tail moment rounded to 48 cm.
DesignGeometry withMoments()
{
    DesignGeometry g = workedExample();
    g.firewallAhead = (26 - 5) * 10;
    g.stabiliserBehind = 48 * 10;
    return g;
}

// The box fuselage by its stated rules: a third of the chord wide, 1.25 times as deep, the
// firewall where the nose moment ends, the tail post at the elevator's hinge, a former ahead of
// and behind the wing and none further apart than twice the width.
TEST(Fuselage, TheWorkedExampleByItsRules)
{
    const Construction rules = Construction::defaultsFor(Option::OpcionNormal);
    const BuildRead read = buildParts(withMoments(), 2.205, 0.77175, rules);
    ASSERT_TRUE(read.parts) << read.problem;
    ASSERT_TRUE(read.parts->fuselage) << read.parts->fuselageProblem;
    const FuselageParts& f = *read.parts->fuselage;
    EXPECT_EQ(f.width, 65);
    EXPECT_EQ(f.depth, 85);
    EXPECT_EQ(f.sideSheet, 3);
    EXPECT_EQ(f.doublerSheet, 1.5);
    EXPECT_DOUBLE_EQ(f.wingLeadingEdge, 210);
    EXPECT_DOUBLE_EQ(f.stabiliserLeadingEdge, 690);
    EXPECT_NEAR(f.length, 690 + 0.8 * 146.511627906977, 1e-9);
    ASSERT_GE(f.formers.size(), 4u);
    EXPECT_EQ(f.formers.front().name, "Cortafuegos");
    EXPECT_EQ(f.formers.back().name, "Poste de cola");
    for (std::size_t i = 1; i < f.formers.size(); ++i) {
        const double gap = f.formers[i].station - f.formers[i - 1].station;
        EXPECT_GT(gap, f.formers[i].thickness);
        // But across the wing's seat, from the former ahead of it to the one behind.
        if (f.formers[i - 1].station > f.wingLeadingEdge ||
            f.formers[i].station < f.wingLeadingEdge)
            EXPECT_LE(gap, 2 * f.width + 1e-9);
        else
            EXPECT_NEAR(gap, f.wingTrailingEdge - f.wingLeadingEdge + f.formerThickness, 1e-9);
    }
    // Between the doublers ahead of the trailing edge, between the sides behind it.
    EXPECT_DOUBLE_EQ(f.formers.front().width, 65 - 2 * 3 - 2 * 1.5);
    // The tail post a third as deep, on a bottom edge rising straight from the trailing edge:
    // cut to its front face, the larger, and as wide there as the tapering sides leave.
    const double rise = (85 - 85 / 3.0) / (f.length - f.wingTrailingEdge);
    EXPECT_NEAR(f.formers.back().height, 85 / 3.0 + rise * f.formerThickness, 1e-6);
    const double narrowing = (65 - 65 / 3.0) / (f.length - f.wingTrailingEdge);
    EXPECT_NEAR(f.formers.back().width, 65 / 3.0 + narrowing * f.formerThickness - 2 * 3, 1e-6);
    // The same design without a fuselage keeps its wing and tail.
    Construction none = rules;
    none.fuselage = false;
    const BuildRead without = buildParts(withMoments(), 2.205, 0.77175, none);
    ASSERT_TRUE(without.parts);
    EXPECT_FALSE(without.parts->fuselage);
    EXPECT_EQ(rulesProblem(without), "");
}

// The bottom sheeting as a builder lays it: along the edge it covers, so the piece behind the
// wing is as long as the slope up to the tail post, and open under a low wing's seat from the
// former ahead of it to the one behind, as the top is for a high wing.
TEST(Fuselage, TheBottomSheetingFollowsItsEdge)
{
    for (const WingPosition position : {WingPosition::High, WingPosition::Low}) {
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        rules.wingPosition = position;
        const BuildRead read = buildParts(withMoments(), 2.205, 0.77175, rules);
        ASSERT_TRUE(read.parts && read.parts->fuselage) << read.problem;
        const FuselageParts& f = *read.parts->fuselage;
        const double tf = f.formerThickness;
        const double slope = std::hypot(f.length - f.wingTrailingEdge, f.depth - f.tailDepth);
        const auto lengthOf = [](const std::vector<SectionPoint>& piece) {
            const auto [low, high] = std::minmax_element(piece.begin(), piece.end(),
                                                         [](auto a, auto b) { return a.y < b.y; });
            return std::pair(low->y, high->y);
        };
        if (position == WingPosition::High) {
            ASSERT_EQ(f.bottom.size(), 1u);
            EXPECT_NEAR(lengthOf(f.bottom[0]).first, 0, 1e-9);
            EXPECT_NEAR(lengthOf(f.bottom[0]).second, f.wingTrailingEdge + slope, 1e-9);
            EXPECT_GT(slope, f.length - f.wingTrailingEdge + 3);
        } else {
            ASSERT_EQ(f.bottom.size(), 2u);
            EXPECT_NEAR(lengthOf(f.bottom[0]).second, f.wingLeadingEdge - tf, 1e-9);
            // Behind the former behind the seat, measured up the slope too.
            EXPECT_NEAR(lengthOf(f.bottom[1]).first,
                        f.wingTrailingEdge + tf * slope / (f.length - f.wingTrailingEdge), 1e-9);
            EXPECT_NEAR(lengthOf(f.bottom[1]).second, f.wingTrailingEdge + slope, 1e-9);
            // The top is whole over a low wing.
            EXPECT_EQ(f.top.size(), 1u);
        }
    }
}

// Rules that give no fuselage, each refused naming its value; the wing's parts stay.
TEST(Fuselage, BadRulesAreRefusedNamingTheValue)
{
    struct Case {
        const char* what;
        void (*set)(Construction&);
        const char* problem;
    };
    const Case cases[] = {
        {"narrower than the engine", [](Construction& c) { c.fuselageWidth = 40; },
         "El fuselaje de 40 mm de ancho deja 33 mm por dentro, menos que el motor de 6.5 c.c. "
         "(56 mm)."},
        {"seat deeper than the side", [](Construction& c) { c.fuselageDepth = 5; },
         "El asiento del ala, de 9.3 mm de hondo, no cabe en el lateral de 5 mm de alto."},
        {"former ahead of the firewall", [](Construction& c) { c.formerSpacing = 4; },
         "La separación de cuadernas de 4 mm no es válida: debe ser al menos el doble de su "
         "espesor (6 mm)."},
        {"incidence", [](Construction& c) { c.wingIncidence = 12; },
         "El valor de «Incidencia del ala (°)», 12°, no se puede construir: debe estar entre -10° "
         "y 10°."},
        {"thrust not a number", [](Construction& c) { c.downThrust = NAN; },
         "El valor de «Motor hacia abajo (°)» no es un número y no se puede construir: debe "
         "estar entre -10° y 10°."},
        {"side sheet", [](Construction& c) { c.fuselageSheet = 30; },
         "El valor de «Balsa del fuselaje (mm)», 30 mm, no se puede construir: debe estar entre "
         "0.5 mm y 25 mm."},
    };
    for (const Case& test : cases) {
        Construction rules = Construction::defaultsFor(Option::OpcionNormal);
        test.set(rules);
        DesignGeometry g = withMoments();
        g.engine = 6.5;
        const BuildRead read = buildParts(g, 2.205, 0.77175, rules);
        ASSERT_TRUE(read.parts) << test.what;
        EXPECT_FALSE(read.parts->fuselage) << test.what;
        EXPECT_EQ(rulesProblem(read), test.problem) << test.what;
    }
    // A nose too short for the former ahead of the wing: the moments, not a rule.
    DesignGeometry g = withMoments();
    g.firewallAhead = 5;
    const BuildRead read =
        buildParts(g, 2.205, 0.77175, Construction::defaultsFor(Option::OpcionNormal));
    EXPECT_EQ(rulesProblem(read),
              "El borde de ataque del ala queda a 5 mm del cortafuegos: la cuaderna de 6 mm "
              "delante del ala queda fuera del fuselaje; alargue el morro.");
}
