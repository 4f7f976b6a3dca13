#include "output/paper_plan.h"

#include "output/drawn_parts.h"
#include "output/full_size.h"
#include "output/painter_surface.h"
#include "output/safe_file.h"
#include "plan/balance.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <optional>
#include <vector>

namespace trenquil {
namespace {

// Millimetres on the page.
constexpr double margin = 15;
constexpr double titleHeight = 34;
constexpr double gap = 8;
constexpr double barLength = calibrationBarLength;
constexpr double legendHeight = 20;
constexpr double lineHeight = 5;
constexpr double balanceLines = 5;
constexpr double textWidth = 165;
// Where the dimensions stand off the outlines, and the room their texts take.
constexpr double dimensionOffset = 5;
constexpr double sideTextRoom = 9;
constexpr double momentTextRoom = 17;
constexpr double spanTextRoom = 5;

using Geometry = DrawnParts;

// The sketch's elements on a plan at 1:`scale`: the sketch's millimetres are at 1:20.
Geometry scaled(Geometry g, int scale)
{
    const double k = double(sketchScale) / scale;
    const QTransform t = QTransform::fromScale(k, k);
    for (std::optional<QRectF>* box : {&g.wing, &g.stabiliser})
        if (*box)
            **box = t.mapRect(**box);
    for (std::optional<QLineF>* line : {&g.tailMoment, &g.noseMoment})
        if (*line)
            **line = t.map(**line);
    g.extent = t.mapRect(g.extent);
    return g;
}

// The drawing with the room its dimensions need around it.
QRectF annotatedExtent(const Geometry& g)
{
    QRectF extent = g.extent;
    const auto add = [&](const QRectF& r) { extent = extent.isNull() ? r : extent.united(r); };
    const double side = dimensionOffset + 1.5 + sideTextRoom;
    if (g.wing)
        add(g.wing->adjusted(-side, -(dimensionOffset + spanTextRoom), 0, 0));
    if (g.stabiliser)
        add(g.stabiliser->adjusted(-side, 0, 0, dimensionOffset + spanTextRoom));
    if (g.tailMoment || g.noseMoment) {
        const double right = std::max(g.wing ? g.wing->right() : extent.right(),
                                      g.stabiliser ? g.stabiliser->right() : extent.right());
        add(QRectF(right, extent.top(), dimensionOffset + 1.5 + momentTextRoom, 1));
    }
    return extent;
}

constexpr double tableWidth = 120;
constexpr double tableColumn = 125; // where the table stands beside the bar

// The plan's size: title, drawing, balance, then the bar and the table below each other or,
// on a wide page, side by side.
QSizeF contentSize(const Geometry& g, bool sideBySide)
{
    const QRectF drawing = annotatedExtent(g);
    const double table = lineHeight * (resultFields.size() + 1);
    const double width =
        sideBySide ? tableColumn + tableWidth : std::max(barLength + 10, tableWidth);
    const double lower = sideBySide ? std::max(legendHeight, table) : legendHeight + table;
    return {std::max({drawing.width(), width, textWidth}),
            titleHeight + drawing.height() + gap + lineHeight * balanceLines + lower};
}

void text(QPainter& painter, double dotsPerMillimetre, QPointF at, const QString& s,
          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom, double points = 9,
          bool bold = false)
{
    paintText(painter, dotsPerMillimetre, at, s, alignment, points, bold);
}

class PlanPainter {
public:
    PlanPainter(QPainter& painter, double dotsPerMillimetre, const SketchRecord& record,
                const PaperSettings& settings, int scale)
        : m_painter(painter), m_dpm(dotsPerMillimetre), m_record(record), m_locale(settings.locale),
          m_settings(settings), m_scale(scale), m_geometry(scaled(drawnParts(record), scale)),
          m_design(designGeometry(record))
    {
        const QRectF drawing = annotatedExtent(m_geometry);
        m_offset = QPointF(margin - drawing.left(), margin + titleHeight - drawing.top());
        m_below = margin + titleHeight + drawing.height() + gap;
    }

