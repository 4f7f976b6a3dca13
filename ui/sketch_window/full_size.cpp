/*
 * Turns a recorded sketch into full-size parts and writes them as a PDF spread over paper sheets
 * or as a DXF of outlines. Both writers start from fullSizeDesign(), which scales the recorded
 * boxes and adds dimensions and balance marks. For the PDF, tile() chooses a grid of overlapping
 * sheets for each part, and SheetPainter paints first a map of the sheets and then the sheets
 * themselves. A part is measured in millimetres from the upper left corner of its outline, with y
 * downwards; the DXF turns y round.
 */
#include "ui/sketch_window/full_size.h"

#include "ui/common/safe_file.h"
#include "ui/sketch_window/drawn_parts.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cmath>
#include <dl_dxf.h>
#include <memory>

namespace trenquil {
namespace {

// Millimetres on a sheet.
constexpr double sheetMargin = 10;
constexpr double headerHeight = 12;
// The calibration bar stands 8 mm above the bottom margin and its caption 3 mm higher, so both fit
// in this strip.
constexpr double footerHeight = 16;
// Room around a part for its dimensions and the ends of its centre line.
constexpr double partMargin = 20;
constexpr double crossSize = 8;

const QColor crossColour(200, 0, 200);

// Lays one part out on paper turned one way. The window for the drawing is what the margins,
// header and footer leave: portrait A4, 210 × 297 mm, gives 190 × 249 mm.
Tiling tileOn(const FullSizePart& part, const QPageSize& paper,
              QPageLayout::Orientation orientation)
{
    Tiling t;
    t.orientation = orientation;
    const QSizeF portrait = paper.size(QPageSize::Millimeter);
    t.page = orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
    t.area = QRectF(sheetMargin, sheetMargin + headerHeight, t.page.width() - 2 * sheetMargin,
                    t.page.height() - 2 * sheetMargin - headerHeight - footerHeight);
    t.extent = part.outline.adjusted(-partMargin, -partMargin, partMargin, partMargin);
    // The first sheet covers a whole window and each further one a window less the overlap. Were
    // the overlap 10 mm, 1240 mm in windows of 190 mm would need 1230 / 180 = 6.8, so 7 sheets.
    // The window must be longer than the overlap, and a very short part still gets one sheet.
    const auto count = [](double length, double window) {
        return std::max(1, int(std::ceil((length - sheetOverlap) / (window - sheetOverlap))));
    };
    t.columns = count(t.extent.width(), t.area.width());
    t.rows = count(t.extent.height(), t.area.height());
    return t;
}

// Where sheet (row, column) starts in the part's own millimetres.
QPointF sheetOrigin(const Tiling& t, int row, int column)
{
    // Sheet (0, 0) starts at the corner of the extent, which is (-20, -20) for an outline at the
    // origin. The step is shorter than the window, so neighbours share a strip.
    return {t.extent.left() + column * (t.area.width() - sheetOverlap),
            t.extent.top() + row * (t.area.height() - sheetOverlap)};
}

// The centres of the alignment crosses, in the part's millimetres: in the middle of every
// overlap, twice along each seam of each sheet, so that neighbouring sheets share them.
std::vector<QPointF> crosses(const Tiling& t)
{
    std::vector<QPointF> centres;
    const double stepX = t.area.width() - sheetOverlap;
    const double stepY = t.area.height() - sheetOverlap;
    // Seam k is the strip shared by columns k - 1 and k. It begins where column k does, hence half
    // an overlap more to reach its middle. A single column has no seam and gets no crosses here.
    for (int k = 1; k < t.columns; ++k)
        for (int row = 0; row < t.rows; ++row)
            for (const double f : {0.25, 0.75})
                centres.emplace_back(t.extent.left() + k * stepX + sheetOverlap / 2,
                                     t.extent.top() + row * stepY + f * t.area.height());
    for (int k = 1; k < t.rows; ++k)
        for (int column = 0; column < t.columns; ++column)
            for (const double f : {0.25, 0.75})
                centres.emplace_back(t.extent.left() + column * stepX + f * t.area.width(),
                                     t.extent.top() + k * stepY + sheetOverlap / 2);
    return centres;
}

// Paints on a painter that it borrows and that must already be active. `m_dpm` is device dots per
// millimetre. Each method that changes the scale for a drawing saves and restores the painter, so
// text placed afterwards starts again from the unscaled page.
class SheetPainter {
public:
    SheetPainter(QPainter& painter, double dpm, const PaperSettings& settings)
        : m_painter(painter), m_dpm(dpm), m_locale(settings.locale)
    {
    }

