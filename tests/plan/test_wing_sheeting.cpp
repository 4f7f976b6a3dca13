#include "plan/bill.h"
#include "plan/construction.h"
#include "plan/nesting.h"
#include "plan/parts.h"
#include "plan/rib_outline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

using namespace trenquil;

namespace {

// The worked example's wing (154 x 19 cm) and stabiliser, as drawn; and a 2.5 m glider's
// (255 x 19.6 cm).
DesignGeometry drawn(double spanCm, double chordCm)
{
    DesignGeometry g;
    g.wing = Surface{spanCm, chordCm, Field::EnvergaduraAla, Field::CuerdaAla};
    g.stabiliser = Surface{43, 14.6511627906977, Field::EnvergaduraEst, Field::CuerdaEst};
    return g;
}

// The rib's depth across its outline at `x`, from its own points.
double depthAt(const std::vector<SectionPoint>& rib, double x)
{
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
}

double lengthOf(const SheetPiece& piece)
{
    return boundsOf(piece.outline).right;
}

// The worked example, 15 ribs a half at 0, 57.75 ... 346.5 (6 bays), 401.5 ... 731.5 (7 bays)
// and 770 mm: skins per half and face, the centre bay's to rib 2 plus half a cap (57.75 + 3
// mm), and caps on the 13 ribs a half beyond it, top and bottom.
struct Case {
    const char* name;
    Sheeting sheeting;
    double centreBays;
    double balsaLength;
    std::size_t front, rear, centre, caps;
    double centreLength;
};

// clang-format off
const Case cases[] = {
    {"to the spar, as the rules have it", Sheeting::ToSpar, 1, 1000, 4, 0, 4, 52, 60.75},
    {"all over",                          Sheeting::All,    1, 1000, 4, 4, 0, 0,  0},
    {"bare, no centre",                   Sheeting::None,   0, 1000, 0, 0, 0, 60, 0},
    {"bare, centre of two bays",          Sheeting::None,   2, 1000, 0, 0, 4, 48, 118.5},
    // 400 - 3 gap - 0.15 kerf - 0.1: 770 mm in two pieces.
    {"spliced on short balsa",            Sheeting::ToSpar, 1, 400,  8, 0, 4, 52, 60.75},
};
// clang-format on

class Covering : public testing::TestWithParam<Case> {};

} // namespace

// Each skin per half and face, spliced in equal pieces no longer than the balsa leaves room
// for, together as long as what it covers; as wide as the section round from the stock to the
// spar, which is longer than the straight line and not by a tenth; a cap on every bare rib.
TEST_P(Covering, SkinsAndCapsFollowTheRules)
{
    const Case& test = GetParam();
    Construction c = Construction::defaultsFor(Option::OpcionNormal);
    c.sheeting = test.sheeting;
    c.centreBays = test.centreBays;
    c.stock.balsaLength = test.balsaLength;
    const BuildRead read = buildParts(drawn(154, 19), 2.205, 0.77175, c);
    ASSERT_TRUE(read.parts) << read.problem;
    const WingCovering& w = read.parts->covering;
    const StockSizes& s = read.parts->sizes;
    std::map<SheetPiece::Of, std::size_t> count;
    std::map<std::tuple<SheetPiece::Of, bool, int>, double> covered;
    const double room = test.balsaLength - c.stock.gap - c.stock.kerf;
    for (const SheetPiece& piece : w.sheeting) {
        ++count[piece.of];
        EXPECT_LE(lengthOf(piece), room) << test.name;
        covered[{piece.of, piece.top, piece.half}] += lengthOf(piece);
        if (piece.of == SheetPiece::Of::Front) {
            const double straight = 0.3 * 190 + s.sparWidth / 2 - s.leadingEdge;
            const double width = boundsOf(piece.outline).highest;
            EXPECT_GT(width, straight) << test.name;
            EXPECT_LT(width, straight * 1.1) << test.name;
        }
    }
    EXPECT_EQ(count[SheetPiece::Of::Front], test.front) << test.name;
    EXPECT_EQ(count[SheetPiece::Of::Rear], test.rear) << test.name;
    EXPECT_EQ(count[SheetPiece::Of::Centre], test.centre) << test.name;
    for (const auto& [key, length] : covered)
        EXPECT_NEAR(length, std::get<0>(key) == SheetPiece::Of::Centre ? test.centreLength : 770,
                    1e-9)
            << test.name;
    EXPECT_EQ(w.caps.size(), test.caps) << test.name;
    // A cap runs from where the sheet ends to the trailing edge's stock, round the rib.
    const double from = test.sheeting == Sheeting::None ? s.leadingEdge : 0.3 * 190 + 3;
    for (const CapStrip& cap : w.caps) {
        EXPECT_GT(cap.length, 190 - s.trailingEdge - from) << test.name;
        EXPECT_LT(cap.length, (190 - s.trailingEdge - from) * 1.05) << test.name;
    }
    // The assumptions say where the skins are spliced and how wide the caps are.
    bool stated = false;
    for (const std::string& line : assumptions(c, *read.parts))
        if (line.starts_with("Forrado de") || line.starts_with("Sin forrado")) {
            stated = true;
            EXPECT_EQ(line.find("tapas de 6 ") != std::string::npos, !w.caps.empty()) << line;
            EXPECT_EQ(line.find("empalmes a") != std::string::npos, !w.sheeting.empty()) << line;
        }
    EXPECT_TRUE(stated);
}

