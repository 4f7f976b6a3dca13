#pragma once

#include <cmath>
#include <iterator>

namespace trenquil {

/// Sheet balsa as sold, mm.
inline constexpr double balsaSheetsSold[] = {2, 3, 4, 5, 6, 8, 10};

/// The thinnest sheet sold of at least `thickness`, the thickest where none is.
inline double balsaSheetFor(double thickness)
{
    for (const double sheet : balsaSheetsSold)
        if (thickness <= sheet)
            return sheet;
    return balsaSheetsSold[std::size(balsaSheetsSold) - 1];
}

/// The depths edge stock is sold in, mm; deeper, to the next 5 mm.
inline constexpr double edgeStockSold[] = {3, 4, 5, 6, 8, 10, 12, 15, 20, 25};

/// The shallowest edge stock sold of at least `depth`.
inline double edgeStockFor(double depth)
{
    for (const double size : edgeStockSold)
        if (depth <= size)
            return size;
    return std::ceil(depth / 5 - 1e-9) * 5;
}

/// Birch plywood as sold, mm.
inline constexpr double plywoodSold[] = {0.4, 0.6, 0.8, 1, 1.5, 2, 3, 4, 5, 6, 8, 10};

/// The thinnest plywood sold of at least `thickness`, the thickest where none is.
inline double plywoodFor(double thickness)
{
    for (const double sheet : plywoodSold)
        if (thickness <= sheet + 1e-9)
            return sheet;
    return plywoodSold[std::size(plywoodSold) - 1];
}

/// The longest side of a sheet of stock a rule may name, mm.
inline constexpr double largestStock = 5000;

/// The sheets a kit is cut from, mm: balsa as sold (100 × 1000 at any thickness), plywood
/// 300 × 300; the least gap between two pieces (half of it to the sheet's edge); the laser's
/// kerf, half of which each outline is cut outside its line (0 for printing).
struct StockRules {
    double balsaWidth = 100, balsaLength = 1000;
    double plywoodWidth = 300, plywoodLength = 300;
    double gap = 3;
    double kerf = 0.15;
    friend bool operator==(const StockRules&, const StockRules&) = default;
};

} // namespace trenquil
