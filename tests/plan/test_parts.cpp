#include "plan/parts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace trenquil;

namespace {

// The worked example's wing (154 x 19 cm) and stabiliser (43 x 14.65 cm) as drawn, balanced
// between 25 and 33 % of the chord.
DesignGeometry workedExample()
{
    DesignGeometry g;
    g.wing = Surface{154, 19, Field::EnvergaduraAla, Field::CuerdaAla};
    g.stabiliser = Surface{43, 14.6511627906977, Field::EnvergaduraEst, Field::CuerdaEst};
    g.balance = Balance{0.25, 0.33, 0.4, 0.07, false};
    return g;
}

std::size_t marksOf(const Part& part, Kind kind)
{
    return std::size_t(std::count_if(part.marks.begin(), part.marks.end(),
                                     [&](const PartMark& m) { return m.kind == kind; }));
}

} // namespace

// Every output looks a kind up by its place in the table: a row out of order would give a part
// another's layer and colour.
TEST(KindStyles, OneRowAKindInTheEnumerationsOrder)
{
    for (std::size_t i = 0; i < kindStyles.size(); ++i)
        EXPECT_EQ(static_cast<std::size_t>(kindStyles[i].kind), i);
    // Every part and mark the list makes goes to a layer of the DXF, but the dimension lines,
    // which the drawing's own sizes give, the side view with what stands on it, a drawing to
    // build to, and the stock sheet, which only the kit's templates draw.
    for (const KindStyle& style : kindStyles)
        EXPECT_EQ(style.layer.empty(), style.kind == Kind::Dimension ||
                                           style.kind == Kind::SideView ||
                                           style.kind == Kind::Placed || style.kind == Kind::Stock)
            << style.label;
}

