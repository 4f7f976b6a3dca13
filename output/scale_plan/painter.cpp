// Paints the 1:20 plan's page: the title block, the drawing with the parts over it, the
// dimensions, the balance, the assumptions, the bar, the results and the flight figures.
#include "output/common/painter_surface.h"
#include "output/scale_plan/layout.h"
#include "output/scale_plan/scale_plan.h"
#include "plan/balance.h"
#include "plan/design_flight.h"
#include "plan/planform_drawing.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace trenquil {
namespace {

using namespace planpage;

// Supplies the plan's usual defaults for paintText: 9 points, with `at` as the bottom left corner
// of the text, so a y passed here is the line's foot.
void text(QPainter& painter, double dotsPerMillimetre, QPointF at, const QString& s,
          Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBottom, double points = 9,
          bool bold = false)
{
    paintText(painter, dotsPerMillimetre, at, s, alignment, points, bold);
}

// Paints one page per object. The constructor fixes the geometry and the offset from drawing to
// page; paint() or paintSecond() then works down the page, each block taking the y that the one
// above it returned. The model and the settings are held by reference and must outlive the object.
class PlanPainter {
public:
    PlanPainter(QPainter& painter, double dotsPerMillimetre, const DesignModel& model,
                const PaperSettings& settings, int scale, bool levelParts)
        : m_painter(painter), m_dpm(dotsPerMillimetre), m_record(model.record()),
          m_settings(settings), m_scale(scale), m_construction(model.construction()),
          m_levelParts(levelParts), m_parts(model.parts()),
          m_geometry(scaled(drawnParts(m_record), scale, m_parts, levelParts)),
          m_design(model.geometry()), m_flight(flightTexts(model.flight(), m_record.format)),
          m_weight(balanceSummary(model.designFlight(), m_record.format))
    {
        // The annotated extent reaches left of and above the outlines, to hold the dimensions, so
        // its corner and not the wing's goes under the title. With the wing's left edge at 0 and
        // nothing further left, drawing.left() is -(5 + 1.5 + 9) = -15.5 and the offset's x is 15
        // + 15.5 = 30.5.
        const QRectF drawing = annotatedExtent(m_geometry);
        m_offset = QPointF(margin - drawing.left(), margin + titleHeight - drawing.top());
        // The same sum as in contentSize(), plus the margin. A change to one needs the same change
        // in the other, or the blocks below no longer fit the page that was chosen.
        m_below = margin + titleHeight + drawing.height() + gap;
    }

    void paint(const PaperPlan& plan)
    {
        // The band's fill has to come before the sketch is replayed, or it would cover the
        // outlines inside it.
        titleBlock();
        balanceBand();
        drawing(plan);
        dimensions();
        // The balance block has a fixed height, so y does not depend on how many lines it writes.
        const double y = balanceSection(m_below);
        // notes() reads both m_bill and m_assumptionsMoved, so they are set before either branch
        // below. When the assumptions have moved too, m_bill stays empty, because notes() then
        // writes its own pointer to page 2.
        if (m_levelParts)
            m_bill = billTexts(plan.bill, plan.billProblem, m_record.format);
        else if (plan.secondPage && !plan.assumptionsOnSecondPage)
            m_bill = {continuedOnSecondPage};
        m_assumptionsMoved = plan.assumptionsOnSecondPage;
        if (plan.sideBySide) {
            // On a wide page the bar comes first and the notes hang under it in the left column.
            // The table starts at the same y, 15 + 125 = 140 mm from the page's left edge.
            notes(calibration(y), notesWidth(true));
            resultsTable(margin + tableColumn, y);
            // The flight figures go up beside the title block, starting at the top margin. Their
            // lines are wrapped to what the page leaves: one 420 mm wide gives 420 - 30 - 125 =
            // 265 mm.
            flightBlock(margin + tableColumn, margin,
                        wrapped(m_flight, flightWidthBesideTitle(plan.page), flightPoints));
        } else {
            // On a narrow page the order is turned round: the notes first, then the bar under
            // them, then the table where the bar's block ends, with the flight figures beside it.
            const double table = calibration(notes(y, notesWidth(false)));
            resultsTable(margin, table);
            flightBlock(margin + flightColumn, table, wrapped(m_flight, flightWidth, flightPoints));
        }
    }