    void paint(const PaperPlan& plan)
    {
        titleBlock();
        balanceBand();
        drawing(plan);
        dimensions();
        const double y = balanceSection(m_below);
        const double below = calibration(y);
        if (plan.sideBySide)
            resultsTable(margin + tableColumn, y);
        else
            resultsTable(margin, below);
    }

private:
    QString number(double x) const { return m_locale.toString(x, 'f', 2); }
    QString percent(double fraction) const { return number(fraction * 100) + " %"; }

    QPointF onPage(QPointF drawingPoint) const { return drawingPoint + m_offset; }

    void write(QPointF at, const QString& s,
               Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom, double points = 9,
               bool bold = false)
    {
        text(m_painter, m_dpm, at, s, alignment, points, bold);
    }

    // Lines in millimetres of the page.
    void inMillimetres(const std::function<void()>& draw)
    {
        m_painter.save();
        m_painter.scale(m_dpm, m_dpm);
        draw();
        m_painter.restore();
    }

    void titleBlock()
    {
        double y = margin + 5;
        write({margin, y}, QString("Trenquil — Planta a escala 1:%1").arg(m_scale),
              Qt::AlignLeft | Qt::AlignBottom, 12, true);
        y += 6;
        // The plan is Spanish whatever the locale; only its numbers take the user's separators.
        write({margin, y},
              m_settings.designName.isEmpty()
                  ? spanishDate(m_settings.date)
                  : QString("%1 — diseño «%2»")
                        .arg(spanishDate(m_settings.date), printable(m_settings.designName)));
        const auto field = [&](Field f) { return printable(m_record.text(f)); };
        QString mode;
        if (m_record.isSelected(Option::OpcionArea))
            mode = "Superficie alar total: " + field(Field::AreaIntro) + " dm²";
        else if (m_record.isSelected(Option::OpcionMotor))
            mode = "Cilindrada: " + field(Field::MotorIntro) +
                   " c.c., superficie alar calculada: " + field(Field::AreaIntro) + " dm²";
        else
            mode = "Modo de entrada: sin elegir";
        const int ratio = m_record.values.AlargamientoAla;
        const std::string_view kind = aspectRatioKind(ratio);
        const QString aspect =
            "Alargamiento: " + (kind.empty() ? QString("sin elegir")
                                             : QString("%1 (%2)").arg(ratio).arg(fromUtf8(kind)));
        const auto chosen = [&](std::initializer_list<Option> group, const QString& none) {
            for (const Option option : group)
                if (m_record.isSelected(option))
                    return fromUtf8(facts(option).spokenName);
            return none;
        };
        const QString type =
            chosen({Option::OpcionAcrobatico, Option::OpcionNormal, Option::OpcionVelero},
                   "Tipo de avión: sin elegir");
        const QString moments =
            chosen({Option::MomentoCorto, Option::MomentoNormal, Option::MomentoLargo},
                   "Momentos: sin elegir");
        for (const QString& line : {mode, aspect, type, moments}) {
            y += lineHeight;
            write({margin, y}, line);
        }
    }

    std::optional<double> value(Field field) const { return m_record.number(field); }

    // The balance estimate, where every field it needs can be read and the wing was drawn.
    std::optional<Balance> balance() const { return m_design.balance; }

    // Millimetres on this page for a length of the design in mm.
    double onPaper(double designMm) const { return designMm / m_scale; }

    void balanceBand()
    {
        if (!m_design.hasBand())
            return;
        const QRectF wing = m_geometry.wing->translated(m_offset);
        const QRectF band(QPointF(wing.left(), wing.top() + onPaper(m_design.bandForwardMm())),
                          QPointF(wing.right(), wing.top() + onPaper(m_design.bandAftMm())));
        inMillimetres([&] {
            m_painter.fillRect(band, colours::bandFill);
            m_painter.setPen(QPen(colours::bandEdge, 0.3, Qt::SolidLine, Qt::FlatCap));
            m_painter.drawLine(band.topLeft(), band.topRight());
            m_painter.drawLine(band.bottomLeft(), band.bottomRight());
        });
    }