INSTANTIATE_TEST_SUITE_P(WorkedExample, Covering, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char ch : std::string(info.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch)))
                                     name += ch;
                             return name;
                         });

// The 2.5 m glider's webs: one a bay beyond the joiner's two on each half (22 bays of 57.95
// mm), each as high as the gap the rib's notches leave between the caps and as wide as its bay
// less a rib; on the cut sheets each upright, its height along the balsa's grain; in the bill
// with the caps, each cap to the next millimetre.
TEST(Covering, TheGlidersWebsStandBetweenTheCaps)
{
    const Construction c = Construction::defaultsFor(Option::OpcionVelero);
    const DesignGeometry g = drawn(255, 19.6);
    const BuildRead read = buildParts(g, 3, 1, c);
    ASSERT_TRUE(read.parts) << read.problem;
    const BuildParts& p = *read.parts;
    ASSERT_EQ(p.sizes.web, 2.5);
    ASSERT_EQ(p.covering.webs.size(), 2u * 20u);
    // The notches' floors are straight: the gap is least at one of their sides.
    const double x1 = 0.3 * 196 - p.sizes.sparWidth / 2, x2 = 0.3 * 196 + p.sizes.sparWidth / 2;
    const double gap = std::min(depthAt(p.rib, x1 + 1e-4), depthAt(p.rib, x2 - 1e-4));
    const double bay = 1275.0 / 22;
    for (const WebPiece& web : p.covering.webs) {
        const OutlineBounds b = boundsOf(web.outline);
        EXPECT_NEAR(b.highest - b.lowest, gap, 1e-3);
        EXPECT_NEAR(b.right, bay - p.sizes.sheet, 1e-6);
        EXPECT_GE(web.bay, 3);
    }
    const PartsList list = partsList(g, read, c);
    const std::vector<CutPiece> pieces = cutPieces(list);
    const CutLayout layout = nestPieces(pieces, c.stock);
    ASSERT_TRUE(layout.problem.empty()) << layout.problem;
    int webs = 0;
    for (const CutSheet& sheet : layout.sheets)
        for (const PlacedPiece& placed : sheet.pieces)
            if (pieces[placed.piece].name.starts_with("Alma ")) {
                ++webs;
                const PartBox box = boxOf(PartPath{placed.outline, true});
                EXPECT_NEAR(box.height(), gap, 1e-3) << pieces[placed.piece].name;
            }
    EXPECT_EQ(webs, 40);
    const Bill bill = billOf(layout, pieces, list);
    int caps = 0;
    for (const Bill::Strips& strip : bill.strips)
        if (strip.name == "Tapa de costilla") {
            caps += strip.count;
            EXPECT_EQ(strip.width, 6);
            EXPECT_EQ(strip.depth, 2);
            EXPECT_EQ(strip.length, std::floor(strip.length));
        }
    EXPECT_EQ(caps, int(p.covering.caps.size()));
    const auto web = std::find_if(bill.pieces.begin(), bill.pieces.end(),
                                  [](const Bill::Pieces& piece) { return piece.name == "Alma"; });
    ASSERT_NE(web, bill.pieces.end());
    EXPECT_EQ(web->count, 40);
    EXPECT_EQ(web->thickness, 2.5);
}

// A centre section of bays the half has not, or of part of one, is refused naming the rule.
TEST(Covering, BadCentreBaysAreNamed)
{
    for (const double bays : {1.5, 16.0}) {
        Construction c = Construction::defaultsFor(Option::OpcionNormal);
        c.centreBays = bays;
        const BuildRead read = buildParts(drawn(154, 19), 2.205, 0.77175, c);
        EXPECT_FALSE(read.parts);
        EXPECT_NE(read.problem.find("El forrado central sobre"), std::string::npos) << read.problem;
    }
}

// No number that is not finite reaches an output: a rule that is none is refused naming the
// rule, never quoting "nan"; a part with such a measure is named, and a whole list passes.
TEST(NotFinite, IsRefusedNamingTheRuleOrThePart)
{
    for (const double bad : {double(NAN), HUGE_VAL, -HUGE_VAL}) {
        Construction c = Construction::defaultsFor(Option::OpcionNormal);
        c.capWidth = bad;
        const BuildRead read = buildParts(drawn(154, 19), 2.205, 0.77175, c);
        EXPECT_FALSE(read.parts);
        EXPECT_NE(read.problem.find("«Ancho de las tapas de costilla (mm)»"), std::string::npos)
            << read.problem;
        for (const char* word : {"nan", "inf"})
            EXPECT_EQ(read.problem.find(word), std::string::npos) << read.problem;
    }
    const Construction c = Construction::defaultsFor(Option::OpcionNormal);
    const DesignGeometry g = drawn(154, 19);
    PartsList list = partsList(g, buildParts(g, 2.205, 0.77175, c), c);
    EXPECT_EQ(notFiniteProblem(list), "");
    Part* sheeting = nullptr;
    for (Part& part : list.parts)
        if (part.kind == Kind::WingSheeting)
            sheeting = &part;
    ASSERT_TRUE(sheeting);
    sheeting->outlines[2].path.points[1].y = double(NAN);
    EXPECT_NE(notFiniteProblem(list).find("«Forrado del ala»"), std::string::npos)
        << notFiniteProblem(list);
}
