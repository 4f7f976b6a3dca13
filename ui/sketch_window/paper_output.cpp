/*
 * Lays out the 1:20 plan on a single page and sends it to PDF, SVG or a printer; an image goes to
 * PNG. planPaper measures the content first and picks orientation and arrangement, and the plan
 * writers refuse a page it does not fit instead of shrinking it. PlanPainter then works in page
 * millimetres, scaled by the device's dots per millimetre, so the same code serves all three
 * outputs. The sizes that planPaper reserves and the steps PlanPainter takes down the page share
 * the same constants and must change together. File output goes through writeAtomically; an empty
 * string means success, anything else is the message to show.
 */
#include "ui/sketch_window/paper_output.h"

#include "plan/balance.h"
#include "ui/common/safe_file.h"
#include "ui/sketch_window/drawn_parts.h"
#include "ui/sketch_window/painter_surface.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <langinfo.h>
#include <optional>
#include <vector>

namespace trenquil {
namespace {

// Millimetres on the page.
constexpr double margin = 15;
// The title block's last line ends 5 + 6 + 4 × 5 = 31 mm below the margin, so another line there
// needs a larger value.
constexpr double titleHeight = 34;
constexpr double gap = 8;
constexpr double barLength = 100;
constexpr double legendHeight = 20;
constexpr double lineHeight = 5;
// Lines reserved for the balance section, whether or not it writes them all, so that its height is
// known before the estimate is made.
constexpr double balanceLines = 5;
// Least width of the content. Texts are neither measured nor wrapped, so a longer sentence in the
// title or the balance section needs a larger value here.
constexpr double textWidth = 165;
// Where the dimensions stand off the outlines, and the room their texts take.
constexpr double dimensionOffset = 5;
constexpr double sideTextRoom = 9;
constexpr double momentTextRoom = 17;
constexpr double spanTextRoom = 5;

using Geometry = DrawnParts;

// The drawing with the room its dimensions need around it.
QRectF annotatedExtent(const Geometry& g)
{
    QRectF extent = g.extent;
    const auto add = [&](const QRectF& r) { extent = extent.isNull() ? r : extent.united(r); };
    // 5 mm to the dimension line, 1.5 to its text and 9 for the text: 15.5 mm to the left of the
    // outline. The 1.5 is the same gap that dimension() leaves.
    const double side = dimensionOffset + 1.5 + sideTextRoom;
    if (g.wing)
        add(g.wing->adjusted(-side, -(dimensionOffset + spanTextRoom), 0, 0));
    if (g.stabiliser)
        add(g.stabiliser->adjusted(-side, 0, 0, dimensionOffset + spanTextRoom));
    if (g.tailMoment || g.noseMoment) {
        // The moments stand beside whichever part reaches farther right, as dimensions() places
        // them. The strip added is 1 mm high because it has to widen the extent, not lengthen it.
        const double right = std::max(g.wing ? g.wing->right() : extent.right(),
                                      g.stabiliser ? g.stabiliser->right() : extent.right());
        add(QRectF(right, extent.top(), dimensionOffset + 1.5 + momentTextRoom, 1));
    }
    return extent;
}

// Values end 100 mm from the table's left edge and units start at 102, which leaves 18 mm for the
// unit.
constexpr double tableWidth = 120;
constexpr double tableColumn = 125; // where the table stands beside the bar

// The plan's size: title, drawing, balance, then the bar and the table below each other or,
// on a wide page, side by side.
QSizeF contentSize(const Geometry& g, bool sideBySide)
{
    // Measured with the dimensions included, since they take up paper just as the outlines do.
    const QRectF drawing = annotatedExtent(g);
    // One line more than there are fields, for the heading.
    const double table = lineHeight * (resultFields.size() + 1);
    // Side by side takes 125 + 120 = 245 mm, or 275 with both margins: too wide for an upright A4
    // (210) but not for one on its side (297).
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

// Paints one plan, in millimetres from the page's corner. It keeps references to the painter, the
// record and the settings, so these must outlive it; paintPaper builds one for a single paint()
// and lets it go.
class PlanPainter {
public:
    PlanPainter(QPainter& painter, double dotsPerMillimetre, const SketchRecord& record,
                const PaperSettings& settings)
        : m_painter(painter), m_dpm(dotsPerMillimetre), m_record(record), m_locale(settings.locale),
          m_settings(settings), m_geometry(drawnParts(record.drawing))
    {
        const QRectF drawing = annotatedExtent(m_geometry);
        // Puts the corner of the annotated extent at the margin, under the title. An extent that
        // starts at (-10, 20) gives an offset of (25, 29), so that corner lands at (15, 49).
        m_offset = QPointF(margin - drawing.left(), margin + titleHeight - drawing.top());
        m_below = margin + titleHeight + drawing.height() + gap;
    }

    void paint(const PaperPlan& plan)
    {
        titleBlock();
        // The band goes before the drawing so that its fill lies under the outlines.
        balanceBand();
        drawing(plan);
        dimensions();
        // Each block returns the y at which the next may start. Side by side, the table shares its
        // top with the bar; otherwise it starts below the bar's block.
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
        // Pen widths are in millimetres too under this scale. The restore also drops the pens,
        // brushes and hints set in `draw`, so each call has to set its own.
        m_painter.save();
        m_painter.scale(m_dpm, m_dpm);
        draw();
        m_painter.restore();
    }

    void titleBlock()
    {
        double y = margin + 5;
        write({margin, y}, "Trenquil — Planta a escala 1:20", Qt::AlignLeft | Qt::AlignBottom, 12,
              true);
        y += 6;
        write({margin, y}, m_locale.toString(m_settings.date, QLocale::LongFormat));
        // The field's text, not its number, so an entry that cannot be read as a number still
        // appears as it stands.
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
        // The first selected option of the group gives the name; `none` is returned when the group
        // has no selection.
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
    std::optional<Balance> balance() const
    {
        return m_geometry.wing ? balanceOf(m_record) : std::nullopt;
    }

    void balanceBand()
    {
        const auto chord = value(Field::CuerdaAla);
        if (!m_geometry.wing || !chord)
            return;
        // Without an estimate the limits of a default Balance decide, and the band is drawn only
        // where its aft limit lies behind the forward one.
        const Balance b = balance().value_or(Balance{});
        if (b.aft <= b.forward)
            return;
        const QRectF wing = m_geometry.wing->translated(m_offset);
        // At 1:20 a centimetre of the design is half a millimetre.
        const double chordMm = *chord / 2;
        // The leading edge is the wing's top, and the limits are fractions of the chord measured
        // down from it. A chord of 20 cm is 10 mm here, so a forward limit of 0.25 lies 2.5 mm
        // below the top.
        const QRectF band(QPointF(wing.left(), wing.top() + b.forward * chordMm),
                          QPointF(wing.right(), wing.top() + b.aft * chordMm));
        inMillimetres([&] {
            m_painter.fillRect(band, bandFill);
            m_painter.setPen(QPen(bandEdge, 0.3, Qt::SolidLine, Qt::FlatCap));
            m_painter.drawLine(band.topLeft(), band.topRight());
            m_painter.drawLine(band.bottomLeft(), band.bottomRight());
        });
    }

    void drawing(const PaperPlan& plan)
    {
        inMillimetres([&] {
            m_painter.translate(m_offset);
            // After the translation the page's corner is at -m_offset, so this rectangle is the
            // whole page in the drawing's own coordinates.
            PainterSurface surface(m_painter,
                                   {QRectF(-m_offset, plan.page), 1, 0.25, std::nullopt});
            m_record.drawing.replay(surface);
        });
        const auto b = balance();
        const auto chord = value(Field::CuerdaAla);
        if (!b || !chord)
            return;
        // Dereferenced without a test because balance() has a value only when the wing was drawn.
        const QRectF wing = m_geometry.wing->translated(m_offset);
        // Halved for the 1:20 scale, as in the band: a neutral point at 0.4 of a 20 cm chord lies
        // 4 mm behind the leading edge.
        const QPointF mark(wing.center().x(), wing.top() + b->neutralPoint * *chord / 2);
        inMillimetres([&] {
            m_painter.setRenderHint(QPainter::Antialiasing, true);
            m_painter.setPen(Qt::NoPen);
            m_painter.setBrush(neutralPointColour);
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
            // An exact comparison is enough, since callers pass the same y to both ends of a
            // horizontal line. It decides which way the ticks cross it.
            const bool horizontal = from.y() == to.y();
            for (const QPointF end : {from, to}) {
                if (horizontal)
                    m_painter.drawLine(end - QPointF(0, 1.2), end + QPointF(0, 1.2));
                else
                    m_painter.drawLine(end - QPointF(1.2, 0), end + QPointF(1.2, 0));
            }
        });
        // Still page millimetres: write() does its own scaling, so the label is placed outside
        // inMillimetres.
        QPointF at = from + (to - from) * along;
        // `side` names the part of the text that touches the point, so the text falls on the
        // opposite side: AlignBottom puts it above the line, AlignRight to its left. The shift
        // keeps it clear of the line.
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
        // The label is the number in the field, not a length measured on the paper; where the
        // field cannot be read, the dimension is left out.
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
        // annotatedExtent reserves its strip from this same edge, so a change to one place needs
        // the other.
        const double x = right + m_offset.x() + dimensionOffset;
        const auto moment = [&](const std::optional<QLineF>& line, Field field, const char* name) {
            if (!line || !value(field))
                return;
            const QLineF onPaper = line->translated(m_offset);
            // Only the heights of the moment's line are used. Both ends move sideways to the
            // common x, which makes the dimension vertical.
            dimension({x, onPaper.y1()}, {x, onPaper.y2()},
                      QString("%1 %2").arg(name, number(*value(field))),
                      Qt::AlignLeft | Qt::AlignVCenter);
        };
        moment(m_geometry.tailMoment, Field::Cola, "Cola");
        moment(m_geometry.noseMoment, Field::Morro, "Morro");
    }

    double calibration(double top)
    {
        // Within the 20 mm block the caption ends at 5 mm, the bar lies at 8 with ticks from 6 to
        // 10, and the scale note ends at 15.
        paintCalibrationBar(m_painter, m_dpm, {margin, top + 8});
        write({margin, top + 5}, "100 mm — compruebe la escala");
        write({margin, top + 15}, "Escala 1:20 · cotas en cm");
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
        const auto chord = value(Field::CuerdaAla);
        // Two lines replace the estimate here, yet the full height is returned, so the blocks
        // below stay where contentSize counted them.
        if (!b || !chord) {
            // Names those of the six entries that give no number; when all of them do, the text
            // speaks of an element that was not drawn.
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
        // The limits are fractions of the chord, so times the chord in cm they give distances from
        // the leading edge: 0.25 of 20 cm is 5 cm.
        line(QString("Centrado para el primer vuelo (banda): de %1 a %2 cm del borde de ataque "
                     "(%3 a %4 de la cuerda).")
                 .arg(number(b->forward * *chord), number(b->aft * *chord), percent(b->forward),
                      percent(b->aft)));
        line(QString("Punto neutro estimado (punto azul): %1 cm del borde de ataque (%2 de la "
                     "cuerda).")
                 .arg(number(b->neutralPoint * *chord), percent(b->neutralPoint)));
        // The bare percent sign after 33 stays in the text, because arg() replaces only numbered
        // markers such as %1.
        line(QString("Margen estático con el centro de gravedad al 33 %: %1.")
                 .arg(percent(b->marginAtAftLimit)));
        // With this warning the section has five lines and fills the height reserved by
        // balanceLines; a further sentence would run into the bar's caption.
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
            // The heading ends one line below the top, so row 0 ends at the second, 10 mm down,
            // and the last row ends exactly at the height that contentSize counted.
            const double y = top + lineHeight * static_cast<double>(i + 2);
            const FieldFacts& f = facts(resultFields[i]);
            const auto x = value(resultFields[i]);
            write({left, y}, fromUtf8(f.paperName));
            // Right-aligned at a fixed column, so that numbers with two decimals line up. A field
            // without a number shows its text instead.
            write({left + 100, y}, x ? number(*x) : printable(m_record.text(resultFields[i])),
                  Qt::AlignRight | Qt::AlignBottom);
            write({left + 102, y}, fromUtf8(f.paperUnit));
        }
    }

    QPainter& m_painter;
    // Device dots in a millimetre of the page.
    double m_dpm;
    const SketchRecord& m_record;
    QLocale m_locale;
    const PaperSettings& m_settings;
    Geometry m_geometry;
    // Added to a point of the drawing, gives its place on the page.
    QPointF m_offset;
    // Where the balance section starts on the page, below the drawing and the gap.
    double m_below = 0;
};

// Runs `write` straight into a temporary file and puts it in place whole, or leaves the old
// file as it was: a generator's own device errors show as failed writes.
template <typename Write>
QString writeAtomically(const QString& path, Write write)
{
    // Kept outside the callback so that the generator's message can be told apart from one that
    // writeFileSafely reports by itself.
    QString ownProblem;
    const QString problem = writeFileSafely(path, [&](QIODevice& device) {
        ownProblem = write(device);
        return ownProblem;
    });
    // A failed write on the disk says more than what it made the generator say.
    if (!problem.isEmpty() && problem != ownProblem)
        return saveError(path, problem);
    // The callbacks already build their messages with saveError, so wrapping this one again would
    // name the file twice.
    return ownProblem;
}

QString paperName(const QPageSize& paper)
{
    switch (paper.id()) {
    case QPageSize::A4:
        return "A4";
    case QPageSize::Letter:
        return "Carta";
    case QPageSize::A3:
        return "A3";
    default:
        return paper.name();
    }
}

// Why a plan is refused, and on which of the usual papers it would fit.
QString doesNotFit(const SketchRecord& record, const QPageSize& paper)
{
    QString reason = QString("El dibujo no cabe en la página %1 a escala 1:20, ni en vertical ni "
                             "en horizontal. No se reduce para que quepa: la escala sería falsa.")
                         .arg(paperName(paper));
    // Tries A4, Letter and A3 in that order, leaving out the refused paper, and suggests the first
    // that fits in either orientation. If none does, the reason stands alone.
    for (const auto id : {QPageSize::A4, QPageSize::Letter, QPageSize::A3})
        if (id != paper.id() && planPaper(record, QPageSize(id)).fits)
            return reason + QString(" Cabría en %1.").arg(paperName(QPageSize(id)));
    return reason;
}

} // namespace

void paintText(QPainter& painter, double dotsPerMillimetre, QPointF at, const QString& s,
               Qt::Alignment alignment, double points, bool bold)
{
    painter.save();
    // The position is worked out in device dots and the font is sized in points, so a scale left
    // on the painter would apply on top of both.
    painter.resetTransform();
    QFont font("Liberation Sans");
    font.setPointSizeF(points);
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QPointF device = at * dotsPerMillimetre;
    // A box 200 mm square is set so that the edge or centre named by `alignment` falls on `at`. At
    // 10 dots a millimetre, right and bottom at (50, 20) give a box from (-1500, -1800) to (500,
    // 200).
    const double room = 200 * dotsPerMillimetre;
    const double left = alignment & Qt::AlignRight     ? device.x() - room
                        : alignment & Qt::AlignHCenter ? device.x() - room / 2
                                                       : device.x();
    const double top = alignment & Qt::AlignTop       ? device.y()
                       : alignment & Qt::AlignVCenter ? device.y() - room / 2
                                                      : device.y() - room;
    painter.drawText(QRectF(left, top, room, room), int(alignment), s);
    painter.restore();
}

void paintCalibrationBar(QPainter& painter, double dotsPerMillimetre, QPointF at)
{
    painter.save();
    // Drops any scale of the caller, so that the bar's length depends on dotsPerMillimetre alone.
    painter.resetTransform();
    painter.scale(dotsPerMillimetre, dotsPerMillimetre);
    painter.setPen(QPen(Qt::black, 0.3, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(at, at + QPointF(barLength, 0));
    for (const double x : {0.0, 50.0, barLength})
        painter.drawLine(at + QPointF(x, -2), at + QPointF(x, 2));
    painter.restore();
}

QString printable(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        // The characters that XML 1.0 allows. SVG is XML, and a single control character such as
        // 0x07 would make the document unreadable to a parser; it becomes U+FFFD instead.
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        safe += QString::fromUcs4(allowed ? &c : U"\uFFFD", 1);
    }
    return safe;
}

QString printable(const std::string& text)
{
    return printable(QString::fromStdString(text));
}

QString saveError(const QString& path, const QString& reason)
{
    // Both values go in with one arg() call, so a file name that contains \"%2\" is not taken for
    // a marker.
    return QString("No se ha podido guardar «%1»: %2").arg(QFileInfo(path).fileName(), reason);
}

QPageSize defaultPaper()
{
    // glibc hands the sizes over as numbers in the pointer.
    union {
        char* string;
        unsigned int word;
    } width{}, height{};
    width.string = nl_langinfo(_NL_PAPER_WIDTH);
    height.string = nl_langinfo(_NL_PAPER_HEIGHT);
    if (width.word > 0 && height.word > 0) {
        // One millimetre of tolerance absorbs rounding: Letter is 215.9 × 279.4 mm, which toSize()
        // makes 216 × 279. A match gives the named size, which paperName and doesNotFit compare by
        // id.
        for (const auto id : {QPageSize::A4, QPageSize::Letter, QPageSize::A3}) {
            const QSize size = QPageSize(id).size(QPageSize::Millimeter).toSize();
            if (qAbs(size.width() - int(width.word)) <= 1 &&
                qAbs(size.height() - int(height.word)) <= 1)
                return QPageSize(id);
        }
        // No usual paper matches, so the locale's own measures are used as they are.
        return QPageSize(QSizeF(width.word, height.word), QPageSize::Millimeter);
    }
    return QLocale().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize(QPageSize::Letter)
                                                                      : QPageSize(QPageSize::A4);
}

PaperPlan planPaper(const SketchRecord& record, const QPageSize& paper)
{
    const QSizeF portrait = paper.size(QPageSize::Millimeter);
    const Geometry geometry = drawnParts(record.drawing);
    // Portrait before landscape and, within each, stacked before side by side: the first
    // arrangement that fits wins, so the page is turned only when neither upright one does.
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        const QSizeF page = orientation == QPageLayout::Portrait ? portrait : portrait.transposed();
        for (const bool sideBySide : {false, true}) {
            // The margin counts on both sides. An upright A4 therefore offers 180 × 267 mm to the
            // content.
            const QSizeF needed =
                contentSize(geometry, sideBySide) + QSizeF(2 * margin, 2 * margin);
            if (needed.width() <= page.width() && needed.height() <= page.height())
                return {true, orientation, page, sideBySide};
        }
    }
    // The remaining values just fill the result; callers must look at `fits` before painting.
    return {false, QPageLayout::Portrait, portrait, false};
}

void paintPaper(QPainter& painter, double dotsPerMillimetre, const PaperPlan& plan,
                const SketchRecord& record, const PaperSettings& settings)
{
    PlanPainter(painter, dotsPerMillimetre, record, settings).paint(plan);
}

QString writePdf(const QString& path, const SketchRecord& record, const PaperSettings& settings)
{
    const PaperPlan plan = planPaper(record, settings.paper);
    if (!plan.fits)
        return doesNotFit(record, settings.paper);
    return writeAtomically(path, [&](QIODevice& device) {
        QPdfWriter pdf(&device);
        pdf.setTitle("Trenquil — planta 1:20");
        pdf.setCreator("Trenquil");
        // No margins on the device, because the plan's coordinates start at the paper's corner and
        // already include its 15 mm.
        pdf.setPageLayout(QPageLayout(settings.paper, plan.orientation, QMarginsF()));
        QPainter painter;
        if (!painter.begin(&pdf))
            return saveError(path, "no se ha podido crear el PDF.");
        paintPaper(painter, pdf.resolution() / 25.4, plan, record, settings);
        // Ended by hand, not left to the destructor, because a failure to finish the document
        // shows in the value returned.
        return painter.end() ? QString() : saveError(path, "no se ha podido crear el PDF.");
    });
}

QString writeSvg(const QString& path, const SketchRecord& record, const PaperSettings& settings)
{
    const PaperPlan plan = planPaper(record, settings.paper);
    if (!plan.fits)
        return doesNotFit(record, settings.paper);
    return writeAtomically(path, [&](QIODevice& device) {
        // 254 dots an inch: ten to a millimetre, so the drawing's numbers stay readable.
        constexpr int resolution = 254;
        QSvgGenerator svg;
        svg.setOutputDevice(&device);
        svg.setResolution(resolution);
        // At 254 dots an inch a millimetre is 10 units, so an A4 page measures 2100 × 2970. The
        // view box has the same size, which makes one unit in the file a tenth of a millimetre.
        const QSize size = (plan.page * resolution / 25.4).toSize();
        svg.setSize(size);
        svg.setViewBox(QRect(QPoint(0, 0), size));
        svg.setTitle("Trenquil — planta 1:20");
        QPainter painter;
        if (!painter.begin(&svg))
            return saveError(path, "no se ha podido crear el SVG.");
        paintPaper(painter, resolution / 25.4, plan, record, settings);
        return painter.end() ? QString() : saveError(path, "no se ha podido crear el SVG.");
    });
}

QString writePng(const QString& path, const QImage& image)
{
    return writeAtomically(path, [&](QIODevice& device) {
        // save() tells no more than success or failure, so the message is general unless the disk
        // reports its own error.
        return image.save(&device, "PNG") ? QString()
                                          : saveError(path, "no se ha podido crear el PNG.");
    });
}

QString printPlan(QPrinter& printer, const SketchRecord& record, const PaperSettings& settings)
{
    // The paper set on the printer replaces the one in the settings; the copy leaves the caller's
    // settings untouched, and the date and locale carry over.
    PaperSettings onPrinter = settings;
    onPrinter.paper = printer.pageLayout().pageSize();
    // Printed to a file, the plan takes the same safe way to disk as a saved one.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdf(printer.outputFileName(), record, onPrinter);
    const PaperPlan plan = planPaper(record, onPrinter.paper);
    if (!plan.fits)
        return doesNotFit(record, onPrinter.paper);
    // Full page puts the origin at the paper's corner instead of the printable area's, as the plan
    // expects. This and the orientation come before begin(), so that the first page already has
    // them.
    printer.setFullPage(true);
    printer.setPageOrientation(plan.orientation);
    QPainter painter;
    if (!painter.begin(&printer))
        return "La impresora no ha aceptado el trabajo.";
    paintPaper(painter, printer.resolution() / 25.4, plan, record, onPrinter);
    // begin() only shows that the job was opened; errors during the printing itself appear here.
    if (!painter.end() || printer.printerState() == QPrinter::Error)
        return "La impresión ha fallado.";
    return {};
}

} // namespace trenquil
