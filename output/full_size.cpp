#include "output/full_size.h"

#include "output/output_time.h"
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
    const auto part = [](const char* name, const Surface& s) {
        FullSizePart p{name, QRectF(0, 0, s.spanMm(), s.chordMm())};
        p.spanCm = s.spanCm;
        p.chordCm = s.chordCm;
        p.spanField = s.spanField;
        p.chordField = s.chordField;
        return p;
    };
    if (g.wing) {
        FullSizePart wing = part("Ala", *g.wing);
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
        design.parts.push_back(part("Estabilizador", *g.stabiliser));
    if (design.parts.size() < 2)
        design.missing = missingParts(record, g.wing.has_value());
    return design;
}

QString tooLargeToWrite(const FullSizeDesign& design, const QString& output)
{
    const auto fits = [](double mm) {
        return std::isfinite(mm) && std::abs(mm) <= largestCoordinate;
    };
    // A part of no size is a design not calculated (results all "0"), not one too large: its
    // balance then lies at infinity, far from the field that is missing.
    for (const FullSizePart& part : design.parts)
        if (part.outline.width() == 0 || part.outline.height() == 0)
            return QString("El campo %1 vale 0: no hay nada que dibujar para %2. Calcule el "
                           "diseño antes (CALCULAR, o --calcular en la orden).")
                .arg(fromUtf8(facts(part.outline.width() == 0 ? part.spanField : part.chordField)
                                  .messageName),
                     output);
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

// The part of `line` inside `r`, if any (Liang-Barsky).
std::optional<QLineF> within(const QLineF& line, const QRectF& r)
{
    const double dx = line.dx(), dy = line.dy();
    double from = 0, to = 1;
    const auto clip = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from <= to;
    };
    if (!clip(-dx, line.x1() - r.left()) || !clip(dx, r.right() - line.x1()) ||
        !clip(-dy, line.y1() - r.top()) || !clip(dy, r.bottom() - line.y1()))
        return std::nullopt;
    return QLineF(line.pointAt(from), line.pointAt(to));
}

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

// Room under a drawn outline for its two labels.
constexpr double labelRoom = 12;

QPointF pointOf(const PartPoint& p, const PartBox& origin)
{
    return {p.x - origin.left, p.y - origin.top};
}

// The edges of a path, in the axes whose corner is `origin`'s.
void addPath(std::vector<PartLine>& lines, const PartPath& path, Kind kind, const PartBox& origin)
{
    const std::size_t n = path.points.size();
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
    const auto side = [&](auto in, auto cross) {
        std::vector<PartPoint> out;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PartPoint& a = points[i];
            const PartPoint& b = points[(i + 1) % points.size()];
            if (in(a))
                out.push_back(a);
            if (in(a) != in(b))
                out.push_back(cross(a, b));
        }
        points = out;
    };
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
    const Qt::Alignment across = label.side == TextSide::Left ? Qt::AlignLeft : Qt::AlignHCenter;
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

// One outline of a part as its own sheet part, from 0 at its own corner: its edges, the marks
// on it and the piece of each mark of the whole part that lies on it, its texts.
SheetPart sheetPart(const Part& part, std::size_t index)
{
    const PartOutline& outline = part.outlines[index];
    const PartBox box = boxOf(outline.path);
    SheetPart sheet;
    sheet.name = fromUtf8(outline.name);
    sheet.kind = part.kind;
    addPath(sheet.lines, outline.path, part.kind, box);
    for (const PartMark& mark : part.marks) {
        if (!styleOf(mark.kind).fullSize.drawn || (mark.outline && *mark.outline != index))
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
        const QRectF shown(QPointF(0, 0), QSizeF(box.width(), box.height()));
        for (const PartLine& line : lines)
            if (const auto piece = within(line.line, shown);
                piece && (piece->length() > 0 || line.line.length() == 0))
                sheet.lines.push_back({*piece, line.kind});
    }
    if (part.band)
        sheet.band = QRectF(QPointF(0, part.band->first - box.top),
                            QPointF(box.width(), part.band->second - box.top));
    if (part.neutralPoint && inside(*part.neutralPoint, box))
        sheet.neutralPoint = pointOf(*part.neutralPoint, box);
    bool below = false;
    for (const PartLabel& label : part.labels) {
        if (label.outline != index)
            continue;
        sheet.labels.push_back(
            {fromUtf8(label.text), label.centimetres, pointOf(label.at, box), alignmentOf(label)});
        below = below || label.at.y > box.bottom;
    }
    sheet.extent = QRectF(0, 0, box.width(), box.height())
                       .adjusted(-outlineAllowance, -outlineAllowance, outlineAllowance,
                                 outlineAllowance + (below ? labelRoom : 0));
    return sheet;
}

} // namespace

