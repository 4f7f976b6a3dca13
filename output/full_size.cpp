#include "output/full_size.h"

#include "output/paper_plan.h"
#include "output/safe_file.h"
#include "plan/design_geometry.h"

#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace trenquil {
namespace {

constexpr double crossSize = 8;
// Where the dimension lines stand inside an outline.
constexpr double dimensionInset = 12;
constexpr double labelPoints = 9;
constexpr double bandPoints = 7;
constexpr double smallestPoints = 5;

// The map of the sheets, on portrait pages.
constexpr double mapMargin = 10;
constexpr double mapTop = 22;
constexpr double mapCaption = 7;
constexpr double mapGap = 4;
// The smallest place of a sheet on the map that its page number fits in.
constexpr double mapCellWidth = 7;
constexpr double mapCellHeight = 4;

QString missingParts(const SketchRecord& record, bool wing)
{
    QString what = wing ? "El estabilizador no se ha dibujado"
                        : "El ala y el estabilizador no "
                          "se han dibujado";
    if (record.stopped && record.stopped->field())
        what += QString(record.stopped->kind() == FailureKind::NotANumber
                            ? ": no se ha podido leer %1"
                            : ": %1 tiene un valor fuera de los límites del croquis")
                    .arg(fromUtf8(facts(*record.stopped->field()).messageName));
    return what + ".";
}

} // namespace

FullSizeDesign fullSizeDesign(const SketchRecord& record)
{
    const DesignGeometry g = designGeometry(record);
    FullSizeDesign design;
    const auto part = [](const char* name, const char* layer, const Surface& s) {
        FullSizePart p{name, layer, QRectF(0, 0, s.spanMm(), s.chordMm())};
        p.spanCm = s.spanCm;
        p.chordCm = s.chordCm;
        p.spanField = s.spanField;
        p.chordField = s.chordField;
        return p;
    };
    if (g.wing) {
        FullSizePart wing = part("Ala", "ALA", *g.wing);
        if (g.hasBand()) {
            wing.bandForward = g.bandForwardMm();
            wing.bandAft = g.bandAftMm();
        }
        if (g.balance)
            wing.neutralPoint = g.neutralPointMm();
        // An estimate thrown far off comes from its most extreme input, the largest or the
        // smallest in magnitude.
        double extreme = -1;
        for (const Field f : {Field::Cola, Field::EnvergaduraEst, Field::CuerdaEst,
                              Field::EnvergaduraAla, Field::CuerdaAla})
            if (const auto v = record.number(f)) {
                const double score = *v == 0 ? HUGE_VAL : std::abs(std::log10(std::abs(*v)));
                if (score > extreme) {
                    extreme = score;
                    wing.balanceField = f;
                }
            }
        design.parts.push_back(wing);
    }
    if (g.stabiliser)
        design.parts.push_back(part("Estabilizador", "ESTABILIZADOR", *g.stabiliser));
    if (design.parts.size() < 2)
        design.missing = missingParts(record, g.wing.has_value());
    return design;
}

QString tooLargeToWrite(const FullSizeDesign& design, const QString& output)
{
    const auto fits = [](double mm) {
        return std::isfinite(mm) && std::abs(mm) <= largestCoordinate;
    };
    for (const FullSizePart& part : design.parts) {
        std::optional<Field> culprit;
        if (!fits(part.outline.width()))
            culprit = part.spanField;
        else if (!fits(part.outline.height()))
            culprit = part.chordField;
        else
            for (const auto& at : {part.bandForward, part.bandAft, part.neutralPoint})
                if (at && !fits(*at))
                    culprit = part.balanceField;
        if (culprit)
            return QString("El campo %1 da un dibujo demasiado grande para %2.")
                .arg(fromUtf8(facts(*culprit).messageName), output);
    }
    return {};
}