    // One sheet of a part: the part in the sheet's window, the crosses, its label and the bar.
    void sheet(const FullSizePart& part, const Tiling& t, int row, int column, int number,
               int total)
    {
        const QPointF origin = sheetOrigin(t, row, column);
        m_painter.save();
        m_painter.scale(m_dpm, m_dpm);
        // The clip is set before the translation because t.area is in the sheet's millimetres, not
        // the part's.
        m_painter.setClipRect(t.area);
        // Brings the sheet's origin to the window's corner. On sheet (0, 0) that moves the part by
        // (10 + 20, 22 + 20), so the outline's corner lands 30 mm from the left and 42 mm from the
        // top.
        m_painter.translate(t.area.topLeft() - origin);
        drawPart(part);
        m_painter.setPen(QPen(crossColour, 0.2));
        // All the part's crosses are drawn on each sheet; the clip leaves those within this
        // window.
        for (const QPointF c : crosses(t)) {
            m_painter.drawLine(c - QPointF(crossSize / 2, 0), c + QPointF(crossSize / 2, 0));
            m_painter.drawLine(c - QPointF(0, crossSize / 2), c + QPointF(0, crossSize / 2));
            m_painter.drawEllipse(c, 2.0, 2.0);
        }
        // Lifts the clip as well: the label and the calibration bar lie outside the window and
        // would vanish under it.
        m_painter.restore();
        // Where the sheet's part ends, so that the overlap can be trimmed or laid over.
        m_painter.save();
        m_painter.scale(m_dpm, m_dpm);
        m_painter.setPen(QPen(Qt::gray, 0.1, Qt::DotLine));
        m_painter.drawRect(t.area);
        m_painter.restore();
        paintText(m_painter, m_dpm, {sheetMargin, sheetMargin + 7},
                  QString("%1 — hoja %2 de %3 — fila %4, columna %5")
                      .arg(part.name)
                      .arg(number)
                      .arg(total)
                      .arg(row + 1)
                      .arg(column + 1),
                  Qt::AlignLeft | Qt::AlignBottom, 10, true);
        const double barY = t.page.height() - sheetMargin - 8;
        // Drawn with the same dots per millimetre as the part, so a printer that rescales the page
        // changes both alike and the bar shows it.
        paintCalibrationBar(m_painter, m_dpm, {sheetMargin, barY});
        paintText(m_painter, m_dpm, {sheetMargin, barY - 3}, "100 mm — compruebe la escala");
        paintText(m_painter, m_dpm, {sheetMargin + 110, barY + 1}, "Escala 1:1");
    }

    // The part at 1:1 in its own millimetres: outline, centre line, balance and dimensions.
    void drawPart(const FullSizePart& part)
    {
        const QRectF o = part.outline;
        // The band is filled first, so that the outline and the centre line stay visible over it.
        // Its two edges are distances from the outline's upper side, the leading edge.
        if (part.bandForward && part.bandAft) {
            const QRectF band(QPointF(o.left(), o.top() + *part.bandForward),
                              QPointF(o.right(), o.top() + *part.bandAft));
            m_painter.fillRect(band, bandFill);
            m_painter.setPen(QPen(bandEdge, 0.4, Qt::SolidLine, Qt::FlatCap));
            m_painter.drawLine(band.topLeft(), band.topRight());
            m_painter.drawLine(band.bottomLeft(), band.bottomRight());
        }
        m_painter.setPen(QPen(QColor(60, 0, 0), 0.4));
        m_painter.setBrush(Qt::NoBrush);
        m_painter.drawRect(o);
        m_painter.setPen(QPen(Qt::black, 0.2, Qt::DashDotLine));
        m_painter.drawLine(QPointF(o.center().x(), o.top() - 10),
                           QPointF(o.center().x(), o.bottom() + 10));
        if (part.neutralPoint) {
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(neutralPointColour);
            m_painter.drawEllipse(QPointF(o.center().x(), o.top() + *part.neutralPoint), 1.5, 1.5);
            // sheet() goes on to draw the circles of the crosses with this painter, and they must
            // stay hollow.
            m_painter.setBrush(Qt::NoBrush);
        }
        m_painter.setPen(QPen(Qt::black, 0.2));
        const QTransform toDevice = m_painter.transform();
        const auto label = [&](QPointF at, const QString& s, Qt::Alignment a) {
            // Text is placed in millimetres of the sheet, not of the part, so the point goes
            // through the current transform and back from dots to millimetres.
            const QPointF device = toDevice.map(at) / m_dpm;
            paintText(m_painter, m_dpm, device, s, a, 9);
        };
        if (part.spanCm) {
            const double y = o.top() - 8;
            m_painter.drawLine(QPointF(o.left(), y), QPointF(o.right(), y));
            for (const double x : {o.left(), o.right()})
                m_painter.drawLine(QPointF(x, y - 2), QPointF(x, y + 2));
            // At three tenths of the span, because the centre line rises 10 mm above the outline
            // and would run through a label in the middle.
            label({o.left() + o.width() * 0.3, y - 1},
                  m_locale.toString(*part.spanCm, 'f', 2) + " cm",
                  Qt::AlignHCenter | Qt::AlignBottom);
        }
        if (part.chordCm) {
            const double x = o.left() - 8;
            m_painter.drawLine(QPointF(x, o.top()), QPointF(x, o.bottom()));
            for (const double y : {o.top(), o.bottom()})
                m_painter.drawLine(QPointF(x - 2, y), QPointF(x + 2, y));
            label({x - 2, o.center().y()}, m_locale.toString(*part.chordCm, 'f', 2) + " cm",
                  Qt::AlignRight | Qt::AlignVCenter);
        }
    }

