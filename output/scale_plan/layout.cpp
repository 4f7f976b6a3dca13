#include "output/scale_plan/layout.h"

#include "calc/lengths.h"
#include "plan/design_flight.h"

#include <QTransform>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace trenquil::planpage {

// The sketch's elements on a plan at 1:`scale`: the sketch's millimetres are at 1:20. The
// parts beside the planform stand right of the stabiliser and its elevator's chord, the first
// with its bottom level with the stabiliser's trailing edge, or lower where it would reach the
// wing; each next one under the last; a part level with the planform right of them all.
Geometry scaled(const DrawnParts& drawn, int scale, const PartsList& parts, bool levelParts)
{
    Geometry g;
    static_cast<DrawnParts&>(g) = drawn;
    const double k = double(sketchScale) / scale;
    const QTransform t = QTransform::fromScale(k, k);
    for (std::optional<QRectF>* box : {&g.wing, &g.stabiliser})
        if (*box)
            **box = t.mapRect(**box);
    for (std::optional<QLineF>* line : {&g.tailMoment, &g.noseMoment})
        if (*line)
            **line = t.map(**line);
    g.extent = t.mapRect(g.extent);
    if (g.stabiliser && parts.build) {
        g.elevator = parts.build->elevatorChord > 0;
        const double left =
            g.stabiliser->right() + dimensionOffset + 1.5 + elevatorTextRoom + finGap;
        std::optional<double> below;
        for (std::size_t i = 0; i < parts.parts.size(); ++i) {
            // The plan draws beside the planform only the kinds it has a pen for.
            if (parts.parts[i].drawnAs || parts.parts[i].level || !parts.parts[i].besidePlan ||
                !styleOf(parts.parts[i].kind).onPlan.drawn)
                continue;
            const PartBox box = boxOf(parts.parts[i]);
            const QSizeF size(box.width() / scale, box.height() / scale);
            QRectF r(QPointF(left, below.value_or(g.stabiliser->bottom() - size.height())), size);
            if (!below && g.wing && r.top() < g.wing->bottom() + finGap)
                r.moveTop(g.wing->bottom() + finGap);
            below = r.bottom() + finCaptionRoom;
            g.beside.emplace_back(i, r);
        }
        const auto caption = [&](std::size_t i, const QRectF& r) {
            const QString text = fromUtf8(parts.parts[i].caption);
            if (text.isEmpty())
                return;
            if (!parts.parts[i].level) {
                g.captions.push_back({i,
                                      textRect(r.bottomLeft() + QPointF(0, captionDrop), text,
                                               Qt::AlignLeft | Qt::AlignTop, captionPoints),
                                      false});
                return;
            }
            // Along a long part, which a caption under it would overhang.
            const QSizeF size = textSize(text, captionPoints);
            g.captions.push_back(
                {i, QRectF(r.topRight() + QPointF(captionDrop, 0), size.transposed()), true});
        };
        for (const auto& [i, r] : g.beside)
            caption(i, r);
        // A part level with the planform stands right of everything, its stations level with
        // the wing's.
        if (g.wing && levelParts) {
            double right = std::max(g.wing->right(), g.stabiliser->right());
            for (const auto& [i, r] : g.beside)
                right = std::max(right, r.right());
            for (const Geometry::Caption& c : g.captions)
                right = std::max(right, c.box.right());
            for (std::size_t i = 0; i < parts.parts.size(); ++i) {
                const Part& part = parts.parts[i];
                if (!part.level || !styleOf(part.kind).onPlan.drawn)
                    continue;
                const PartBox box = boxOf(part);
                const QRectF r(
                    QPointF(right + finGap, g.wing->top() + (box.top - *part.level) / scale),
                    QSizeF(box.width() / scale, box.height() / scale));
                right = r.right();
                g.beside.emplace_back(i, r);
                caption(i, r);
            }
        }
    }
    return g;
}

Geometry levelPartsAlone(const PartsList& parts, int scale)
{
    Geometry g;
    double right = 0;
    for (std::size_t i = 0; i < parts.parts.size(); ++i) {
        const Part& part = parts.parts[i];
        if (!part.level || !styleOf(part.kind).onPlan.drawn)
            continue;
        const PartBox box = boxOf(part);
        const QRectF r(QPointF(right, 0), QSizeF(box.width() / scale, box.height() / scale));
        g.beside.emplace_back(i, r);
        right = r.right() + captionDrop;
        if (const QString text = fromUtf8(part.caption); !text.isEmpty()) {
            const QSizeF size = textSize(text, captionPoints);
            g.captions.push_back({i, QRectF(QPointF(right, 0), size.transposed()), true});
            right += size.height();
        }
        right += finGap;
        g.extent = g.extent.isNull() ? r : g.extent.united(r);
    }
    return g;
}

