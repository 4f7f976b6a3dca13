#include "ui/sketch_window/paper_output.h"

#include "ui/common/safe_file.h"
#include "ui/sketch_window/painter_surface.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>

namespace trenquil {
namespace {

constexpr double margin = 15;       // mm around everything on the page
constexpr double gap = 10;          // mm between the drawing and the calibration bar
constexpr double barLength = 100;   // mm, exactly
constexpr double legendHeight = 24; // mm: bar, its label and the scale
constexpr double rowHeight = 5;     // mm a row of the table
constexpr double tableWidth = 110;  // mm

// The extent of the drawn elements in millimetres; empty when nothing was drawn.
QRectF drawingExtent(const RecordingSurface& drawing)
{
    QRectF extent;
    for (const SurfaceOperation& op : drawing.elements()) {
        const QRectF part =
            op.kind == SurfaceOperation::Circle
                ? QRectF(op.x1 - op.radius, op.y1 - op.radius, 2 * op.radius, 2 * op.radius)
                : QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
        extent = extent.isNull() ? part : extent.united(part);
    }
    return extent;
}

QSizeF contentSize(const RecordingSurface& drawing)
{
    const QRectF extent = drawingExtent(drawing);
    return {std::max({extent.width(), barLength + 10, tableWidth}),
            extent.height() + gap + legendHeight + rowHeight * resultFields.size()};
}

// Text at a place in millimetres, in a font of fixed points whatever the device.
void text(QPainter& painter, double dotsPerMillimetre, QPointF at, const QString& s,
          Qt::Alignment alignment = Qt::AlignLeft)
{
    painter.save();
    painter.resetTransform();
    QFont font("Liberation Sans");
    font.setPointSizeF(9);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QPointF device = at * dotsPerMillimetre;
    const double room = 200 * dotsPerMillimetre;
    const QRectF box(device.x() - (alignment & Qt::AlignRight ? room : 0), device.y() - room, room,
                     room);
    painter.drawText(box, int(alignment | Qt::AlignBottom), s);
    painter.restore();
}

QString saveError(const QString& path, const QString& reason)
{
    return QString("No se ha podido guardar «%1»: %2").arg(QFileInfo(path).fileName(), reason);
}

// Runs `write` on a buffer, then puts the buffer in place whole, or leaves the old file as it
// was: a generator's own device errors show as a short or failed buffer write.
template <typename Write>
QString writeAtomically(const QString& path, Write write)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (QString problem = write(buffer); !problem.isEmpty())
        return problem;
    if (QString problem = writeFileSafely(path, buffer.data()); !problem.isEmpty())
        return saveError(path, problem);
    return {};
}

// What the user typed, made fit for the page's text: characters that XML 1.0 (and with it
// SVG) forbids show as U+FFFD; the field itself is untouched.
QString printable(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        safe += QString::fromUcs4(allowed ? &c : U"\uFFFD", 1);
    }
    return safe;
}

const QString doesNotFit =
    "El dibujo no cabe en la página a escala 1:20, ni en vertical ni en horizontal. "
    "No se reduce para que quepa: la escala sería falsa.";

} // namespace

PaperPlan planPaper(const SketchRecord& record, const QPageSize& paper)
{
    const QSizeF portrait = paper.size(QPageSize::Millimeter);
    const QSizeF needed = contentSize(record.drawing) + QSizeF(2 * margin, 2 * margin);
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QSizeF page = orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
        if (needed.width() <= page.width() && needed.height() <= page.height())
            return {true, orientation, page};
    }
    return {false, QPageLayout::Portrait, portrait};
}

