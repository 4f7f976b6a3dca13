#include "plan/parts.h"

#include "calc/lengths.h"
#include "plan/rib_outline.h"

#include <algorithm>
#include <cmath>

namespace trenquil {
namespace {

// Where the dimension lines stand inside a surface's outline at full size.
constexpr double dimensionInset = 12;

PartPath rectangle(double left, double top, double right, double bottom)
{
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true};
}

PartPath segment(double x1, double y1, double x2, double y2)
{
    return {{{x1, y1}, {x2, y2}}, false};
}

// An outline's dimension lines along its span and chord, and their texts, the span's named
// after the outline.
void dimension(Part& part, std::size_t outline)
{
    const PartBox o = boxOf(part.outlines[outline].path);
    const double y = o.top + std::min(dimensionInset, o.height() / 4);
    const double x = o.left + std::min(dimensionInset, o.width() / 4);
    part.marks.push_back({Kind::Dimension, segment(o.left, y, o.right, y), outline});
    part.marks.push_back({Kind::Dimension, segment(x, o.top, x, o.bottom), outline});
    part.labels.push_back({part.outlines[outline].name + ": envergadura %1", o.width(),
                           PartPoint{o.left + o.width() * 0.3, y - 1}, outline, TextSide::Centre,
                           TextLevel::Bottom});
    part.labels.push_back({"cuerda %1", o.height(), PartPoint{x + 2, (o.top + o.bottom) / 2},
                           outline, TextSide::Left, TextLevel::Middle});
}

// A line along a wing's span at the same place on each chord: the leading edge's distance
// behind the root's, and `share` of the chord and `offset` mm behind it.
struct ChordLine {
    double share = 0;
    double offset = 0;
};

// Where a planform's outline bends between `from` and `to` mm from the root, both included.
std::vector<double> bendsBetween(const Planform& planform, double from, double to)
{
    std::vector<double> at{from};
    for (const double y : planform.outlineStations())
        if (y > from && y < to)
            at.push_back(y);
    at.push_back(to);
    return at;
}

// The band of a wing between two chord lines, from `x1` to `x2` across the span (the part's
// axes, the root at `half`), following the planform: closed, its front line first.
PartPath onPlanform(const Planform& planform, double half, double x1, double x2, ChordLine front,
                    ChordLine back)
{
    const bool left = x1 < half && x2 <= half;
    const double y1 = std::abs(x1 - half), y2 = std::abs(x2 - half);
    std::vector<double> ys = bendsBetween(planform, std::min(y1, y2), std::max(y1, y2));
    if (left)
        std::reverse(ys.begin(), ys.end());
    const auto x = [&](double y) { return left ? half - y : half + y; };
    const auto along = [&](double y, ChordLine line) {
        return planform.leadingEdgeAt(y) + line.share * planform.chordAt(y) + line.offset;
    };
    PartPath path{{}, true};
    for (const double y : ys)
        path.points.push_back({x(y), along(y, front)});
    for (auto y = ys.rbegin(); y != ys.rend(); ++y)
        path.points.push_back({x(*y), along(*y, back)});
    return path;
}

std::string millimetres(double x)
{
    return lengthText(x, LengthUnit::Millimetre, -1);
}

std::string degrees(double x)
{
    return numberText(x) + "°";
}

Part part(Kind kind, const std::string& name)
{
    Part p;
    p.kind = kind;
    p.name = name;
    return p;
}

// A section or side view in the core's axes (y up) as a part's outline (y down from `top`).
PartPath flipped(const std::vector<SectionPoint>& points, double top)
{
    PartPath path{{}, true};
    for (const SectionPoint& q : points)
        path.points.push_back({q.x, top - q.y});
    return path;
}

// A side view's points standing nose up: x the height above the bottom line, y back from the
// firewall, as the planform runs back from its leading edge.
PartPath upright(const std::vector<SectionPoint>& points, bool closed = true)
{
    PartPath path{{}, closed};
    for (const SectionPoint& q : points)
        path.points.push_back({q.y, q.x});
    return path;
}

// A plan shape in its own axes: x across, y back.
PartPath inPlan(const std::vector<SectionPoint>& points)
{
    PartPath path{{}, true};
    for (const SectionPoint& q : points)
        path.points.push_back({q.x, q.y});
    return path;
}

// The fuselage's pieces: the side view the plan shows, the sides and their doublers, the
// firewall, the formers in a row, and the sheeting.
void addFuselage(PartsList& list, const FuselageParts& f, const DesignGeometry& design)
{
    const std::string side = " en balsa de " + millimetres(f.sideSheet);
    // The balance band and the neutral point where the wing puts them.
    const auto balance = [&](Part& part, std::optional<std::size_t> outline) {
        if (design.hasBand()) {
            part.band = {f.wingLeadingEdge + design.bandForwardMm(),
                         f.wingLeadingEdge + design.bandAftMm()};
            for (const double y : {part.band->first, part.band->second})
                part.marks.push_back({Kind::BandEdge, segment(0, y, f.depth, y), outline});
        }
        if (design.balance)
            part.neutralPoint =
                PartPoint{f.thrustHeight, f.wingLeadingEdge + design.neutralPointMm()};
    };

    Part view = part(Kind::SideView, "Fuselaje (de lado)");
    view.caption = "Fuselaje (de lado)";
    view.level = f.wingLeadingEdge;
    view.outlines = {{"Fuselaje (de lado)", upright(f.side)}};
    for (const auto* placed : {&f.wingOnSide, &f.stabiliserOnSide, &f.finOnSide, &f.rudderOnSide})
        if (!placed->empty())
            view.marks.push_back({Kind::Placed, upright(*placed), 0});
    view.marks.push_back({Kind::ThrustLine, upright(f.thrustLine, false), 0});
    // A former's line across the side where it stands, the side's own height there: a former
    // is cut to its larger face.
    const auto across = [&](double station, double inset = 0) {
        const double probe = station + inset;
        return segment(surfaceAt(f.side, probe, false), station, surfaceAt(f.side, probe, true),
                       station);
    };
    for (const Former& former : f.formers)
        view.marks.push_back({Kind::FormerStation, across(former.station), 0});
    balance(view, 0);
    list.parts.push_back(std::move(view));

    Part sides = part(Kind::Fuselage, "Lateral del fuselaje");
    sides.outlines = {{"Lateral del fuselaje" + side, upright(f.side)}};
    sides.count = 2;
    sides.copyNames = {"Lateral izq.", "Lateral der."};
    sides.mirroredPair = true;
    sides.material = "balsa";
    sides.thickness = f.sideSheet;
    // Each former between two lines, where it is glued.
    // Each face as high as the side just inside it, never on a step of the side.
    for (const Former& former : f.formers) {
        const double inset = std::min(1e-6, former.thickness / 4);
        sides.marks.push_back(
            {Kind::FormerStation, across(former.station - former.thickness / 2, inset), 0});
        sides.marks.push_back(
            {Kind::FormerStation, across(former.station + former.thickness / 2, -inset), 0});
    }
    sides.marks.push_back({Kind::ThrustLine, upright(f.thrustLine, false), 0});
    balance(sides, 0);
    sides.countNote = "Laterales del fuselaje: 2, izquierdo y derecho, uno el espejo del otro";
    sides.labels.push_back({"Lateral del fuselaje" + side + " (cortar 2): largo %1", f.length,
                            PartPoint{0, f.length + 2}, 0, TextSide::Left, TextLevel::Top});
    list.parts.push_back(std::move(sides));

    if (!f.doubler.empty()) {
        Part doubler = part(Kind::Doubler, "Refuerzo del lateral");
        const std::string plywood = " de contrachapado de " + millimetres(f.doublerSheet);
        doubler.outlines = {{"Refuerzo del lateral" + plywood, upright(f.doubler)}};
        doubler.count = 2;
        doubler.copyNames = {"Refuerzo izq.", "Refuerzo der."};
        doubler.mirroredPair = true;
        doubler.material = "contrachapado";
        doubler.thickness = f.doublerSheet;
        doubler.countNote = "Refuerzos: 2, por dentro de los laterales, uno el espejo del otro";
        doubler.labels.push_back({"Refuerzo" + plywood + " (cortar 2): largo %1",
                                  f.wingTrailingEdge, PartPoint{0, f.wingTrailingEdge + 2}, 0,
                                  TextSide::Left, TextLevel::Top});
        list.parts.push_back(std::move(doubler));
    }

    // The formers from the front, each across its width and as high as the sides there.
    const Former& wall = f.formers.front();
    Part firewall = part(Kind::Firewall, "Cortafuegos");
    const std::string ply = " de contrachapado de " + millimetres(wall.thickness);
    firewall.outlines = {{"Cortafuegos" + ply, rectangle(0, 0, wall.width, wall.height)}};
    firewall.material = wall.material;
    firewall.thickness = wall.thickness;
    // The engine's centre, where the thrust line leaves the firewall.
    const double centre = wall.height - (f.thrustHeight - wall.bottom);
    firewall.marks.push_back({Kind::ThrustLine, segment(0, centre, wall.width, centre), 0});
    firewall.marks.push_back(
        {Kind::ThrustLine, segment(wall.width / 2, 0, wall.width / 2, wall.height), 0});
    firewall.labels.push_back({"Cortafuegos" + ply + ": ancho %1", wall.width,
                               PartPoint{0, wall.height + 2}, 0, TextSide::Left, TextLevel::Top});
    firewall.labels.push_back({"la cruz: el eje del motor", std::nullopt,
                               PartPoint{0, wall.height + 7}, 0, TextSide::Left, TextLevel::Top});
    list.parts.push_back(std::move(firewall));

    Part formers = part(Kind::Former, "Cuadernas");
    // In a row, printed together: each alone would take a sheet of its own.
    formers.printedWhole = true;
    formers.material = "balsa";
    formers.thickness = f.formerThickness;
    double left = 0;
    for (std::size_t i = 1; i < f.formers.size(); ++i) {
        const Former& former = f.formers[i];
        const std::size_t outline = formers.outlines.size();
        formers.outlines.push_back({former.name + " en balsa de " + millimetres(former.thickness),
                                    rectangle(left, 0, left + former.width, former.height)});
        formers.labels.push_back({former.name + ": a %1 del cortafuegos", former.station,
                                  PartPoint{left, former.height + 2}, outline, TextSide::Left,
                                  TextLevel::Top});
        left += former.width + dimensionInset;
    }
    formers.countNote = "Cuadernas: " + std::to_string(f.formers.size() - 1) +
                        ", del ala al poste de cola, a lo ancho y alto del fuselaje";
    list.parts.push_back(std::move(formers));

    Part sheeting = part(Kind::FuselageSheeting, "Forrado del fuselaje");
    sheeting.material = "balsa";
    sheeting.thickness = f.sideSheet;
    for (std::size_t i = 0; i < f.bottom.size(); ++i)
        sheeting.outlines.push_back({std::string(f.bottom.size() == 1 ? "Forrado de abajo"
                                                 : i == 0 ? "Forrado de abajo, delante del ala"
                                                          : "Forrado de abajo, detrás del ala") +
                                         side,
                                     inPlan(f.bottom[i])});
    for (std::size_t i = 0; i < f.top.size(); ++i)
        sheeting.outlines.push_back({std::string(f.top.size() == 1 ? "Forrado de arriba"
                                                 : i == 0 ? "Forrado de arriba, delante del ala"
                                                          : "Forrado de arriba, detrás del ala") +
                                         side,
                                     inPlan(f.top[i])});
    // The right-thrust on the front of the top, where the engine's mount is lined up.
    PartPath rightThrust = inPlan(f.sideThrustLine);
    rightThrust.closed = false;
    sheeting.marks.push_back({Kind::ThrustLine, rightThrust, f.bottom.size()});
    for (std::size_t i = 0; i < sheeting.outlines.size(); ++i) {
        const PartBox box = boxOf(sheeting.outlines[i].path);
        sheeting.labels.push_back({sheeting.outlines[i].name + ": largo %1", box.height(),
                                   PartPoint{box.left, box.bottom + 2}, i, TextSide::Left,
                                   TextLevel::Top});
    }
    list.parts.push_back(std::move(sheeting));
}

// A wing that is not a rectangle, as its planform runs: each half's outline, its root chord's
// dimension, and the construction's pieces on it along the chord lines they keep.
Part shapedWing(const DesignGeometry& design, const BuildParts* b, const Construction& c)
{
    const Surface& s = *design.wing;
    const Planform& planform = s.planform;
    const double span = s.spanMm(), half = span / 2, root = planform.rootChord();
    const auto along = [&](double x, ChordLine line) {
        const double y = std::abs(x - half);
        return planform.leadingEdgeAt(y) + line.share * planform.chordAt(y) + line.offset;
    };
    constexpr ChordLine leading{0, 0}, trailing{1, 0};
    Part wing = part(Kind::Wing, "Ala");
    wing.drawnAs = PlanElement::Wing;
    wing.outlines = {
        {"Ala, mitad izquierda", onPlanform(planform, half, 0, half, leading, trailing)},
        {"Ala, mitad derecha", onPlanform(planform, half, half, span, leading, trailing)}};
    for (std::size_t i = 0; i < wing.outlines.size(); ++i) {
        const PartBox o = boxOf(wing.outlines[i].path);
        const double y = std::min(dimensionInset, root / 4);
        const double x = i == 0 ? half - std::min(dimensionInset, half / 4)
                                : half + std::min(dimensionInset, half / 4);
        wing.marks.push_back({Kind::Dimension, segment(o.left, y, o.right, y), i});
        wing.marks.push_back({Kind::Dimension, segment(x, 0, x, root), i});
        wing.labels.push_back({wing.outlines[i].name + ": envergadura %1", o.width(),
                               PartPoint{o.left + o.width() * 0.3, y - 1}, i, TextSide::Centre,
                               TextLevel::Bottom});
        wing.labels.push_back({"cuerda en la raíz %1", root,
                               PartPoint{i == 0 ? x - 2 : x + 2, root / 2}, i,
                               i == 0 ? TextSide::Right : TextSide::Left, TextLevel::Middle});
    }
    if (design.hasBand()) {
        wing.band = {design.bandForwardMm(), design.bandAftMm()};
        for (const double y : {wing.band->first, wing.band->second})
            wing.marks.push_back({Kind::BandEdge, segment(0, y, span, y)});
    }
    if (design.balance)
        wing.neutralPoint = PartPoint{half, design.neutralPointMm()};
    // The mean aerodynamic chord where it stands on each half, the balance's fractions of it.
    const MeanChord mac = design.meanChord();
    for (std::size_t i = 0; i < wing.outlines.size(); ++i) {
        const double x = i == 0 ? half - mac.y : half + mac.y;
        wing.marks.push_back(
            {Kind::MeanChord, segment(x, mac.leadingEdge, x, mac.leadingEdge + mac.length), i});
        wing.labels.push_back({"cuerda media aerodinámica %1", mac.length,
                               PartPoint{i == 0 ? x - 1.5 : x + 1.5, mac.leadingEdge + 3}, i,
                               i == 0 ? TextSide::Right : TextSide::Left, TextLevel::Top});
    }
    if (!b)
        return wing;
    const StockSizes& z = b->sizes;
    const double chord = s.chordMm();
    wing.marks.push_back({Kind::Joint, segment(half, 0, half, root)});
    for (const double x : b->ribStations)
        wing.marks.push_back(
            {Kind::RibStation, segment(x, along(x, leading), x, along(x, trailing))});
    const auto linesOf = [&](StripPiece::Of of) -> std::pair<ChordLine, ChordLine> {
        switch (of) {
        case StripPiece::Of::LeadingEdge:
            return {leading, {0, z.leadingEdge}};
        case StripPiece::Of::Spar:
            return {{c.sparPosition, -z.sparWidth / 2}, {c.sparPosition, z.sparWidth / 2}};
        case StripPiece::Of::TrailingEdge:
            break;
        }
        // Tapered with the chord, as each rib's end is.
        return {{1 - z.trailingEdge / chord, 0}, trailing};
    };
    for (const StripPiece& strip : b->strips) {
        const Kind kind = strip.of == StripPiece::Of::Spar          ? Kind::Spar
                          : strip.of == StripPiece::Of::LeadingEdge ? Kind::LeadingEdge
                                                                    : Kind::TrailingEdge;
        const auto [front, back] = linesOf(strip.of);
        wing.marks.push_back(
            {kind, onPlanform(planform, half, strip.rect.left, strip.rect.right, front, back)});
    }
    for (const double x : b->splices)
        for (const StripPiece& strip : b->strips)
            if (strip.rect.right == x) {
                const auto [front, back] = linesOf(strip.of);
                wing.marks.push_back(
                    {Kind::Splice, segment(x, along(x, front), x, along(x, back))});
            }
    // Each servo behind the spar where it stands.
    for (const PlanRect& servo : b->servos) {
        const double middle = (servo.left + servo.right) / 2;
        const double shift = along(middle, {c.sparPosition, 0}) - c.sparPosition * chord;
        wing.marks.push_back({Kind::Servo, rectangle(servo.left, servo.top + shift, servo.right,
                                                     servo.bottom + shift)});
    }
    for (std::size_t i = 0; i < b->ribStations.size(); ++i) {
        const double x = b->ribStations[i];
        const std::size_t outline = i < b->ribStations.size() / 2 ? 0 : 1;
        const bool atRight = x >= boxOf(wing.outlines[outline].path).right;
        wing.labels.push_back({std::to_string(b->ribNumbers[i]), std::nullopt,
                               PartPoint{atRight ? x - 1.5 : x + 1.5, along(x, trailing) - 3},
                               outline, atRight ? TextSide::Right : TextSide::Left,
                               TextLevel::Bottom});
    }
    const ChordLine hinge{1 - c.aileronChord, 0};
    for (const PlanRect& a : b->ailerons) {
        wing.marks.push_back(
            {Kind::Aileron, onPlanform(planform, half, a.left, a.right, hinge, trailing)});
        wing.marks.push_back(
            {Kind::Hinge, segment(a.left, along(a.left, hinge), a.right, along(a.right, hinge))});
    }
    return wing;
}

} // namespace