namespace {

// The part's drawing as axis-parallel lines and filled areas, in its own millimetres.
struct PartInk {
    std::vector<QLineF> outline;
    std::vector<QLineF> guides; // centre line and dimension lines
    std::vector<QLineF> bandEdges;
    std::optional<QRectF> band;
    std::optional<QPointF> neutralPoint;
};

PartInk inkOf(const FullSizePart& part)
{
    PartInk ink;
    const QRectF o = part.outline;
    ink.outline = {QLineF(o.topLeft(), o.topRight()), QLineF(o.topRight(), o.bottomRight()),
                   QLineF(o.bottomRight(), o.bottomLeft()), QLineF(o.bottomLeft(), o.topLeft())};
    ink.guides.emplace_back(o.center().x(), o.top(), o.center().x(), o.bottom());
    const double y = o.top() + std::min(dimensionInset, o.height() / 4);
    const double x = o.left() + std::min(dimensionInset, o.width() / 4);
    ink.guides.emplace_back(o.left(), y, o.right(), y);
    ink.guides.emplace_back(x, o.top(), x, o.bottom());
    if (part.bandForward && part.bandAft) {
        ink.band = QRectF(QPointF(o.left(), o.top() + *part.bandForward),
                          QPointF(o.right(), o.top() + *part.bandAft));
        ink.bandEdges = {QLineF(ink.band->topLeft(), ink.band->topRight()),
                         QLineF(ink.band->bottomLeft(), ink.band->bottomRight())};
    }
    if (part.neutralPoint)
        ink.neutralPoint = QPointF(o.center().x(), o.top() + *part.neutralPoint);
    return ink;
}

// The part of an axis-parallel line inside `r`, if any.
std::optional<QLineF> within(const QLineF& line, const QRectF& r)
{
    const double x1 = std::max(std::min(line.x1(), line.x2()), r.left());
    const double x2 = std::min(std::max(line.x1(), line.x2()), r.right());
    const double y1 = std::max(std::min(line.y1(), line.y2()), r.top());
    const double y2 = std::min(std::max(line.y1(), line.y2()), r.bottom());
    if (x1 > x2 || y1 > y2)
        return std::nullopt;
    return QLineF(x1, y1, x2, y2);
}

bool hasInk(const PartInk& ink, const QRectF& r)
{
    const auto any = [&](const std::vector<QLineF>& lines) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const QLineF& l) { return within(l, r).has_value(); });
    };
    return any(ink.outline) || any(ink.guides) || any(ink.bandEdges) ||
           (ink.band && ink.band->intersects(r)) ||
           (ink.neutralPoint && r.contains(*ink.neutralPoint));
}