    void drawing(const PaperPlan& plan)
    {
        inMillimetres([&] {
            m_painter.translate(m_offset);
            const double k = double(sketchScale) / m_scale;
            m_painter.scale(k, k);
            PainterSurface surface(
                m_painter, {QRectF(-m_offset / k, plan.page / k), 1, 0.25 / k, std::nullopt});
            m_record.drawing.replay(surface);
        });
        if (!m_design.wing || !m_design.balance)
            return;
        const QRectF wing = m_geometry.wing->translated(m_offset);
        const QPointF mark(wing.center().x(), wing.top() + onPaper(m_design.neutralPointMm()));
        inMillimetres([&] {
            m_painter.setRenderHint(QPainter::Antialiasing, true);
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(colours::neutralPoint);
            m_painter.drawEllipse(mark, 0.8, 0.8);
            m_painter.setBrush(Qt::NoBrush);
        });
    }

    // A dimension line with a tick at each end and its value in cm beside it, `along` of the
    // way from `from` to `to`.
    void dimension(QPointF from, QPointF to, const QString& label, Qt::Alignment side,
                   double along = 0.5)
    {
        inMillimetres([&] {
            m_painter.setPen(QPen(Qt::black, 0.2, Qt::SolidLine, Qt::FlatCap));
            m_painter.drawLine(from, to);
            const bool horizontal = from.y() == to.y();
            for (const QPointF end : {from, to}) {
                if (horizontal)
                    m_painter.drawLine(end - QPointF(0, 1.2), end + QPointF(0, 1.2));
                else
                    m_painter.drawLine(end - QPointF(1.2, 0), end + QPointF(1.2, 0));
            }
        });
        QPointF at = from + (to - from) * along;
        if (side & Qt::AlignBottom)
            at.ry() -= 0.8;
        else if (side & Qt::AlignTop)
            at.ry() += 0.8;
        else if (side & Qt::AlignRight)
            at.rx() -= 1.5;
        else
            at.rx() += 1.5;
        write(at, label, side, 8);
    }