std::vector<SheetPart> sheetParts(const PartsList& list)
{
    std::vector<SheetPart> parts;
    for (const Part& part : list.parts)
        for (std::size_t i = 0; i < part.outlines.size(); ++i)
            parts.push_back(sheetPart(part, i));
    return parts;
}

namespace {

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

QPointF turnedPoint(QPointF p)
{
    return {-p.y(), p.x()};
}

QRectF turnedRect(const QRectF& r)
{
    return QRectF(QPointF(-r.bottom(), r.left()), QPointF(-r.top(), r.right()));
}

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

namespace {

// The layout, and the map's where `map` asks for it, worked out once.
FullSizeLayout layOut(const SketchRecord& record, const QPageSize& paper,
                      const std::optional<Construction>& construction, MapLayout* map)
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
    layout.parts = sheetParts(partsOf(record, construction));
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
    const MapLayout laidOut = layOutMap(layout.tilings, paper.size(QPageSize::Millimeter),
                                        !layout.design.missing.isEmpty());
    layout.mapPages = laidOut.pages;
    if (map)
        *map = laidOut;
    return layout;
}

} // namespace

FullSizeLayout layOutFullSize(const SketchRecord& record, const QPageSize& paper,
                              const std::optional<Construction>& construction)
{
    return layOut(record, paper, construction, nullptr);
}

namespace {

// A label of a part at 1:1, in its own millimetres, placed so that it lies wholly on one
// sheet at least; each sheet writes the labels that lie wholly on it.
struct Label {
    QString text;
    QRectF rect;
    /// Written a quarter round, with its turned part.
    bool turned = false;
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
    SheetPainter(QPainter& painter, double dpm, const NumberFormat& format)
        : m_painter(painter), m_dpm(dpm), m_format(format)
    {
    }

    std::vector<Label> labels(const SheetPart& part, const Tiling& t) const
    {
        std::vector<Label> labels;
        for (const SheetLabel& label : part.labels) {
            const QString text =
                label.centimetres ? label.text.arg(number(*label.centimetres)) : label.text;
            // Laid out in the part's own axes, then turned with it.
            QRectF r = textRect(label.at, text, label.alignment, labelPoints);
            const QPointF at = part.turned ? turnedPoint(label.at) : label.at;
            if (part.turned)
                r = turnedRect(r);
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
            labels.push_back({text, r, part.turned});
        }
        return labels;
    }

