// The parts at full size: the design's surfaces as drawn, the parts to cut, and each outline
// as the 1:1 sheets draw it.
#include "output/full_size.h"
#include "output/sheet_geometry.h"
#include "plan/construction_rules.h"
#include "plan/design_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace trenquil {
namespace {

// Called when fewer than two parts were drawn; `wing` says whether the wing is one of them and
// picks the opening clause. The reason is added after a colon only where the record stopped on a
// field, so the closing full stop is left to the return, which serves both forms.
QString missingParts(const SketchRecord& record, bool wing)
{
    QString what = wing ? "El estabilizador no se ha dibujado"
                        : "El ala y el estabilizador no "
                          "se han dibujado";
    // A record may not have stopped, and a stop may have no field to name, so both are tested
    // before the field's facts are read.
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
    return fullSizeDesign(record, designGeometry(record));
}

// A surface the geometry lacks is skipped, so a part's index says nothing about which part it is:
// without a wing, the stabiliser comes first.
FullSizeDesign fullSizeDesign(const SketchRecord& record, const DesignGeometry& g)
{
    FullSizeDesign design;
    // The fields behind the span and the chord travel with the outline, so that tooLargeToWrite
    // can name the one to correct.
    const auto part = [](const char* name, const Surface& s) {
        FullSizePart p{name, QRectF(0, 0, s.spanMm(), s.chordMm())};
        p.spanField = s.spanField;
        p.chordField = s.chordField;
        return p;
    };
    if (g.wing) {
        FullSizePart wing = part("Ala", *g.wing);
        // The two limits of the band are set together or not at all; the neutral point has its own
        // test below.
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
                // The score is the distance from 1 in powers of ten: 1000 and 0.001 both score 3,
                // and 1 scores 0. Zero has no logarithm, so it is given a score above every finite
                // one.
                const double score = *v == 0 ? HUGE_VAL : std::abs(std::log10(std::abs(*v)));
                // Only a higher score replaces the field, so on a tie the earlier one in the list
                // stays. Starting from -1 lets even a value of exactly 1, which scores 0, be
                // chosen.
                if (score > extreme) {
                    extreme = score;
                    wing.balanceField = f;
                }
            }
        design.parts.push_back(wing);
    }
    if (g.stabiliser)
        design.parts.push_back(part("Estabilizador", *g.stabiliser));
    // Two is the full set, as nothing but the wing and the stabiliser is added above.
    if (design.parts.size() < 2)
        design.missing = missingParts(record, g.wing.has_value());
    return design;
}

// The zero test goes over all the parts before any limit is tested, so a stabiliser of zero chord
// is reported even when the wing ahead of it has a neutral point at infinity. The first part that
// fails gives the message, its width looked at before its height.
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
        // The balance field is blamed only when the outline itself fits. The band's limits and the
        // neutral point share that one field, so it does not matter which of them failed, and
        // those not set are skipped.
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

// Whether every coordinate of the parts is fit to hand to the library.
bool partsFitToWrite(const BuildParts& b)
{
    // The limit holds on both sides of zero and is itself allowed; NaN and the infinities fail.
    const auto fits = [](double v) { return std::isfinite(v) && std::abs(v) <= largestCoordinate; };
    bool all = fits(b.finHeight) && fits(b.rudder.left) && fits(b.rudder.right);
    for (const SectionPoint& q : b.fin)
        all = all && fits(q.x) && fits(q.y);
    for (const SectionPoint& q : b.rib)
        all = all && fits(q.x) && fits(q.y);
    return all;
}

} // namespace

// The geometry, the parts to cut and the parts list below all take their construction from here,
// so that they agree for one record and one choice.
Construction constructionOf(const SketchRecord& record, const std::optional<Construction>& chosen)
{
    return chosenOrTypeRules(chosen, record.aircraftType());
}

namespace {

// A failure of buildParts passes through with its own reason. Parts beyond the limit are dropped
// whole and replaced by a message, so a caller that finds parts in the result can count on their
// coordinates lying within ±largestCoordinate.
BuildRead partsToCut(const SketchRecord& record, const DesignGeometry& geometry,
                     const Construction& construction)
{
    BuildRead parts = buildParts(geometry, record.number(Field::AreaDer),
                                 record.number(Field::Timon), construction);
    if (parts.parts && !partsFitToWrite(*parts.parts))
        return {std::nullopt, "«Area» o «Area Timon» de la deriva dan una deriva demasiado "
                              "grande para dibujarla."};
    return parts;
}

} // namespace