    // The second page: the level parts alone under a title of their own, then the fuselage's
    // rules and the bill, and the bar that proves the page's scale.
    void paintSecond(const PaperPlan& plan)
    {
        write({margin, margin + 5},
              QString("Trenquil — Planta a escala 1:%1, página 2: fuselaje y piezas").arg(m_scale),
              Qt::AlignLeft | Qt::AlignBottom, 12, true);
        if (!m_settings.designName.isEmpty())
            write({margin, margin + 11},
                  QString("Diseño «%1»").arg(printable(m_settings.designName)));
        // Replaces the first page's geometry. The new one has no wing or stabiliser, so placeOf()
        // finds a place only for the level parts and balanceBand() passes over the rest. The
        // drawing starts at the origin and carries no dimensions, so the offset is simply the
        // corner under the title.
        m_geometry = levelPartsAlone(m_parts, m_scale);
        m_offset = QPointF(margin, margin + secondTitleHeight);
        double y = margin + secondTitleHeight;
        // With no level part the texts start straight under the title, and secondPageSize()
        // likewise counts no height for a drawing.
        if (!m_geometry.beside.empty()) {
            balanceBand();
            y += m_geometry.extent.height() + gap;
        }
        // Wrapped to the same width that secondPageSize() allows as its least, at the default
        // notePoints.
        const QStringList lines =
            wrapped(secondPageTexts(m_parts, m_construction, m_record.format, plan.bill,
                                    plan.billProblem, m_scale, plan.assumptionsOnSecondPage),
                    textWidth);
        // Text stands on its bottom edge, so the first line goes one line height below y and not
        // at y itself.
        for (qsizetype i = 0; i < lines.size(); ++i)
            write({margin, y + noteLineHeight * double(i + 1)}, lines[i],
                  Qt::AlignLeft | Qt::AlignBottom, notePoints);
        // notesHeight() adds half a normal line as a gap before the bar: ten lines take 35 + 2.5 =
        // 37.5 mm.
        calibration(y + notesHeight(lines));
    }

private:
    QString number(double x) const { return fixedText(x, 2, m_record.format); }
    // Takes a fraction, not a percentage: 0.25 is written as 25.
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
        // Saving and restoring keeps the scale to this call, together with any pen, brush, hint or
        // translation that `draw` sets. Each caller therefore sets up what it needs and need not
        // undo it.
        m_painter.save();
        m_painter.scale(m_dpm, m_dpm);
        draw();
        m_painter.restore();
    }

    // The title stands at 20 mm, the date at 26 and the four choices at 31, 36, 41 and 46, while
    // the drawing's area begins at 15 + 34 = 49. One more line would need a larger titleHeight.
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
        // These are the texts as they stand in the record, not numbers read from them, so they
        // pass through printable() before they reach the page.
        const auto field = [&](Field f) { return printable(m_record.text(f)); };
        QString mode;
        // The area option is tested first and would win if both were selected.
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
        // Gives the name of the first selected option in the order listed, or `none` where the
        // group has no selection.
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

    // Empty where the field's text cannot be read as a number; callers then leave out the
    // dimension or write the text as it stands.
    std::optional<double> value(Field field) const { return m_record.number(field); }

    // The balance estimate, where every field it needs can be read and the wing was drawn.
    std::optional<Balance> balance() const { return m_design.balance; }