TEST(PartsList, TheWorkedExampleFromTheWingToTheRib)
{
    const Construction rules = Construction::defaultsFor(Option::OpcionNormal);
    const DesignGeometry g = workedExample();
    const PartsList list = partsList(g, buildParts(g, 2.205, 0.77175, rules), rules);
    ASSERT_TRUE(list.build) << list.problem;
    ASSERT_EQ(list.parts.size(), 8u);
    const Part& wing = list.parts[0];
    EXPECT_EQ(wing.kind, Kind::Wing);
    EXPECT_EQ(wing.drawnAs, PlanElement::Wing);
    // Two halves meeting at the joint, each its own outline to cut.
    ASSERT_EQ(wing.outlines.size(), 2u);
    EXPECT_EQ(wing.outlines[1].name, "Ala, mitad derecha");
    EXPECT_DOUBLE_EQ(boxOf(wing.outlines[0].path).right, 770);
    EXPECT_DOUBLE_EQ(boxOf(wing.outlines[1].path).left, 770);
    EXPECT_DOUBLE_EQ(boxOf(wing).width(), 1540);
    EXPECT_EQ(marksOf(wing, Kind::RibStation), 30u);
    EXPECT_EQ(marksOf(wing, Kind::Aileron), 2u);
    EXPECT_EQ(marksOf(wing, Kind::Joint), 1u);
    EXPECT_EQ(marksOf(wing, Kind::BandEdge), 2u);
    ASSERT_TRUE(wing.band && wing.neutralPoint);
    EXPECT_NEAR(wing.band->first, 0.25 * 190, 1e-9);
    EXPECT_NEAR(wing.neutralPoint->x, 770, 1e-9);
    // The stabiliser with its elevator's two halves, each hinged; beside them the fin with its
    // tab as deep as the 6 mm tail sheet, the rib 30 times, each named, the joiner and the
    // dihedral gauge.
    EXPECT_EQ(list.parts[1].kind, Kind::Stabiliser);
    EXPECT_EQ(marksOf(list.parts[1], Kind::Hinge), 2u);
    EXPECT_EQ(list.parts[2].kind, Kind::Fin);
    EXPECT_FALSE(list.parts[2].drawnAs);
    EXPECT_NEAR(boxOf(list.parts[2]).height(), std::sqrt(1.5 * 22050) + 6, 1e-9);
    const Part* rib = list.find(Kind::Rib);
    ASSERT_TRUE(rib);
    // Ribs 1 and 2 of each half, which the joiner passes, apart: slotted, in two pieces.
    EXPECT_EQ(rib->count, 26);
    ASSERT_EQ(rib->copyNames.size(), 26u);
    EXPECT_EQ(rib->copyNames[0], "Costilla 3 izq.");
    EXPECT_EQ(rib->copyNames[25], "Costilla 15 der.");
    const Part* slotted = list.find(Kind::SlottedRib);
    ASSERT_TRUE(slotted);
    EXPECT_EQ(slotted->count, 4);
    EXPECT_EQ(slotted->outlines.size(), 2u);
    EXPECT_EQ(slotted->copyNames, (std::vector<std::string>{"Costilla 1 izq.", "Costilla 2 izq.",
                                                            "Costilla 1 der.", "Costilla 2 der."}));
    // The slot the joiner's 3 mm wide at the spar, 30 % of the 190 mm chord.
    EXPECT_NEAR(boxOf(slotted->outlines[1].path).left - boxOf(slotted->outlines[0].path).right, 3,
                1e-6);
    EXPECT_NEAR(boxOf(slotted->outlines[0].path).right, 57 - 1.5, 1e-6);
    EXPECT_EQ(rib->countNote, "Costillas: 30, de la 1 a la 15 en cada media ala desde la raíz");
    EXPECT_EQ(rib->caption, "Costilla NACA 2412 (cortar 30)");
    EXPECT_TRUE(list.find(Kind::Joiner) && list.find(Kind::Gauge));
    // In the part's own axes, y down: the section's top at 0, its chord from the leading
    // edge, the rib inside it.
    EXPECT_NEAR(boxOf(*rib).top, 0, 1e-12);
    EXPECT_NEAR(boxOf(*rib).width(), 190, 0.5);
    // The sheeting in balsa as thick as the ribs: the D-box skins top and bottom of each half,
    // 770 mm long in one piece, and the centre bay's; no webs under 2 m.
    const Part* sheeting = list.find(Kind::WingSheeting);
    ASSERT_TRUE(sheeting);
    EXPECT_EQ(sheeting->material, "balsa");
    EXPECT_EQ(sheeting->thickness, 1.5);
    ASSERT_EQ(sheeting->outlines.size(), 8u);
    EXPECT_EQ(sheeting->outlines[0].name, "Forrado delantero arriba 1 izq.");
    EXPECT_EQ(sheeting->outlines[3].name, "Forrado delantero abajo 1 der.");
    EXPECT_EQ(sheeting->outlines[4].name, "Forrado central arriba 1 izq.");
    EXPECT_NEAR(boxOf(sheeting->outlines[0].path).width(), 770, 1e-9);
    // Laid one under another, none over the next.
    for (std::size_t i = 1; i < sheeting->outlines.size(); ++i)
        EXPECT_GT(boxOf(sheeting->outlines[i].path).top,
                  boxOf(sheeting->outlines[i - 1].path).bottom);
    EXPECT_FALSE(list.find(Kind::ShearWeb));
}

// Rules that build nothing leave the surfaces as drawn, with their balance, and say why.
TEST(PartsList, RulesThatBuildNothingKeepTheSurfaces)
{
    Construction rules = Construction::defaultsFor(Option::OpcionNormal);
    rules.ribSpacing = 0;
    const DesignGeometry g = workedExample();
    const PartsList list = partsList(g, buildParts(g, 2.205, 0.77175, rules), rules);
    EXPECT_FALSE(list.build);
    EXPECT_NE(list.problem.find("«Separación de costillas (mm)», 0 mm"), std::string::npos);
    ASSERT_EQ(list.parts.size(), 2u);
    const Part& wing = list.parts[0];
    EXPECT_EQ(wing.outlines.size(), 2u);
    EXPECT_EQ(marksOf(wing, Kind::BandEdge), 2u);
    for (const Kind construction : {Kind::RibStation, Kind::Spar, Kind::Aileron, Kind::Joint})
        EXPECT_EQ(marksOf(wing, construction), 0u);
    EXPECT_FALSE(list.find(Kind::Rib));
}