BuildRead partsToCut(const SketchRecord& record, const std::optional<Construction>& chosen)
{
    const Construction construction = constructionOf(record, chosen);
    return partsToCut(record, designGeometry(record, construction), construction);
}

// `geometry` must come from the same record and the same construction, as nothing here checks it.
// The result of partsToCut goes on to partsList as it is, a failure and its reason included.
PartsList partsOf(const SketchRecord& record, const DesignGeometry& geometry,
                  const std::optional<Construction>& chosen)
{
    const Construction construction = constructionOf(record, chosen);
    return partsList(geometry, partsToCut(record, geometry, construction), construction);
}

PartsList partsOf(const SketchRecord& record, const std::optional<Construction>& chosen)
{
    return partsOf(record, designGeometry(record, constructionOf(record, chosen)), chosen);
}

namespace {

// A shift without turning or scaling: with a box whose corner is (100, 10), the point (130, 40)
// becomes (30, 30).
QPointF pointOf(const PartPoint& p, const PartBox& origin)
{
    return {p.x - origin.left, p.y - origin.top};
}

// The edges of a path, in the axes whose corner is `origin`'s.
void addPath(std::vector<PartLine>& lines, const PartPath& path, Kind kind, const PartBox& origin)
{
    // Four points give four edges when closed, the last one from point 3 back to point 0, and
    // three when open.
    const std::size_t n = path.points.size();
    const std::size_t edges = path.closed ? n : n - 1;
    // The test of n comes first because n - 1 is unsigned: for an open path without points it
    // wraps round to a huge count. It also keeps a single point from giving an edge of no length.
    for (std::size_t i = 0; n > 1 && i < edges; ++i)
        lines.push_back(
            {QLineF(pointOf(path.points[i], origin), pointOf(path.points[(i + 1) % n], origin)),
             kind});
}

// The edges count as inside, so a point on the edge shared by two outlines belongs to both.
bool inside(const PartPoint& p, const PartBox& box)
{
    return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

// The piece of a closed path within `box` (Sutherland-Hodgman, one side of the box at a time).
PartPath clippedTo(const PartPath& path, const PartBox& box)
{
    std::vector<PartPoint> points = path.points;
    // One pass against one side: points within it are kept, and a crossing is added wherever an
    // edge changes side. The result replaces `points` only after the loop, since a and b refer
    // into it.
    const auto side = [&](auto in, auto cross) {
        std::vector<PartPoint> out;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const PartPoint& a = points[i];
            const PartPoint& b = points[(i + 1) % points.size()];
            if (in(a))
                out.push_back(a);
            // The crossing is worked out only when the ends lie on different sides, so their
            // coordinates across that side differ and the divisions below never meet a zero.
            if (in(a) != in(b))
                out.push_back(cross(a, b));
        }
        points = out;
    };
    // The edge from (0, 0) to (10, 20) cut at x = 4 gives y = 0 + 20 * 4 / 10 = 8. The x is the
    // side's own value, not a computed one, so rounding cannot leave the point outside.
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
    // Each pass works on what the one before left, and a path wholly beyond one side ends with no
    // points. A concave path cut in two stays a single path, its pieces joined along the side of
    // the box.
    side([&](const PartPoint& p) { return p.x >= box.left; }, atX(box.left));
    side([&](const PartPoint& p) { return p.x <= box.right; }, atX(box.right));
    side([&](const PartPoint& p) { return p.y >= box.top; }, atY(box.top));
    side([&](const PartPoint& p) { return p.y <= box.bottom; }, atY(box.bottom));
    return {points, true};
}

Qt::Alignment alignmentOf(const PartLabel& label)
{
    const Qt::Alignment across = label.side == TextSide::Left    ? Qt::AlignLeft
                                 : label.side == TextSide::Right ? Qt::AlignRight
                                                                 : Qt::AlignHCenter;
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

// Outlines of a part as one sheet part, from 0 at its own corner: their edges, the marks on
// them and the piece of each mark of the whole part that lies on them, their texts.
SheetPart sheetPart(const Part& part, const std::vector<std::size_t>& indices)
{
    const auto ours = [&](std::size_t index) {
        return std::find(indices.begin(), indices.end(), index) != indices.end();
    };
    // `indices` must hold at least one index: the first gives the starting box, and the kind. The
    // box has to be complete before any line is added, since everything on the sheet is measured
    // from its corner.
    PartBox box = boxOf(part, indices.front());
    for (const std::size_t index : indices)
        box = united(box, boxOf(part, index));
    SheetPart sheet;
    sheet.name = fromUtf8(indices.size() == 1 ? part.outlines[indices.front()].name : part.name);
    sheet.kind = kindOf(part, part.outlines[indices.front()]);
    for (const std::size_t index : indices) {
        const PartOutline& outline = part.outlines[index];
        sheet.cut.push_back(kindOf(part, outline));
        addPath(sheet.lines, outline.path, kindOf(part, outline), box);
    }
    for (const PartMark& mark : part.marks) {
        // A mark tied to an outline goes only with that outline; one tied to none is tried on
        // every sheet part and cut to its box.
        if (!styleOf(mark.kind).fullSize.drawn || (mark.outline && !ours(*mark.outline)))
            continue;
        if (mark.path.closed) {
            // A mark that only touches the outline's edge is the neighbour's.
            const PartPath piece = clippedTo(mark.path, box);
            // A closed mark from x = 0 to 100 leaves a piece of zero width on an outline that
            // starts at x = 100, and is not drawn there.
            const PartBox pieceBox = boxOf(piece);
            if (pieceBox.width() > 0 && pieceBox.height() > 0)
                addPath(sheet.lines, piece, mark.kind, box);
            continue;
        }
        std::vector<PartLine> lines;
        addPath(lines, mark.path, mark.kind, box);
        // addPath has already shifted the lines to the box's corner, so the window they are cut to
        // starts at 0.
        const QRectF shown(QPointF(0, 0), QSizeF(box.width(), box.height()));
        // A line cut down to a point merely touches the window and is dropped; one that had no
        // length to begin with is kept.
        for (const PartLine& line : lines)
            if (const auto piece = within(line.line, shown);
                piece && (piece->length() > 0 || line.line.length() == 0))
                sheet.lines.push_back({*piece, line.kind});
    }
    // The band takes the full width of the box and is only shifted: from 40 to 60 with the box's
    // top at 10, it runs from 30 to 50.
    if (part.band)
        sheet.band = QRectF(QPointF(0, part.band->first - box.top),
                            QPointF(box.width(), part.band->second - box.top));
    if (part.neutralPoint && inside(*part.neutralPoint, box))
        sheet.neutralPoint = pointOf(*part.neutralPoint, box);
    bool below = false;
    for (const PartLabel& label : part.labels) {
        if (!ours(label.outline))
            continue;
        sheet.labels.push_back(
            {fromUtf8(label.text), label.length, pointOf(label.at, box), alignmentOf(label)});
        below = below || label.at.y > box.bottom;
    }
    // A box of 600 by 150 with a label below it covers from (-0.5, -0.5) to (600.5, 162.5);
    // without one, the lower edge is at 150.5.
    sheet.extent = QRectF(0, 0, box.width(), box.height())
                       .adjusted(-outlineAllowance, -outlineAllowance, outlineAllowance,
                                 outlineAllowance + (below ? labelRoom : 0));
    return sheet;
}

} // namespace

// A part with two outlines gives two sheet parts, each measured from its own corner, or a single
// one with both when it is printed whole, which keeps the distance between them.
std::vector<SheetPart> sheetParts(const PartsList& list)
{
    std::vector<SheetPart> parts;
    for (const Part& part : list.parts) {
        // A drawing to build to, not a part to cut, stays on the small plans.
        if (part.outlines.empty() || !styleOf(part.kind).fullSize.drawn)
            continue;
        if (part.printedWhole) {
            std::vector<std::size_t> all(part.outlines.size());
            std::iota(all.begin(), all.end(), std::size_t(0));
            parts.push_back(sheetPart(part, all));
            continue;
        }
        for (std::size_t i = 0; i < part.outlines.size(); ++i)
            parts.push_back(sheetPart(part, {i}));
    }
    return parts;
}

} // namespace trenquil