bool hasLevelParts(const PartsList& parts)
{
    return std::any_of(parts.parts.begin(), parts.parts.end(), [](const Part& part) {
        return part.level && styleOf(part.kind).onPlan.drawn;
    });
}

// Where the drawing ends on the right, before the moments' dimensions.
double rightOf(const Geometry& g)
{
    double right = g.extent.right();
    for (const auto& box : {g.wing, g.stabiliser})
        if (box)
            right = std::max(right, box->right());
    for (const auto& [part, box] : g.beside)
        right = std::max(right, box.right());
    // The captions under the parts have always had the moments' room beside them.
    for (const Geometry::Caption& caption : g.captions)
        if (caption.turned)
            right = std::max(right, caption.box.right());
    return right;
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
        add(g.stabiliser->adjusted(-side, 0,
                                   g.elevator ? dimensionOffset + 1.5 + elevatorTextRoom : 0,
                                   dimensionOffset + spanTextRoom));
    for (const auto& [part, box] : g.beside)
        add(box.adjusted(0, 0, 0, spanTextRoom));
    for (const Geometry::Caption& caption : g.captions)
        if (caption.turned)
            add(caption.box);
    if (g.tailMoment || g.noseMoment)
        add(QRectF(rightOf(g), extent.top(), dimensionOffset + 1.5 + momentTextRoom, 1));
    return extent;
}

double flightWidthBesideTitle(const QSizeF& page)
{
    return page.width() - 2 * margin - tableColumn;
}

// `lines` broken at spaces so that none is wider than `width` mm at notePoints; fit for a page,
// since a reason may quote an airfoil code read from a file.
QStringList wrapped(const std::vector<std::string>& lines, double width, double points)
{
    QStringList out;
    for (const std::string& line : lines) {
        QString current;
        for (const QString& word : printable(line).split(' ')) {
            const QString longer = current.isEmpty() ? word : current + ' ' + word;
            if (!current.isEmpty() && textSize(longer, points).width() > width) {
                out << current;
                current = word;
            } else {
                current = longer;
            }
        }
        out << current;
    }
    return out;
}

// Whether the rib stations stand too close at 1:`scale` to draw apart.
bool ribsTooClose(const BuildParts& parts, int scale)
{
    const std::vector<double>& x = parts.ribStations;
    // By the widest bay, which the spacing makes: an aileron's end rib may stand closer to its
    // neighbour and still be told apart from it.
    double widest = 0;
    for (std::size_t i = 1; i < x.size(); ++i)
        widest = std::max(widest, x[i] - x[i - 1]);
    return widest / scale < closestRibs;
}

// The rules the parts are drawn with, as the plan states them, or why there are none.
std::vector<std::string> assumptionTexts(const PartsList& parts, const Construction& construction,
                                         const NumberFormat& format, int scale, bool withFuselage)
{
    if (!parts.build)
        return {"Sin piezas de construcción: " + parts.problem};
    std::vector<std::string> lines =
        assumptions(construction, *parts.build, format.decimalSeparator, withFuselage);
    if (ribsTooClose(*parts.build, scale))
        lines.push_back("A esta escala las costillas quedan demasiado juntas para dibujarlas: el "
                        "plano a tamaño real (1:1) las lleva.");
    return lines;
}

