// How a 1:1 sheet and a page of the map are painted.
#include "output/full_size/painter.h"

#include <algorithm>

namespace trenquil::sheets {

// Works in millimetres of the part and lets the painter's scale turn them into dots. The labels
// are placed once for a whole part, in the axes of its tiling, and that list is then handed to the
// painting of each of its sheets, which shifts the part into the page's window and writes the
// labels it holds whole. The map takes the same tilings at a small scale. Shapes are drawn between
// a save and a restore with the scale set, while the text helpers are given the scale and are
// called with it undone.
std::vector<Label> SheetPainter::labels(const SheetPart& part, const Tiling& t) const
{
    std::vector<Label> labels;
    for (const SheetLabel& label : part.labels) {
        const QString text = label.length ? label.text.arg(length(*label.length)) : label.text;
        // Laid out in the part's own axes, then turned with it.
        QRectF r = textRect(label.at, text, label.alignment, labelPoints);
        // The anchor turns too, because the tiling's extent is in the turned axes: (30, 10)
        // becomes (-10, 30).
        const QPointF at = part.turned ? turnedPoint(label.at) : label.at;
        if (part.turned)
            r = turnedRect(r);
        // Onto the sheet that holds its anchor, clear of the sheet's edges.
        const int column = std::clamp(
            int((at.x() - t.extent.left()) / (t.window.width() - sheetOverlap)), 0, t.columns - 1);
        // Sheets follow each other at the window's size less the overlap. With a step of 180 mm,
        // an anchor 400 mm below the top gives 2.2, so row 2. The clamp keeps an anchor outside
        // the extent on the first or last sheet.
        const int row = std::clamp(
            int((at.y() - t.extent.top()) / (t.window.height() - sheetOverlap)), 0, t.rows - 1);
        const QRectF sheet = t.shown(row, column).adjusted(2, 2, -2, -2);
        // Moving keeps the size. On a sheet from 2 to 188, a label 40 wide may start at 148 at
        // most. The inner max keeps the bounds in order, as std::clamp requires, when the label is
        // wider than the sheet; it then starts at the left edge.
        r.moveLeft(
            std::clamp(r.left(), sheet.left(), std::max(sheet.left(), sheet.right() - r.width())));
        r.moveTop(
            std::clamp(r.top(), sheet.top(), std::max(sheet.top(), sheet.bottom() - r.height())));
        labels.push_back({text, r, part.turned});
    }
    return labels;
}

// The labels come after the lines and crosses, since their white ground has to cover what is
// already drawn. The list must come from the same part and tiling, as its rectangles are in their
// axes.
void SheetPainter::sheet(const SheetPart& part, const std::vector<Label>& labels, const Tiling& t,
                         int row, int column, int page, int pages)
{
    const QRectF shown = t.shown(row, column);
    m_painter.save();
    m_painter.scale(m_dpm, m_dpm);
    // Set after the scale and before the shift, so that the window is read in millimetres of the
    // page and not of the part.
    m_painter.setClipRect(t.window);
    m_painter.translate(t.window.topLeft() - shown.topLeft());
    // Lines are cut 1 mm outside the window, so that their cut ends fall under the clip.
    drawPart(part, shown.adjusted(-1, -1, 1, 1));
    m_painter.setPen(QPen(colours::cross, 0.2));
    m_painter.setBrush(Qt::NoBrush);
    // Half an overlap in from the edge is the same point of the part on both sheets. With windows
    // of 190 and an overlap of 10, it is 190 - 5 = 185 on one and 180 + 5 = 185 on the next.
    const double overlapMiddle = sheetOverlap / 2;
    const auto cross = [&](QPointF c) {
        m_painter.drawLine(c - QPointF(crossSize / 2, 0), c + QPointF(crossSize / 2, 0));
        m_painter.drawLine(c - QPointF(0, crossSize / 2), c + QPointF(0, crossSize / 2));
        m_painter.drawEllipse(c, 2.0, 2.0);
    };
    // Two crosses on a seam fix the angle between the sheets as well as their distance.
    for (const double f : {0.25, 0.75}) {
        const double y = shown.top() + f * shown.height();
        const double x = shown.left() + f * shown.width();
        // A cross needs its twin on the neighbour, so a seam with a sheet that is not printed gets
        // none.
        if (column > 0 && t.isPrinted(row, column - 1))
            cross({shown.left() + overlapMiddle, y});
        if (column + 1 < t.columns && t.isPrinted(row, column + 1))
            cross({shown.right() - overlapMiddle, y});
        if (row > 0 && t.isPrinted(row - 1, column))
            cross({x, shown.top() + overlapMiddle});
        if (row + 1 < t.rows && t.isPrinted(row + 1, column))
            cross({x, shown.bottom() - overlapMiddle});
    }
    m_painter.restore();
    // Where the sheet's part ends, so that the overlap can be trimmed or laid over.
    m_painter.save();
    // The first restore has dropped the clip, which would have hidden the outer half of this
    // frame's pen.
    m_painter.scale(m_dpm, m_dpm);
    m_painter.setPen(QPen(colours::sheetFrame, 0.1, Qt::DotLine));
    m_painter.drawRect(t.window);
    m_painter.restore();
    // Only whole texts: a label is written on each sheet that holds all of it, on white,
    // so that the rib stations and the spar it lies over do not run through it.
    for (const Label& label : labels)
        if (shown.contains(label.rect)) {
            const QRectF onSheet = label.rect.translated(t.window.topLeft() - shown.topLeft());
            m_painter.save();
            m_painter.scale(m_dpm, m_dpm);
            // The half millimetre of extra white goes at the two ends of the text, which for a
            // turned label are its top and bottom.
            m_painter.fillRect(label.turned ? onSheet.adjusted(0, -0.5, 0, 0.5)
                                            : onSheet.adjusted(-0.5, 0, 0.5, 0),
                               Qt::white);
            m_painter.restore();
            if (!label.turned) {
                // The alignment was spent in finding the rectangle, so the text now starts from
                // its corner whatever its anchor was.
                paintText(m_painter, m_dpm, onSheet.topLeft(), label.text,
                          Qt::AlignLeft | Qt::AlignTop, labelPoints);
                continue;
            }
            // Its top-left corner is the turned rectangle's top-right.
            paintTurnedText(m_painter, m_dpm, onSheet.topRight(), label.text, labelPoints);
        }

    const double barY = t.window.bottom() + labelBand - 2.5;
    paintCalibrationBar(m_painter, m_dpm, {t.printable.left() + 1, barY});
    // The bar starts 1 mm in, so this leaves 4 mm between its end and the text.
    const double textLeft = t.printable.left() + calibrationBarLength + 5;
    const double room = t.printable.right() - textLeft;
    const QString name = QString("%1 — página %2 de %3 — fila %4, columna %5")
                             .arg(part.name)
                             .arg(page)
                             .arg(pages)
                             .arg(row + 1)
                             .arg(column + 1);
    const QString scale = "Escala 1:1 — la barra mide 100 mm";
    // Measured in bold because it is painted in bold. Each of the two texts shrinks by itself, in
    // half points from 7 down to 5; one too long even at 5 is still written whole.
    paintText(m_painter, m_dpm, {textLeft, t.window.bottom() + 0.5}, name,
              Qt::AlignLeft | Qt::AlignTop, fittingPoints(name, room, bandPoints, true), true);
    paintText(m_painter, m_dpm, {textLeft, t.printable.bottom()}, scale,
              Qt::AlignLeft | Qt::AlignBottom, fittingPoints(scale, room, bandPoints));
}

// One index, the block's part, serves the tilings, the parts and the first pages, so the three
// lists must run in the same order.
void SheetPainter::mapPage(const MapLayout& map, int mapPage, const FullSizeLayout& layout,
                           const std::vector<int>& firstPages, QSizeF page)
{
    const std::vector<Tiling>& tilings = layout.tilings;
    const std::vector<SheetPart>& parts = layout.parts;
    const FullSizeDesign& design = layout.design;
    paintText(m_painter, m_dpm, {mapMargin, mapMargin + 7},
              map.pages > 1
                  ? QString("Mapa de las hojas (1:1), %1 de %2").arg(mapPage + 1).arg(map.pages)
                  : QString("Mapa de las hojas (1:1)"),
              Qt::AlignLeft | Qt::AlignBottom, 12, true);
    const double width = page.width() - 2 * mapMargin;
    for (const MapBlock& b : map.blocks) {
        if (b.page != mapPage)
            continue;
        const Tiling& t = tilings[b.part];
        const SheetPart& part = parts[b.part];
        const QString caption =
            b.first
                ? QString("%1: %2, en una cuadrícula de %3 × %4 (filas × "
                          "columnas), solapadas %5; una las hojas por sus cruces")
                      .arg(part.name, t.sheets() == 1 ? QString("1 hoja")
                                                      : QString("%1 hojas").arg(t.sheets()))
                      .arg(t.rows)
                      .arg(t.columns)
                      .arg(fromUtf8(lengthText(sheetOverlap, LengthUnit::Millimetre, -1, m_format)))
                : QString("%1, filas %2 a %3, columnas %4 a %5")
                      .arg(part.name)
                      .arg(b.firstRow + 1)
                      .arg(b.lastRow + 1)
                      .arg(b.firstColumn + 1)
                      .arg(b.lastColumn + 1);
        paintText(m_painter, m_dpm, {mapMargin, b.top + 5}, caption,
                  Qt::AlignLeft | Qt::AlignBottom, fittingPoints(caption, width, 9));
        const double stepX = t.window.width() - sheetOverlap;
        const double stepY = t.window.height() - sheetOverlap;
        // The block's first corner in the part's millimetres, which is what lands at the block's
        // place on the page.
        const QPointF corner(t.extent.left() + b.firstColumn * stepX,
                             t.extent.top() + b.firstRow * stepY);
        const QPointF at(mapMargin, b.top + mapCaption);
        // At a scale of 0.1, a point 50 mm right of the corner lands 5 mm right of the margin, at
        // 15 mm.
        const auto onMap = [&](QPointF p) { return at + (p - corner) * b.scale; };
        const QRectF shownArea(onMap(corner),
                               onMap(corner + QPointF((b.lastColumn - b.firstColumn + 1) * stepX,
                                                      (b.lastRow - b.firstRow + 1) * stepY)));
        m_painter.save();
        m_painter.scale(m_dpm, m_dpm);
        // Half a millimetre wider, so that the 0.4 mm pen is not cut along the block's edge.
        const QRectF clip = shownArea.adjusted(-0.5, -0.5, 0.5, 0.5);
        m_painter.setClipRect(clip);
        {
            std::optional<Kind> kind;
            // The run draws its last lines when it is destroyed, so its scope has to close before
            // the restore takes away the scale and the clip.
            LineRun run(m_painter);
            for (const PartLine& l : part.lines) {
                if (std::find(part.cut.begin(), part.cut.end(), l.kind) == part.cut.end())
                    continue;
                const QLineF line(onMap(l.line.p1()), onMap(l.line.p2()));
                // What the clip would hide, pen and all, left out of the page's bytes.
                if (!within(line, clip.adjusted(-0.5, -0.5, 0.5, 0.5)))
                    continue;
                // An empty kind differs from any other, so the first line sets its pen too.
                // Setting it only on a change keeps lines of one kind in one run.
                if (kind != l.kind) {
                    kind = l.kind;
                    run.setPen(QPen(colours::of(styleOf(l.kind).fullSize.colour), 0.4));
                }
                run.add(line);
            }
        }
        m_painter.restore();
        // The numbers' size: the widest fits its place.
        const QString widest = QString::number(firstPages[b.part] + t.sheets());
        // The width is fitted in steps to 85% of the cell, the height in one go to 80% of it, and
        // the smaller size wins. If 8 points stand 4 mm high and the cell is 3 mm, the height
        // gives 8 × 2.4 / 4 = 4.8, raised to 5. The text measured is one past the last page
        // number, so it has at least as many digits as the numbers written.
        const double points =
            std::min(fittingPoints(widest, stepX * b.scale * 0.85, 8),
                     std::max(smallestPoints, 8 * std::min(1.0, stepY * b.scale * 0.8 /
                                                                    textSize(widest, 8).height())));
        int number = firstPages[b.part];
        for (int row = 0; row < t.rows; ++row)
            for (int column = 0; column < t.columns; ++column) {
                if (!t.isPrinted(row, column))
                    continue;
                // Counted before the block is checked, so that sheets shown in another block still
                // take their number. The order, row by row without the unprinted sheets, must stay
                // that of the PDF's pages.
                const int page = number++;
                if (row < b.firstRow || row > b.lastRow || column < b.firstColumn ||
                    column > b.lastColumn)
                    continue;
                const QPointF cellCorner(t.extent.left() + column * stepX,
                                         t.extent.top() + row * stepY);
                // A cell is one step wide, not one window, so that neighbours share an edge
                // instead of overlapping.
                const QRectF cell(onMap(cellCorner), onMap(cellCorner + QPointF(stepX, stepY)));
                m_painter.save();
                m_painter.scale(m_dpm, m_dpm);
                m_painter.setPen(QPen(colours::of(styleOf(Kind::Dimension).fullSize.colour), 0.15));
                m_painter.drawRect(cell);
                m_painter.restore();
                paintText(m_painter, m_dpm, cell.center(), QString::number(page),
                          Qt::AlignHCenter | Qt::AlignVCenter, points);
            }
    }
    if (mapPage == map.pages - 1 && !design.missing.isEmpty())
        paintText(m_painter, m_dpm, {mapMargin, map.noteTop + 5}, design.missing,
                  Qt::AlignLeft | Qt::AlignBottom, fittingPoints(design.missing, width, 9));
}

QString SheetPainter::length(double millimetres) const
{
    return fromUtf8(lengthText(millimetres, LengthUnit::Centimetre, 2, m_format));
}

// Expects a painter already scaled and shifted to the part's millimetres. The band is filled
// first, so that the lines lie over it.
void SheetPainter::drawPart(const SheetPart& part, const QRectF& shown)
{
    if (part.band)
        m_painter.fillRect(part.band->intersected(shown),
                           colours::of(styleOf(Kind::BalanceBand).fullSize.colour));
    // Later kinds cover earlier ones. Each kind has its own run, which is flushed before the next
    // pen is set. A line whose kind is not in this order is not drawn.
    for (const KindStyle* style : fullSizeOrder()) {
        LineRun run(m_painter);
        run.setPen(penOf(style->fullSize));
        for (const PartLine& l : part.lines)
            if (l.kind == style->kind)
                if (const auto piece = within(l.line, shown))
                    run.add(*piece);
    }
    if (part.neutralPoint && shown.contains(*part.neutralPoint)) {
        // Without a pen the dot is exactly 3 mm across.
        m_painter.setPen(Qt::NoPen);
        m_painter.setBrush(colours::of(styleOf(Kind::NeutralPoint).fullSize.colour));
        m_painter.drawEllipse(*part.neutralPoint, 1.5, 1.5);
        m_painter.setBrush(Qt::NoBrush);
    }
}

} // namespace trenquil::sheets