    // Which sheet goes where: each part's grid of sheets, numbered, over its outline.
    void map(const std::vector<std::pair<const FullSizePart*, Tiling>>& tilings, QSizeF page)
    {
        paintText(m_painter, m_dpm, {sheetMargin, sheetMargin + 7}, "Mapa de las hojas (1:1)",
                  Qt::AlignLeft | Qt::AlignBottom, 12, true);
        double y = sheetMargin + 16;
        int number = 1;
        for (const auto& [part, t] : tilings) {
            const double width = page.width() - 2 * sheetMargin;
            // The tighter limit wins: the page's width or 60 mm of height. An extent of 1240 × 240
            // mm on portrait A4 gives the smaller of 190 / 1240 = 0.153 and 60 / 240 = 0.25, so
            // its map is about 37 mm high.
            const double scale = std::min(width / t.extent.width(), 60 / t.extent.height());
            paintText(m_painter, m_dpm, {sheetMargin, y + 5},
                      QString("%1: %2 hojas, %3 × %4 (filas × columnas), solapadas %5 mm; una "
                              "las hojas por sus cruces")
                          .arg(part->name)
                          .arg(t.sheets())
                          .arg(t.rows)
                          .arg(t.columns)
                          .arg(sheetOverlap));
            y += 8;
            m_painter.save();
            m_painter.scale(m_dpm, m_dpm);
            m_painter.translate(sheetMargin, y);
            m_painter.scale(scale, scale);
            m_painter.translate(-t.extent.topLeft());
            // Divided by the scale, so that the line is 0.4 mm thick on paper however small the
            // map.
            m_painter.setPen(QPen(QColor(60, 0, 0), 0.4 / scale));
            m_painter.drawRect(part->outline);
            m_painter.setPen(QPen(Qt::black, 0.2 / scale));
            for (int row = 0; row < t.rows; ++row)
                for (int column = 0; column < t.columns; ++column)
                    m_painter.drawRect(QRectF(sheetOrigin(t, row, column), t.area.size()));
            m_painter.restore();
            for (int row = 0; row < t.rows; ++row)
                for (int column = 0; column < t.columns; ++column) {
                    // The painter is back on the unscaled page, so the map's shift and scale are
                    // repeated by hand. They must match the transform above, or the numbers leave
                    // their rectangles.
                    const QPointF centre =
                        (sheetOrigin(t, row, column) +
                         QPointF(t.area.width(), t.area.height()) / 2 - t.extent.topLeft()) *
                            scale +
                        QPointF(sheetMargin, y);
                    // Numbers run by rows and carry on from one part to the next: after a wing of
                    // 7 sheets the stabiliser starts at 8. writeFullSizePdf() counts in the same
                    // order, so change both together.
                    paintText(m_painter, m_dpm, centre, QString::number(number++),
                              Qt::AlignHCenter | Qt::AlignVCenter, 8);
                }
            y += t.extent.height() * scale + 10;
        }
    }

private:
    QPainter& m_painter;
    double m_dpm;
    QLocale m_locale;
};

} // namespace

// Collects the parts that the sketch reached, the wing before the stabiliser. A dimension that
// cannot be read stays empty and is left out of the drawing, while the outline still comes from
// the recorded box.
FullSizeDesign fullSizeDesign(const SketchRecord& record)
{
    const DrawnParts drawn = drawnParts(record.drawing);
    FullSizeDesign design;
    // The sketch is at 1:20: its millimetres are twenty at full size.
    const auto fullSize = [](const QRectF& box) {
        // The place in the sketch is dropped and only the size kept: a box of 60 × 10 mm becomes
        // 1200 × 200 mm at the origin.
        return QRectF(0, 0, box.width() * 20, box.height() * 20);
    };
    if (drawn.wing) {
        // The second text is the part's DXF layer and must be among the layers that writeDxf()
        // declares.
        FullSizePart wing{"Ala", "ALA", fullSize(*drawn.wing)};
        wing.spanCm = record.number(Field::EnvergaduraAla);
        wing.chordCm = record.number(Field::CuerdaAla);
        if (wing.chordCm) {
            const std::optional<Balance> estimate = balanceOf(record);
            const Balance b = estimate.value_or(Balance{});
            const double chord = wing.outline.height();
            // The balance gives fractions of the chord, turned here into millimetres from the
            // leading edge: 0.25 of a 200 mm chord is 50 mm. A band whose aft limit is not behind
            // the forward one is left out, while the neutral point needs just an estimate.
            if (b.aft > b.forward) {
                wing.bandForward = b.forward * chord;
                wing.bandAft = b.aft * chord;
            }
            if (estimate)
                wing.neutralPoint = b.neutralPoint * chord;
        }
        design.parts.push_back(wing);
    }
    if (drawn.stabiliser) {
        FullSizePart stabiliser{"Estabilizador", "ESTABILIZADOR", fullSize(*drawn.stabiliser)};
        stabiliser.spanCm = record.number(Field::EnvergaduraEst);
        stabiliser.chordCm = record.number(Field::CuerdaEst);
        design.parts.push_back(stabiliser);
    }
    // The first box drawn counts as the wing, so a missing wing means that the stabiliser is
    // missing too. The fields that cannot be read are named as well, if there are any.
    if (design.parts.size() < 2) {
        QStringList unreadable;
        for (const Field field : {Field::EnvergaduraAla, Field::CuerdaAla, Field::EnvergaduraEst,
                                  Field::CuerdaEst, Field::Cola})
            if (!record.number(field))
                unreadable << fromUtf8(facts(field).messageName);
        design.missing = QString("El croquis se detuvo antes de dibujar %1")
                             .arg(drawn.wing ? "el estabilizador" : "el ala y el estabilizador");
        if (!unreadable.isEmpty())
            design.missing += " (no se ha podido leer " + unreadable.join(", ") + ")";
        design.missing += ".";
    }
    return design;
}

// Takes the orientation with fewer sheets, and portrait on a tie. With a 10 mm overlap, an extent
// of 1240 × 240 mm on A4 needs 7 × 1 sheets in portrait against 5 × 2 in landscape, so portrait
// wins.
Tiling tile(const FullSizePart& part, const QPageSize& paper)
{
    const Tiling portrait = tileOn(part, paper, QPageLayout::Portrait);
    const Tiling landscape = tileOn(part, paper, QPageLayout::Landscape);
    return landscape.sheets() < portrait.sheets() ? landscape : portrait;
}

// Returns an empty string on success, else the message for the user. The pages are the 1:20 plan,
// the map and then the sheets. A design with no parts still gets the first two.
QString writeFullSizePdf(const QString& path, const SketchRecord& record,
                         const PaperSettings& settings)
{
    const FullSizeDesign design = fullSizeDesign(record);
    std::vector<std::pair<const FullSizePart*, Tiling>> tilings;
    int total = 0;
    for (const FullSizePart& part : design.parts) {
        // Points into design.parts, which stays unchanged for as long as the tilings are used. The
        // total is needed before painting because each sheet prints it.
        tilings.emplace_back(&part, tile(part, settings.paper));
        total += tilings.back().second.sheets();
    }
    QString problem;
    const QString written = writeFileSafely(path, [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        pdf.setTitle("Trenquil — plano a tamaño real");
        pdf.setCreator("Trenquil");
        const PaperPlan plan = planPaper(record, settings.paper);
        // Set before the painter begins, since that opens the first page. With no margins the
        // origin is the paper's corner, from which every position here is measured.
        pdf.setPageLayout(QPageLayout(settings.paper, plan.orientation, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf))
            return problem = saveError(path, "no se ha podido crear el PDF.");
        const double dpm = pdf.resolution() / 25.4;
        SheetPainter sheets(painter, dpm, settings);

        // First the 1:20 plan and the map of the sheets.
        if (plan.fits)
            paintPaper(painter, dpm, plan, record, settings);
        else
            paintText(painter, dpm, {15, 25},
                      "El plano 1:20 no cabe en este papel; las hojas siguientes van a 1:1.");
        // A new orientation applies from the next page on, so it has to come before newPage().
        pdf.setPageOrientation(QPageLayout::Portrait);
        pdf.newPage();
        sheets.map(tilings, settings.paper.size(QPageSize::Millimeter));
        if (!design.missing.isEmpty())
            paintText(painter, dpm, {sheetMargin, 280}, design.missing);

        int number = 1;
        // Part by part and row by row, as on the map, so that a sheet's number is the one shown
        // there.
        for (const auto& [part, t] : tilings)
            for (int row = 0; row < t.rows; ++row)
                for (int column = 0; column < t.columns; ++column) {
                    pdf.setPageOrientation(t.orientation);
                    pdf.newPage();
                    sheets.sheet(*part, t, row, column, number++, total);
                }
        if (!painter.end())
            return problem = saveError(path, "no se ha podido crear el PDF.");
        return QString();
    });
    // Messages set within the callback have been through saveError() already; a different one
    // comes from writing the file and still needs it.
    if (!written.isEmpty() && written != problem)
        return saveError(path, written);
    return problem;
}

// Writes the outlines to a scratch file with dxflib, reads it back, checks it and only then writes
// to `path`. The sections must keep their order: header, tables, blocks, entities, objects.
// Returns an empty string on success, else the message for the user.
QString writeDxf(const QString& path, const SketchRecord& record)
{
    const FullSizeDesign design = fullSizeDesign(record);
    // Without an outline there is nothing to export, so what is missing becomes the error.
    if (design.parts.empty())
        return saveError(path, design.missing);
    // The library writes to a named file: a private one first, then the bytes go the safe way.
    QTemporaryDir scratch;
    if (!scratch.isValid())
        return saveError(path, "no se ha podido crear un fichero temporal.");
    const QByteArray file = QFile::encodeName(scratch.filePath("contornos.dxf"));
    {
        // The writer lives in this block alone, so the file is closed before it is read back
        // below.
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(file.constData(), DL_Codes::AC1015));
        if (!dw || dw->openFailed())
            return saveError(path, "no se ha podido crear el DXF.");
        // The unit variables belong to the header, so they are written before its section is
        // ended.
        dxf.writeHeader(*dw);
        // Millimetres.
        dw->dxfString(9, "$INSUNITS");
        dw->dxfInt(70, 4);
        dw->dxfString(9, "$MEASUREMENT");
        dw->dxfInt(70, 1);
        dw->sectionEnd();

        dw->sectionTables();
        dxf.writeVPort(*dw);
        // The number announced has to match the entries that follow, here three linetypes.
        dw->tableLinetypes(3);
        dxf.writeLinetype(*dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        dxf.writeLinetype(*dw, DL_LinetypeData("CONTINUOUS", "Continuous", 0, 0, 0.0));
        dw->tableEnd();
        // Each layer used by an entity below is declared here: the two parts' own, EJES for centre
        // lines and CG for the balance marks.
        const std::pair<const char*, int> layers[] = {
            {"0", 7}, {"ALA", 1}, {"ESTABILIZADOR", 5}, {"EJES", 8}, {"CG", 30}};
        dw->tableLayers(static_cast<int>(std::size(layers)));
        for (const auto& [name, colour] : layers)
            dxf.writeLayer(*dw, DL_LayerData(name, 0),
                           DL_Attributes("", colour, 100, "CONTINUOUS", 1.0));
        dw->tableEnd();
        dw->tableStyle(1);
        dxf.writeStyle(*dw, DL_StyleData("standard", 0, 2.5, 1.0, 0.0, 0, 2.5, "txt", ""));
        dw->tableEnd();
        dxf.writeView(*dw);
        dxf.writeUcs(*dw);
        dw->tableAppid(1);
        dxf.writeAppid(*dw, "ACAD");
        dw->tableEnd();
        dxf.writeDimStyle(*dw, 1, 1, 1, 1, 1);
        dxf.writeBlockRecord(*dw);
        dw->tableEnd();
        dw->sectionEnd();

        dw->sectionBlocks();
        // The blocks are left empty; the drawing itself goes into the entities section.
        for (const char* block : {"*Model_Space", "*Paper_Space", "*Paper_Space0"}) {
            dxf.writeBlock(*dw, DL_BlockData(block, 0, 0.0, 0.0, 0.0));
            dxf.writeEndBlock(*dw, block);
        }
        dw->sectionEnd();

        dw->sectionEntities();
        // Colour 256 and BYLAYER leave an entity's look to its layer, so the table above decides
        // it.
        const auto on = [](const char* layer) {
            return DL_Attributes(layer, 256, -1, "BYLAYER", 1.0);
        };
        // DXF's y points up: a part's leading edge is its upper side. The stabiliser goes
        // under the wing, centred on the same axis, 100 mm clear of it.
        double top = 0;
        // The first part starts at x = 0 and sets the common axis. With a wing 1200 mm wide the
        // axis is at 600, and a stabiliser 400 mm wide starts at 400.
        const double axis = design.parts.front().outline.width() / 2;
        for (const FullSizePart& part : design.parts) {
            const QRectF o = part.outline;
            const double left = axis - o.width() / 2;
            // Takes a point in the part's millimetres, y downwards, to the drawing's. For a
            // stabiliser with left = 400 and top = -300, (0, 50) becomes (400, -350).
            const auto at = [&](double x, double yDown) { return QPointF(left + x, top - yDown); };
            const QByteArray layer = part.layer.toUtf8();
            // Four vertices follow, and the final 1 marks the polyline as closed, so the first
            // corner is not repeated.
            dxf.writePolyline(*dw, DL_PolylineData(4, 0, 0, 1), on(layer.constData()));
            for (const QPointF corner :
                 {at(0, 0), at(o.width(), 0), at(o.width(), o.height()), at(0, o.height())})
                dxf.writeVertex(*dw, DL_VertexData(corner.x(), corner.y(), 0.0, 0.0));
            dxf.writePolylineEnd(*dw);
            const QPointF axisTop = at(o.width() / 2, -10),
                          axisBottom = at(o.width() / 2, o.height() + 10);
            dxf.writeLine(
                *dw, DL_LineData(axisTop.x(), axisTop.y(), 0, axisBottom.x(), axisBottom.y(), 0),
                on("EJES"));
            // Each edge is tested by itself, though fullSizeDesign() sets both or neither.
            for (const auto& edge : {part.bandForward, part.bandAft})
                if (edge) {
                    const QPointF from = at(0, *edge), to = at(o.width(), *edge);
                    dxf.writeLine(*dw, DL_LineData(from.x(), from.y(), 0, to.x(), to.y(), 0),
                                  on("CG"));
                }
            if (part.neutralPoint) {
                const QPointF np = at(o.width() / 2, *part.neutralPoint);
                dxf.writePoint(*dw, DL_PointData(np.x(), np.y(), 0), on("CG"));
                dxf.writeCircle(*dw, DL_CircleData(np.x(), np.y(), 0, 2), on("CG"));
            }
            // Changed after the part's last point, as at() reads it by reference. Below a wing 200
            // mm deep the stabiliser's top is at -300.
            top -= o.height() + 100;
        }
        dw->sectionEnd();
        dxf.writeObjects(*dw);
        dxf.writeObjectsEnd(*dw);
        dw->dxfEOF();
        dw->close();
    }
    QFile written(QString::fromLocal8Bit(file));
    if (!written.open(QIODevice::ReadOnly))
        return saveError(path, "no se ha podido crear el DXF.");
    const QByteArray bytes = written.readAll();
    // The library does not report a failed write: a whole file ends with its EOF marker.
    if (!bytes.trimmed().endsWith("EOF"))
        return saveError(path, "no se ha podido crear el DXF entero.");
    // The target is first touched here, after the check, so a truncated scratch file never
    // replaces an earlier export.
    if (const QString problem = writeFileSafely(path, bytes); !problem.isEmpty())
        return saveError(path, problem);
    return {};
}

} // namespace trenquil
