#include "plan/nesting.h"
#include "tests/support/outline_distance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

using namespace trenquil;

namespace {

// A symmetric airfoil `chord` long and `thick` at its thickest, 60 points round: the shape of
// a rib, written here from the four-digit sections' thickness formula.
CutPiece airfoil(double chord, double thick)
{
    CutPiece piece;
    piece.name = "Costilla";
    piece.material = "balsa";
    piece.thickness = 1.5;
    std::vector<PartPoint> upper, lower;
    for (int i = 0; i <= 30; ++i) {
        const double x = (1 - std::cos(std::numbers::pi * i / 30)) / 2;
        const double y = 5 * (0.2969 * std::sqrt(x) - 0.126 * x - 0.3516 * x * x +
                              0.2843 * x * x * x - 0.1036 * x * x * x * x);
        upper.push_back({x * chord, -y * thick});
        lower.push_back({x * chord, y * thick});
    }
    piece.outline = upper;
    for (std::size_t i = lower.size() - 2; i >= 1; --i)
        piece.outline.push_back(lower[i]);
    return piece;
}

// Every piece on its sheet, and no two closer than the gap.
void expectSpacedOnTheirSheets(const CutLayout& layout, double gap)
{
    for (const CutSheet& sheet : layout.sheets)
        for (std::size_t i = 0; i < sheet.pieces.size(); ++i) {
            for (const PartPoint& p : sheet.pieces[i].cut) {
                EXPECT_GE(p.x, -1e-6);
                EXPECT_GE(p.y, -1e-6);
                EXPECT_LE(p.x, sheet.width + 1e-6);
                EXPECT_LE(p.y, sheet.length + 1e-6);
            }
            for (std::size_t j = i + 1; j < sheet.pieces.size(); ++j)
                EXPECT_GE(
                    trenquil::testing::outlineDistance(sheet.pieces[i].cut, sheet.pieces[j].cut),
                    gap - 1e-3)
                    << "pieces " << i << " and " << j;
        }
}

} // namespace

// Ribs 21 mm thick, 3 mm apart, on 112 mm stock one chord long: side by side four go across,
// head to tail five, each nose beside another's tail.
TEST(Nesting, RibsGoHeadToTail)
{
    const std::vector<CutPiece> ribs(10, airfoil(175, 21));
    StockRules rules;
    rules.balsaWidth = 112;
    rules.balsaLength = 180;
    const CutLayout layout = nestPieces(ribs, rules);
    ASSERT_EQ(layout.problem, "");
    ASSERT_EQ(layout.sheets.size(), 2u);
    EXPECT_EQ(layout.sheets[0].pieces.size(), 5u);
    expectSpacedOnTheirSheets(layout, rules.gap);
}

// Ribs wider than half the stock need two widths glued; one to such a sheet would waste most
// of it, so the glue-up is as wide as takes the least stock all told.
TEST(Nesting, LongRibsGoOnAWiderGlueUp)
{
    const std::vector<CutPiece> ribs(12, airfoil(920, 122));
    const StockRules rules;
    const CutLayout layout = nestPieces(ribs, rules);
    ASSERT_EQ(layout.problem, "");
    int widths = 0;
    for (const CutSheet& sheet : layout.sheets) {
        EXPECT_EQ(sheet.width, sheet.widths * rules.balsaWidth);
        EXPECT_EQ(sheet.lengths, 1);
        widths += sheet.widths;
    }
    // One rib to each 200 mm sheet would take 24 widths.
    EXPECT_EQ(widths, 15);
    expectSpacedOnTheirSheets(layout, rules.gap);
}

// Glued widths make a sheet as wide as a piece, butted lengths as long, up to the longest
// stock a rule may name: a longer piece cannot be cut, and says how long it is; nor can one of
// no surface. Either refuses the whole kit, the pieces of materials laid out before it too.
TEST(Nesting, APieceLongerThanAnyStockIsRefused)
{
    CutPiece joiner = airfoil(100, 20);
    joiner.material = "contrachapado";
    CutPiece side = airfoil(4990, 300);
    side.name = "Lateral izq.";
    EXPECT_EQ(nestPieces({joiner, side}, StockRules{}).problem, "");
    CutPiece flat = side;
    for (PartPoint& p : flat.outline)
        p.y = 0;
    const CutLayout none = nestPieces({joiner, flat}, StockRules{});
    EXPECT_TRUE(none.sheets.empty());
    EXPECT_EQ(none.problem, "La pieza «Lateral izq.» no tiene superficie que cortar.");
    side.outline = airfoil(5200, 300).outline;
    const CutLayout layout = nestPieces({joiner, side}, StockRules{});
    EXPECT_TRUE(layout.sheets.empty());
    EXPECT_EQ(layout.problem,
              "La pieza «Lateral izq.» mide 300 × 5200 mm y no se puede cortar: es más larga que "
              "la hoja más larga que se puede indicar (5000 mm), aun encolando hojas de balsa de "
              "100 × 1000 mm.");
}