    void dimensions()
    {
        const auto cm = [&](Field field) {
            return value(field) ? std::optional(number(*value(field))) : std::nullopt;
        };
        if (m_geometry.wing) {
            const QRectF wing = m_geometry.wing->translated(m_offset);
            if (const auto span = cm(Field::EnvergaduraAla)) {
                const double y = wing.top() - dimensionOffset;
                // Off the centre line, which the nose moment crosses.
                dimension({wing.left(), y}, {wing.right(), y}, *span,
                          Qt::AlignHCenter | Qt::AlignBottom, 0.3);
            }
            if (const auto chord = cm(Field::CuerdaAla)) {
                const double x = wing.left() - dimensionOffset;
                dimension({x, wing.top()}, {x, wing.bottom()}, *chord,
                          Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        if (m_geometry.stabiliser) {
            const QRectF stabiliser = m_geometry.stabiliser->translated(m_offset);
            if (const auto span = cm(Field::EnvergaduraEst)) {
                const double y = stabiliser.bottom() + dimensionOffset;
                dimension({stabiliser.left(), y}, {stabiliser.right(), y}, *span,
                          Qt::AlignHCenter | Qt::AlignTop);
            }
            if (const auto chord = cm(Field::CuerdaEst)) {
                const double x = stabiliser.left() - dimensionOffset;
                dimension({x, stabiliser.top()}, {x, stabiliser.bottom()}, *chord,
                          Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        // The moments beside the drawing, parallel to the centre line, from the quarter-chord
        // point to each end.
        double right = 0;
        for (const auto& box : {m_geometry.wing, m_geometry.stabiliser})
            if (box)
                right = std::max(right, box->right());
        const double x = right + m_offset.x() + dimensionOffset;
        const auto moment = [&](const std::optional<QLineF>& line, Field field, const char* name) {
            if (!line || !value(field))
                return;
            const QLineF onPaper = line->translated(m_offset);
            dimension({x, onPaper.y1()}, {x, onPaper.y2()},
                      QString("%1 %2").arg(name, number(*value(field))),
                      Qt::AlignLeft | Qt::AlignVCenter);
        };
        moment(m_geometry.tailMoment, Field::Cola, "Cola");
        moment(m_geometry.noseMoment, Field::Morro, "Morro");
    }

    double calibration(double top)
    {
        paintCalibrationBar(m_painter, m_dpm, {margin, top + 8});
        write({margin, top + 5}, "100 mm — compruebe la escala");
        write({margin, top + 15}, QString("Escala 1:%1 · cotas en cm").arg(m_scale));
        return top + legendHeight;
    }

    double balanceSection(double top)
    {
        double y = top;
        const auto line = [&](const QString& s) {
            y += lineHeight;
            write({margin, y}, s, Qt::AlignLeft | Qt::AlignBottom, 8.5);
        };
        const auto b = balance();
        const auto chord = m_design.wing ? std::optional(m_design.wing->chordCm) : std::nullopt;
        if (!b || !chord) {
            QStringList missing;
            for (const Field field :
                 {Field::EnvergaduraAla, Field::CuerdaAla, Field::EnvergaduraEst, Field::CuerdaEst,
                  Field::Cola, Field::Morro})
                if (!value(field))
                    missing << fromUtf8(facts(field).messageName);
            line("Sin centrado ni punto neutro, ni las cotas que dependen de " +
                 (missing.isEmpty() ? QString("un elemento no dibujado") : missing.join(", ")) +
                 ":");
            line("no se ha podido leer como número.");
            return top + lineHeight * balanceLines;
        }
        line(QString("Centrado para el primer vuelo (banda): de %1 a %2 cm del borde de ataque "
                     "(%3 a %4 de la cuerda).")
                 .arg(number(b->forward * *chord), number(b->aft * *chord), percent(b->forward),
                      percent(b->aft)));
        line(QString("Punto neutro estimado (punto azul): %1 cm del borde de ataque (%2 de la "
                     "cuerda).")
                 .arg(number(b->neutralPoint * *chord), percent(b->neutralPoint)));
        line(QString("Margen estático con el centro de gravedad al 33 %: %1.")
                 .arg(percent(b->marginAtAftLimit)));
        if (b->marginTooSmall)
            line(QString("Atención: con el centro de gravedad al 33 % el margen estático "
                         "estimado es sólo del %1; adelántelo")
                     .arg(percent(b->marginAtAftLimit)));
        line("Estimación de primer orden: compruebe el centrado en el primer vuelo.");
        return top + lineHeight * balanceLines;
    }

    void resultsTable(double left, double top)
    {
        write({left, top + lineHeight}, "Resultados", Qt::AlignLeft | Qt::AlignBottom, 9, true);
        for (std::size_t i = 0; i < resultFields.size(); ++i) {
            const double y = top + lineHeight * static_cast<double>(i + 2);
            const FieldFacts& f = facts(resultFields[i]);
            const auto x = value(resultFields[i]);
            write({left, y}, fromUtf8(f.paperName));
            write({left + 100, y}, x ? number(*x) : printable(m_record.text(resultFields[i])),
                  Qt::AlignRight | Qt::AlignBottom);
            write({left + 102, y}, fromUtf8(f.paperUnit));
        }
    }

    QPainter& m_painter;
    double m_dpm;
    const SketchRecord& m_record;
    QLocale m_locale;
    const PaperSettings& m_settings;
    int m_scale;
    Geometry m_geometry;
    DesignGeometry m_design;
    QPointF m_offset;
    double m_below = 0;
};

// Why a plan is refused, and which of the usual papers, or the 1:1 plan, would hold it.
QString doesNotFit(const SketchRecord& record, const QPageSize& paper)
{
    QString reason = QString("El dibujo no cabe en la página %1 a escala 1:20, ni en vertical ni "
                             "en horizontal. No se reduce para que quepa: la escala sería falsa.")
                         .arg(paperName(paper));
    for (const Paper& other : papers)
        if (other.id != paper.id() && planPaper(record, QPageSize(other.id)).fits)
            return reason + QString(" Cabría en %1.").arg(other.name);
    const PaperPlan overview = overviewPaper(record, paper);
    if (overview.fits)
        reason += QString(" El plano a tamaño real (1:1) lo lleva entero, con una vista de "
                          "conjunto a escala 1:%1.")
                      .arg(overview.scale);
    return reason;
}

// What stops a 1:20 plan before anything is written: a drawing too large for any file, or a
// page it does not fit.
QString refusal(const SketchRecord& record, const PaperPlan& plan, const QPageSize& paper,
                const QString& output)
{
    if (const QString problem = tooLargeToWrite(fullSizeDesign(record), output); !problem.isEmpty())
        return problem;
    return plan.fits ? QString() : doesNotFit(record, paper);
}

} // namespace

QString writeAtomically(const QString& path, const std::function<QString(QIODevice&)>& write)
{
    QString ownProblem;
    const QString problem = writeFileSafely(path, [&](QIODevice& device) {
        ownProblem = write(device);
        return ownProblem;
    });
    if (!problem.isEmpty() && problem != ownProblem)
        return saveError(path, problem);
    return ownProblem;
}

PaperPlan planPaper(const SketchRecord& record, const QPageSize& paper, int scale)
{
    const QSizeF portrait = paper.size(QPageSize::Millimeter);
    const Geometry geometry = scaled(drawnParts(record), scale);
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QSizeF page = orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
        for (const bool sideBySide : {false, true}) {
            const QSizeF needed =
                contentSize(geometry, sideBySide) + QSizeF(2 * margin, 2 * margin);
            if (needed.width() <= page.width() && needed.height() <= page.height())
                return {true, orientation, page, sideBySide, scale};
        }
    }
    return {false, QPageLayout::Portrait, portrait, false, scale};
}

PaperPlan overviewPaper(const SketchRecord& record, const QPageSize& paper)
{
    PaperPlan plan = planPaper(record, paper);
    // 1:40 and 1:50, then 1:100, 1:200, 1:500 and so on, to a 10 km drawing on any paper.
    for (int decade = 10; !plan.fits && decade <= 1'000'000; decade *= 10)
        for (const int step : {4, 5, 10, 20, 50})
            if (const int scale = decade * step / 10; scale > sketchScale && !plan.fits)
                plan = planPaper(record, paper, scale);
    return plan;
}

void paintPaper(QPainter& painter, double dotsPerMillimetre, const PaperPlan& plan,
                const SketchRecord& record, const PaperSettings& settings)
{
    PlanPainter(painter, dotsPerMillimetre, record, settings, plan.scale).paint(plan);
}

QString writePdf(const QString& path, const SketchRecord& record, const PaperSettings& settings)
{
    const PaperPlan plan = planPaper(record, settings.paper);
    if (const QString problem = refusal(record, plan, settings.paper, "guardarlo en PDF");
        !problem.isEmpty())
        return problem;
    return writeAtomically(path, [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        pdf.setTitle("Trenquil — planta 1:20");
        pdf.setCreator("Trenquil");
        pdf.setPageLayout(QPageLayout(settings.paper, plan.orientation, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf))
            return saveError(path, "no se ha podido crear el PDF.");
        paintPaper(painter, pdf.resolution() / millimetresPerInch, plan, record, settings);
        return painter.end() ? QString() : saveError(path, "no se ha podido crear el PDF.");
    });
}

QString writeSvg(const QString& path, const SketchRecord& record, const PaperSettings& settings)
{
    const PaperPlan plan = planPaper(record, settings.paper);
    if (const QString problem = refusal(record, plan, settings.paper, "guardarlo en SVG");
        !problem.isEmpty())
        return problem;
    return writeAtomically(path, [&](QIODevice& device) {
        // 254 dots an inch: ten to a millimetre, so the drawing's numbers stay readable.
        constexpr int resolution = 254;
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setResolution(resolution);
        const QSize size = (plan.page * resolution / millimetresPerInch).toSize();
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle("Trenquil — planta 1:20");
        QPainter painter;
        if (!painter.begin(&svg))
            return saveError(path, "no se ha podido crear el SVG.");
        paintPaper(painter, resolution / millimetresPerInch, plan, record, settings);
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

QString printPlan(QPrinter& printer, const SketchRecord& record, const PaperSettings& settings)
{
    PaperSettings onPrinter = settings;
    onPrinter.paper = printer.pageLayout().pageSize();
    // Printed to a file, the plan takes the same safe way to disk as a saved one.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(printer.outputFileName(), record, onPrinter);
    const PaperPlan plan = planPaper(record, onPrinter.paper);
    if (const QString problem = refusal(record, plan, onPrinter.paper, "imprimirlo");
        !problem.isEmpty())
        return problem;
    printer.setFullPage(true);
    printer.setPageOrientation(plan.orientation);
    QPainter painter;
    if (!painter.begin(&printer))
        return "La impresora no ha aceptado el trabajo.";
    paintPaper(painter, printer.resolution() / millimetresPerInch, plan, record, onPrinter);
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return "La impresión ha fallado.";
    return {};
}

} // namespace trenquil
