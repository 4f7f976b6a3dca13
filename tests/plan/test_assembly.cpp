/*
 * Checks two steps from flat outline to solid: cutting an outline into triangles, and assembling a
 * calculated design into closed pieces. The triangle tests compare a sum of triangle areas with an
 * area worked out independently from the outline's corners. The assembly tests draw a worked
 * example, build a model from it under chosen construction rules, then measure each piece's mesh
 * directly: its edges for closure, its signed volume for size and facing. The last case makes the
 * rules unusable and looks for the reason.
 */
#include "plan/assembly.h"
#include "tests/support/worked_example.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace trenquil;

namespace {

// The cross product of ab and ac: positive when a, b, c turn counterclockwise, zero when they lie
// on a line. (0,0), (10,0), (10,10) give 10 * 10 - 0 * 10 = 100, for an area of 50.
double twiceArea(const PartPoint& a, const PartPoint& b, const PartPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// The outline need not repeat its first point, since the modulo joins the last corner to it; a
// repeated corner adds nothing.
double shoelace(const std::vector<PartPoint>& points)
{
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PartPoint& a = points[i];
        const PartPoint& b = points[(i + 1) % points.size()];
        twice += a.x * b.y - b.x * a.y;
    }
    // The sum is negative for a clockwise outline, so the sign is dropped. The comb gives 68: a 10
    // by 10 square less two slots of 2 by 8.
    return std::abs(twice) / 2;
}

struct Outline {
    const char* name;
    std::vector<PartPoint> points;
};

// A rib's shape: a lens with a notch top and bottom, given clockwise.
std::vector<PartPoint> notchedLens()
{
    std::vector<PartPoint> top, bottom;
    for (int i = 0; i <= 40; ++i) {
        const double x = 100.0 * i / 40;
        const double y = 12 * std::sin(M_PI * x / 100);
        // With corners every 2.5, the notch takes in x = 30, 32.5 and 35, each moved 3 towards the
        // middle.
        if (x > 28 && x < 36) {
            top.push_back({x, y - 3});
            bottom.push_back({x, -y + 3});
        } else {
            top.push_back({x, y});
            bottom.push_back({x, -y});
        }
    }
    std::vector<PartPoint> ring = top;
    // The lower side runs back from right to left without its two end points, where it meets the
    // top; 41 + 39 corners make the ring.
    for (auto p = bottom.rbegin() + 1; p + 1 != bottom.rend(); ++p)
        ring.push_back(*p);
    return ring;
}

class Triangulated : public ::testing::TestWithParam<Outline> {};

} // namespace

