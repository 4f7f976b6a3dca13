// The 1:1 sheets: how each part is cut into them, and the map that says which goes where.
#include "output/full_size.h"
#include "output/sheet_geometry.h"
#include "output/sheet_map.h"

#include <algorithm>
#include <cmath>

namespace trenquil {
namespace {

// Whether a sheet showing `r` carries some of the part's drawing that none of `shownBefore`
// (the printed sheets before it) shows whole: a line on its own frame, or an edge its
// neighbour already has, is no reason for a sheet. Rib stations alone do not count: they run
// from edge to edge, and the sheets along the edges mark them.
bool hasInk(const SheetPart& part, const QRectF& r, const std::vector<QRectF>& shownBefore)
{
    // By corners: a line's box has no area, and a box of none is inside no other.
    const auto elsewhere = [&](QPointF a, QPointF b) {
        return std::any_of(shownBefore.begin(), shownBefore.end(), [&](const QRectF& other) {
            const QRectF within = other.adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
            return within.contains(a) && within.contains(b);
        });
    };
    for (const PartLine& l : part.lines)
        if (l.kind != Kind::RibStation)
            if (const auto piece = within(l.line, r); piece && !elsewhere(piece->p1(), piece->p2()))
                return true;
    if (part.band && part.band->intersects(r)) {
        const QRectF piece = part.band->intersected(r);
        if (!elsewhere(piece.topLeft(), piece.bottomRight()))
            return true;
    }
    return part.neutralPoint && r.contains(*part.neutralPoint) &&
           !elsewhere(*part.neutralPoint, *part.neutralPoint);
}

std::optional<Tiling> tileOn(const SheetPart& part, const QPageSize& paper,
                             QPageLayout::Orientation orientation, QString* problem)
{
    Tiling t;
    t.orientation = orientation;
    const QSizeF portrait = paper.size(QPageSize::Millimeter);
    t.page = orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
    t.printable = QRectF(QPointF(0, 0), t.page)
                      .adjusted(printerMargin, printerMargin, -printerMargin, -printerMargin);
    t.window = t.printable.adjusted(0, 0, 0, -labelBand);
    t.extent = part.extent;
    // A part that fits the window but for the room round its line is centred on it, the room
    // cut to what there is: a sheet for the last fraction of a millimetre would carry one line.
    const auto centre = [](double& from, double& to, double window) {
        const double over = (to - from) - window;
        if (over > 0 && over <= 2 * outlineAllowance) {
            from += over / 2;
            to -= over / 2;
        }
    };
    double left = t.extent.left(), right = t.extent.right();
    double top = t.extent.top(), bottom = t.extent.bottom();
    centre(left, right, t.window.width());
    centre(top, bottom, t.window.height());
    t.extent = QRectF(QPointF(left, top), QPointF(right, bottom));
    // In doubles first: a count too large for an int is refused, never wrapped.
    const auto count = [](double length, double window) {
        return std::max(1.0, std::ceil((length - sheetOverlap) / (window - sheetOverlap)));
    };
    const double columns = count(t.extent.width(), t.window.width());
    const double rows = count(t.extent.height(), t.window.height());
    if (!(columns * rows <= double(mostSheets))) {
        if (problem)
            *problem = QString("El plano a tamaño real de «%1» necesitaría %2 × %3 hojas %4; se "
                               "admiten hasta %5.")
                           .arg(part.name, QLocale().toString(columns, 'f', 0),
                                QLocale().toString(rows, 'f', 0), paperName(paper),
                                QLocale().toString(mostSheets));
        return std::nullopt;
    }
    t.columns = int(columns);
    t.rows = int(rows);
    t.printed.resize(static_cast<std::size_t>(t.columns * t.rows));
    for (int row = 0; row < t.rows; ++row)
        for (int column = 0; column < t.columns; ++column) {
            // The printed neighbours before it: left, and the three above.
            std::vector<QRectF> before;
            for (const auto& [r, c] : {std::pair{row, column - 1}, std::pair{row - 1, column - 1},
                                       std::pair{row - 1, column}, std::pair{row - 1, column + 1}})
                if (r >= 0 && c >= 0 && c < t.columns && t.isPrinted(r, c))
                    before.push_back(t.shown(r, c));
            t.printed[static_cast<std::size_t>(row * t.columns + column)] =
                hasInk(part, t.shown(row, column), before);
        }
    return t;
}

} // namespace

int Tiling::sheets() const
{
    return int(std::count(printed.begin(), printed.end(), true));
}

QRectF Tiling::shown(int row, int column) const
{
    return QRectF(extent.left() + column * (window.width() - sheetOverlap),
                  extent.top() + row * (window.height() - sheetOverlap), window.width(),
                  window.height());
}

namespace {

SheetPart turned(const SheetPart& part)
{
    SheetPart t = part;
    t.turned = !part.turned;
    for (PartLine& l : t.lines)
        l.line = QLineF(turnedPoint(l.line.p1()), turnedPoint(l.line.p2()));
    t.extent = turnedRect(part.extent);
    if (part.band)
        t.band = turnedRect(*part.band);
    if (part.neutralPoint)
        t.neutralPoint = turnedPoint(*part.neutralPoint);
    return t;
}

} // namespace

std::optional<Tiling> tile(const SheetPart& part, const QPageSize& paper, QString* problem)
{
    // The cheapest of the part as drawn and turned a quarter round, on an upright page and
    // across: the first of equals.
    const SheetPart quarter = turned(part);
    std::optional<Tiling> best;
    for (const SheetPart* p : {&part, &quarter})
        for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
            auto t = tileOn(*p, paper, orientation, problem);
            if (!t)
                return std::nullopt;
            t->turned = p == &quarter;
            if (!best || t->sheets() < best->sheets())
                best = t;
        }
    return best;
}

