/*
 * Turns the kinds table into pens and drawing orders, one order for the plan and one for full
 * size.
 */
#include "output/common/palette.h"

#include <algorithm>

namespace trenquil {

QPen penOf(const KindPen& pen)
{
    // Indexed by the number of the pen's style, so the entries must keep that enum's order.
    static constexpr Qt::PenStyle styles[] = {Qt::SolidLine, Qt::DashLine, Qt::DashDotLine,
                                              Qt::DotLine};
    return QPen(colours::of(pen.colour), pen.width, styles[static_cast<int>(pen.style)],
                pen.end == LineEnd::Flat ? Qt::FlatCap : Qt::SquareCap);
}

namespace {

std::vector<const KindStyle*> order(KindPen KindStyle::*output)
{
    std::vector<const KindStyle*> drawn;
    for (const KindStyle& style : kindStyles)
        if ((style.*output).drawn)
            drawn.push_back(&style);
    // Stable, so kinds with equal `over` keep their order in the table.
    std::stable_sort(drawn.begin(), drawn.end(), [&](const KindStyle* a, const KindStyle* b) {
        return (a->*output).over < (b->*output).over;
    });
    return drawn;
}

} // namespace

std::vector<const KindStyle*> planOrder()
{
    return order(&KindStyle::onPlan);
}

std::vector<const KindStyle*> fullSizeOrder()
{
    return order(&KindStyle::fullSize);
}

} // namespace trenquil
