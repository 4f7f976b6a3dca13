#include "calc/calculate.h"
#include "plan/construction.h"
#include "plan/construction_rules.h"
#include "plan/nesting.h"
#include "plan/parts.h"
#include "plan/rib_outline.h"
#include "plan/sketch_record.h"
#include "tests/support/worked_example.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace trenquil;

namespace {

struct Design {
    const char* name;
    const char* area;
    int ratio;
    Option type;
    Option moments;
    double engine; // c.c., 0 for area mode
};

// clang-format off
const Design designs[] = {
    {"ParkFlyer",    "6",    6,  Option::OpcionAcrobatico, Option::MomentoCorto,  0},
    {"WorkedExample", "30",  8,  Option::OpcionNormal,     Option::MomentoNormal, 0},
    {"Glider",       "50",   13, Option::OpcionVelero,     Option::MomentoLargo,  0},
    {"Engine",       "30",   8,  Option::OpcionNormal,     Option::MomentoNormal, 10},
    {"BigGlider",    "1600", 16, Option::OpcionVelero,     Option::MomentoLargo,  0},
};
// clang-format on

struct Built {
    DesignGeometry geometry;
    Construction rules;
    BuildRead read;
};

Built build(const Design& d)
{
    MemorySheet sheet = examples::calculatedDesign(d.area, d.ratio, d.type,
                                                   NumberFormat::decimalPoint(), d.moments);
    if (d.engine > 0) {
        sheet.select(Option::OpcionMotor);
        sheet.setText(Field::MotorIntro, std::to_string(int(d.engine)));
        Calculate(sheet);
    }
    PlanValues values;
    const SketchRecord record = SketchRecord::drawn(sheet, values);
    Built b{designGeometry(record), Construction::defaultsFor(d.type), {}};
    b.read =
        buildParts(b.geometry, record.number(Field::AreaDer), record.number(Field::Timon), b.rules);
    return b;
}

// A ring's box, y up.
struct Box {
    double left = HUGE_VAL, bottom = HUGE_VAL, right = -HUGE_VAL, top = -HUGE_VAL;
};
Box boxOf(const std::vector<SectionPoint>& ring)
{
    Box b;
    for (const SectionPoint& p : ring) {
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

// Whether every point of `hole` lies at least `wall` inside the `width` × `height` piece.
bool inside(const std::vector<SectionPoint>& hole, double width, double height, double wall)
{
    const Box b = boxOf(hole);
    return b.left >= wall && b.bottom >= wall && b.right <= width - wall && b.top <= height - wall;
}

bool apart(const Box& a, const Box& b)
{
    return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
}

class Fittings : public ::testing::TestWithParam<Design> {};

} // namespace

// The firewall carries the motor's bolts, four or more, each inside it with a wall round it,
// their middle on the thrust line.
TEST_P(Fittings, TheFirewallCarriesTheMotorsBoltsOnTheThrustLine)
{
    const Built b = build(GetParam());
    ASSERT_TRUE(b.read.parts && b.read.parts->fuselage) << rulesProblem(b.read);
    const FuselageParts& f = *b.read.parts->fuselage;
    const Former& wall = f.formers.front();
    ASSERT_GE(wall.holes.size(), 4u);
    double x = 0, y = 0;
    for (const auto& hole : wall.holes) {
        EXPECT_TRUE(inside(hole, wall.width, wall.height, 1)) << GetParam().name;
        const Box h = boxOf(hole);
        x += (h.left + h.right) / 2 / double(wall.holes.size());
        y += (h.bottom + h.top) / 2 / double(wall.holes.size());
    }
    EXPECT_NEAR(x, wall.width / 2, 1e-6);
    // The thrust line's height on the side, from the firewall's foot.
    EXPECT_NEAR(y, f.thrustLine.front().y - wall.bottom, 1e-6);
}

// Each plate between the sides is as wide as the former it stands against, lies in one bay
// between two formers, and holds its holes inside it: the gear's plate (on the types that land
// on wheels) ahead of the balance point, the wing's plate against the former behind the wing,
// the tray's openings one per servo, apart.
TEST_P(Fittings, EachPlateFitsTheBayItSitsIn)
{
    const Design& d = GetParam();
    const Built b = build(d);
    ASSERT_TRUE(b.read.parts && b.read.parts->fuselage) << rulesProblem(b.read);
    const FuselageParts& f = *b.read.parts->fuselage;
    const auto faces = [&](std::size_t i) {
        const Former& former = f.formers[i];
        return std::pair{former.station - former.thickness / 2,
                         former.station + former.thickness / 2};
    };
    // The bay a plate from `from` to `to` lies in, and the former at its front.
    const auto bayOf = [&](double from, double to) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i + 1 < f.formers.size(); ++i)
            if (from >= faces(i).second - 1e-9 && to <= faces(i + 1).first + 1e-9)
                return i;
        return std::nullopt;
    };
    const auto fits = [&](const Fitting& plate) {
        const Box box = boxOf(plate.outline);
        const auto bay = bayOf(plate.station, plate.station + box.top);
        ASSERT_TRUE(bay) << plate.name << " across a former";
        // Ahead of the wing's trailing edge the formers' width is the plate's.
        EXPECT_NEAR(box.right, f.formers[*bay].width, 1e-9) << plate.name;
        for (const auto& hole : plate.holes)
            EXPECT_TRUE(inside(hole, box.right, box.top, 0.5)) << plate.name;
        for (std::size_t i = 0; i < plate.holes.size(); ++i)
            for (std::size_t j = i + 1; j < plate.holes.size(); ++j)
                EXPECT_TRUE(apart(boxOf(plate.holes[i]), boxOf(plate.holes[j]))) << plate.name;
    };
    const bool wheels = d.type != Option::OpcionVelero;
    ASSERT_EQ(f.gearPlate.has_value(), wheels);
    if (wheels) {
        fits(*f.gearPlate);
        EXPECT_EQ(f.gearPlate->holes.size(), 4u);
        const double middle = f.gearPlate->station + boxOf(f.gearPlate->outline).top / 2;
        const double balance =
            f.wingLeadingEdge + (b.geometry.bandForwardMm() + b.geometry.bandAftMm()) / 2;
        EXPECT_LT(middle, balance) << "the gear's plate behind the balance point";
    }
    ASSERT_EQ(f.wingPlate.has_value(), !b.rules.wingBands);
    if (f.wingPlate) {
        fits(*f.wingPlate);
        EXPECT_EQ(f.wingPlate->holes.size(), 2u);
        std::size_t behind = 0;
        while (f.formers[behind].station < f.wingTrailingEdge)
            ++behind;
        EXPECT_NEAR(f.wingPlate->station + boxOf(f.wingPlate->outline).top, faces(behind).first,
                    1e-9);
    } else
        EXPECT_EQ(f.sideHoles.size(), 2u) << "the dowels the rubber bands go over";
    ASSERT_TRUE(f.servoTray);
    fits(*f.servoTray);
    EXPECT_EQ(f.servoTray->holes.size(), d.engine > 0 ? 3u : 2u);
    ASSERT_TRUE(f.hatchFrame && f.hatchCover);
    fits(*f.hatchFrame);
}

