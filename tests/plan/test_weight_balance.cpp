// The weight and balance of the parts: a rectangle of sheet weighed by hand, the balance of a
// fuselage worked out by hand, and the range designs' kits weighed piece by piece from the
// cutting list.
#include "plan/design_flight.h"
#include "plan/design_model.h"
#include "plan/nesting.h"
#include "plan/weight_balance.h"
#include "tests/support/worked_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace trenquil;

namespace {

// A glider's 1 m wing of 200 mm chord, its band from 50 to 66 mm (25 % to 33 %), the middle at
// 58 mm; a fuselage 800 mm long, the wing's leading edge 200 mm behind the firewall's front
// face, the firewall 4 mm thick. Nothing is built on the wing, so that its equipment is all
// that weighs beside the one piece: the micro class's receiver of 10 g at the leading edge,
// two servos of 9 g at a quarter of the chord (50 mm), the receiver's battery of 30 g in the
// middle of its bay, from the firewall's back face (-196 mm) to the leading edge: at -98 mm.
// 58 g, moment 0 + 18 × 50 - 30 × 98 = -2040 g·mm.
struct Fixture {
    DesignGeometry design;
    PartsList list;
};

Fixture fixture(Kind kind, const std::string& material, double thickness, double from, double to)
{
    Fixture f;
    f.design.wing =
        Surface(100, 20, Field::EnvergaduraAla, Field::CuerdaAla, Planform::rectangle(1000, 200));
    Balance band;
    band.forward = 0.25;
    band.aft = 0.33;
    f.design.balance = band;
    FuselageParts body;
    body.length = 800;
    body.width = 50;
    body.depth = 60;
    body.tailDepth = 30;
    body.wingLeadingEdge = 200;
    body.wingTrailingEdge = 400;
    body.formers = {Former{"Cortafuegos", 2, 40, 50, 0, 4, "contrachapado", {}}};
    BuildParts build;
    build.fuselage = body;
    f.list.build = build;
    // A side's piece stands up: y runs back from the firewall.
    Part piece;
    piece.kind = kind;
    piece.name = "Pieza";
    piece.material = material;
    piece.thickness = thickness;
    piece.outlines = {{"Pieza", {{{0, from}, {100, from}, {100, to}, {0, to}}, true}}};
    f.list.parts = {piece};
    return f;
}

WeightBalance weighed(const Fixture& f, const Construction& rules = {})
{
    const WeightBalanceRead read = weightAndBalance(f.design, f.list, rules, Option::OpcionVelero);
    EXPECT_EQ(read.problem, "");
    return read.weight.value_or(WeightBalance{});
}

void expectNear(double actual, double expected, const char* what)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

} // namespace

TEST(WeightBalance, AnOutlinesAreaAndCentroid)
{
    const AreaAndCentroid square = areaOf({{0, 10}, {100, 10}, {100, 50}, {0, 50}});
    EXPECT_EQ(square.area, 4000);
    EXPECT_EQ(square.centroid, (PartPoint{50, 30}));
    // Clockwise or not; a right triangle's centroid a third of the way in from its legs.
    const AreaAndCentroid triangle = areaOf({{0, 0}, {0, 30}, {60, 0}});
    EXPECT_EQ(triangle.area, 900);
    expectNear(triangle.centroid.x, 20, "x");
    expectNear(triangle.centroid.y, 10, "y");
}

// A rectangle 100 × 400 mm of 10 mm sheet: 400 000 mm³. Balsa at 160 kg/m³ is 64 g, its glue
// 6.4 g, its outer face 0.04 m² of film at 50 g/m² 2 g. Plywood at 650 kg/m³ is 260 g, glue
// 26 g, and a doubler inside the side has no film. Each rule of the table moves its share.
struct MassCase {
    const char* name;
    Kind kind;
    const char* material;
    std::function<void(Construction&)> rules;
    double balsa, plywood, glue, covering;
};