// Each outline in triangles that turn its way, cover it once (their areas add up to its own)
// and use its corners only.
TEST_P(Triangulated, CoversTheOutlineOnce)
{
    const std::vector<PartPoint>& points = GetParam().points;
    const auto triangles = triangulate(points);
    ASSERT_FALSE(triangles.empty());
    double sum = 0;
    for (const auto& t : triangles) {
        // Checked before the indices are used to read corners below.
        for (const std::size_t i : t)
            ASSERT_LT(i, points.size());
        const double twice = twiceArea(points[t[0]], points[t[1]], points[t[2]]);
        // Triangles must turn counterclockwise even when the outline is clockwise; the small
        // margin lets through flat ones, as from corners on a line.
        EXPECT_GE(twice, -1e-9) << GetParam().name;
        sum += std::abs(twice) / 2;
    }
    EXPECT_NEAR(sum, shoelace(points), 1e-9 * shoelace(points)) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Outlines, Triangulated,
    ::testing::Values(
        Outline{"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}},
        Outline{"clockwise comb",
                {{0, 0},
                 {0, 10},
                 {2, 10},
                 {2, 2},
                 {4, 2},
                 {4, 10},
                 {6, 10},
                 {6, 2},
                 {8, 2},
                 {8, 10},
                 {10, 10},
                 {10, 0}}},
        Outline{"corners on a line and repeated",
                {{0, 0}, {5, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 5}, {0, 10}, {0, 0}}},
        Outline{"a fin's tab", {{0, 0}, {60, 0}, {60, -3}, {90, -3}, {90, 80}, {55, 80}}},
        Outline{"notched lens", notchedLens()}),
    [](const ::testing::TestParamInfo<Outline>& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "a fin's tab" becomes
        // "a_fin_s_tab".
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// Without a fuselage, or with the wing under it, every part still comes out closed: each edge
// of its mesh met once each way, and as much in it as its outline times its depth.
TEST(Assembly, EveryPieceClosedWithOrWithoutAFuselage)
{
    const struct {
        const char* area;
        int ratio;
        Option type, moments;
    } designs[] = {{"30", 8, Option::OpcionNormal, Option::MomentoNormal},
                   {"6", 6, Option::OpcionAcrobatico, Option::MomentoCorto}};
    for (const auto& design : designs) {
        for (const bool fuselage : {true, false}) {
            Construction rules = Construction::defaultsFor(design.type);
            rules.fuselage = fuselage;
            PlanValues values;
            const DesignModel model = DesignModel::of(
                SketchRecord::drawn(
                    examples::calculatedDesign(design.area, design.ratio, design.type,
                                               NumberFormat::decimalPoint(), design.moments),
                    values),
                rules);
            const Assembly assembly = assemble(model);
            ASSERT_FALSE(assembly.pieces.empty()) << assembly.problem;
            bool fuselageThere = false;
            for (const SolidPiece& piece : assembly.pieces) {
                fuselageThere |= piece.kind == Kind::Fuselage;
                // Counts directed edges by their exact end coordinates, so neighbouring triangles
                // must share identical corner values, not merely close ones.
                std::map<std::array<double, 6>, int> edges;
                double six = 0;
                for (const Triangle3& t : piece.triangles) {
                    for (int k = 0; k < 3; ++k) {
                        const Point3& a = t[std::size_t(k)];
                        const Point3& b = t[std::size_t((k + 1) % 3)];
                        ++edges[{a.x, a.y, a.z, b.x, b.y, b.z}];
                    }
                    const Point3 &a = t[0], &b = t[1], &c = t[2];
                    // Adds six times the signed volume of the tetrahedron from the origin to this
                    // triangle. Over a closed mesh the origin cancels out, and the total is
                    // positive only if the triangles face outwards.
                    six += a.x * (b.y * c.z - b.z * c.y) - a.y * (b.x * c.z - b.z * c.x) +
                           a.z * (b.x * c.y - b.y * c.x);
                }
                for (const auto& [e, count] : edges) {
                    const auto twin = edges.find({e[3], e[4], e[5], e[0], e[1], e[2]});
                    ASSERT_TRUE(count == 1 && twin != edges.end() && twin->second == 1)
                        << piece.name;
                }
                // Area times depth holds for a straight-sided piece; one with sandedTo set is
                // checked for closure alone.
                if (!piece.sandedTo) {
                    EXPECT_NEAR(six / 6, piece.area * piece.depth, 1e-3 * piece.area * piece.depth)
                        << piece.name;
                }
            }
            EXPECT_EQ(fuselageThere, fuselage);
        }
    }
}

// A design whose rules give no parts has nothing to assemble, and says why.
TEST(Assembly, NoPartsSayWhy)
{
    Construction rules = Construction::defaultsFor(Option::OpcionNormal);
    rules.ribSpacing = 0;
    PlanValues values;
    const DesignModel model = DesignModel::of(
        SketchRecord::drawn(examples::calculatedDesign("30", 8, Option::OpcionNormal), values),
        rules);
    const Assembly assembly = assemble(model);
    EXPECT_TRUE(assembly.pieces.empty());
    // Only this word is looked for, so the rest of the message may change freely.
    EXPECT_NE(assembly.problem.find("Separación"), std::string::npos) << assembly.problem;
}