// Each side's pushrod exit lies within the side, behind the wing, its slot round and closed
// on the side as engraved.
TEST_P(Fittings, ThePushrodsLeaveThroughTheSides)
{
    const Built b = build(GetParam());
    ASSERT_TRUE(b.read.parts && b.read.parts->fuselage) << rulesProblem(b.read);
    const FuselageParts& f = *b.read.parts->fuselage;
    ASSERT_EQ(f.pushrodExits.size(), 1u);
    const Box slot = boxOf(f.pushrodExits.front());
    EXPECT_GT(slot.left, f.wingTrailingEdge);
    EXPECT_LT(slot.right, f.stabiliserLeadingEdge);
    for (const double x : {slot.left, slot.right}) {
        EXPECT_GT(slot.bottom, surfaceAt(f.side, x, false));
        EXPECT_LT(slot.top, surfaceAt(f.side, x, true));
    }
    const PartsList list = partsList(b.geometry, b.read, b.rules);
    const Part* sides = list.find(Kind::Fuselage);
    ASSERT_TRUE(sides);
    const auto exit = std::find_if(sides->marks.begin(), sides->marks.end(),
                                   [](const PartMark& m) { return m.kind == Kind::PushrodExit; });
    ASSERT_NE(exit, sides->marks.end());
    EXPECT_EQ(exit->path.points.front(), exit->path.points.back());
}