    // The band's fill under the sketch's outlines, and the parts over it.
    void balanceBand()
    {
        // All the fills are painted before cutParts() draws any line, so the band of one part
        // cannot cover the lines of another.
        for (std::size_t index = 0; index < m_parts.parts.size(); ++index) {
            const Part& part = m_parts.parts[index];
            const auto place = placeOf(index);
            if (!part.band || !place)
                continue;
            // Across its outlines, not the marks beside them.
            PartBox box = boxOf(part.outlines.front().path);
            // The box grows from the first outline's, so a part with a band must have at least one
            // outline.
            for (const PartOutline& outline : part.outlines)
                box = united(box, boxOf(outline.path));
            // The band runs the full width of the outlines, between its two y values in the part's
            // own axes. Two opposite corners are enough to map it, because each mapping from
            // placeOf() scales and shifts the axes without turning them.
            const QRectF band((*place)({box.left, part.band->first}),
                              (*place)({box.right, part.band->second}));
            inMillimetres([&] {
                m_painter.fillRect(band.translated(m_offset),
                                   colours::of(styleOf(Kind::BalanceBand).onPlan.colour));
            });
        }
        cutParts();
    }

    void drawing(const PaperPlan& plan)
    {
        inMillimetres([&] {
            m_painter.translate(m_offset);
            // The sketch's millimetres are already at 1:20, so only the ratio is left to apply: 1
            // at 1:20, 2 at 1:10.
            const double k = double(sketchScale) / m_scale;
            m_painter.scale(k, k);
            // The surface works in the sketch's units, so the page's rectangle is turned back into
            // them: the page's corner lies at -m_offset / k. The 0.25 is divided by k so that the
            // painter's scale brings it back to 0.25 mm on paper.
            PainterSurface surface(
                m_painter, {QRectF(-m_offset / k, plan.page / k), 1, 0.25 / k, std::nullopt});
            // A wing that is not a rectangle needs its planform handed to the replay; otherwise
            // the recorded drawing is replayed as it is.
            if (m_design.wing && !m_design.wing->isRectangle())
                replayWithPlanform(m_record.drawing, m_design.wing->planform, surface);
            else
                m_record.drawing.replay(surface);
        });
        // A second pass after the replay, so that the dots lie on top of the sketch's lines.
        for (std::size_t index = 0; index < m_parts.parts.size(); ++index) {
            const Part& part = m_parts.parts[index];
            const auto place = placeOf(index);
            if (!part.neutralPoint || !place)
                continue;
            // Already in page millimetres, offset included, so the block below must not translate
            // again.
            const QPointF mark = (*place)(*part.neutralPoint) + m_offset;
            inMillimetres([&] {
                m_painter.setRenderHint(QPainter::Antialiasing, true);
                m_painter.setPen(Qt::NoPen);
                m_painter.setBrush(colours::of(styleOf(Kind::NeutralPoint).onPlan.colour));
                m_painter.drawEllipse(mark, 0.8, 0.8);
                m_painter.setBrush(Qt::NoBrush);
            });
        }
    }