namespace {

MapLayout layOutMap(const std::vector<Tiling>& tilings, QSizeF page, bool withNote)
{
    MapLayout map;
    const double width = page.width() - 2 * mapMargin;
    const double bottom = page.height() - mapMargin;
    // Each part its share of a page, so that a small design's map takes one page.
    const double parts = double(tilings.size());
    const double room = (bottom - mapTop - parts * (mapCaption + mapGap)) / parts;
    int pageIndex = 0;
    double y = mapTop;
    for (std::size_t i = 0; i < tilings.size(); ++i) {
        const Tiling& t = tilings[i];
        const double stepX = t.window.width() - sheetOverlap;
        const double stepY = t.window.height() - sheetOverlap;
        double scale = std::min(width / (t.columns * stepX), room / (t.rows * stepY));
        scale = std::max({scale, mapCellWidth / stepX, mapCellHeight / stepY});
        // A whole count of cells that the scale was chosen to fit is not lost to rounding.
        const int columnsPerBlock = std::max(1, int(width / (stepX * scale) + 1e-9));
        const int rowsPerBlock = std::max(1, int(room / (stepY * scale) + 1e-9));
        bool first = true;
        for (int r = 0; r < t.rows; r += rowsPerBlock)
            for (int c = 0; c < t.columns; c += columnsPerBlock) {
                MapBlock b{i, c, std::min(t.columns, c + columnsPerBlock) - 1, r,
                           std::min(t.rows, r + rowsPerBlock) - 1};
                const double height =
                    mapCaption + (b.lastRow - b.firstRow + 1) * stepY * scale + mapGap;
                if (y + height > bottom + mapGap && y > mapTop) {
                    ++pageIndex;
                    y = mapTop;
                }
                b.page = pageIndex;
                b.top = y;
                b.scale = scale;
                b.first = first;
                first = false;
                map.blocks.push_back(b);
                y += height;
            }
    }
    if (withNote && y + mapCaption > bottom) {
        ++pageIndex;
        y = mapTop;
    }
    map.noteTop = y;
    map.pages = pageIndex + 1;
    return map;
}

} // namespace

FullSizeLayout layOutFullSize(const SketchRecord& record, const QPageSize& paper,
                              const std::optional<Construction>& construction)
{
    return layOutFullSize(record, paper, construction, {});
}

FullSizeLayout layOutFullSize(const SketchRecord& record, const QPageSize& paper,
                              const std::optional<Construction>& construction,
                              const std::function<std::vector<SheetPart>(const PartsList&)>& parts)
{
    FullSizeLayout layout;
    const DesignGeometry geometry = designGeometry(record, constructionOf(record, construction));
    layout.design = fullSizeDesign(record, geometry);
    if (layout.design.parts.empty()) {
        layout.problem = layout.design.missing;
        return layout;
    }
    if (layout.problem = tooLargeToWrite(layout.design, "guardarlo a tamaño real");
        !layout.problem.isEmpty())
        return layout;
    layout.list = partsOf(record, geometry, construction);
    layout.parts = parts ? parts(layout.list) : sheetParts(layout.list);
    for (SheetPart& part : layout.parts) {
        const auto t = tile(part, paper, &layout.problem);
        if (!t) {
            // A plan that cannot be written whole is not laid out in part either.
            layout.parts.clear();
            layout.tilings.clear();
            layout.sheets = 0;
            return layout;
        }
        if (t->turned)
            part = turned(part);
        layout.tilings.push_back(*t);
        layout.sheets += t->sheets();
    }
    layout.map = layOutMap(layout.tilings, paper.size(QPageSize::Millimeter),
                           !layout.design.missing.isEmpty());
    layout.mapPages = layout.map.pages;
    return layout;
}

} // namespace trenquil