// The hatch's cover fills the opening in the top's front piece and rests on the frame's lip all
// round; the opening lies inside that piece.
TEST_P(Fittings, TheHatchCoverFillsItsOpeningOverTheFramesLip)
{
    const Built b = build(GetParam());
    ASSERT_TRUE(b.read.parts && b.read.parts->fuselage) << rulesProblem(b.read);
    const FuselageParts& f = *b.read.parts->fuselage;
    ASSERT_TRUE(f.hatchFrame && f.hatchCover);
    const Box opening = boxOf(f.hatchOpening), cover = boxOf(f.hatchCover->outline);
    EXPECT_NEAR(cover.right - cover.left, opening.right - opening.left, 1e-9);
    EXPECT_NEAR(cover.top - cover.bottom, opening.top - opening.bottom, 1e-9);
    const Box frame = boxOf(f.hatchFrame->outline);
    ASSERT_EQ(f.hatchFrame->holes.size(), 1u);
    const Box hole = boxOf(f.hatchFrame->holes.front());
    const double lip = b.rules.hatchLip;
    EXPECT_NEAR(frame.right - 2 * lip, cover.right - cover.left, 1e-9);
    EXPECT_NEAR(hole.right - hole.left + 2 * lip, cover.right - cover.left, 1e-9);
    const Box top = boxOf(f.top.front());
    EXPECT_TRUE(opening.left > top.left && opening.right < top.right &&
                opening.bottom > top.bottom && opening.top < top.top);
}

// Every piece of the fuselage lies within its stock's length, the gap and the kerf round it, so
// no sheet is butted and no piece is cut across a joint of sheets; the kit's plywood is as
// sold.
TEST_P(Fittings, EveryPieceWithinItsStockAndPlywoodAsSold)
{
    const Built b = build(GetParam());
    ASSERT_TRUE(b.read.parts && b.read.parts->fuselage) << rulesProblem(b.read);
    const PartsList list = partsList(b.geometry, b.read, b.rules);
    const StockRules& stock = b.rules.stock;
    for (const CutPiece& piece : cutPieces(list)) {
        const bool plywood = piece.material == "contrachapado";
        // A joiner thicker than any sheet sold is laminated of them.
        if (plywood && piece.thickness <= std::end(plywoodSold)[-1]) {
            EXPECT_NE(std::find(std::begin(plywoodSold), std::end(plywoodSold), piece.thickness),
                      std::end(plywoodSold))
                << piece.name << " " << piece.thickness;
        }
        // The fuselage's pieces; the wing's and the tail's are their own.
        if ((piece.kind < Kind::Fuselage || piece.kind > Kind::FuselageSheeting) &&
            piece.kind < Kind::GearPlate)
            continue;
        const PartBox box = boxOf(PartPath{piece.outline, true});
        const double longest = std::max(box.width(), box.height());
        EXPECT_LE(longest + stock.gap + stock.kerf,
                  plywood ? stock.plywoodLength : stock.balsaLength)
            << piece.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, Fittings, ::testing::ValuesIn(designs),
                         [](const auto& info) { return std::string(info.param.name); });

// The 16 m glider's 5.8 m sides are cut in lengths of the stock, which together are the side
// again; each joint behind the doublers has a cover inside, as high as the side there, clear
// of the formers.
TEST(Splices, TheBigGlidersSidesAreCutInLengthsThatMakeTheSide)
{
    const Built b = build(designs[4]);
    ASSERT_TRUE(b.read.parts && b.read.parts->fuselage) << rulesProblem(b.read);
    const FuselageParts& f = *b.read.parts->fuselage;
    ASSERT_GT(f.length, 5000);
    ASSERT_GE(f.sidePieces.size(), 6u);
    const auto area = [](const std::vector<SectionPoint>& ring) {
        double twice = 0;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const SectionPoint& a = ring[i];
            const SectionPoint& c = ring[(i + 1) % ring.size()];
            twice += a.x * c.y - c.x * a.y;
        }
        return std::abs(twice) / 2;
    };
    double sum = 0, end = 0;
    // Within the clipping library's tenth of a micrometre.
    for (const SidePiece& piece : f.sidePieces) {
        const Box box = boxOf(piece.outline);
        EXPECT_NEAR(box.left, end, 1e-3) << "the lengths meet end to end";
        EXPECT_LE(box.right - box.left, b.rules.stock.balsaLength - b.rules.stock.gap);
        end = box.right;
        sum += area(piece.outline);
    }
    EXPECT_NEAR(end, f.length, 1e-3);
    EXPECT_NEAR(sum, area(f.side), 1e-5 * area(f.side));
    EXPECT_EQ(f.spliceCovers.size(), f.sidePieces.size() - 1);
    for (const auto& cover : f.spliceCovers) {
        const Box box = boxOf(cover);
        const double middle = (box.left + box.right) / 2;
        EXPECT_NEAR(surfaceAt(cover, middle, true) - surfaceAt(cover, middle, false),
                    surfaceAt(f.side, middle, true) - surfaceAt(f.side, middle, false), 1e-3);
        for (const Former& former : f.formers)
            EXPECT_TRUE(box.right <= former.station - former.thickness / 2 ||
                        box.left >= former.station + former.thickness / 2)
                << former.name;
    }
}