void paintPaper(QPainter& painter, double dotsPerMillimetre, const PaperPlan& plan,
                const SketchRecord& record)
{
    const QRectF extent = drawingExtent(record.drawing);
    painter.save();
    painter.scale(dotsPerMillimetre, dotsPerMillimetre);
    painter.translate(margin - extent.left(), margin - extent.top());
    PainterSurface surface(
        painter, {QRectF(QPointF(extent.left() - margin, extent.top() - margin), plan.page), 1,
                  0.25, std::nullopt});
    record.drawing.replay(surface);
    painter.restore();

    painter.save();
    painter.scale(dotsPerMillimetre, dotsPerMillimetre);
    const double top = margin + extent.height() + gap;
    const double barY = top + 8;
    painter.setPen(QPen(Qt::black, 0.3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(margin, barY), QPointF(margin + barLength, barY));
    for (const double x : {0.0, 50.0, barLength})
        painter.drawLine(QPointF(margin + x, barY - 2), QPointF(margin + x, barY + 2));
    painter.restore();
    text(painter, dotsPerMillimetre, {margin, top + 5}, "100 mm — compruebe la escala");
    text(painter, dotsPerMillimetre, {margin, top + 16}, "Escala 1:20");
    const auto fromUtf8 = [](std::string_view s) {
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    };
    for (std::size_t i = 0; i < resultFields.size(); ++i) {
        const double y = top + legendHeight + rowHeight * (i + 1);
        const FieldFacts& field = facts(resultFields[i]);
        text(painter, dotsPerMillimetre, {margin, y}, fromUtf8(field.spokenName));
        text(painter, dotsPerMillimetre, {margin + 90, y},
             printable(QString::fromStdString(record.results[i])), Qt::AlignRight);
        text(painter, dotsPerMillimetre, {margin + 93, y}, fromUtf8(field.unit));
    }
}

QString writePdf(const QString& path, const SketchRecord& record)
{
    return writePdf(path, record, QPageSize(QPageSize::A4));
}

QString writePdf(const QString& path, const SketchRecord& record, const QPageSize& paper)
{
    const PaperPlan plan = planPaper(record, paper);
    if (!plan.fits)
        return doesNotFit;
    return writeAtomically(path, [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        pdf.setTitle("Trenquil — croquis 1:20");
        pdf.setCreator("Trenquil");
        pdf.setPageLayout(QPageLayout(paper, plan.orientation, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf))
            return saveError(path, "no se ha podido crear el PDF.");
        paintPaper(painter, pdf.resolution() / 25.4, plan, record);
        return painter.end() ? QString() : saveError(path, "no se ha podido crear el PDF.");
    });
}

QString writeSvg(const QString& path, const SketchRecord& record)
{
    const PaperPlan plan = planPaper(record, QPageSize(QPageSize::A4));
    if (!plan.fits)
        return doesNotFit;
    return writeAtomically(path, [&](QIODevice& device) {
        // 254 dots an inch: ten to a millimetre, so the drawing's numbers stay readable.
        constexpr int resolution = 254;
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setResolution(resolution);
        const QSize size = (plan.page * resolution / 25.4).toSize();
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle("Trenquil — croquis 1:20");
        QPainter painter;
        if (!painter.begin(&svg))
            return saveError(path, "no se ha podido crear el SVG.");
        paintPaper(painter, resolution / 25.4, plan, record);
        return painter.end() ? QString() : saveError(path, "no se ha podido crear el SVG.");
    });
}

QString writePng(const QString& path, const QImage& image)
{
    return writeAtomically(path, [&](QIODevice& device) {
        return image.save(&device, "PNG") ? QString()
                                          : saveError(path, "no se ha podido crear el PNG.");
    });
}

QString printPlan(QPrinter& printer, const SketchRecord& record)
{
    // Printed to a file, the plan takes the same safe way to disk as a saved one.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(printer.outputFileName(), record, printer.pageLayout().pageSize());
    const PaperPlan plan = planPaper(record, printer.pageLayout().pageSize());
    if (!plan.fits)
        return doesNotFit;
    printer.setFullPage(true);
    printer.setPageOrientation(plan.orientation);
    QPainter painter;
    if (!painter.begin(&printer))
        return "La impresora no ha aceptado el trabajo.";
    paintPaper(painter, printer.resolution() / 25.4, plan, record);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return "La impresión ha fallado.";
    return {};
}

} // namespace trenquil