// With the moments drawn, the fuselage's pieces join the list: the side view for the small
// plans, each side and doubler to cut twice, the firewall in plywood with the engine's cross,
// the formers and the sheeting in balsa, the fittings (the gear's plate, the wing's plate, the
// hatch's frame and cover, the servo tray), every piece one closed outline; the side view
// stands level with the wing, its band and neutral point where the wing has them.
TEST(PartsList, TheFuselagesPieces)
{
    const Construction rules = Construction::defaultsFor(Option::OpcionNormal);
    DesignGeometry g = workedExample();
    g.firewallAhead = 210;
    g.stabiliserBehind = 480;
    const BuildRead build = buildParts(g, 2.205, 0.77175, rules);
    ASSERT_TRUE(build.parts && build.parts->fuselage) << rulesProblem(build);
    const PartsList list = partsList(g, build, rules);
    ASSERT_EQ(list.parts.size(), 8u + 6u + 5u);
    const Part* view = list.find(Kind::SideView);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->level, std::optional<double>(210));
    EXPECT_EQ(view->caption, "Fuselaje (de lado)");
    ASSERT_TRUE(view->band && view->neutralPoint);
    EXPECT_DOUBLE_EQ(view->band->first, 210 + 0.25 * 190);
    EXPECT_DOUBLE_EQ(view->neutralPoint->y, 210 + 0.4 * 190);
    EXPECT_EQ(marksOf(*view, Kind::Placed), 4u);
    const struct {
        Kind kind;
        int count;
        const char* material;
        double thickness;
        std::size_t outlines;
    } pieces[] = {{Kind::Fuselage, 2, "balsa", 3, 1},
                  {Kind::Doubler, 2, "contrachapado", 1.5, 1},
                  {Kind::Firewall, 1, "contrachapado", 3, 1},
                  {Kind::Former, 1, "balsa", 6, build.parts->fuselage->formers.size() - 1},
                  {Kind::FuselageSheeting, 1, "balsa", 3, 3},
                  {Kind::GearPlate, 1, "contrachapado", 3, 1},
                  {Kind::WingMount, 1, "contrachapado", 3, 1},
                  {Kind::HatchFrame, 1, "contrachapado", 3, 1},
                  {Kind::HatchCover, 1, "balsa", 3, 1},
                  {Kind::ServoTray, 1, "contrachapado", 3, 1}};
    for (const auto& piece : pieces) {
        const Part* part = list.find(piece.kind);
        ASSERT_TRUE(part) << int(piece.kind);
        EXPECT_EQ(part->count, piece.count) << part->name;
        EXPECT_EQ(part->material, piece.material) << part->name;
        EXPECT_EQ(part->thickness, piece.thickness) << part->name;
        ASSERT_EQ(part->outlines.size(), piece.outlines) << part->name;
        for (const PartOutline& outline : part->outlines)
            EXPECT_TRUE(outline.path.closed) << outline.name;
        EXPECT_EQ(styleOf(piece.kind).layer,
                  piece.kind == Kind::Firewall || piece.kind == Kind::Former ? "CUADERNAS"
                  : piece.kind >= Kind::GearPlate                            ? "PIEZAS"
                                                                             : "FUSELAJE");
    }
    EXPECT_EQ(marksOf(*list.find(Kind::Firewall), Kind::ThrustLine), 2u);
    // The normal type's 2° of right-thrust seen from above on the top's front piece: from the
    // firewall's middle, to the left going back.
    const Part& sheeting = *list.find(Kind::FuselageSheeting);
    ASSERT_EQ(marksOf(sheeting, Kind::ThrustLine), 1u);
    const PartPath& thrust = sheeting.marks.back().path;
    const double front = boxOf(sheeting.outlines[1].path).height();
    EXPECT_DOUBLE_EQ(thrust.points.front().x, 65 / 2.0);
    EXPECT_NEAR(thrust.points.back().x, 65 / 2.0 - front * std::tan(2 * M_PI / 180), 1e-9);
    EXPECT_EQ(list.find(Kind::Fuselage)->copyNames,
              (std::vector<std::string>{"Lateral izq.", "Lateral der."}));
}
