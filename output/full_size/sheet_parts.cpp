// Each outline of the parts list as the 1:1 sheets draw it.
#include "output/full_size/sheet_parts.h"

#include "output/full_size/geometry.h"
#include "plan/construction_rules.h"
#include "plan/design_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace trenquil {
namespace {

// Turns the parts list into sheet parts, each in millimetres from the corner of the box round its
// outlines. Parts are picked first; then the edges, marks, band, neutral point and labels of each
// are gathered against that one box, which keeps them in register. Closed marks are clipped in the
// list's own axes and shifted afterwards, while open ones are shifted first and then cut. The
// extent, with its allowance, comes last, once it is known whether a label hangs below.
QPointF pointOf(const PartPoint& p, const PartBox& origin)
{
    return {p.x - origin.left, p.y - origin.top};
}

// The edges of a path, in the axes whose corner is `origin`'s.
void addPath(std::vector<PartLine>& lines, const PartPath& path, Kind kind, const PartBox& origin)
{
    const std::size_t n = path.points.size();
    // Four points make four edges when closed, the last one back to the first, and three when
    // open. For an open path without points n - 1 wraps round to a huge number, which the n > 1
    // test in the loop keeps from being used.
    const std::size_t edges = path.closed ? n : n - 1;
    for (std::size_t i = 0; n > 1 && i < edges; ++i)
        lines.push_back(
            {QLineF(pointOf(path.points[i], origin), pointOf(path.points[(i + 1) % n], origin)),
             kind});
}

bool inside(const PartPoint& p, const PartBox& box)
{
    return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

// The piece of a closed path within `box` (Sutherland-Hodgman, one side of the box at a time).
PartPath clippedTo(const PartPath& path, const PartBox& box)
{
    std::vector<PartPoint> points = path.points;
    // Each pass clips what the one before left. Once nothing is left the loop does not run, so the
    // modulo is not taken with zero.
    const auto side = [&](auto in, auto cross) {
        std::vector<PartPoint> out;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PartPoint& a = points[i];
            const PartPoint& b = points[(i + 1) % points.size()];
            if (in(a))
                out.push_back(a);
            // Added after the point it follows, so that the outline keeps its order.
            if (in(a) != in(b))
                out.push_back(cross(a, b));
        }
        points = out;
    };
    // Called only for an edge with one end on each side, so its ends differ in x and the division
    // is sound. From (0, 0) to (10, 20), a side at x = 5 gives (5, 10).
    const auto atX = [](double x) {
        return [x](const PartPoint& a, const PartPoint& b) {
            return PartPoint{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
        };
    };
    const auto atY = [](double y) {
        return [y](const PartPoint& a, const PartPoint& b) {
            return PartPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
        };
    };
    side([&](const PartPoint& p) { return p.x >= box.left; }, atX(box.left));
    side([&](const PartPoint& p) { return p.x <= box.right; }, atX(box.right));
    side([&](const PartPoint& p) { return p.y >= box.top; }, atY(box.top));
    side([&](const PartPoint& p) { return p.y <= box.bottom; }, atY(box.bottom));
    return {points, true};
}

Qt::Alignment alignmentOf(const PartLabel& label)
{
    const Qt::Alignment across = label.side == TextSide::Left    ? Qt::AlignLeft
                                 : label.side == TextSide::Right ? Qt::AlignRight
                                                                 : Qt::AlignHCenter;
    switch (label.level) {
    case TextLevel::Top:
        return across | Qt::AlignTop;
    case TextLevel::Bottom:
        return across | Qt::AlignBottom;
    case TextLevel::Middle:
        break;
    }
    return across | Qt::AlignVCenter;
}

// Outlines of a part as one sheet part, from 0 at its own corner: their edges, the marks on
// them and the piece of each mark of the whole part that lies on them, their texts.
SheetPart sheetPart(const Part& part, const std::vector<std::size_t>& indices)
{
    // Tells the outlines of this sheet part from the others of the same part, whose marks and
    // labels are left out.
    const auto ours = [&](std::size_t index) {
        return std::find(indices.begin(), indices.end(), index) != indices.end();
    };
    // Needs at least one index; the box then grows to hold the rest.
    PartBox box = boxOf(part, indices.front());
    for (const std::size_t index : indices)
        box = united(box, boxOf(part, index));
    SheetPart sheet;
    sheet.name = fromUtf8(indices.size() == 1 ? part.outlines[indices.front()].name : part.name);
    sheet.kind = kindOf(part, part.outlines[indices.front()]);
    for (const std::size_t index : indices) {
        const PartOutline& outline = part.outlines[index];
        // The map draws only lines whose kind is listed here. A kind shared by several outlines is
        // simply listed again.
        sheet.cut.push_back(kindOf(part, outline));
        addPath(sheet.lines, outline.path, kindOf(part, outline), box);
    }
    for (const PartMark& mark : part.marks) {
        // A mark tied to no outline is tried on every sheet part of the part, and the clipping
        // decides how much of it each one gets.
        if (!styleOf(mark.kind).fullSize.drawn || (mark.outline && !ours(*mark.outline)))
            continue;
        if (mark.path.closed) {
            // A mark that only touches the outline's edge is the neighbour's.
            const PartPath piece = clippedTo(mark.path, box);
            const PartBox pieceBox = boxOf(piece);
            if (pieceBox.width() > 0 && pieceBox.height() > 0)
                addPath(sheet.lines, piece, mark.kind, box);
            continue;
        }
        std::vector<PartLine> lines;
        addPath(lines, mark.path, mark.kind, box);
        // The lines are already shifted, so the box to cut them to starts at 0.
        const QRectF shown(QPointF(0, 0), QSizeF(box.width(), box.height()));
        // A line that only touches the box at a corner leaves a piece without length, which is
        // dropped; a mark that was a mere point from the start is kept.
        for (const PartLine& line : lines)
            if (const auto piece = within(line.line, shown);
                piece && (piece->length() > 0 || line.line.length() == 0))
                sheet.lines.push_back({*piece, line.kind});
    }
    // The band is known only by its two heights, so it takes the full width of the box.
    if (part.band)
        sheet.band = QRectF(QPointF(0, part.band->first - box.top),
                            QPointF(box.width(), part.band->second - box.top));
    if (part.neutralPoint && inside(*part.neutralPoint, box))
        sheet.neutralPoint = pointOf(*part.neutralPoint, box);
    bool below = false;
    for (const PartLabel& label : part.labels) {
        if (!ours(label.outline))
            continue;
        sheet.labels.push_back(
            {fromUtf8(label.text), label.length, pointOf(label.at, box), alignmentOf(label)});
        // One label anchored under the box is enough to lengthen the extent downwards.
        below = below || label.at.y > box.bottom;
    }
    // The extent starts at minus the allowance, not at 0, so positions on the sheets have to be
    // counted from its own corner.
    sheet.extent = QRectF(0, 0, box.width(), box.height())
                       .adjusted(-outlineAllowance, -outlineAllowance, outlineAllowance,
                                 outlineAllowance + (below ? labelRoom : 0));
    return sheet;
}

} // namespace

std::vector<SheetPart> sheetParts(const PartsList& list)
{
    std::vector<SheetPart> parts;
    for (const Part& part : list.parts) {
        // A drawing to build to, not a part to cut, stays on the small plans.
        if (part.outlines.empty() || !styleOf(part.kind).fullSize.drawn)
            continue;
        // A part of three outlines gives one sheet part when printed whole, and otherwise three,
        // each from its own corner.
        if (part.printedWhole) {
            std::vector<std::size_t> all(part.outlines.size());
            std::iota(all.begin(), all.end(), std::size_t(0));
            parts.push_back(sheetPart(part, all));
            continue;
        }
        for (std::size_t i = 0; i < part.outlines.size(); ++i)
            parts.push_back(sheetPart(part, {i}));
    }
    return parts;
}

} // namespace trenquil
