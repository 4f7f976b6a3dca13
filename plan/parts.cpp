#include "plan/parts.h"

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

PartBox boxOf(const Part& part)
{
    PartBox box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const PartOutline& outline : part.outlines) {
        const PartBox b = boxOf(outline.path);
        box = {std::min(box.left, b.left), std::min(box.top, b.top), std::max(box.right, b.right),
               std::max(box.bottom, b.bottom)};
    }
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
    if (design.wing) {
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
            const PlanRect& r = b->spar;
            wing.marks.push_back({Kind::Spar, rectangle(r.left, r.top, r.right, r.bottom)});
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
        tail.outlines = {{"Estabilizador", rectangle(0, 0, span, chord)}};
        tail.marks.push_back({Kind::CentreLine, segment(span / 2, 0, span / 2, chord)});
        dimension(tail, 0);
        if (b && b->elevatorChord > 0) {
            const PlanLine& h = b->elevatorHinge;
            tail.marks.push_back({Kind::Hinge, segment(h.x1, h.y1, h.x2, h.y2)});
            tail.labels.push_back({"timón de profundidad: %1", b->elevatorChord,
                                   PartPoint{span * 0.3, (h.y1 + chord) / 2}, 0, TextSide::Centre,
                                   TextLevel::Middle});
        }
        list.parts.push_back(std::move(tail));
    }
    if (!b)
        return list;
    if (!b->fin.empty()) {
        // Side view: the root along the bottom.
        const double height = b->finHeight;
        Part fin = part(Kind::Fin, "Deriva");
        fin.outlines = {{"Deriva", flipped(b->fin, height)}};
        fin.caption = "Deriva (de lado)";
        if (b->rudder.right > b->rudder.left) {
            fin.marks.push_back(
                {Kind::Rudder, rectangle(b->rudder.left, 0, b->rudder.right, height)});
            fin.marks.push_back(
                {Kind::Hinge, segment(b->rudderHinge.x1, 0, b->rudderHinge.x2, height)});
        }
        fin.labels.push_back({"Deriva (de lado): altura %1", height, PartPoint{0, height + 2}, 0,
                              TextSide::Left, TextLevel::Top});
        fin.labels.push_back({"cuerda en la raíz %1", b->fin[1].x, PartPoint{0, height + 7}, 0,
                              TextSide::Left, TextLevel::Top});
        list.parts.push_back(std::move(fin));
    }
    if (!b->rib.empty()) {
        const auto [chord, lowest, highest] = boundsOf(b->rib);
        const int count = int(b->ribStations.size());
        Part rib = part(Kind::Rib, "Costilla");
        rib.outlines = {{"Costilla", flipped(b->rib, highest)}};
        rib.count = count;
        rib.countNote = "Costillas: " + std::to_string(count) + ", una por contorno";
        rib.caption =
            "Costilla NACA " + construction.airfoil + " (cortar " + std::to_string(count) + ")";
        rib.labels.push_back({"Costilla (plantilla): cortar " + std::to_string(count), std::nullopt,
                              PartPoint{0, highest - lowest + 2}, 0, TextSide::Left,
                              TextLevel::Top});
        rib.labels.push_back({"cuerda %1, muescas del larguero arriba y abajo", chord,
                              PartPoint{0, highest - lowest + 7}, 0, TextSide::Left,
                              TextLevel::Top});
        list.parts.push_back(std::move(rib));
    }
    return list;
}

} // namespace trenquil