PartBox boxOf(const PartPath& path)
{
    PartBox box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const PartPoint& p : path.points) {
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

PartBox united(const PartBox& a, const PartBox& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

PartBox boxOf(const Part& part, std::size_t outline)
{
    PartBox box = boxOf(part.outlines[outline].path);
    for (const PartMark& mark : part.marks)
        if (mark.outline == outline)
            box = united(box, boxOf(mark.path));
    return box;
}

PartBox boxOf(const Part& part)
{
    PartBox box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (std::size_t i = 0; i < part.outlines.size(); ++i)
        box = united(box, boxOf(part, i));
    return box;
}

const Part* PartsList::find(Kind kind) const
{
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [&](const Part& part) { return part.kind == kind; });
    return found == parts.end() ? nullptr : &*found;
}

PartsList partsList(const DesignGeometry& design, const BuildRead& build,
                    const Construction& construction)
{
    PartsList list;
    list.build = build.parts;
    list.problem = build.problem;
    const BuildParts* b = build.parts ? &*build.parts : nullptr;
    if (design.wing && !design.wing->isRectangle())
        list.parts.push_back(shapedWing(design, b, construction));
    else if (design.wing) {
        const Surface& s = *design.wing;
        const double span = s.spanMm(), chord = s.chordMm(), half = span / 2;
        Part wing = part(Kind::Wing, "Ala");
        wing.drawnAs = PlanElement::Wing;
        wing.outlines = {{"Ala, mitad izquierda", rectangle(0, 0, half, chord)},
                         {"Ala, mitad derecha", rectangle(half, 0, span, chord)}};
        for (std::size_t i = 0; i < wing.outlines.size(); ++i)
            dimension(wing, i);
        if (design.hasBand()) {
            wing.band = {design.bandForwardMm(), design.bandAftMm()};
            for (const double y : {wing.band->first, wing.band->second})
                wing.marks.push_back({Kind::BandEdge, segment(0, y, span, y)});
        }
        if (design.balance)
            wing.neutralPoint = PartPoint{half, design.neutralPointMm()};
        if (b) {
            // Where the construction's two halves meet.
            wing.marks.push_back({Kind::Joint, segment(half, 0, half, chord)});
            for (const double x : b->ribStations)
                wing.marks.push_back({Kind::RibStation, segment(x, 0, x, chord)});
            for (const StripPiece& strip : b->strips) {
                const PlanRect& r = strip.rect;
                const Kind kind = strip.of == StripPiece::Of::Spar          ? Kind::Spar
                                  : strip.of == StripPiece::Of::LeadingEdge ? Kind::LeadingEdge
                                                                            : Kind::TrailingEdge;
                wing.marks.push_back({kind, rectangle(r.left, r.top, r.right, r.bottom)});
            }
            // A splice across each strip where its pieces meet.
            for (const double x : b->splices)
                for (const StripPiece& strip : b->strips)
                    if (strip.rect.right == x)
                        wing.marks.push_back(
                            {Kind::Splice, segment(x, strip.rect.top, x, strip.rect.bottom)});
            for (const PlanRect& servo : b->servos)
                wing.marks.push_back(
                    {Kind::Servo, rectangle(servo.left, servo.top, servo.right, servo.bottom)});
            // Each rib's number on its half, beside its station near the trailing edge, on the
            // side within the half.
            for (std::size_t i = 0; i < b->ribStations.size(); ++i) {
                const double x = b->ribStations[i];
                const std::size_t outline = i < b->ribStations.size() / 2 ? 0 : 1;
                const bool atRight = x >= boxOf(wing.outlines[outline].path).right;
                wing.labels.push_back({std::to_string(b->ribNumbers[i]), std::nullopt,
                                       PartPoint{atRight ? x - 1.5 : x + 1.5, chord - 3}, outline,
                                       atRight ? TextSide::Right : TextSide::Left,
                                       TextLevel::Bottom});
            }
            for (const PlanRect& a : b->ailerons)
                wing.marks.push_back({Kind::Aileron, rectangle(a.left, a.top, a.right, a.bottom)});
            for (const PlanLine& h : b->wingHinges)
                wing.marks.push_back({Kind::Hinge, segment(h.x1, h.y1, h.x2, h.y2)});
        }
        list.parts.push_back(std::move(wing));
    }
    if (design.stabiliser) {
        const Surface& s = *design.stabiliser;
        const double span = s.spanMm(), chord = s.chordMm();
        Part tail = part(Kind::Stabiliser, "Estabilizador");
        tail.drawnAs = PlanElement::Stabiliser;
        tail.printedWhole = true;
        tail.marks.push_back({Kind::CentreLine, segment(span / 2, 0, span / 2, chord)});
        if (b && b->elevatorChord > 0) {
            // Two pieces of sheet, hinged: the fixed part ahead, the elevator behind.
            const PlanLine& h = b->elevatorHinge;
            const std::string sheet = " en balsa de " + millimetres(b->sizes.tailSheet);
            if (b->elevatorGapAtHinge > 0) {
                // The fin's slot in the fixed part's back edge; the elevator's halves apart
                // round the rudder's sweep, each with its own hinge.
                const double c = span / 2, t = b->sizes.tailSheet / 2, slot = h.y1 - b->finTab;
                const double near = b->elevatorGapAtHinge, far = b->elevatorGapAtEdge;
                PartPath fixed{{{0, 0},
                                {span, 0},
                                {span, h.y1},
                                {c + t, h.y1},
                                {c + t, slot},
                                {c - t, slot},
                                {c - t, h.y1},
                                {0, h.y1}},
                               true};
                PartPath left{{{0, h.y1}, {c - near, h.y1}, {c - far, chord}, {0, chord}}, true};
                PartPath right{{{c + near, h.y1}, {span, h.y1}, {span, chord}, {c + far, chord}},
                               true};
                tail.outlines = {{"Estabilizador fijo" + sheet, fixed},
                                 {"Timón de profundidad izq." + sheet, left, Kind::Elevator},
                                 {"Timón de profundidad der." + sheet, right, Kind::Elevator}};
                tail.marks.push_back({Kind::Hinge, segment(0, h.y1, c - near, h.y1)});
                tail.marks.push_back({Kind::Hinge, segment(c + near, h.y1, span, h.y1)});
            } else {
                tail.outlines = {{"Estabilizador fijo" + sheet, rectangle(0, 0, span, h.y1)},
                                 {"Timón de profundidad" + sheet, rectangle(0, h.y1, span, chord),
                                  Kind::Elevator}};
                tail.marks.push_back({Kind::Hinge, segment(h.x1, h.y1, h.x2, h.y2)});
            }
            tail.material = "balsa";
            tail.thickness = b->sizes.tailSheet;
        } else
            tail.outlines = {{"Estabilizador", rectangle(0, 0, span, chord)}};
        for (std::size_t i = 0; i < tail.outlines.size(); ++i)
            dimension(tail, i);
        list.parts.push_back(std::move(tail));
    }
    if (!b)
        return list;
    if (!b->fin.empty()) {
        // Side view: the root along the bottom; the rudder, where there is one, its own piece
        // behind the hinge.
        const double height = b->finHeight;
        Part fin = part(Kind::Fin, "Deriva");
        fin.caption = "Deriva (de lado)";
        fin.printedWhole = true;
        const std::vector<SectionPoint>& f = b->fin;
        const double root = f[1].x;
        if (b->rudder.right > b->rudder.left) {
            const double hinge = b->rudder.left;
            // Its tab under the root, through the stabiliser's slot, ending at the hinge.
            std::vector<SectionPoint> fixed{f[0]};
            if (b->finTab > 0)
                for (const SectionPoint p : {SectionPoint{hinge - b->finTab, 0},
                                             SectionPoint{hinge - b->finTab, -b->sizes.tailSheet},
                                             SectionPoint{hinge, -b->sizes.tailSheet}})
                    fixed.push_back(p);
            else
                fixed.push_back({hinge, 0});
            for (const SectionPoint p : {SectionPoint{hinge, height}, f[3]})
                fixed.push_back(p);
            fin.outlines = {
                {"Deriva fija", flipped(fixed, height)},
                {"Timón de dirección", rectangle(hinge, 0, b->rudder.right, height), Kind::Rudder}};
            fin.marks.push_back(
                {Kind::Hinge, segment(b->rudderHinge.x1, 0, b->rudderHinge.x2, height)});
        } else
            fin.outlines = {{"Deriva", flipped(f, height)}};
        fin.material = "balsa";
        fin.thickness = b->sizes.tailSheet;
        const double below = height + (b->finTab > 0 ? b->sizes.tailSheet : 0);
        fin.labels.push_back(
            {"Deriva (de lado) en balsa de " + millimetres(b->sizes.tailSheet) + ": altura %1",
             height, PartPoint{0, below + 2}, 0, TextSide::Left, TextLevel::Top});
        fin.labels.push_back({"cuerda en la raíz %1", root, PartPoint{0, below + 7}, 0,
                              TextSide::Left, TextLevel::Top});
        list.parts.push_back(std::move(fin));
    }
    if (!b->ribs.empty()) {
        // Each rib of a half at its own chord, a pair of each: one for either half.
        const int perHalf = int(b->ribs.size());
        for (int n = 1; n <= perHalf; ++n) {
            const std::vector<SectionPoint>& outside = b->sections[std::size_t(n - 1)];
            const auto [chord, lowest, highest] = boundsOf(outside);
            const std::string name = "Costilla " + std::to_string(n);
            Part rib = part(Kind::Rib, name);
            rib.outlines = {{name, flipped(b->ribs[std::size_t(n - 1)], highest)}};
            rib.marks.push_back({Kind::Section, flipped(outside, highest), 0});
            rib.count = 2;
            rib.besidePlan = n == 1;
            rib.material = "balsa";
            rib.thickness = b->sizes.sheet;
            rib.copyNames = {name + " izq.", name + " der."};
            rib.countNote = name + ": 2, una en cada media ala";
            rib.caption = name + " " + airfoilTitle(construction) + " (cortar 2)";
            rib.labels.push_back({name + " (plantilla): cortar 2, una en cada media ala",
                                  std::nullopt, PartPoint{0, highest - lowest + 2}, 0,
                                  TextSide::Left, TextLevel::Top});
            rib.labels.push_back({"cuerda %1; el perfil, a trazos, fuera del forrado",
                                  b->ribChords[std::size_t(n - 1)],
                                  PartPoint{0, highest - lowest + 7}, 0, TextSide::Left,
                                  TextLevel::Top});
            list.parts.push_back(std::move(rib));
        }
    } else if (!b->rib.empty()) {
        // The outer section's top is the template's: the rib stands inside it.
        const auto [chord, lowest, highest] = boundsOf(b->section);
        const int count = int(b->ribStations.size());
        Part rib = part(Kind::Rib, "Costilla");
        rib.outlines = {{"Costilla", flipped(b->rib, highest)}};
        rib.marks.push_back({Kind::Section, flipped(b->section, highest), 0});
        rib.count = count;
        rib.material = "balsa";
        rib.thickness = b->sizes.sheet;
        // Half by half, each from its root.
        const int perHalf = count / 2;
        for (const char* half : {" izq.", " der."})
            for (int n = 1; n <= perHalf; ++n)
                rib.copyNames.push_back("Costilla " + std::to_string(n) + half);
        rib.countNote = "Costillas: " + std::to_string(count) + ", de la 1 a la " +
                        std::to_string(perHalf) + " en cada media ala desde la raíz";
        rib.caption =
            "Costilla " + airfoilTitle(construction) + " (cortar " + std::to_string(count) + ")";
        rib.labels.push_back(
            {"Costilla (plantilla): cortar " + std::to_string(count) + ", numeradas de la 1 a la " +
                 std::to_string(perHalf) + " en cada media ala",
             std::nullopt, PartPoint{0, highest - lowest + 2}, 0, TextSide::Left, TextLevel::Top});
        rib.labels.push_back({"cuerda %1; el perfil, a trazos, fuera del forrado", chord,
                              PartPoint{0, highest - lowest + 7}, 0, TextSide::Left,
                              TextLevel::Top});
        list.parts.push_back(std::move(rib));
    }
    if (!b->joiner.empty()) {
        const StockSizes& s = b->sizes;
        const double height = boundsOf(b->joiner).highest;
        Part joiner = part(Kind::Joiner, "Unión");
        joiner.material = "contrachapado";
        joiner.thickness = s.joinerThickness;
        joiner.outlines = {{"Unión", flipped(b->joiner, height)}};
        for (const PlanLine& r : b->rootRibs)
            joiner.marks.push_back(
                {Kind::RibStation, segment(r.x1, height - r.y1, r.x2, height - r.y2), 0});
        joiner.labels.push_back({"Unión de contrachapado de " + millimetres(s.joinerThickness) +
                                     " (de frente): brazos de %1",
                                 s.joinerArm, PartPoint{0, height + 2}, 0, TextSide::Left,
                                 TextLevel::Top});
        joiner.labels.push_back({"la línea: las costillas de la raíz", std::nullopt,
                                 PartPoint{0, height + 7}, 0, TextSide::Left, TextLevel::Top});
        list.parts.push_back(std::move(joiner));
    }
    if (!b->gauge.empty()) {
        const double height = boundsOf(b->gauge).highest;
        Part gauge = part(Kind::Gauge, "Galga de diedro");
        gauge.outlines = {{"Galga de diedro", flipped(b->gauge, height)}};
        gauge.labels.push_back(
            {"Galga de diedro de " + degrees(construction.dihedral) + " por media ala: base %1",
             boundsOf(b->gauge).right, PartPoint{0, height + 2}, 0, TextSide::Left,
             TextLevel::Top});
        list.parts.push_back(std::move(gauge));
    }
    if (!b->outerJoiner.empty()) {
        const StockSizes& s = b->sizes;
        const double height = boundsOf(b->outerJoiner).highest;
        Part joiner = part(Kind::Joiner, "Unión de las puntas");
        joiner.material = "contrachapado";
        joiner.thickness = s.joinerThickness;
        joiner.count = 2;
        joiner.copyNames = {"Unión de las puntas izq.", "Unión de las puntas der."};
        joiner.outlines = {{"Unión de las puntas", flipped(b->outerJoiner, height)}};
        for (const PlanLine& r : b->breakRibs)
            joiner.marks.push_back(
                {Kind::RibStation, segment(r.x1, height - r.y1, r.x2, height - r.y2), 0});
        joiner.labels.push_back(
            {"Unión de las puntas, de contrachapado de " + millimetres(s.joinerThickness) +
                 " (de frente; cortar 2): brazos de %1",
             s.outerJoinerArm, PartPoint{0, height + 2}, 0, TextSide::Left, TextLevel::Top});
        joiner.labels.push_back({"la línea: la costilla donde se unen los tramos", std::nullopt,
                                 PartPoint{0, height + 7}, 0, TextSide::Left, TextLevel::Top});
        list.parts.push_back(std::move(joiner));
    }
    if (!b->outerGauge.empty()) {
        const double height = boundsOf(b->outerGauge).highest;
        Part gauge = part(Kind::Gauge, "Galga del diedro de las puntas");
        gauge.outlines = {{"Galga del diedro de las puntas", flipped(b->outerGauge, height)}};
        gauge.labels.push_back({"Galga del diedro añadido de las puntas, " +
                                    degrees(construction.outerDihedral) + ": base %1",
                                boundsOf(b->outerGauge).right, PartPoint{0, height + 2}, 0,
                                TextSide::Left, TextLevel::Top});
        list.parts.push_back(std::move(gauge));
    }
    if (b->fuselage)
        addFuselage(list, *b->fuselage, design);
    return list;
}

} // namespace trenquil