class Masses : public ::testing::TestWithParam<MassCase> {};

TEST_P(Masses, ARectangleWeighsWhatItsDensityGives)
{
    const MassCase& c = GetParam();
    Construction rules;
    if (c.rules)
        c.rules(rules);
    const WeightBalance w = weighed(fixture(c.kind, c.material, 10, 300, 700), rules);
    expectNear(w.balsa, c.balsa, "balsa");
    expectNear(w.plywood, c.plywood, "plywood");
    expectNear(w.glue, c.glue, "glue");
    expectNear(w.covering, c.covering, "covering");
    expectNear(w.equipment, 58, "equipment");
    expectNear(w.grams, c.balsa + c.plywood + c.glue + c.covering + 58, "all");
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WeightBalance, Masses, ::testing::Values(
    MassCase{"balsa_side",        Kind::Fuselage, "balsa",         {},                                            64, 0,   6.4, 2},
    MassCase{"plywood_doubler",   Kind::Doubler,  "contrachapado", {},                                            0,  260, 26,  0},
    MassCase{"light_balsa",       Kind::Fuselage, "balsa",         [](Construction& c) { c.balsaDensity = 80; },  32, 0,   3.2, 2},
    MassCase{"heavy_plywood",     Kind::Doubler,  "contrachapado", [](Construction& c) { c.plywoodDensity = 800; }, 0, 320, 32,  0},
    MassCase{"no_glue",           Kind::Fuselage, "balsa",         [](Construction& c) { c.glueShare = 0; },      64, 0,   0,   2},
    MassCase{"heavy_film",        Kind::Fuselage, "balsa",         [](Construction& c) { c.coveringWeight = 120; }, 64, 0, 6.4, 4.8}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// The piece of 10 mm balsa, 100 mm wide, along the side from `from` to `to` behind the
// firewall; the equipment as the fixture says. Worked out by hand beside each case.
struct BalanceCase {
    const char* name;
    double from, to;
    double grams, centre, battery, ballast;
    bool inNose, tooMuch;
};

class Balancing : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(Balancing, TheBatteryMovesThenTheBallastTakesTheRest)
{
    const BalanceCase& c = GetParam();
    const Fixture f = fixture(Kind::Fuselage, "balsa", 10, c.from, c.to);
    const WeightBalance w = weighed(f);
    expectNear(w.target, 58, "target");
    expectNear(w.grams, c.grams, "grams");
    expectNear(w.centreWithoutBallast, c.centre, "centre");
    expectNear(w.batteryStation, c.battery, "battery");
    expectNear(w.ballastGrams, c.ballast, "ballast");
    if (c.ballast > 0) {
        EXPECT_EQ(w.ballastInNose, c.inNose);
    }
    EXPECT_EQ(w.tooMuchBallast(), c.tooMuch);
    // Too much says what to change: without a moment class to name, the end that is heavy.
    const std::vector<std::string> lines = weightBalanceLines(
        w, {}, f.design, Option::OpcionVelero, std::nullopt, NumberFormat::decimalPoint());
    const std::string what = !c.tooMuch ? "Demasiado lastre"
                             : c.inNose ? "del peso: aligere la cola («Balsa de la cola (mm)»"
                                        : "del peso: aligere el morro (un motor";
    EXPECT_EQ(
        std::any_of(lines.begin(), lines.end(),
                    [&](const std::string& line) { return line.find(what) != std::string::npos; }),
        c.tooMuch)
        << what;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WeightBalance, Balancing, ::testing::Values(
    // 400 mm long: 64 + 6.4 + 2 = 72.4 g at 500 - 200 = 300 mm; 130.4 g, moment 21 720 - 2040
    // = 19 680, at 150.92 mm. The battery to the bay's front (-196): 19 680 - 30 × 98 = 16 740;
    // ballast at the firewall's back face (16 740 - 58 × 130.4) / (58 + 196) = 36.129 g, 21.7 %.
    BalanceCase{"tail_heavy", 300, 700, 130.4, 19680 / 130.4, -196, (16740 - 58 * 130.4) / 254, true, true},
    // 100 mm long: 16 + 1.6 + 0.5 = 18.1 g at 50 - 200 = -150 mm; 76.1 g, moment -2715 - 2040 =
    // -4755. The battery back to the leading edge: -4755 + 30 × 98 = -1815; ballast at the tail
    // post, 600 mm: (58 × 76.1 + 1815) / (600 - 58) = 11.49 g, 13.1 %.
    BalanceCase{"nose_heavy", 0, 100, 76.1, -4755 / 76.1, 0, (58 * 76.1 + 1815) / 542, false, true},
    // 18.1 g at 300 mm: moment 5430 - 2040 = 3390, at 44.55 mm; the battery moves back
    // (58 × 76.1 - 3390) / 30 = 34.13 mm from -98 and the band's middle is reached: no ballast.
    BalanceCase{"battery_alone", 450, 550, 76.1, 3390 / 76.1, -98 + (58 * 76.1 - 3390) / 30, 0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(WeightBalance, WithoutAFuselageOrABandThereIsNone)
{
    Fixture f = fixture(Kind::Fuselage, "balsa", 10, 300, 700);
    f.list.build->fuselage.reset();
    EXPECT_FALSE(weightAndBalance(f.design, f.list, {}, Option::OpcionVelero).weight);
    f = fixture(Kind::Fuselage, "balsa", 10, 300, 700);
    f.design.balance.reset();
    EXPECT_FALSE(weightAndBalance(f.design, f.list, {}, Option::OpcionVelero).weight);
    f.list.build.reset();
    f.list.problem = "no hay alas";
    EXPECT_EQ(weightAndBalance(f.design, f.list, {}, Option::OpcionVelero).problem,
              "Sin peso de las piezas: no hay alas");
}

namespace {

struct RangeDesign {
    const char* name;
    const char* area;
    int ratio;
    Option type, moments;
};

// clang-format off
const RangeDesign rangeDesigns[] = {
    {"park_flyer",     "6.25", 4,  Option::OpcionAcrobatico, Option::MomentoNormal},
    {"worked_example", "30",   8,  Option::OpcionNormal,     Option::MomentoNormal},
    {"glider",         "50",   13, Option::OpcionVelero,     Option::MomentoLargo},
};
// clang-format on

struct Built {
    SketchRecord record;
    DesignGeometry design;
    PartsList list;
    Construction rules;
};

Built built(const RangeDesign& d)
{
    const MemorySheet sheet = examples::calculatedDesign(d.area, d.ratio, d.type,
                                                         NumberFormat::decimalPoint(), d.moments);
    PlanValues values;
    Built b{SketchRecord::drawn(sheet, values), {}, {}, Construction::defaultsFor(d.type)};
    b.design = designGeometry(b.record);
    b.list = partsList(b.design,
                       buildParts(b.design, b.record.number(Field::AreaDer),
                                  b.record.number(Field::Timon), b.rules),
                       b.rules);
    return b;
}

// The plain shoelace, written again here.
double areaOfPiece(const std::vector<PartPoint>& p)
{
    double twice = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        twice += (p[j].x + p[i].x) * (p[j].y - p[i].y);
    return std::fabs(twice) / 2;
}

} // namespace

class RangeDesigns : public ::testing::TestWithParam<RangeDesign> {};

// All the plywood is cut: what the weight counts is what the cutting list cuts, each copy once.
// And with the battery where it is moved and the ballast where it goes, the balance point is
// the band's middle (the park flyer's, within the band without ballast).
TEST_P(RangeDesigns, TheKitWeighsWhatItCutsAndBalancesInTheBand)
{
    const Built b = built(GetParam());
    const WeightBalanceRead read =
        weightAndBalance(b.design, b.list, b.rules, *b.record.aircraftType());
    ASSERT_TRUE(read.weight) << read.problem;
    const WeightBalance& w = *read.weight;
    double plywood = 0;
    for (const CutPiece& piece : cutPieces(b.list))
        if (piece.material == "contrachapado")
            plywood += areaOfPiece(piece.outline) * piece.thickness * 650e-6;
    EXPECT_GT(plywood, 0);
    // A piece cut in lengths is cut on the clipping library's grid, a tenth of a micrometre.
    EXPECT_NEAR(w.plywood, plywood, 1e-6 * plywood);
    double sum = 0;
    for (const PlacedMass& m : w.masses)
        sum += m.grams;
    EXPECT_NEAR(w.grams, sum, 1e-9 * sum);
    EXPECT_NEAR(w.balsa + w.plywood + w.covering + w.glue + w.equipment, w.grams, 1e-9 * sum);
    const double moment = w.grams * w.centreWithoutBallast +
                          w.batteryGrams * (w.batteryStation - w.batteryStated) +
                          w.ballastGrams * w.ballastStation;
    // Less ballast than half a weight's step is none: the balance point is then in the band.
    if (w.ballastGrams > 0)
        EXPECT_NEAR(moment / w.flyingGrams(), w.target, 1e-6);
    else {
        EXPECT_GE(moment / w.flyingGrams(), w.bandForward);
        EXPECT_LE(moment / w.flyingGrams(), w.bandAft);
    }
    EXPECT_GE(w.batteryStation, w.bay.from);
    EXPECT_LE(w.batteryStation, w.bay.to);
}

INSTANTIATE_TEST_SUITE_P(WeightBalance, RangeDesigns, ::testing::ValuesIn(rangeDesigns),
                         [](const auto& info) { return std::string(info.param.name); });

// The figures fly at the parts' weight with their ballast, unless a weight is typed; the long
// glider's ballast is more than a tenth of it, and the lines say what to change.
TEST(WeightBalance, TheFiguresFlyAtThePartsWeightUnlessOneIsTyped)
{
    const Built glider = built(rangeDesigns[2]);
    const DesignFlight parts = DesignModel::of(glider.record, glider.rules).designFlight();
    ASSERT_TRUE(parts.weight.weight && parts.flight.figures);
    const WeightBalance& w = *parts.weight.weight;
    EXPECT_EQ(parts.flight.figures->weightGrams, w.flyingGrams());
    EXPECT_TRUE(parts.flight.figures->fromParts);
    EXPECT_TRUE(w.ballastInNose);
    EXPECT_TRUE(w.tooMuchBallast());
    const std::vector<std::string> lines = designFlightLines(parts, NumberFormat::decimalComma());
    EXPECT_NE(lines[0].find(", de las piezas, el equipo y el lastre."), std::string::npos)
        << lines[0];
    const auto has = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    };
    EXPECT_TRUE(has(" g en el cortafuegos, "));
    EXPECT_TRUE(has("acorte la cola (momentos «Normal» o «Corto»)"));
    EXPECT_TRUE(has("balsa 160 kg/m³, contrachapado 650 kg/m³"));
    EXPECT_TRUE(has("pegamento 10 % de la madera"));

    const DesignFlight typed = DesignModel::of(glider.record, glider.rules, 2000.0).designFlight();
    EXPECT_EQ(typed.flight.figures->weightGrams, 2000);
    EXPECT_FALSE(typed.flight.figures->fromParts);
    EXPECT_FALSE(typed.flight.figures->estimated);
    ASSERT_TRUE(typed.weight.weight);
    EXPECT_EQ(typed.weight.weight->grams, w.grams);

    Construction noBody = glider.rules;
    noBody.fuselage = false;
    const DesignFlight band = DesignModel::of(glider.record, noBody).designFlight();
    EXPECT_FALSE(band.weight.weight);
    EXPECT_TRUE(band.flight.figures->estimated);
    EXPECT_FALSE(band.flight.figures->fromParts);
}