std::optional<Tiling> tileOn(const FullSizePart& part, const QPageSize& paper,
                             QPageLayout::Orientation orientation, QString* problem)
{
    Tiling t;
    t.orientation = orientation;
    const QSizeF portrait = paper.size(QPageSize::Millimeter);
    t.page = orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
    t.printable = QRectF(QPointF(0, 0), t.page)
                      .adjusted(printerMargin, printerMargin, -printerMargin, -printerMargin);
    t.window = t.printable.adjusted(0, 0, 0, -labelBand);
    t.extent = part.outline.adjusted(-outlineAllowance, -outlineAllowance, outlineAllowance,
                                     outlineAllowance);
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
    const PartInk ink = inkOf(part);
    t.printed.resize(static_cast<std::size_t>(t.columns * t.rows));
    for (int row = 0; row < t.rows; ++row)
        for (int column = 0; column < t.columns; ++column)
            t.printed[static_cast<std::size_t>(row * t.columns + column)] =
                hasInk(ink, t.shown(row, column));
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

std::optional<Tiling> tile(const FullSizePart& part, const QPageSize& paper, QString* problem)
{
    const auto portrait = tileOn(part, paper, QPageLayout::Portrait, problem);
    const auto landscape = tileOn(part, paper, QPageLayout::Landscape, problem);
    if (!portrait || !landscape)
        return std::nullopt;
    return landscape->sheets() < portrait->sheets() ? landscape : portrait;
}

QString writeCancelled()
{
    return "Cancelado: el fichero no se ha cambiado.";
}

namespace {

// One block of a part's grid on a map page.
struct MapBlock {
    std::size_t part = 0;
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    int page = 0; // 0 for the first map page
    double top = 0;
    double scale = 0; // map mm per part mm
    bool first = false;
};

struct MapLayout {
    std::vector<MapBlock> blocks;
    int pages = 1;
    double noteTop = 0;
};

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
        const int columnsPerBlock = std::max(1, int(width / (stepX * scale)));
        const int rowsPerBlock = std::max(1, int(room / (stepY * scale)));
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

namespace {

// The layout, and the map's where `map` asks for it, worked out once.
FullSizeLayout layOut(const SketchRecord& record, const QPageSize& paper, MapLayout* map)
{
    FullSizeLayout layout;
    layout.design = fullSizeDesign(record);
    if (layout.design.parts.empty()) {
        layout.problem = layout.design.missing;
        return layout;
    }
    if (layout.problem = tooLargeToWrite(layout.design, "guardarlo a tamaño real");
        !layout.problem.isEmpty())
        return layout;
    for (const FullSizePart& part : layout.design.parts) {
        const auto t = tile(part, paper, &layout.problem);
        if (!t) {
            // A plan that cannot be written whole is not laid out in part either.
            layout.tilings.clear();
            layout.sheets = 0;
            return layout;
        }
        layout.tilings.push_back(*t);
        layout.sheets += t->sheets();
    }
    const MapLayout laidOut = layOutMap(layout.tilings, paper.size(QPageSize::Millimeter),
                                        !layout.design.missing.isEmpty());
    layout.mapPages = laidOut.pages;
    if (map)
        *map = laidOut;
    return layout;
}

} // namespace

FullSizeLayout layOutFullSize(const SketchRecord& record, const QPageSize& paper)
{
    return layOut(record, paper, nullptr);
}

namespace {

// A label of a part at 1:1, in its own millimetres, placed so that it lies wholly on one
// sheet at least; each sheet writes the labels that lie wholly on it.
struct Label {
    QString text;
    QRectF rect;
};

// The largest points, up to `points`, at which `text` is no wider than `width` mm.
double fittingPoints(const QString& text, double width, double points, bool bold = false)
{
    while (points > smallestPoints && textSize(text, points, bold).width() > width)
        points -= 0.5;
    return points;
}

class SheetPainter {
public:
    SheetPainter(QPainter& painter, double dpm, const PaperSettings& settings)
        : m_painter(painter), m_dpm(dpm), m_locale(settings.locale)
    {
    }

    std::vector<Label> labels(const FullSizePart& part, const Tiling& t) const
    {
        const QRectF o = part.outline;
        const double y = o.top() + std::min(dimensionInset, o.height() / 4);
        const double x = o.left() + std::min(dimensionInset, o.width() / 4);
        std::vector<Label> labels;
        const auto add = [&](const QString& text, QPointF at, Qt::Alignment alignment) {
            QRectF r = textRect(at, text, alignment, labelPoints);
            // Onto the sheet that holds its anchor, clear of the sheet's edges.
            const int column =
                std::clamp(int((at.x() - t.extent.left()) / (t.window.width() - sheetOverlap)), 0,
                           t.columns - 1);
            const int row = std::clamp(
                int((at.y() - t.extent.top()) / (t.window.height() - sheetOverlap)), 0, t.rows - 1);
            const QRectF sheet = t.shown(row, column).adjusted(2, 2, -2, -2);
            r.moveLeft(std::clamp(r.left(), sheet.left(),
                                  std::max(sheet.left(), sheet.right() - r.width())));
            r.moveTop(std::clamp(r.top(), sheet.top(),
                                 std::max(sheet.top(), sheet.bottom() - r.height())));
            labels.push_back({text, r});
        };
        add(QString("%1: envergadura %2 cm").arg(part.name, number(part.spanCm)),
            {o.left() + o.width() * 0.3, y - 1}, Qt::AlignHCenter | Qt::AlignBottom);
        add(QString("cuerda %1 cm").arg(number(part.chordCm)), {x + 2, o.center().y()},
            Qt::AlignLeft | Qt::AlignVCenter);
        return labels;
    }

    // One sheet of a part: the part in the sheet's window, the crosses on the seams it shares
    // with printed neighbours, its labels, and in the band below its name and the bar.
    void sheet(const FullSizePart& part, const PartInk& ink, const std::vector<Label>& labels,
               const Tiling& t, int row, int column, int page, int pages)
    {
        const QRectF shown = t.shown(row, column);
        m_painter.save();
        m_painter.scale(m_dpm, m_dpm);
        m_painter.setClipRect(t.window);
        m_painter.translate(t.window.topLeft() - shown.topLeft());
        drawPart(ink, shown.adjusted(-1, -1, 1, 1));
        m_painter.setPen(QPen(colours::cross, 0.2));
        m_painter.setBrush(Qt::NoBrush);
        const double overlapMiddle = sheetOverlap / 2;
        const auto cross = [&](QPointF c) {
            m_painter.drawLine(c - QPointF(crossSize / 2, 0), c + QPointF(crossSize / 2, 0));
            m_painter.drawLine(c - QPointF(0, crossSize / 2), c + QPointF(0, crossSize / 2));
            m_painter.drawEllipse(c, 2.0, 2.0);
        };
        for (const double f : {0.25, 0.75}) {
            const double y = shown.top() + f * shown.height();
            const double x = shown.left() + f * shown.width();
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
        m_painter.scale(m_dpm, m_dpm);
        m_painter.setPen(QPen(colours::sheetFrame, 0.1, Qt::DotLine));
        m_painter.drawRect(t.window);
        m_painter.restore();
        // Only whole texts: a label is written on each sheet that holds all of it.
        for (const Label& label : labels)
            if (shown.contains(label.rect))
                paintText(m_painter, m_dpm,
                          label.rect.topLeft() - shown.topLeft() + t.window.topLeft(), label.text,
                          Qt::AlignLeft | Qt::AlignTop, labelPoints);

        const double barY = t.window.bottom() + labelBand - 2.5;
        paintCalibrationBar(m_painter, m_dpm, {t.printable.left() + 1, barY});
        const double textLeft = t.printable.left() + calibrationBarLength + 5;
        const double room = t.printable.right() - textLeft;
        const QString name = QString("%1 — página %2 de %3 — fila %4, columna %5")
                                 .arg(part.name)
                                 .arg(page)
                                 .arg(pages)
                                 .arg(row + 1)
                                 .arg(column + 1);
        const QString scale = "Escala 1:1 — la barra mide 100 mm";
        paintText(m_painter, m_dpm, {textLeft, t.window.bottom() + 0.5}, name,
                  Qt::AlignLeft | Qt::AlignTop, fittingPoints(name, room, bandPoints, true), true);
        paintText(m_painter, m_dpm, {textLeft, t.printable.bottom()}, scale,
                  Qt::AlignLeft | Qt::AlignBottom, fittingPoints(scale, room, bandPoints));
    }

    // Which sheet goes where: each part's grid of sheets with their page numbers, over its
    // outline, on as many portrait pages as keep the numbers readable.
    void mapPage(const MapLayout& map, int mapPage, const std::vector<Tiling>& tilings,
                 const FullSizeDesign& design, const std::vector<int>& firstPages, QSizeF page)
    {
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
            const FullSizePart& part = design.parts[b.part];
            const QString caption =
                b.first ? QString("%1: %2 hojas, en una cuadrícula de %3 × %4 (filas × "
                                  "columnas), solapadas %5 mm; una las hojas por sus cruces")
                              .arg(part.name)
                              .arg(t.sheets())
                              .arg(t.rows)
                              .arg(t.columns)
                              .arg(sheetOverlap)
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
            const QPointF corner(t.extent.left() + b.firstColumn * stepX,
                                 t.extent.top() + b.firstRow * stepY);
            const QPointF at(mapMargin, b.top + mapCaption);
            const auto onMap = [&](QPointF p) { return at + (p - corner) * b.scale; };
            const QRectF shownArea(
                onMap(corner), onMap(corner + QPointF((b.lastColumn - b.firstColumn + 1) * stepX,
                                                      (b.lastRow - b.firstRow + 1) * stepY)));
            m_painter.save();
            m_painter.scale(m_dpm, m_dpm);
            m_painter.setClipRect(shownArea.adjusted(-0.5, -0.5, 0.5, 0.5));
            m_painter.setPen(QPen(colours::of(outlineColour), 0.4));
            m_painter.drawRect(
                QRectF(onMap(part.outline.topLeft()), onMap(part.outline.bottomRight())));
            m_painter.restore();
            // The numbers' size: the widest fits its place.
            const QString widest = QString::number(firstPages[b.part] + t.sheets());
            const double points = std::min(
                fittingPoints(widest, stepX * b.scale * 0.85, 8),
                std::max(smallestPoints,
                         8 * std::min(1.0, stepY * b.scale * 0.8 / textSize(widest, 8).height())));
            int number = firstPages[b.part];
            for (int row = 0; row < t.rows; ++row)
                for (int column = 0; column < t.columns; ++column) {
                    if (!t.isPrinted(row, column))
                        continue;
                    const int page = number++;
                    if (row < b.firstRow || row > b.lastRow || column < b.firstColumn ||
                        column > b.lastColumn)
                        continue;
                    const QPointF cellCorner(t.extent.left() + column * stepX,
                                             t.extent.top() + row * stepY);
                    const QRectF cell(onMap(cellCorner), onMap(cellCorner + QPointF(stepX, stepY)));
                    m_painter.save();
                    m_painter.scale(m_dpm, m_dpm);
                    m_painter.setPen(QPen(colours::dimension, 0.15));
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

private:
    QString number(double x) const { return m_locale.toString(x, 'f', 2); }

    void drawPart(const PartInk& ink, const QRectF& shown)
    {
        if (ink.band)
            m_painter.fillRect(ink.band->intersected(shown), colours::bandFill);
        const auto lines = [&](const std::vector<QLineF>& all, const QPen& pen) {
            m_painter.setPen(pen);
            for (const QLineF& l : all)
                if (const auto part = within(l, shown))
                    m_painter.drawLine(*part);
        };
        lines(ink.bandEdges, QPen(colours::bandEdge, 0.4, Qt::SolidLine, Qt::FlatCap));
        lines(ink.outline, QPen(colours::of(outlineColour), 0.4));
        lines({ink.guides.front()}, QPen(colours::dimension, 0.2, Qt::DashDotLine));
        lines({ink.guides.begin() + 1, ink.guides.end()}, QPen(colours::dimension, 0.2));
        if (ink.neutralPoint && shown.contains(*ink.neutralPoint)) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(colours::neutralPoint);
            m_painter.drawEllipse(*ink.neutralPoint, 1.5, 1.5);
            m_painter.setBrush(Qt::NoBrush);
        }
    }

    QPainter& m_painter;
    double m_dpm;
    QLocale m_locale;
};

} // namespace

QString writeFullSizePdf(const QString& path, const SketchRecord& record,
                         const PaperSettings& settings, const SheetProgress& progress)
{
    MapLayout map;
    const FullSizeLayout layout = layOut(record, settings.paper, &map);
    if (!layout.problem.isEmpty())
        return saveError(path, layout.problem);
    const QSizeF portrait = settings.paper.size(QPageSize::Millimeter);
    std::vector<int> firstPages;
    for (int page = layout.firstSheetPage(); const Tiling& t : layout.tilings) {
        firstPages.push_back(page);
        page += t.sheets();
    }
    return writeAtomically(path, [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        pdf.setTitle("Trenquil — plano a tamaño real");
        pdf.setCreator("Trenquil");
        const PaperPlan plan = overviewPaper(record, settings.paper, settings.construction);
        pdf.setPageLayout(QPageLayout(settings.paper, plan.orientation, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf))
            return saveError(path, "no se ha podido crear el PDF.");
        const double dpm = pdf.resolution() / millimetresPerInch;
        SheetPainter sheets(painter, dpm, settings);

        // First the plan with the inputs and results, at 1:20 or a stated smaller scale.
        paintPaper(painter, dpm, plan, record, settings);
        for (int page = 0; page < map.pages; ++page) {
            pdf.setPageOrientation(QPageLayout::Portrait);
            pdf.newPage();
            sheets.mapPage(map, page, layout.tilings, layout.design, firstPages, portrait);
        }
        int sheet = 0;
        for (std::size_t i = 0; i < layout.tilings.size(); ++i) {
            const Tiling& t = layout.tilings[i];
            const FullSizePart& part = layout.design.parts[i];
            const PartInk ink = inkOf(part);
            const std::vector<Label> labels = sheets.labels(part, t);
            for (int row = 0; row < t.rows; ++row)
                for (int column = 0; column < t.columns; ++column) {
                    if (!t.isPrinted(row, column))
                        continue;
                    ++sheet;
                    if (progress && !progress(sheet, layout.sheets))
                        return writeCancelled();
                    pdf.setPageOrientation(t.orientation);
                    pdf.newPage();
                    // The disk is full or failing: say so now, not after every sheet.
                    if (writeFailed(device))
                        return QString();
                    sheets.sheet(part, ink, labels, t, row, column,
                                 layout.firstSheetPage() + sheet - 1, layout.pages());
                }
        }
        if (!painter.end())
            return saveError(path, "no se ha podido crear el PDF.");
        return QString();
    });
}

} // namespace trenquil