    // Where a point of a part (mm in its own axes) falls on the page: a part of the planform
    // within the outline the sketch drew for it, a part beside it at the plan's scale in its
    // place; none for a part the plan does not show.
    std::optional<std::function<QPointF(const PartPoint&)>> placeOf(std::size_t index) const
    {
        const Part& part = m_parts.parts[index];
        const PartBox box = boxOf(part);
        // A part that stands for one of the sketch's elements is placed by that element's
        // rectangle, and has no place if the sketch did not draw it.
        if (part.drawnAs) {
            const std::optional<QRectF>& drawn = m_geometry.drawn(*part.drawnAs);
            if (!drawn)
                return std::nullopt;
            // Copied because the function returned outlives this call; it holds its own rectangle
            // and box instead of referring to locals.
            const QRectF r = *drawn;
            // A shaped wing at the plan's scale from its root's leading edge, which the
            // outline traced in the sketch's box keeps at the box's top.
            if (part.kind == Kind::Wing && m_design.wing && !m_design.wing->isRectangle())
                return [r, k = r.width() / m_design.wing->spanMm()](const PartPoint& p) {
                    return QPointF(r.left() + p.x * k, r.top() + p.y * k);
                };
            // Each axis is fitted on its own, so the part's box fills the sketch's rectangle
            // exactly even where their proportions differ. The box's width and height must not be
            // zero. With a 200 mm box drawn 10 mm wide, a point 50 mm in falls at 2.5 mm.
            return [r, box](const PartPoint& p) {
                return QPointF(r.left() + (p.x - box.left) * r.width() / box.width(),
                               r.top() + (p.y - box.top) * r.height() / box.height());
            };
        }
        // Parts beside the planform are found by their index in the parts list, so the geometry
        // must have been built from this same list.
        for (const auto& [i, r] : m_geometry.beside)
            if (i == index)
                return [r = r, box, scale = m_scale](const PartPoint& p) {
                    // Both axes are divided by the plan's scale: at 1:20 a point 60 mm from the
                    // part's left edge falls 3 mm from the rectangle's.
                    return QPointF(r.left() + (p.x - box.left) / scale,
                                   r.top() + (p.y - box.top) / scale);
                };
        return std::nullopt;
    }

    // Every part's lines over the sketch's outlines, each in its kind's pen and order; the
    // parts beside the planform with their captions.
    void cutParts()
    {
        const std::vector<const KindStyle*> order = planOrder();
        // The same test makes assumptionTexts() say that the ribs are missing, so the two must
        // stay together. If the widest bay is 50 mm, 1:20 leaves 2.5 mm and the ribs are drawn;
        // 1:100 leaves 0.5, under the 0.75 limit, and they are dropped. Without build data there
        // is nothing to measure, and they are kept.
        const bool ribsApart = !m_parts.build || !ribsTooClose(*m_parts.build, m_scale);
        for (std::size_t index = 0; index < m_parts.parts.size(); ++index) {
            const Part& part = m_parts.parts[index];
            const auto place = placeOf(index);
            if (!place)
                continue;
            // Outlines go in before marks, so within one kind the marks are drawn later. The
            // pointers refer to paths in the parts list, which must not change meanwhile.
            std::vector<std::pair<Kind, const PartPath*>> paths;
            for (const PartOutline& outline : part.outlines)
                paths.emplace_back(kindOf(part, outline), &outline.path);
            for (const PartMark& mark : part.marks)
                if (mark.kind != Kind::RibStation || ribsApart)
                    paths.emplace_back(mark.kind, &mark.path);
            inMillimetres([&] {
                m_painter.translate(m_offset);
                m_painter.setBrush(Qt::NoBrush);
                // The kinds are the outer loop, so what lies on top within a part follows
                // planOrder() and not the order of its paths. A kind absent from that order is not
                // drawn.
                for (const KindStyle* style : order)
                    for (const auto& [kind, path] : paths) {
                        if (kind != style->kind)
                            continue;
                        m_painter.setPen(penOf(style->onPlan));
                        QPolygonF points;
                        for (const PartPoint& p : path->points)
                            points << (*place)(p);
                        if (path->closed)
                            m_painter.drawPolygon(points);
                        else
                            m_painter.drawPolyline(points);
                    }
            });
            // Captions are written outside the scaled block, since the text functions take
            // dotsPerMillimetre themselves.
            for (const Geometry::Caption& caption : m_geometry.captions) {
                if (caption.part != index)
                    continue;
                // A turned caption is anchored at its box's top right corner and an upright one at
                // its top left. The boxes are in the drawing's coordinates and need the offset.
                if (caption.turned)
                    paintTurnedText(m_painter, m_dpm, caption.box.topRight() + m_offset,
                                    fromUtf8(part.caption), captionPoints);
                else
                    write(caption.box.topLeft() + m_offset, fromUtf8(part.caption),
                          Qt::AlignLeft | Qt::AlignTop, captionPoints);
            }
        }
    }