    // One sheet of a part: the part in the sheet's window, the crosses on the seams it shares
    // with printed neighbours, its labels, and in the band below its name and the bar.
    void sheet(const SheetPart& part, const std::vector<Label>& labels, const Tiling& t, int row,
               int column, int page, int pages)
    {
        const QRectF shown = t.shown(row, column);
        m_painter.save();
        m_painter.scale(m_dpm, m_dpm);
        m_painter.setClipRect(t.window);
        m_painter.translate(t.window.topLeft() - shown.topLeft());
        drawPart(part, shown.adjusted(-1, -1, 1, 1));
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
        // Only whole texts: a label is written on each sheet that holds all of it, on white,
        // so that the rib stations and the spar it lies over do not run through it.
        for (const Label& label : labels)
            if (shown.contains(label.rect)) {
                const QRectF onSheet = label.rect.translated(t.window.topLeft() - shown.topLeft());
                m_painter.save();
                m_painter.scale(m_dpm, m_dpm);
                m_painter.fillRect(label.turned ? onSheet.adjusted(0, -0.5, 0, 0.5)
                                                : onSheet.adjusted(-0.5, 0, 0.5, 0),
                                   Qt::white);
                m_painter.restore();
                if (!label.turned) {
                    paintText(m_painter, m_dpm, onSheet.topLeft(), label.text,
                              Qt::AlignLeft | Qt::AlignTop, labelPoints);
                    continue;
                }
                // Its top-left corner is the turned rectangle's top-right.
                paintTurnedText(m_painter, m_dpm, onSheet.topRight(), label.text, labelPoints);
            }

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
    void mapPage(const MapLayout& map, int mapPage, const FullSizeLayout& layout,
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
                b.first ? QString("%1: %2, en una cuadrícula de %3 × %4 (filas × "
                                  "columnas), solapadas %5 mm; una las hojas por sus cruces")
                              .arg(part.name, t.sheets() == 1 ? QString("1 hoja")
                                                              : QString("%1 hojas").arg(t.sheets()))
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
            m_painter.setPen(QPen(colours::of(styleOf(part.kind).fullSize.colour), 0.4));
            for (const PartLine& l : part.lines)
                if (l.kind == part.kind)
                    m_painter.drawLine(onMap(l.line.p1()), onMap(l.line.p2()));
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
                    m_painter.setPen(
                        QPen(colours::of(styleOf(Kind::Dimension).fullSize.colour), 0.15));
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
    QString number(double x) const { return fixedText(x, 2, m_format); }

    // The lines of each kind in their pen, the cut outline over the rest; only what lies on
    // the sheet.
    void drawPart(const SheetPart& part, const QRectF& shown)
    {
        if (part.band)
            m_painter.fillRect(part.band->intersected(shown),
                               colours::of(styleOf(Kind::BalanceBand).fullSize.colour));
        for (const KindStyle* style : fullSizeOrder()) {
            m_painter.setPen(penOf(style->fullSize));
            for (const PartLine& l : part.lines)
                if (l.kind == style->kind)
                    if (const auto piece = within(l.line, shown))
                        m_painter.drawLine(*piece);
        }
        if (part.neutralPoint && shown.contains(*part.neutralPoint)) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(colours::of(styleOf(Kind::NeutralPoint).fullSize.colour));
            m_painter.drawEllipse(*part.neutralPoint, 1.5, 1.5);
            m_painter.setBrush(Qt::NoBrush);
        }
    }

    QPainter& m_painter;
    double m_dpm;
    NumberFormat m_format;
};

} // namespace

WriteResult writeFullSizePdf(const QString& path, const SketchRecord& record,
                             const PaperSettings& settings, const SheetProgress& progress)
{
    MapLayout map;
    const FullSizeLayout layout = layOut(record, settings.paper, settings.construction, &map);
    if (!layout.problem.isEmpty())
        return WriteResult::failed(saveError(path, layout.problem));
    const QSizeF portrait = settings.paper.size(QPageSize::Millimeter);
    std::vector<int> firstPages;
    for (int page = layout.firstSheetPage(); const Tiling& t : layout.tilings) {
        firstPages.push_back(page);
        page += t.sheets();
    }
    bool stopped = false;
    const WriteResult result = writeAtomically(path, [&](QIODevice& device) {
        PdfDateDevice dated(device);
        QPdfWriter pdf(&dated);
        pdf.setTitle("Trenquil — plano a tamaño real");
        pdf.setCreator("Trenquil");
        const PaperPlan plan =
            overviewPaper(record, settings.paper, settings.construction, settings.weight);
        pdf.setPageLayout(QPageLayout(settings.paper, plan.orientation, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf))
            return saveError(path, "no se ha podido crear el PDF.");
        const double dpm = pdf.resolution() / millimetresPerInch;
        SheetPainter sheets(painter, dpm, record.format);

        // First the plan with the inputs and results, at 1:20 or a stated smaller scale.
        paintPaper(painter, dpm, plan, record, settings);
        for (int page = 0; page < map.pages; ++page) {
            pdf.setPageOrientation(QPageLayout::Portrait);
            pdf.newPage();
            sheets.mapPage(map, page, layout, firstPages, portrait);
        }
        int sheet = 0;
        for (std::size_t i = 0; i < layout.tilings.size(); ++i) {
            const Tiling& t = layout.tilings[i];
            const SheetPart& part = layout.parts[i];
            const std::vector<Label> labels = sheets.labels(part, t);
            for (int row = 0; row < t.rows; ++row)
                for (int column = 0; column < t.columns; ++column) {
                    if (!t.isPrinted(row, column))
                        continue;
                    ++sheet;
                    if (progress && !progress(sheet, layout.sheets)) {
                        // Any problem drops the half-made file; this one is the user's choice.
                        stopped = true;
                        return QString("cancelado");
                    }
                    pdf.setPageOrientation(t.orientation);
                    pdf.newPage();
                    // The disk is full or failing: say so now, not after every sheet.
                    if (writeFailed(device))
                        return QString();
                    sheets.sheet(part, labels, t, row, column, layout.firstSheetPage() + sheet - 1,
                                 layout.pages());
                }
        }
        if (!painter.end())
            return saveError(path, "no se ha podido crear el PDF.");
        dated.finish();
        return QString();
    });
    return stopped ? WriteResult::cancelled() : result;
}

} // namespace trenquil