// Stock whose gap and kerf leave it no length to cut a side in is refused, naming it, and at
// once: a length of nothing once spliced the side for ever.
TEST(Splices, StockThatLeavesNoLengthIsRefused)
{
    Built b = build(designs[1]);
    for (const auto& [length, gap] : {std::pair{10.0, 5.0}, std::pair{25.0, 10.0}}) {
        b.rules.stock.balsaLength = length;
        b.rules.stock.gap = gap;
        const BuildRead read = buildParts(b.geometry, 2.205, 0.77175, b.rules);
        ASSERT_TRUE(read.parts) << read.problem;
        EXPECT_FALSE(read.parts->fuselage) << length;
        EXPECT_NE(read.parts->fuselageProblem.find("Las hojas de la balsa"), std::string::npos)
            << read.parts->fuselageProblem;
    }
}

// The fittings follow their rules as Construcción… sets them, on the worked example: six motor
// bolts make six holes; rubber bands take the wing's plate away for two dowels across the
// sides; no gear, no plate; the gear further ahead moves its plate forward; a servo too wide
// for the tray is refused, naming it.
TEST(FittingRules, FollowTheirRules)
{
    const Built worked = build(designs[1]);
    ASSERT_TRUE(worked.read.parts && worked.read.parts->fuselage);
    const FuselageParts& plain = *worked.read.parts->fuselage;
    const auto with = [&](auto change) {
        Construction rules = worked.rules;
        change(rules);
        return buildParts(worked.geometry, 2.205, 0.77175, rules);
    };
    const BuildRead six = with([](Construction& c) { setShownValue(c, Rule::MotorBolts, 6); });
    ASSERT_TRUE(six.parts && six.parts->fuselage);
    EXPECT_EQ(six.parts->fuselage->formers.front().holes.size(), 6u);
    const BuildRead bands = with([](Construction& c) { setShownValue(c, Rule::WingBands, 1); });
    ASSERT_TRUE(bands.parts && bands.parts->fuselage);
    EXPECT_FALSE(bands.parts->fuselage->wingPlate);
    EXPECT_EQ(bands.parts->fuselage->sideHoles.size(), 2u);
    EXPECT_EQ(bands.parts->fuselage->doublerHoles.size(), 1u) << "the front dowel's";
    const BuildRead none = with([](Construction& c) { setShownValue(c, Rule::LandingGear, 0); });
    ASSERT_TRUE(none.parts && none.parts->fuselage);
    EXPECT_FALSE(none.parts->fuselage->gearPlate);
    const BuildRead ahead = with([](Construction& c) { setShownValue(c, Rule::GearAhead, 60); });
    ASSERT_TRUE(ahead.parts && ahead.parts->fuselage && ahead.parts->fuselage->gearPlate);
    EXPECT_LT(ahead.parts->fuselage->gearPlate->station, plain.gearPlate->station);
    const BuildRead wide = with([](Construction& c) { setShownValue(c, Rule::ServoWidth, 80); });
    ASSERT_TRUE(wide.parts);
    EXPECT_FALSE(wide.parts->fuselage);
    EXPECT_NE(wide.parts->fuselageProblem.find("servos de 80 mm"), std::string::npos)
        << wide.parts->fuselageProblem;
}