    // The rules the parts follow, a short block under the balance.
    double notes(double top, double width)
    {
        // If the assumptions have moved to the second page, one line pointing there takes their
        // place.
        std::vector<std::string> texts =
            m_assumptionsMoved
                ? std::vector<std::string>{assumptionsOnSecondPage}
                : assumptionTexts(m_parts, m_construction, m_record.format, m_scale, m_levelParts);
        // m_bill holds the whole bill, the line pointing to page 2 or nothing, as paint() chose,
        // so it is appended without a test.
        texts.insert(texts.end(), m_bill.begin(), m_bill.end());
        const QStringList lines = wrapped(texts, width);
        for (qsizetype i = 0; i < lines.size(); ++i)
            write({margin, top + noteLineHeight * double(i + 1)}, lines[i],
                  Qt::AlignLeft | Qt::AlignBottom, notePoints);
        // The narrow layout puts the bar at this y, so it must count the lines after wrapping.
        return top + notesHeight(lines);
    }

    // A dimension line with a tick at each end and its value in cm beside it, `along` of the
    // way from `from` to `to`.
    void dimension(QPointF from, QPointF to, const QString& label, Qt::Alignment side,
                   double along = 0.5)
    {
        inMillimetres([&] {
            m_painter.setPen(QPen(Qt::black, 0.2, Qt::SolidLine, Qt::FlatCap));
            m_painter.drawLine(from, to);
            // An exact comparison is enough, because the callers give both ends of a horizontal
            // line the same y.
            const bool horizontal = from.y() == to.y();
            for (const QPointF end : {from, to}) {
                if (horizontal)
                    m_painter.drawLine(end - QPointF(0, 1.2), end + QPointF(0, 1.2));
                else
                    m_painter.drawLine(end - QPointF(1.2, 0), end + QPointF(1.2, 0));
            }
        });
        // `along` is a fraction of the line: 0.3 on a span of 200 mm puts the label 60 mm from
        // `from`.
        QPointF at = from + (to - from) * along;
        // The side names the edge of the label that faces the line, so the label is moved the
        // other way: AlignBottom puts it above, AlignRight to the left. Top and bottom are tested
        // first; the horizontal cases pair their flag with AlignVCenter, which matches neither.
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
        // The figures come from the record's fields and not from the drawn lengths, so an outline
        // whose field cannot be read goes without that dimension.
        const auto cm = [&](Field field) {
            return value(field) ? std::optional(number(*value(field))) : std::nullopt;
        };
        if (m_geometry.wing) {
            const QRectF wing = m_geometry.wing->translated(m_offset);
            if (const auto span = cm(Field::EnvergaduraAla)) {
                // Within the 10 mm that annotatedExtent() keeps above the wing: 5 for the offset
                // and 5 for the text.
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
            if (m_geometry.elevator) {
                // Its share of the chord behind the hinge.
                const double x = stabiliser.right() + dimensionOffset;
                // The hinge is in millimetres of the part, so it is scaled by the drawn height
                // over the real chord: 140 mm along a 200 mm chord drawn 10 mm high falls 7 mm
                // below the leading edge. scaled() sets `elevator` only with build data at hand,
                // which is why m_parts.build is read without a test.
                const double hinge = stabiliser.top() + m_parts.build->elevatorHinge.y1 *
                                                            stabiliser.height() /
                                                            m_design.stabiliser->chordMm();
                dimension({x, hinge}, {x, stabiliser.bottom()},
                          "Timón prof. " +
                              number(m_parts.build->elevatorChord / millimetresPerCentimetre),
                          Qt::AlignLeft | Qt::AlignVCenter);
            }
        }
        // The moments beside the drawing, parallel to the centre line, from the quarter-chord
        // point to each end.
        const double x = rightOf(m_geometry) + m_offset.x() + dimensionOffset;
        const auto moment = [&](const std::optional<QLineF>& line, Field field, const char* name) {
            if (!line || !value(field))
                return;
            // Only the y values are used: the line keeps its drawn length and is moved sideways
            // out of the drawing.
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
        // The bar and its two texts stay within legendHeight, the room the page sizes count for
        // them.
        paintCalibrationBar(m_painter, m_dpm, {margin, top + 8});
        write({margin, top + 5}, "100 mm — compruebe la escala");
        write({margin, top + 15}, QString("Escala 1:%1 · cotas en cm").arg(m_scale));
        return top + legendHeight;
    }

    double balanceSection(double top)
    {
        double y = top;
        // Moves down before writing, so the first line stands one line height below `top`.
        const auto line = [&](const QString& s) {
            y += lineHeight;
            write({margin, y}, s, Qt::AlignLeft | Qt::AlignBottom, 8.5);
        };
        const auto b = balance();
        const auto chord = m_design.wing ? std::optional(m_design.wing->chordCm) : std::nullopt;
        if (!b || !chord) {
            QStringList missing;
            // Names the fields that cannot be read. If all can, the cause is an element the sketch
            // did not draw, and the message says that instead.
            for (const Field field :
                 {Field::EnvergaduraAla, Field::CuerdaAla, Field::EnvergaduraEst, Field::CuerdaEst,
                  Field::Cola, Field::Morro})
                if (!value(field))
                    missing << fromUtf8(facts(field).messageName);
            line("Sin centrado ni punto neutro, ni las cotas que dependen de " +
                 (missing.isEmpty() ? QString("un elemento no dibujado") : missing.join(", ")) +
                 ":");
            line("no se ha podido leer como número.");
            // Returns the full five lines though only two are written, so the blocks below stay
            // where contentSize() expects them.
            return top + lineHeight * balanceLines;
        }
        if (!m_design.wing->isRectangle()) {
            // On the mean aerodynamic chord, measured from the root's leading edge.
            const MeanChord mac = m_design.meanChord();
            // The design gives these positions in millimetres from the root's leading edge, while
            // the plan states centimetres.
            const auto cm = [&](double mm) { return number(mm / millimetresPerCentimetre); };
            line(QString("Centrado para el primer vuelo (banda): de %1 a %2 cm del borde de ataque "
                         "en la raíz (%3 a %4 de la cuerda media, %5 cm).")
                     .arg(cm(m_design.bandForwardMm()), cm(m_design.bandAftMm()),
                          percent(b->forward), percent(b->aft), cm(mac.length)));
            line(QString("Punto neutro estimado (punto azul): %1 cm del borde de ataque en la raíz "
                         "(%2 de la cuerda media).")
                     .arg(cm(m_design.neutralPointMm()), percent(b->neutralPoint)));
        } else {
            // On a rectangular wing the chord is the same everywhere, so a position is its
            // fraction of the chord: 0.25 of 20 cm is 5 cm.
            line(QString("Centrado para el primer vuelo (banda): de %1 a %2 cm del borde de ataque "
                         "(%3 a %4 de la cuerda).")
                     .arg(number(b->forward * *chord), number(b->aft * *chord), percent(b->forward),
                          percent(b->aft)));
            line(QString("Punto neutro estimado (punto azul): %1 cm del borde de ataque (%2 de la "
                         "cuerda).")
                     .arg(number(b->neutralPoint * *chord), percent(b->neutralPoint)));
        }
        // The 33 % is fixed text, here and in the warning, while the margin comes from the
        // balance; the two must be kept in step.
        line(QString("Margen estático con el centro de gravedad al 33 %: %1.")
                 .arg(percent(b->marginAtAftLimit)));
        // The lines must not pass balanceLines. The three above are always written; with a small
        // margin the warning makes four, and either the weight or the first-order note makes five.
        // Without the warning the note and the weight can both stand, again five at most.
        if (b->marginTooSmall)
            line(QString("Atención: con el centro de gravedad al 33 % el margen estático "
                         "estimado es sólo del %1; adelántelo")
                     .arg(percent(b->marginAtAftLimit)));
        // The parts' weight and ballast in the line left, or in the last where the margin
        // takes it.
        if (m_weight.empty() || !b->marginTooSmall)
            line("Estimación de primer orden: compruebe el centrado en el primer vuelo.");
        if (!m_weight.empty())
            line(QString::fromStdString(m_weight));
        return top + lineHeight * balanceLines;
    }

    // The flight figures under their heading, from `top`.
    void flightBlock(double left, double top, const QStringList& lines)
    {
        // Heading and lines take the height that flightHeight() reckons, half a line spare
        // included: four lines need 5 + 3.5 × 4.5 = 20.75 mm.
        write({left, top + lineHeight}, "Vuelo", Qt::AlignLeft | Qt::AlignBottom, 9, true);
        double y = top + lineHeight;
        for (const QString& line : lines) {
            y += flightLineHeight;
            write({left, y}, line, Qt::AlignLeft | Qt::AlignBottom, flightPoints);
        }
    }

    // The table under its heading, from `top`; returns where it ends.
    double resultsTable(double left, double top)
    {
        write({left, top + lineHeight}, "Resultados", Qt::AlignLeft | Qt::AlignBottom, 9, true);
        for (std::size_t i = 0; i < resultFields.size(); ++i) {
            // The heading stands on the first line, so the row with index 0 goes on the second, 10
            // mm below `top`.
            const double y = top + lineHeight * static_cast<double>(i + 2);
            const FieldFacts& f = facts(resultFields[i]);
            const auto x = value(resultFields[i]);
            write({left, y}, fromUtf8(f.paperName));
            // Values end at 100 mm and units start at 102, so the figures line up on the right. A
            // result that is not a number is printed as its text.
            write({left + 100, y}, x ? number(*x) : printable(m_record.text(resultFields[i])),
                  Qt::AlignRight | Qt::AlignBottom);
            write({left + 102, y}, fromUtf8(f.paperUnit));
        }
        return top + lineHeight * double(resultFields.size() + 1);
    }

    QPainter& m_painter;
    double m_dpm;
    const SketchRecord& m_record;
    const PaperSettings& m_settings;
    int m_scale;
    const Construction& m_construction;
    bool m_levelParts;
    // Set by paint() before notes() reads it.
    bool m_assumptionsMoved = false;
    // What the kit takes, under the assumptions.
    std::vector<std::string> m_bill;
    const PartsList& m_parts;
    // Built from m_record and m_parts, which must stay declared above it because members are
    // initialised in order of declaration. paintSecond() replaces it.
    Geometry m_geometry;
    const DesignGeometry& m_design;
    // Kept unwrapped, since the width depends on the page's arrangement, known only in paint().
    std::vector<std::string> m_flight;
    std::string m_weight;
    // Added to a point of the drawing to give its place on the page, in millimetres; paintSecond()
    // sets it anew along with the geometry.
    QPointF m_offset;
    // Where the balance starts on the first page; the second page does not use it.
    double m_below = 0;
};

} // namespace

void paintPaper(QPainter& painter, double dotsPerMillimetre, const PaperPlan& plan,
                const DesignModel& model, const PaperSettings& settings)
{
    PlanPainter(painter, dotsPerMillimetre, model, settings, plan.scale, plan.levelParts)
        .paint(plan);
}

void paintSecondPage(QPainter& painter, double dotsPerMillimetre, const PaperPlan& plan,
                     const DesignModel& model, const PaperSettings& settings)
{
    // The level parts are left out of the geometry built at construction, because paintSecond()
    // lays them out afresh by themselves.
    PlanPainter(painter, dotsPerMillimetre, model, settings, plan.scale, false).paintSecond(plan);
}

} // namespace trenquil