// The kit's sheets, strips and pieces, as the plan states them, or why it cannot be cut.
std::vector<std::string> billTexts(const std::optional<Bill>& bill, const std::string& problem,
                                   const NumberFormat& format)
{
    if (!bill)
        return problem.empty() ? std::vector<std::string>{}
                               : std::vector<std::string>{"Sin hojas para cortar: " + problem};
    const auto n = [&](double x) { return numberText(x, format); };
    std::string sheets = "Hojas para cortar:";
    for (std::size_t i = 0; i < bill->sheets.size(); ++i) {
        const Bill::Sheets& s = bill->sheets[i];
        sheets += std::string(i ? ";" : "") + " " + s.material + " de " +
                  lengthText(s.thickness, LengthUnit::Millimetre, -1, format) + ", " +
                  std::to_string(s.count) + " de " + n(s.width) + " × " +
                  lengthText(s.length, LengthUnit::Millimetre, -1, format);
        if (s.widths > 1)
            sheets += " (" + std::to_string(s.widths) + " anchos encolados)";
        if (s.lengths > 1)
            sheets += " (" + std::to_string(s.lengths) + " largos a tope)";
    }
    std::vector<std::string> lines{sheets + "."};
    if (!bill->strips.empty()) {
        std::string strips = "Listones de balsa:";
        for (std::size_t i = 0; i < bill->strips.size(); ++i) {
            const Bill::Strips& s = bill->strips[i];
            // The name in the line's lower case: its first letter is a plain capital.
            std::string name = s.name;
            name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
            strips += std::string(i ? ";" : "") + " " + name + " de " + n(s.width) + " × " +
                      lengthText(s.depth, LengthUnit::Millimetre, -1, format) + ", " +
                      std::to_string(s.count) + " de " +
                      lengthText(s.length, LengthUnit::Millimetre, -1, format);
        }
        lines.push_back(strips + ".");
    }
    for (const Bill::Wire& w : bill->wires) {
        std::string name = w.name;
        name[0] = char(std::tolower(static_cast<unsigned char>(name[0])));
        lines.push_back("Alambre: " + w.material + " de " +
                        lengthText(w.diameter, LengthUnit::Millimetre, -1, format) + ", " +
                        std::to_string(w.count) + " de " +
                        lengthText(w.length, LengthUnit::Millimetre, -1, format) + " (" + name +
                        ").");
    }
    std::string pieces = "Piezas:";
    for (std::size_t i = 0; i < bill->pieces.size(); ++i)
        pieces += std::string(i ? "," : "") + " " + bill->pieces[i].name + " (" +
                  std::to_string(bill->pieces[i].count) + ")";
    lines.push_back(pieces + "; cada una, dónde va y el uso de cada hoja, en «Piezas para "
                             "cortar…».");
    return lines;
}

std::vector<std::string> secondPageTexts(const PartsList& parts, const Construction& construction,
                                         const NumberFormat& format,
                                         const std::optional<Bill>& bill,
                                         const std::string& billProblem, int scale,
                                         bool withAssumptions)
{
    std::vector<std::string> lines;
    if (withAssumptions)
        lines = assumptionTexts(parts, construction, format, scale, true);
    else if (parts.build) {
        // The fuselage's rules are those the whole list adds to the wing's and the tail's.
        const std::vector<std::string> all =
            assumptions(construction, *parts.build, format.decimalSeparator, true);
        const std::size_t wingAndTail =
            assumptions(construction, *parts.build, format.decimalSeparator, false).size();
        lines.assign(all.begin() + std::ptrdiff_t(std::min(wingAndTail, all.size())), all.end());
    }
    for (std::string& line : billTexts(bill, billProblem, format))
        lines.push_back(std::move(line));
    return lines;
}

QSizeF secondPageSize(const Geometry& g, double notes)
{
    double right = 0;
    for (const auto& [part, box] : g.beside)
        right = std::max(right, box.right());
    for (const Geometry::Caption& caption : g.captions)
        right = std::max(right, caption.box.right());
    const double drawing = g.beside.empty() ? 0 : g.extent.height() + gap;
    return {std::max({right, textWidth, barLength + 10}),
            secondTitleHeight + drawing + notes + legendHeight};
}

// How wide the assumptions run: under the balance across the text's width, or on a wide page
// in the column under the bar, beside the table.
double notesWidth(bool sideBySide)
{
    return sideBySide ? tableColumn - 5 : textWidth;
}

double notesHeight(const QStringList& lines)
{
    return noteLineHeight * double(lines.size()) + lineHeight / 2;
}

// The flight figures at the design's weight, or why there are none, as the plan states them.
std::vector<std::string> flightTexts(const FlightRead& flight, const NumberFormat& format)
{
    if (!flight.figures)
        return {flight.problem};
    return flightLines(*flight.figures, format);
}

// The flight block's height with its heading.
double flightHeight(const QStringList& lines)
{
    return lineHeight + flightLineHeight * (double(lines.size()) + 0.5);
}

// The plan's size: title, drawing, balance, then the assumptions, the bar and the table below
// each other or, on a wide page, the bar with the assumptions under it beside the table.
QSizeF contentSize(const Geometry& g, bool sideBySide, double notes, double flight)
{
    const QRectF drawing = annotatedExtent(g);
    const double table = lineHeight * (resultFields.size() + 1);
    const double width = sideBySide ? tableColumn + tableWidth
                                    : std::max(barLength + 10, flightColumn + flightWidth);
    const double lower = notes + legendHeight;
    return {std::max({drawing.width(), width, textWidth}),
            titleHeight + drawing.height() + gap + lineHeight * balanceLines +
                (sideBySide ? std::max(lower, table) : lower + std::max(table, flight))};
}

} // namespace trenquil::planpage
