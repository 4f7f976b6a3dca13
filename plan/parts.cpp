/*
 * Turns a design, and the pieces worked out for building it, into a list of flat parts ready to
 * draw: outlines, marks tied to an outline by its index, labels and stock data. partsList leads:
 * the wing and stabiliser need the design alone, and the rest follow only where a build was worked
 * out. Small helpers bring each source's axes into the drawing's, where y runs down, and builders
 * then fill a part and move it into the list. Order matters within a part, since the functions
 * that cut it into lengths copy the holes and marks already there. The box functions measure
 * finished parts, and a last check finds sizes that are not numbers.
 */
#include "plan/parts.h"

#include "calc/lengths.h"
#include "plan/clipping.h"
#include "plan/rib_outline.h"

#include <algorithm>
#include <cmath>

namespace trenquil {
namespace {

// Where the dimension lines stand inside a surface's outline at full size.
constexpr double dimensionInset = 12;

// The corners run from the top left across, down and back. The closing side comes from the closed
// flag, so the first corner is not repeated.
PartPath rectangle(double left, double top, double right, double bottom)
{
    return {{{left, top}, {right, top}, {right, bottom}, {left, bottom}}, true};
}

// Left open, so alongWithin can shorten such a line at a joint, where a closed path is kept or
// dropped whole.
PartPath segment(double x1, double y1, double x2, double y2)
{
    return {{{x1, y1}, {x2, y2}}, false};
}

// An outline's dimension lines along its span and chord, and their texts, the span's named
// after the outline.
void dimension(Part& part, std::size_t outline)
{
    // The box gives the span and chord here, which holds for outlines whose sides run along the
    // axes; shapedWing places its own dimensions for that reason.
    const PartBox o = boxOf(part.outlines[outline].path);
    // The inset shrinks to a quarter of a small outline so that the line stays inside it: a height
    // of 200 gives 12, a height of 30 gives 7.5.
    const double y = o.top + std::min(dimensionInset, o.height() / 4);
    const double x = o.left + std::min(dimensionInset, o.width() / 4);
    part.marks.push_back({Kind::Dimension, segment(o.left, y, o.right, y), outline});
    part.marks.push_back({Kind::Dimension, segment(x, o.top, x, o.bottom), outline});
    // The length travels beside the text as a number, with %1 holding its place, so no unit is
    // settled here.
    part.labels.push_back({part.outlines[outline].name + ": envergadura %1", o.width(),
                           PartPoint{o.left + o.width() * 0.3, y - 1}, outline, TextSide::Centre,
                           TextLevel::Bottom});
    part.labels.push_back({"cuerda %1", o.height(), PartPoint{x + 2, (o.top + o.bottom) / 2},
                           outline, TextSide::Left, TextLevel::Middle});
}

// A line along a wing's span at the same place on each chord: the leading edge's distance
// behind the root's, and `share` of the chord and `offset` mm behind it.
struct ChordLine {
    // A fraction of the chord at each place along the span: 0 is the leading edge, 1 the trailing
    // edge, so the line tapers with the wing.
    double share = 0;
    // In millimetres, the same at each chord, positive towards the back. A share of 0.3 and an
    // offset of -5 on a chord of 200 lies 55 behind the leading edge there.
    double offset = 0;
};

// Where a planform's outline bends between `from` and `to` mm from the root, both included.
std::vector<double> bendsBetween(const Planform& planform, double from, double to)
{
    // The two ends go in by themselves and the stations strictly between them, so a station equal
    // to an end is not doubled. Stations 0, 300 and 500 between 0 and 500 give 0, 300, 500.
    // Nothing sorts here: the stations must come in rising order.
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
    // The band must lie on one half. Distances from the root lose their side, so one flag chosen
    // here decides the side for the whole band.
    const bool left = x1 < half && x2 <= half;
    // On the left half the larger x is the nearer to the root, so the distances come out in
    // falling order and are sorted by min and max for bendsBetween.
    const double y1 = std::abs(x1 - half), y2 = std::abs(x2 - half);
    std::vector<double> ys = bendsBetween(planform, std::min(y1, y2), std::max(y1, y2));
    // Turned round so that the front line runs from x1 to x2 on either half. With the root at 600,
    // a band from 100 to 400 lies 500 to 200 from it; the list 200 to 500 is reversed and gives x
    // from 100 to 400.
    if (left)
        std::reverse(ys.begin(), ys.end());
    const auto x = [&](double y) { return left ? half - y : half + y; };
    const auto along = [&](double y, ChordLine line) {
        return planform.leadingEdgeAt(y) + line.share * planform.chordAt(y) + line.offset;
    };
    // The front line goes out and the back line returns in the opposite order, which keeps the
    // ring from crossing itself.
    PartPath path{{}, true};
    for (const double y : ys)
        path.points.push_back({x(y), along(y, front)});
    for (auto y = ys.rbegin(); y != ys.rend(); ++y)
        path.points.push_back({x(*y), along(*y, back)});
    return path;
}

// For sizes written into a name for good, unlike a label's length, which stays a number beside its
// text.
std::string millimetres(double x)
{
    return lengthText(x, LengthUnit::Millimetre, -1);
}

// Nothing is converted, so the angle must already be in degrees.
std::string degrees(double x)
{
    return numberText(x) + "°";
}

// Sets the kind and the name; the other fields keep their defaults until the builder fills them.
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
    // With `top` at the highest y the drawing starts at 0: for a top of 30, a point at 30 lands on
    // 0 and one at -2 on 32. Pieces that belong together must be given the same `top`, or they
    // shift against each other.
    PartPath path{{}, true};
    for (const SectionPoint& q : points)
        path.points.push_back({q.x, top - q.y});
    return path;
}

// A side view's points standing nose up: x the height above the bottom line, y back from the
// firewall, as the planform runs back from its leading edge.
PartPath upright(const std::vector<SectionPoint>& points, bool closed = true)
{
    // The two coordinates change places: a point 100 behind the firewall and 40 high becomes x 40,
    // y 100. Lines such as the thrust line pass `closed` as false, so that no stroke runs back to
    // their start.
    PartPath path{{}, closed};
    for (const SectionPoint& q : points)
        path.points.push_back({q.y, q.x});
    return path;
}

// A plan shape in its own axes: x across, y back.
PartPath inPlan(const std::vector<SectionPoint>& points)
{
    // The result is closed in each case; a caller with a line, such as the right-thrust, must open
    // it again.
    PartPath path{{}, true};
    for (const SectionPoint& q : points)
        path.points.push_back({q.x, q.y});
    return path;
}

// A mark's path within the stretch of y from `from` to `to`, or none where it lies outside.
std::optional<PartPath> alongWithin(const PartPath& path, double from, double to)
{
    // A closed path is taken only if its whole box fits, the limits included. It is not cut open,
    // so what comes back is still a closed shape.
    if (path.closed) {
        const PartBox box = boxOf(path);
        if (box.top >= from && box.bottom <= to)
            return path;
        return std::nullopt;
    }
    // An open path is clipped stretch by stretch and the kept pieces are joined in one path.
    PartPath within{{}, false};
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        PartPoint a = path.points[i - 1], b = path.points[i];
        // With the ends in order of y, one comparison at each end is enough to clip the stretch.
        if (a.y > b.y)
            std::swap(a, b);
        // A line lying exactly on a limit counts as within, so one at a limit shared by two
        // lengths shows on both.
        if (b.y < from || a.y > to)
            continue;
        // The point at height y by proportion: from (0, 0) to (10, 100), y 25 gives x 2.5. A level
        // stretch would divide by zero, so it gives its own first end.
        const auto at = [&](double y) {
            return b.y > a.y ? PartPoint{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y} : a;
        };
        const PartPoint p = a.y < from ? at(from) : a, q = b.y > to ? at(to) : b;
        // Neighbouring stretches share a point, which is not put in twice.
        if (within.points.empty() || !(within.points.back() == p))
            within.points.push_back(p);
        within.points.push_back(q);
    }
    // A kept stretch leaves at least two points, so this means that nothing of the path was
    // within.
    if (within.points.size() < 2)
        return std::nullopt;
    return within;
}

// The lengths a side is cut in, in its kit's place, each with the marks of the whole within
// its stretch and the ends of the covers over its joints; the whole side shows the joints.
void cutInLengths(Part& part, const std::vector<SidePiece>& pieces, const std::string& name,
                  const std::string& material)
{
    // The side's marks must be complete before this runs, since each length copies what it finds.
    // The joints go into the whole side's marks only in the second loop; added earlier, they would
    // be copied into the lengths too.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        const PartPath path = upright(pieces[k].outline);
        const PartBox box = boxOf(path);
        // The marks of a length name it by `k`, its place in cutLengths, so that list must be
        // empty at the start. The path keeps the whole side's axes, which lets the marks be used
        // without being moved.
        part.cutLengths.push_back({name + ", tramo " + std::to_string(k + 1) + " de " +
                                       std::to_string(pieces.size()) + material,
                                   path});
        // Only marks tied to outline 0, the side itself, are passed on. A mark with no outline
        // does not equal 0 and stays with the whole.
        for (const PartMark& mark : part.marks)
            if (mark.outline == 0)
                if (const std::optional<PartPath> within =
                        alongWithin(mark.path, box.top, box.bottom))
                    part.cutMarks.push_back({mark.kind, *within, k});
        // A cover's end is drawn right across the piece, between its two faces at that station.
        // The faces are heights, which run along x once the side stands nose up.
        for (const double end : pieces[k].coverEnds)
            part.cutMarks.push_back({Kind::Splice,
                                     segment(surfaceAt(pieces[k].outline, end, false), end,
                                             surfaceAt(pieces[k].outline, end, true), end),
                                     k});
    }
    // Starts at the second piece because each joint is the front end of the piece behind it: three
    // pieces give two joints. This counts on the pieces coming in order from the nose back.
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        const double at = boxOf(part.cutLengths[k].path).top;
        part.marks.push_back({Kind::Splice,
                              segment(surfaceAt(pieces[k].outline, at, false), at,
                                      surfaceAt(pieces[k].outline, at, true), at),
                              0});
    }
}

// Holes through outline `outline` of `part`, each closed.
void addHoles(Part& part, const std::vector<PartPath>& holes, std::size_t outline)
{
    // Each hole is taken as a copy, so it can be closed and moved without touching the caller's.
    // `outline` must be the index of an outline the part has or is about to have, since cutting
    // and measuring go by it.
    for (PartPath hole : holes) {
        hole.closed = true;
        part.marks.push_back({Kind::Hole, std::move(hole), outline});
    }
}

// A side's holes standing nose up, as the side does.
void addSideHoles(Part& part, const std::vector<std::vector<SectionPoint>>& holes)
{
    // Tied to outline 0, so the holes follow the side or doubler into its cut lengths.
    for (const auto& hole : holes)
        addHoles(part, {upright(hole)}, 0);
}

// A front view's hole (y up from the foot of a piece `height` high, `left` from the row's
// start) in a part's axes (y down from the top).
PartPath fromFront(const std::vector<SectionPoint>& hole, double left, double height)
{
    // A point 10 across and 20 up in a piece 50 high that starts at 60 lands at x 70, y 30.
    PartPath path{{}, true};
    for (const SectionPoint& q : hole)
        path.points.push_back({left + q.x, height - q.y});
    return path;
}

// A polyline's stretches inside a box.
std::vector<PartPath> clippedTo(const PartPath& path, const PartBox& box)
{
    // Each stretch is held as a range t0 to t1 of its own length, 0 at its start and 1 at its end,
    // and the box's four sides narrow it in turn. The walk is between neighbouring points, so the
    // path should be an open one.
    std::vector<PartPath> out;
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        const PartPoint a = path.points[i - 1], b = path.points[i];
        // A level line from x -10 to 30 against a box from 0 to 20 enters at t 0.25 and leaves at
        // 0.75, so the part from 0 to 20 is kept.
        double t0 = 0, t1 = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        bool none = false;
        for (const auto& [p, q] :
             {std::pair{-dx, a.x - box.left}, std::pair{dx, box.right - a.x},
              std::pair{-dy, a.y - box.top}, std::pair{dy, box.bottom - a.y}}) {
            // The stretch runs parallel to this side, so there is nothing to divide by: either it
            // lies wholly outside the side or the side sets no limit.
            if (p == 0) {
                none = none || q < 0;
                continue;
            }
            // A negative `p` means the line comes in across this side and can only raise t0; a
            // positive one means it goes out and can only lower t1.
            const double t = q / p;
            if (p < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        // An equal start and end are dropped too, so a line that only touches the box at a point
        // leaves no mark.
        if (none || t0 >= t1)
            continue;
        // Each stretch comes back as a path of its own, even where two of them meet.
        out.push_back({{{a.x + t0 * dx, a.y + t0 * dy}, {a.x + t1 * dx, a.y + t1 * dy}}, false});
    }
    return out;
}

// Where a plywood part is larger than its sheet: its lengths butted edge to edge, each within
// `reach` each way, the joints clear of the holes smaller than a length; each with its holes
// and the marks within it.
void cutToSheet(Part& part, double reach)
{
    // A part its builder has cut in lengths already (a doubler at the side's joints) is cut
    // once.
    if (part.material != "contrachapado" || part.outlines.size() != 1 || !(reach > 0) ||
        !part.cutLengths.empty())
        return;
    // Only plywood with one outline, not yet cut and with a reach above zero, gets this far; a
    // reach that is not a number fails that test too. The size limit below is written as a
    // negation for the same reason: a size that is not a number leaves the part whole.
    const PartBox box = boxOf(part.outlines[0].path);
    // The fuselage's builder refuses stock that would cut its pieces into more lengths.
    if ((box.width() <= reach && box.height() <= reach) ||
        !(box.width() / reach * box.height() / reach <= 1e4))
        return;
    // The boxes serve to move the joints and the rings to cut the holes out, so both are gathered
    // from the same marks.
    std::vector<PartBox> holes;
    std::vector<ClipRing> holeRings;
    for (const PartMark& mark : part.marks)
        if (mark.kind == Kind::Hole) {
            holes.push_back(boxOf(mark.path));
            ClipRing ring;
            for (const PartPoint& p : mark.path.points)
                ring.push_back({p.x, p.y});
            holeRings.push_back(ring);
        }
    // The joints across one way, evenly, each moved off any small hole it would cut.
    const auto joints = [&](double from, double to, bool acrossX) {
        // The small allowance keeps a rounding error from adding a length: 1000 over a reach of
        // 500 stays at 2 even if the division comes out a hair above. A way that fits the sheet
        // gives 1 and so no joint.
        const int n = int(std::ceil((to - from) / reach - 1e-9));
        std::vector<double> at{from};
        for (int k = 1; k < n; ++k) {
            // Evenly spaced rather than full lengths and a remainder: 1200 with a reach of 500
            // takes three lengths, with joints at 400 and 800.
            double x = from + (to - from) * k / n;
            for (const PartBox& h : holes) {
                // Only a hole narrower than a quarter of the reach moves a joint, to 1 mm before
                // the hole's near edge: a joint at 400 and a hole from 395 to 405 give 394. Larger
                // holes are cut through.
                const double lo = acrossX ? h.left : h.top, hi = acrossX ? h.right : h.bottom;
                if (hi - lo < reach / 4 && x > lo - 1 && x < hi + 1)
                    x = lo - 1;
            }
            at.push_back(x);
        }
        // The part's own edges are the first and last limits, so neighbouring values make the
        // cells used below.
        at.push_back(to);
        return at;
    };
    // The two ways are divided apart from each other, which gives a grid of cells over the part's
    // box.
    const std::vector<double> xs = joints(box.left, box.right, true);
    const std::vector<double> ys = joints(box.top, box.bottom, false);
    ClipRing whole;
    for (const PartPoint& p : part.outlines[0].path.points)
        whole.push_back({p.x, p.y});
    // Each piece's outline with its holes. They are gathered before anything is written, because
    // the names need the total and because a failed cut must leave the part as it was.
    std::vector<std::pair<PartPath, std::vector<PartPath>>> pieces;
    for (std::size_t i = 0; i + 1 < ys.size(); ++i)
        for (std::size_t j = 0; j + 1 < xs.size(); ++j) {
            const ClipRing cell{
                {xs[j], ys[i]}, {xs[j + 1], ys[i]}, {xs[j + 1], ys[i + 1]}, {xs[j], ys[i + 1]}};
            // The outline is cut to the cell first and the holes are taken from what remains, so a
            // hole crossing a joint becomes a notch in the edge and not a ring of its own.
            const Clipped in = clipRings({whole}, ClipOperation::Intersection, {cell});
            std::vector<ClipRing> solid;
            for (const ClippedRing& r : in.rings)
                solid.push_back(r.points);
            // With no holes the first cut is already the answer and the second is spared.
            const Clipped cut =
                holeRings.empty() ? in : clipRings(solid, ClipOperation::Difference, holeRings);
            // Nothing has been written to the part yet, so it stays whole.
            if (cut.problem)
                return;
            // The sign of the area tells solid rings from holes. A cell can hold more than one
            // solid ring, as where it crosses the two arms of a U, and each becomes a piece.
            std::vector<PartPath> outers, inners;
            for (const ClippedRing& r : cut.rings) {
                PartPath path{{}, true};
                for (const ClipPoint& p : r.points)
                    path.points.push_back({p.x, p.y});
                (r.area > 0 ? outers : inners).push_back(std::move(path));
            }
            for (PartPath& outer : outers) {
                // Measured before the outline is moved into the list, after which it could no
                // longer be read. A hole goes to the piece whose box holds the hole's box.
                const PartBox b = boxOf(outer);
                std::vector<PartPath> within;
                for (const PartPath& inner : inners) {
                    const PartBox h = boxOf(inner);
                    if (h.left >= b.left && h.right <= b.right && h.top >= b.top &&
                        h.bottom <= b.bottom)
                        within.push_back(inner);
                }
                pieces.emplace_back(std::move(outer), std::move(within));
            }
        }
    // The piece's number goes before the material: \"X de contrachapado de Y\" becomes \"X, tramo
    // 1 de 2 de contrachapado de Y\". The searched words must match those the builders write;
    // where they are not found, the whole name stays in front and nothing follows the number.
    const std::string& name = part.outlines[0].name;
    const auto at = name.find(" de contrachapado de ");
    const std::string base = name.substr(0, at),
                      sheet = at == std::string::npos ? "" : name.substr(at);
    // cutLengths was empty on entry, so `k` is also the piece's index there and can tie its marks
    // to it.
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        part.cutLengths.push_back({base + ", tramo " + std::to_string(k + 1) + " de " +
                                       std::to_string(pieces.size()) + sheet,
                                   pieces[k].first});
        // The holes come from the cut rings; the whole part's hole marks are passed over below, or
        // each would be drawn twice.
        for (const PartPath& hole : pieces[k].second)
            part.cutMarks.push_back({Kind::Hole, hole, k});
        const PartBox b = boxOf(pieces[k].first);
        // A mark with no outline belongs to the whole part, which has a single outline here, so it
        // is shared out like those tied to outline 0.
        for (const PartMark& mark : part.marks)
            if (mark.kind != Kind::Hole && (!mark.outline || *mark.outline == 0))
                for (const PartPath& stretch : clippedTo(mark.path, b))
                    part.cutMarks.push_back({mark.kind, stretch, k});
    }
}

// The fuselage's pieces: the side view the plan shows, the sides and their doublers, the
// firewall, the formers in a row, and the sheeting.
void addFuselage(PartsList& list, const FuselageParts& f, const DesignGeometry& design,
                 const StockRules& stock)
{
    // Where the fuselage's parts begin in the list. The cutting to sheet at the end starts here,
    // which leaves the wing's plywood joiners alone.
    const std::size_t first = list.parts.size();
    const std::string side = " en balsa de " + millimetres(f.sideSheet);
    // The balance band and the neutral point where the wing puts them.
    const auto balance = [&](Part& part, std::optional<std::size_t> outline) {
        // The band and the neutral point are measured from the wing's leading edge but these views
        // from the firewall, so the distance between the two is added: a leading edge at 150 and a
        // band from 40 to 60 give 190 to 210.
        if (design.hasBand()) {
            part.band = {f.wingLeadingEdge + design.bandForwardMm(),
                         f.wingLeadingEdge + design.bandAftMm()};
            // Drawn across the fuselage's full depth from the bottom line, whatever the side's own
            // height at that station.
            for (const double y : {part.band->first, part.band->second})
                part.marks.push_back({Kind::BandEdge, segment(0, y, f.depth, y), outline});
        }
        // Without a balance there is no neutral point to place, and the field stays unset. It is
        // drawn at the height of the thrust line.
        if (design.balance)
            part.neutralPoint =
                PartPoint{f.thrustHeight, f.wingLeadingEdge + design.neutralPointMm()};
    };

    Part view = part(Kind::SideView, "Fuselaje (de lado)");
    view.caption = "Fuselaje (de lado)";
    view.level = f.wingLeadingEdge;
    view.outlines = {{"Fuselaje (de lado)", upright(f.side)}};
    // A surface that is not there has an empty shape and gets no mark.
    for (const auto* placed : {&f.wingOnSide, &f.stabiliserOnSide, &f.finOnSide, &f.rudderOnSide})
        if (!placed->empty())
            view.marks.push_back({Kind::Placed, upright(*placed), 0});
    view.marks.push_back({Kind::ThrustLine, upright(f.thrustLine, false), 0});
    // A former's line across the side where it stands, the side's own height there: a former
    // is cut to its larger face.
    const auto across = [&](double station, double inset = 0) {
        // `inset` moves only the place where the height is read; the line itself stays at the
        // station. That lets a face on a step of the side take the height of the chosen side of
        // the step.
        const double probe = station + inset;
        return segment(surfaceAt(f.side, probe, false), station, surfaceAt(f.side, probe, true),
                       station);
    };
    for (const Former& former : f.formers)
        view.marks.push_back({Kind::FormerStation, across(former.station), 0});
    // The marks go in before the part is moved into the list, since the local one must not be used
    // afterwards.
    balance(view, 0);
    list.parts.push_back(std::move(view));

    Part sides = part(Kind::Fuselage, "Lateral del fuselaje");
    sides.outlines = {{"Lateral del fuselaje" + side, upright(f.side)}};
    // One outline stands for both sides: the count, the two names and the mirrored flag tell the
    // second from the first.
    sides.count = 2;
    sides.copyNames = {"Lateral izq.", "Lateral der."};
    sides.mirroredPair = true;
    sides.material = "balsa";
    sides.thickness = f.sideSheet;
    // Each former between two lines, where it is glued.
    // Each face as high as the side just inside it, never on a step of the side.
    for (const Former& former : f.formers) {
        // Never more than a quarter of the thickness, so both readings fall inside even a very
        // thin former. One 3 thick at station 100 has faces at 98.5 and 101.5, each read a
        // millionth of a millimetre towards its middle.
        const double inset = std::min(1e-6, former.thickness / 4);
        // The front face is read a little behind its line and the back face a little ahead, which
        // is why the inset changes sign.
        sides.marks.push_back(
            {Kind::FormerStation, across(former.station - former.thickness / 2, inset), 0});
        sides.marks.push_back(
            {Kind::FormerStation, across(former.station + former.thickness / 2, -inset), 0});
    }
    sides.marks.push_back({Kind::ThrustLine, upright(f.thrustLine, false), 0});
    // Each slot round to its first corner again, as an engraving draws its lines one by one.
    for (const auto& slot : f.pushrodExits) {
        // A slot of four corners becomes an open path of five points, the last equal to the first.
        // Open, it can also be shortened at a joint. A slot must have at least one point, as its
        // first is read.
        PartPath round = upright(slot, false);
        round.points.push_back(round.points.front());
        sides.marks.push_back({Kind::PushrodExit, round, 0});
    }
    // The balance marks and the holes go in before cutInLengths, which hands on only the marks it
    // finds.
    balance(sides, 0);
    addSideHoles(sides, f.sideHoles);
    if (!f.sidePieces.empty())
        cutInLengths(sides, f.sidePieces, "Lateral del fuselaje", side);
    sides.countNote = "Laterales del fuselaje: 2, izquierdo y derecho, uno el espejo del otro";
    if (!f.sidePieces.empty())
        sides.countNote += ", cada uno en " + std::to_string(f.sidePieces.size()) +
                           " tramos a tope" +
                           (f.spliceCovers.empty() ? "" : ", con cubrejuntas por dentro");
    // Set 2 mm past the tail end, which is below the outline because y runs down from the nose.
    sides.labels.push_back({"Lateral del fuselaje" + side + " (cortar 2): largo %1", f.length,
                            PartPoint{0, f.length + 2}, 0, TextSide::Left, TextLevel::Top});
    list.parts.push_back(std::move(sides));

    if (!f.doubler.empty()) {
        Part doubler = part(Kind::Doubler, "Refuerzo del lateral");
        // The same words cutToSheet looks for when it sets a piece's number before the material.
        const std::string plywood = " de contrachapado de " + millimetres(f.doublerSheet);
        doubler.outlines = {{"Refuerzo del lateral" + plywood, upright(f.doubler)}};
        doubler.count = 2;
        doubler.copyNames = {"Refuerzo izq.", "Refuerzo der."};
        doubler.mirroredPair = true;
        doubler.material = "contrachapado";
        doubler.thickness = f.doublerSheet;
        // Before the cut into lengths, so that each length gets its own holes.
        addSideHoles(doubler, f.doublerHoles);
        if (!f.doublerPieces.empty())
            cutInLengths(doubler, f.doublerPieces, "Refuerzo del lateral", plywood);
        doubler.countNote = "Refuerzos: 2, por dentro de los laterales, uno el espejo del otro";
        if (!f.doublerPieces.empty())
            doubler.countNote += ", cada uno en " + std::to_string(f.doublerPieces.size()) +
                                 " tramos a tope sobre el lateral";
        // The length given is the wing's trailing edge as measured from the firewall, and the text
        // stands just below that station.
        doubler.labels.push_back({"Refuerzo" + plywood + " (cortar 2): largo %1",
                                  f.wingTrailingEdge, PartPoint{0, f.wingTrailingEdge + 2}, 0,
                                  TextSide::Left, TextLevel::Top});
        list.parts.push_back(std::move(doubler));
    }

    // The formers from the front, each across its width and as high as the sides there.
    const Former& wall = f.formers.front();
    // The firewall is the first former, so there must be at least one. It gets a part of its own,
    // with its own material, and the row of formers leaves it out.
    Part firewall = part(Kind::Firewall, "Cortafuegos");
    const std::string ply = " de contrachapado de " + millimetres(wall.thickness);
    firewall.outlines = {{"Cortafuegos" + ply, rectangle(0, 0, wall.width, wall.height)}};
    firewall.material = wall.material;
    firewall.thickness = wall.thickness;
    // The engine's centre, where the thrust line leaves the firewall.
    const double centre = wall.height - (f.thrustHeight - wall.bottom);
    // The centre is counted down from the top edge: a wall 90 high with its foot at 10 and the
    // thrust line at 60 has it 50 above the foot, so at y 40. This line and the upright one at
    // half the width make the cross the label speaks of.
    firewall.marks.push_back({Kind::ThrustLine, segment(0, centre, wall.width, centre), 0});
    firewall.marks.push_back(
        {Kind::ThrustLine, segment(wall.width / 2, 0, wall.width / 2, wall.height), 0});
    firewall.labels.push_back({"Cortafuegos" + ply + ": ancho %1", wall.width,
                               PartPoint{0, wall.height + 2}, 0, TextSide::Left, TextLevel::Top});
    firewall.labels.push_back({"la cruz: el eje del motor", std::nullopt,
                               PartPoint{0, wall.height + 7}, 0, TextSide::Left, TextLevel::Top});
    // The holes are given with y up from the wall's foot, so fromFront turns them over; the wall
    // starts at x 0.
    for (const auto& hole : wall.holes)
        addHoles(firewall, {fromFront(hole, 0, wall.height)}, 0);
    list.parts.push_back(std::move(firewall));

    Part formers = part(Kind::Former, "Cuadernas");
    // In a row, printed together: each alone would take a sheet of its own.
    formers.printedWhole = true;
    formers.material = "balsa";
    formers.thickness = f.formerThickness;
    // The left edge of the next former in the row. Each moves it on by its width and a gap of 12:
    // widths of 60 and 50 put the second at 72 and the third at 134.
    double left = 0;
    // Starts at 1, as the firewall at 0 is already a part.
    for (std::size_t i = 1; i < f.formers.size(); ++i) {
        const Former& former = f.formers[i];
        // Read before the outline is added, so it is the new outline's index, which its label and
        // holes need.
        const std::size_t outline = formers.outlines.size();
        formers.outlines.push_back({former.name + " en balsa de " + millimetres(former.thickness),
                                    rectangle(left, 0, left + former.width, former.height)});
        formers.labels.push_back({former.name + ": a %1 del cortafuegos", former.station,
                                  PartPoint{left, former.height + 2}, outline, TextSide::Left,
                                  TextLevel::Top});
        // A hole is moved along by the same `left` as its former, or it would land on the first of
        // the row.
        for (const auto& hole : former.holes)
            addHoles(formers, {fromFront(hole, left, former.height)}, outline);
        left += former.width + dimensionInset;
    }
    formers.countNote = "Cuadernas: " + std::to_string(f.formers.size() - 1) +
                        ", del ala al poste de cola, a lo ancho y alto del fuselaje";
    list.parts.push_back(std::move(formers));

    Part sheeting = part(Kind::FuselageSheeting, "Forrado del fuselaje");
    sheeting.material = "balsa";
    sheeting.thickness = f.sideSheet;
    // Each piece named by the stretch it covers, and its length of it where it is cut to
    // the stock.
    const auto nameOf = [&](const char* edge, const FuselageParts::Length& of) {
        // The name grows only as needed: ahead of or behind the wing where there are two
        // stretches, then the number of the length where a stretch is cut, counted from 1 in the
        // text and from 0 in the data.
        std::string name = std::string("Forrado de ") + edge;
        if (of.stretches > 1)
            name += of.stretch == 0 ? ", delante del ala" : ", detrás del ala";
        if (of.lengths > 1)
            name +=
                ", tramo " + std::to_string(of.length + 1) + " de " + std::to_string(of.lengths);
        return name + side;
    };
    // The bottom pieces come first and the top ones after, an order the hatch and the right-thrust
    // below count on. bottomLengths and topLengths must match their shapes one for one.
    for (std::size_t i = 0; i < f.bottom.size(); ++i)
        sheeting.outlines.push_back({nameOf("abajo", f.bottomLengths[i]), inPlan(f.bottom[i])});
    for (std::size_t i = 0; i < f.top.size(); ++i)
        sheeting.outlines.push_back({nameOf("arriba", f.topLengths[i]), inPlan(f.top[i])});
    // The index f.bottom.size() is the first top piece: with two bottom pieces, outline 2. It
    // stands for a real outline only while there is at least one top piece.
    if (!f.hatchOpening.empty())
        addHoles(sheeting, {inPlan(f.hatchOpening)}, f.bottom.size());
    // The right-thrust on the front of the top, where the engine's mount is lined up.
    PartPath rightThrust = inPlan(f.sideThrustLine);
    // inPlan closes what it is given; opened again, the line is drawn once and not back to its
    // start.
    rightThrust.closed = false;
    sheeting.marks.push_back({Kind::ThrustLine, rightThrust, f.bottom.size()});
    for (std::size_t i = 0; i < sheeting.outlines.size(); ++i) {
        // The box is enough for the length, since y runs along the fuselage and the height is the
        // piece's length.
        const PartBox box = boxOf(sheeting.outlines[i].path);
        sheeting.labels.push_back({sheeting.outlines[i].name + ": largo %1", box.height(),
                                   PartPoint{box.left, box.bottom + 2}, i, TextSide::Left,
                                   TextLevel::Top});
    }
    list.parts.push_back(std::move(sheeting));

    if (!f.spliceCovers.empty()) {
        // One cover is drawn for each joint and counted twice, once for each side, so the note
        // gives double the number of outlines.
        Part covers = part(Kind::SpliceCover, "Cubrejunta");
        covers.count = 2;
        covers.copyNames = {"Cubrejunta izq.", "Cubrejunta der."};
        covers.mirroredPair = true;
        covers.material = "balsa";
        covers.thickness = f.sideSheet;
        covers.printedWhole = true;
        for (std::size_t k = 0; k < f.spliceCovers.size(); ++k)
            covers.outlines.push_back(
                {"Cubrejunta " + std::to_string(k + 1) + side, upright(f.spliceCovers[k])});
        covers.countNote = "Cubrejuntas: " + std::to_string(2 * f.spliceCovers.size()) +
                           ", por dentro de los laterales sobre cada junta a tope";
        list.parts.push_back(std::move(covers));
    }

    // The fittings, each seen from above, its front edge at the top.
    for (const auto& [kind, fitting] :
         {std::pair{Kind::GearPlate, &f.gearPlate}, std::pair{Kind::WingMount, &f.wingPlate},
          std::pair{Kind::HatchFrame, &f.hatchFrame}, std::pair{Kind::HatchCover, &f.hatchCover},
          std::pair{Kind::ServoTray, &f.servoTray}}) {
        // A fitting the design does not have is passed over. One star reaches the holder, which
        // may be empty, and two the fitting itself.
        if (!*fitting)
            continue;
        const Fitting& fit = **fitting;
        Part piece = part(kind, fit.name);
        // The plywood wording must stay the one cutToSheet searches for, or a cut piece's number
        // would end up after the material.
        const std::string sheet =
            (fit.material == "contrachapado" ? " de contrachapado de " : " en balsa de ") +
            millimetres(fit.thickness);
        piece.outlines = {{fit.name + sheet, inPlan(fit.outline)}};
        piece.material = fit.material;
        piece.thickness = fit.thickness;
        // Gathered in plan axes first, so one call to addHoles closes them and ties them to the
        // only outline.
        std::vector<PartPath> holes;
        for (const auto& hole : fit.holes)
            holes.push_back(inPlan(hole));
        addHoles(piece, holes, 0);
        const PartBox box = boxOf(piece.outlines[0].path);
        piece.labels.push_back({fit.name + sheet + ": a %1 del cortafuegos", fit.station,
                                PartPoint{0, box.bottom + 2}, 0, TextSide::Left, TextLevel::Top});
        list.parts.push_back(std::move(piece));
    }
    // No plywood piece across a joint of sheets: one larger than its sheet is cut in lengths.
    for (std::size_t i = first; i < list.parts.size(); ++i)
        cutToSheet(list.parts[i], std::min(stock.plywoodWidth, stock.plywoodLength) - stock.gap -
                                      stock.kerf - 0.1);
}

// The wing's sheet pieces, one under another as the DXF draws them, and its shear webs in a
// row, each named as the builder calls it: which skin, top or bottom, its number from the root
// and its half.
void addCovering(PartsList& list, const BuildParts& b)
{
    // The space left between neighbouring pieces, down the column of sheeting and along the row of
    // webs.
    constexpr double apart = 5;
    const WingCovering& w = b.covering;
    const auto halfName = [](int half) { return half == 0 ? " izq." : " der."; };
    if (!w.sheeting.empty()) {
        Part sheeting = part(Kind::WingSheeting, "Forrado del ala");
        sheeting.material = "balsa";
        sheeting.thickness = b.sizes.sheet;
        // Where the next piece starts. Depths of 70 and 60 put the first three pieces at 0, 75 and
        // 140.
        double top = 0;
        for (const SheetPiece& piece : w.sheeting) {
            const char* of = piece.of == SheetPiece::Of::Front  ? "Forrado delantero "
                             : piece.of == SheetPiece::Of::Rear ? "Forrado trasero "
                                                                : "Forrado central ";
            // Its number at the end, before its half, as every copy's: the bill counts the
            // copies of a face as one part.
            PartPath path{{}, true};
            // The piece's largest y, measured from its own start, so the next piece clears it
            // whatever its shape.
            double deepest = 0;
            for (const SectionPoint& q : piece.outline) {
                path.points.push_back({q.x, top + q.y});
                deepest = std::max(deepest, q.y);
            }
            sheeting.outlines.push_back({of + std::string(piece.top ? "arriba " : "abajo ") +
                                             std::to_string(piece.number) + halfName(piece.half),
                                         std::move(path)});
            top += deepest + apart;
        }
        sheeting.countNote = "Forrado del ala en balsa de " + millimetres(b.sizes.sheet) + ": " +
                             std::to_string(w.sheeting.size()) +
                             " piezas, numeradas desde la raíz de cada media ala";
        list.parts.push_back(std::move(sheeting));
    }
    if (!w.webs.empty()) {
        Part webs = part(Kind::ShearWeb, "Almas del larguero");
        webs.material = "balsa";
        webs.thickness = b.sizes.web;
        webs.grainUpright = true;
        // Where the next web starts along the row: one 55 wide puts the next at 60.
        double left = 0;
        for (const WebPiece& web : w.webs) {
            // Turned over from its own highest point, each web has its top at 0, so the row lines
            // up along the top edges.
            const auto [right, lowest, highest] = boundsOf(web.outline);
            webs.outlines.push_back({"Alma " + std::to_string(web.bay) + halfName(web.half),
                                     flipped(web.outline, highest)});
            // flipped leaves x as it was, so the shift along the row is added afterwards. The next
            // start counts the web's right edge from 0, which takes each web's own outline to
            // begin there.
            for (PartPoint& q : webs.outlines.back().path.points)
                q.x += left;
            left += right + apart;
        }
        webs.countNote = "Almas del larguero en balsa de " + millimetres(b.sizes.web) + ": " +
                         std::to_string(w.webs.size()) +
                         ", una por vano fuera de la unión, entre las tapas, veta vertical";
        list.parts.push_back(std::move(webs));
    }
}

// A wing that is not a rectangle, as its planform runs: each half's outline, its root chord's
// dimension, and the construction's pieces on it along the chord lines they keep.
Part shapedWing(const DesignGeometry& design, const BuildParts* b, const Construction& c)
{
    // The caller has already checked that there is a wing; an empty one must not reach this.
    const Surface& s = *design.wing;
    const Planform& planform = s.planform;
    const double span = s.spanMm(), half = span / 2, root = planform.rootChord();
    // Takes an x of the drawing and turns it into a distance from the root, so the same call
    // serves both halves.
    const auto along = [&](double x, ChordLine line) {
        const double y = std::abs(x - half);
        return planform.leadingEdgeAt(y) + line.share * planform.chordAt(y) + line.offset;
    };
    // The two edges as chord lines, shared by the outlines, the ribs, the strips and the ailerons.
    constexpr ChordLine leading{0, 0}, trailing{1, 0};
    Part wing = part(Kind::Wing, "Ala");
    wing.drawnAs = PlanElement::Wing;
    // The left half is outline 0 and the right half 1; the marks and labels below choose their
    // side by that index.
    wing.outlines = {
        {"Ala, mitad izquierda", onPlanform(planform, half, 0, half, leading, trailing)},
        {"Ala, mitad derecha", onPlanform(planform, half, half, span, leading, trailing)}};
    // The dimensions are set here and not by dimension(), because the box of a swept or tapered
    // half can be deeper than its chord.
    for (std::size_t i = 0; i < wing.outlines.size(); ++i) {
        const PartBox o = boxOf(wing.outlines[i].path);
        const double y = std::min(dimensionInset, root / 4);
        // The chord's line stands beside the root on each half, 12 from it or a quarter of a very
        // short half.
        const double x = i == 0 ? half - std::min(dimensionInset, half / 4)
                                : half + std::min(dimensionInset, half / 4);
        wing.marks.push_back({Kind::Dimension, segment(o.left, y, o.right, y), i});
        // Runs from 0 to the root chord, as y is counted from the root's leading edge.
        wing.marks.push_back({Kind::Dimension, segment(x, 0, x, root), i});
        wing.labels.push_back({wing.outlines[i].name + ": envergadura %1", o.width(),
                               PartPoint{o.left + o.width() * 0.3, y - 1}, i, TextSide::Centre,
                               TextLevel::Bottom});
        // The text goes on the side of the line away from the root, so the two halves mirror each
        // other and their texts do not meet.
        wing.labels.push_back({"cuerda en la raíz %1", root,
                               PartPoint{i == 0 ? x - 2 : x + 2, root / 2}, i,
                               i == 0 ? TextSide::Right : TextSide::Left, TextLevel::Middle});
    }
    // The band's edges cross both halves, so they are tied to neither outline, and the box of one
    // half does not count them.
    if (design.hasBand()) {
        wing.band = {design.bandForwardMm(), design.bandAftMm()};
        for (const double y : {wing.band->first, wing.band->second})
            wing.marks.push_back({Kind::BandEdge, segment(0, y, span, y)});
    }
    if (design.balance)
        wing.neutralPoint = PartPoint{half, design.neutralPointMm()};
    // The mean aerodynamic chord where it stands on each half, the balance's fractions of it.
    const MeanChord mac = design.meanChord();
    // Its distance from the root is the same on both halves: with the root at 600 and a distance
    // of 270, the chords stand at x 330 and 870.
    for (std::size_t i = 0; i < wing.outlines.size(); ++i) {
        const double x = i == 0 ? half - mac.y : half + mac.y;
        wing.marks.push_back(
            {Kind::MeanChord, segment(x, mac.leadingEdge, x, mac.leadingEdge + mac.length), i});
        wing.labels.push_back({"cuerda media aerodinámica %1", mac.length,
                               PartPoint{i == 0 ? x - 1.5 : x + 1.5, mac.leadingEdge + 3}, i,
                               i == 0 ? TextSide::Right : TextSide::Left, TextLevel::Top});
    }
    // Without a build the planform, its dimensions and the balance are all there is to draw.
    if (!b)
        return wing;
    const StockSizes& z = b->sizes;
    // One reference chord for the whole wing, used below to turn the trailing strip's width into a
    // share and to find how far each servo moves.
    const double chord = s.chordMm();
    wing.marks.push_back({Kind::Joint, segment(half, 0, half, root)});
    for (const double x : b->ribStations)
        wing.marks.push_back(
            {Kind::RibStation, segment(x, along(x, leading), x, along(x, trailing))});
    const auto linesOf = [&](StripPiece::Of of) -> std::pair<ChordLine, ChordLine> {
        switch (of) {
        case StripPiece::Of::LeadingEdge:
            // The strip keeps its width along the whole span, measured from the leading edge at
            // each chord.
            return {leading, {0, z.leadingEdge}};
        case StripPiece::Of::Spar:
            // Centred on the spar's share of the chord: at 0.3 with a width of 10, a local chord
            // of 200 puts it from 55 to 65 behind the leading edge there.
            return {{c.sparPosition, -z.sparWidth / 2}, {c.sparPosition, z.sparWidth / 2}};
        // Leaves the switch for the return below it. A strip 20 wide on a reference chord of 200
        // starts at a share of 0.9, so where the chord is 150 it runs from 135 to 150.
        case StripPiece::Of::TrailingEdge:
            break;
        }
        // Tapered with the chord, as each rib's end is.
        return {{1 - z.trailingEdge / chord, 0}, trailing};
    };
    // Only the strip's ends across the span are taken from its rectangle; front and back come from
    // the planform, as straight edges would not follow the taper.
    for (const StripPiece& strip : b->strips) {
        const Kind kind = strip.of == StripPiece::Of::Spar          ? Kind::Spar
                          : strip.of == StripPiece::Of::LeadingEdge ? Kind::LeadingEdge
                                                                    : Kind::TrailingEdge;
        const auto [front, back] = linesOf(strip.of);
        wing.marks.push_back(
            {kind, onPlanform(planform, half, strip.rect.left, strip.rect.right, front, back)});
    }
    // A splice belongs to the strips that end exactly there, compared without tolerance, so both
    // values must come from the same figure. Looking at right ends only marks each joint once, and
    // not again for the piece that begins there.
    for (const double x : b->splices)
        for (const StripPiece& strip : b->strips)
            if (strip.rect.right == x) {
                const auto [front, back] = linesOf(strip.of);
                wing.marks.push_back(
                    {Kind::Splice, segment(x, along(x, front), x, along(x, back))});
            }
    // Each servo behind the spar where it stands.
    for (const PlanRect& servo : b->servos) {
        // One shift, read at the servo's middle, moves the whole rectangle, so it stays square
        // even where the spar slants.
        const double middle = (servo.left + servo.right) / 2;
        // How far the spar here lies from its place on the reference chord: at a share of 0.3 that
        // is 60 on a chord of 200, and 65 where the chord is 150 and its leading edge is 20 back,
        // so the servo moves 5.
        const double shift = along(middle, {c.sparPosition, 0}) - c.sparPosition * chord;
        wing.marks.push_back({Kind::Servo, rectangle(servo.left, servo.top + shift, servo.right,
                                                     servo.bottom + shift)});
    }
    // The stations must list the left half first and then the right, as the first half of the list
    // is tied to outline 0.
    for (std::size_t i = 0; i < b->ribStations.size(); ++i) {
        const double x = b->ribStations[i];
        const std::size_t outline = i < b->ribStations.size() / 2 ? 0 : 1;
        // A rib on its half's right edge gets its number on the left, so the text stays inside the
        // half it belongs to.
        const bool atRight = x >= boxOf(wing.outlines[outline].path).right;
        wing.labels.push_back({std::to_string(b->ribNumbers[i]), std::nullopt,
                               PartPoint{atRight ? x - 1.5 : x + 1.5, along(x, trailing) - 3},
                               outline, atRight ? TextSide::Right : TextSide::Left,
                               TextLevel::Bottom});
    }
    // The aileron's share is counted from the trailing edge: 0.25 puts the hinge at 0.75 of each
    // chord, and so it tapers with the wing.
    const ChordLine hinge{1 - c.aileronChord, 0};
    // The shape and its hinge use the same chord line, which keeps the hinge on the aileron's
    // front edge.
    for (const PlanRect& a : b->ailerons) {
        wing.marks.push_back(
            {Kind::Aileron, onPlanform(planform, half, a.left, a.right, hinge, trailing)});
        wing.marks.push_back(
            {Kind::Hinge, segment(a.left, along(a.left, hinge), a.right, along(a.right, hinge))});
    }
    return wing;
}

} // namespace

// Starts inside out, with the left at plus infinity and the right at minus infinity, so the first
// point sets all four sides. A path with no points returns that box as it is, with its left beyond
// its right.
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

// A box still inside out changes nothing here, so it can be used as the start of a running union.
PartBox united(const PartBox& a, const PartBox& b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// An outline together with the marks tied to it, which can reach beyond it, as the section does
// round a rib. Marks tied to no outline and the labels are not counted. The index must be one the
// part has.
PartBox boxOf(const Part& part, std::size_t outline)
{
    PartBox box = boxOf(part.outlines[outline].path);
    for (const PartMark& mark : part.marks)
        if (mark.outline == outline)
            box = united(box, boxOf(mark.path));
    return box;
}

// The union over the outlines, so marks tied to none of them do not widen it. A part with no
// outlines gives the inside-out box.
PartBox boxOf(const Part& part)
{
    PartBox box{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (std::size_t i = 0; i < part.outlines.size(); ++i)
        box = united(box, boxOf(part, i));
    return box;
}

// Returns a message for the user about the first part that fails, or an empty text if none does.
std::string notFiniteProblem(const PartsList& list)
{
    // A path with no points passes, as there is nothing in it to fail.
    const auto finite = [](const PartPath& path) {
        return std::all_of(path.points.begin(), path.points.end(), [](const PartPoint& q) {
            return std::isfinite(q.x) && std::isfinite(q.y);
        });
    };
    for (const Part& part : list.parts) {
        // Gathers one verdict for the part from its outlines and marks; the later tests can only
        // turn it false.
        bool fine = std::all_of(part.outlines.begin(), part.outlines.end(),
                                [&](const PartOutline& o) { return finite(o.path); }) &&
                    std::all_of(part.marks.begin(), part.marks.end(),
                                [&](const PartMark& m) { return finite(m.path); });
        // A label without a length counts as 0 there, so the missing value does not fail the part.
        for (const PartLabel& label : part.labels)
            fine = fine && std::isfinite(label.at.x) && std::isfinite(label.at.y) &&
                   std::isfinite(label.length.value_or(0));
        if (part.band)
            fine = fine && std::isfinite(part.band->first) && std::isfinite(part.band->second);
        if (part.neutralPoint)
            fine =
                fine && std::isfinite(part.neutralPoint->x) && std::isfinite(part.neutralPoint->y);
        fine = fine && std::isfinite(part.thickness) && std::isfinite(part.level.value_or(0));
        if (!fine)
            return "La pieza «" + part.name +
                   "» tiene una medida que no es un número: no se escribe; revise el diseño y su "
                   "construcción.";
    }
    // The rib caps have no part of their own in the list, so their lengths are checked in the
    // build it carries.
    if (list.build)
        for (const CapStrip& cap : list.build->covering.caps)
            if (!std::isfinite(cap.length))
                return "Las tapas de costilla tienen un largo que no es un número: revise «Ancho "
                       "de las tapas de costilla (mm)» y el forrado.";
    return {};
}

// Gives the first part of the kind in list order, or null. Some kinds come more than once: ribs of
// different chords, or a joiner at the root and another for the tips. The pointer goes into the
// vector, so adding parts may leave it dangling.
const Part* PartsList::find(Kind kind) const
{
    const auto found = std::find_if(parts.begin(), parts.end(),
                                    [&](const Part& part) { return part.kind == kind; });
    return found == parts.end() ? nullptr : &*found;
}

// The order in which parts are added is the order of the list, and find goes by it. A failed build
// does not stop this: its problem is handed on and the parts that need the design alone are still
// made.
PartsList partsList(const DesignGeometry& design, const BuildRead& build,
                    const Construction& construction)
{
    PartsList list;
    list.build = build.parts;
    list.problem = build.problem;
    // Null where nothing was built, which is the test used from here on. It points into the
    // caller's build and is used only during this call.
    const BuildParts* b = build.parts ? &*build.parts : nullptr;
    // The two wing branches place the same building pieces in different ways: shapedWing
    // recomputes them along the planform, while the rectangle takes their rectangles as they
    // stand. A new mark for both shapes has to be added in both.
    if (design.wing && !design.wing->isRectangle())
        list.parts.push_back(shapedWing(design, b, construction));
    else if (design.wing) {
        const Surface& s = *design.wing;
        const double span = s.spanMm(), chord = s.chordMm(), half = span / 2;
        Part wing = part(Kind::Wing, "Ala");
        wing.drawnAs = PlanElement::Wing;
        // The halves meet at half the span; the left is outline 0 and the right 1, as the rib
        // numbers below expect.
        wing.outlines = {{"Ala, mitad izquierda", rectangle(0, 0, half, chord)},
                         {"Ala, mitad derecha", rectangle(half, 0, span, chord)}};
        for (std::size_t i = 0; i < wing.outlines.size(); ++i)
            dimension(wing, i);
        if (design.hasBand()) {
            wing.band = {design.bandForwardMm(), design.bandAftMm()};
            // Tied to no outline, as each edge crosses both halves.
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
            // No shift is needed here, as the chord is the same along the span.
            for (const PlanRect& servo : b->servos)
                wing.marks.push_back(
                    {Kind::Servo, rectangle(servo.left, servo.top, servo.right, servo.bottom)});
            // Each rib's number on its half, beside its station near the trailing edge, on the
            // side within the half.
            for (std::size_t i = 0; i < b->ribStations.size(); ++i) {
                const double x = b->ribStations[i];
                const std::size_t outline = i < b->ribStations.size() / 2 ? 0 : 1;
                // With the halves meeting at 600, the left half's root rib at 600 gets its number
                // at 598.5, set to the left, and the right half's root rib at 600 gets its own at
                // 601.5.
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
    // Drawn without a build too, as one plain rectangle; the split into a fixed part and an
    // elevator needs the build's hinge and sheet.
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
                // The gap on each side of the centre, at the hinge and at the back edge, so the
                // elevator halves have slanted inner edges where the two differ.
                const double near = b->elevatorGapAtHinge, far = b->elevatorGapAtEdge;
                // Goes round the edge and into the slot, which is as wide as the fin's sheet is
                // thick and as deep as its tab. A span of 400, a sheet of 3, the hinge at 80 and a
                // tab of 12 give a slot from x 198.5 to 201.5 and y 68 to 80.
                PartPath fixed{{{0, 0},
                                {span, 0},
                                {span, h.y1},
                                {c + t, h.y1},
                                {c + t, slot},
                                {c - t, slot},
                                {c - t, h.y1},
                                {0, h.y1}},
                               true};
                // Each half starts at the hinge's level, so it meets the fixed part's back edge
                // with no space between them.
                PartPath left{{{0, h.y1}, {c - near, h.y1}, {c - far, chord}, {0, chord}}, true};
                PartPath right{{{c + near, h.y1}, {span, h.y1}, {span, chord}, {c + far, chord}},
                               true};
                tail.outlines = {{"Estabilizador fijo" + sheet, fixed},
                                 {"Timón de profundidad izq." + sheet, left, Kind::Elevator},
                                 {"Timón de profundidad der." + sheet, right, Kind::Elevator}};
                // Two hinges that stop short of the centre, matching the inner ends of the halves.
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
        // Only now, as dimension reads the outline's box and its name, and both must be final.
        for (std::size_t i = 0; i < tail.outlines.size(); ++i)
            dimension(tail, i);
        list.parts.push_back(std::move(tail));
    }
    // What follows is read from the build, so without one the list ends here.
    if (!b)
        return list;
    if (!b->fin.empty()) {
        // Side view: the root along the bottom; the rudder, where there is one, its own piece
        // behind the hinge.
        const double height = b->finHeight;
        Part fin = part(Kind::Fin, "Deriva");
        fin.caption = "Deriva (de lado)";
        fin.printedWhole = true;
        // Four corners at least are needed. The second gives the root chord by its x, counted from
        // 0, and the fourth closes the fixed part from the top of the hinge back to the first.
        const std::vector<SectionPoint>& f = b->fin;
        const double root = f[1].x;
        // A rudder rectangle with no width means there is none, and the fin stays in one piece.
        if (b->rudder.right > b->rudder.left) {
            const double hinge = b->rudder.left;
            // Its tab under the root, through the stabiliser's slot, ending at the hinge.
            std::vector<SectionPoint> fixed{f[0]};
            // The tab goes down by the stabiliser's thickness and ends at the hinge: with the
            // hinge at 90, a tab of 12 and a sheet of 3 it adds (78, 0), (78, -3) and (90, -3).
            // Without a tab the root runs straight to the hinge.
            if (b->finTab > 0)
                for (const SectionPoint p : {SectionPoint{hinge - b->finTab, 0},
                                             SectionPoint{hinge - b->finTab, -b->sizes.tailSheet},
                                             SectionPoint{hinge, -b->sizes.tailSheet}})
                    fixed.push_back(p);
            else
                fixed.push_back({hinge, 0});
            // Up the hinge and across to the front corner of the top; the closed path then returns
            // to the first corner.
            for (const SectionPoint p : {SectionPoint{hinge, height}, f[3]})
                fixed.push_back(p);
            // Turned over from the fin's height and not from the fixed part's own box, so the tab
            // falls below the root line and both pieces stay level.
            fin.outlines = {
                {"Deriva fija", flipped(fixed, height)},
                {"Timón de dirección", rectangle(hinge, 0, b->rudder.right, height), Kind::Rudder}};
            fin.marks.push_back(
                {Kind::Hinge, segment(b->rudderHinge.x1, 0, b->rudderHinge.x2, height)});
        } else
            fin.outlines = {{"Deriva", flipped(f, height)}};
        fin.material = "balsa";
        fin.thickness = b->sizes.tailSheet;
        // The texts go lower where a tab hangs under the root: a height of 100 and a sheet of 3
        // put them at 105 and 110.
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
        // Numbered from 1 for the names and from 0 in the lists. The ribs, sections and chords
        // must match one for one, as all three are read at the same place.
        for (int n = 1; n <= perHalf; ++n) {
            const std::vector<SectionPoint>& outside = b->sections[std::size_t(n - 1)];
            // The height is taken from the outer section, and both the section and the rib are
            // turned over from it, so the rib keeps its place inside the section.
            const auto [chord, lowest, highest] = boundsOf(outside);
            const std::string name = "Costilla " + std::to_string(n);
            Part rib = part(Kind::Rib, name);
            rib.outlines = {{name, flipped(b->ribs[std::size_t(n - 1)], highest)}};
            rib.marks.push_back({Kind::Section, flipped(outside, highest), 0});
            rib.count = 2;
            // Only the first rib is flagged, though each gets its own part.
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
        // One template serves these ribs, so their number comes from the stations and not from the
        // shapes.
        const int count = int(b->ribStations.size());
        // Half by half, each from its root; those the joiner passes apart, in two pieces.
        const int perHalf = count / 2;
        // Slotted ribs count only if the rib comes in exactly two pieces, and no more than a half
        // has. With 20 stations and 3 slotted, each half has 7 whole and 3 split, so 14 copies of
        // one and 6 of the other.
        const int slotted = b->slottedRib.size() == 2 ? std::min(b->slottedRibs, perHalf) : 0;
        Part rib = part(Kind::Rib, "Costilla");
        rib.outlines = {{"Costilla", flipped(b->rib, highest)}};
        rib.marks.push_back({Kind::Section, flipped(b->section, highest), 0});
        // The leading edge's stock as sold, against the rib's front face, round the nose it is
        // carved to.
        {
            // The stock's depth from front to back and its height, the latter centred on the rib.
            const double w = b->sizes.leadingEdge, d = b->sizes.leadingEdgeDepth;
            // The middle of the rib's height just behind its front face. Read a hair further back
            // than the face itself, where the outline is upright and has no single height.
            const double middle =
                (surfaceAt(b->rib, w + 1e-4, true) + surfaceAt(b->rib, w + 1e-4, false)) / 2;
            // From heights to y down: a middle of 8 and a depth of 12 under a highest point of 20
            // give a top at 6 and a bottom at 18.
            const double top = highest - (middle + d / 2), bottom = highest - (middle - d / 2);
            // If no height could be read, the mark is left out, as one bad number would make
            // notFiniteProblem refuse the whole part. The path is open on the side where the rib's
            // face stands.
            if (std::isfinite(top) && std::isfinite(bottom))
                rib.marks.push_back(
                    {Kind::Section, {{{w, top}, {0, top}, {0, bottom}, {w, bottom}}, false}, 0});
        }
        rib.count = count - 2 * slotted;
        rib.material = "balsa";
        rib.thickness = b->sizes.sheet;
        // Copied at this point on purpose of order: it takes the material and thickness, but the
        // names, notes and labels added below belong to the whole rib alone.
        Part split = rib;
        split.kind = Kind::SlottedRib;
        split.printedWhole = true;
        split.outlines = {{"delante de la unión", flipped(b->slottedRib.front(), highest)},
                          {"detrás de la unión", flipped(b->slottedRib.back(), highest)}};
        // Replaces the copied marks, so the leading edge's stock is not drawn again. Tied to no
        // outline, as the section goes round both pieces.
        split.marks = {{Kind::Section, flipped(b->section, highest)}};
        split.count = 2 * slotted;
        // Gives each copy its name, the left half first. With 10 to a half and 3 slotted, 6 names
        // go to the split rib and 14 to the whole one, the same as their counts.
        for (const char* half : {" izq.", " der."})
            for (int n = 1; n <= perHalf; ++n)
                (n <= slotted ? split : rib)
                    .copyNames.push_back("Costilla " + std::to_string(n) + half);
        rib.countNote = "Costillas: " + std::to_string(count) + ", de la 1 a la " +
                        std::to_string(perHalf) + " en cada media ala desde la raíz";
        split.countNote = "Costillas de la 1 a la " + std::to_string(slotted) +
                          ", por donde pasa la unión: ranuradas entre las tapas, en dos piezas";
        rib.caption =
            "Costilla " + airfoilTitle(construction) + " (cortar " + std::to_string(count) + ")";
        // The label gives the full number of ribs, slotted ones included, while the part's own
        // count leaves those out.
        rib.labels.push_back(
            {"Costilla (plantilla): cortar " + std::to_string(count) + ", numeradas de la 1 a la " +
                 std::to_string(perHalf) + " en cada media ala",
             std::nullopt, PartPoint{0, highest - lowest + 2}, 0, TextSide::Left, TextLevel::Top});
        rib.labels.push_back({"cuerda %1; el perfil, a trazos, fuera del forrado", chord,
                              PartPoint{0, highest - lowest + 7}, 0, TextSide::Left,
                              TextLevel::Top});
        list.parts.push_back(std::move(rib));
        // Added only where the joiner passes through some rib; otherwise the copy is dropped.
        if (slotted > 0)
            list.parts.push_back(std::move(split));
    }
    if (!b->joiner.empty()) {
        const StockSizes& s = b->sizes;
        // One height turns both the joiner and the root ribs' lines over, so they keep their
        // places on each other.
        const double height = boundsOf(b->joiner).highest;
        Part joiner = part(Kind::Joiner, "Unión");
        joiner.material = "contrachapado";
        joiner.thickness = s.joinerThickness;
        joiner.outlines = {{"Unión", flipped(b->joiner, height)}};
        // These are lines and not section points, so flipped does not take them and each y is
        // turned over by hand.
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
        // The base given in the label is the gauge's right end, which takes its outline to begin
        // at 0.
        const double height = boundsOf(b->gauge).highest;
        Part gauge = part(Kind::Gauge, "Galga de diedro");
        gauge.outlines = {{"Galga de diedro", flipped(b->gauge, height)}};
        gauge.labels.push_back(
            {"Galga de diedro de " + degrees(construction.dihedral) + " por media ala: base %1",
             boundsOf(b->gauge).right, PartPoint{0, height + 2}, 0, TextSide::Left,
             TextLevel::Top});
        list.parts.push_back(std::move(gauge));
    }
    addCovering(list, *b);
    if (!b->outerJoiner.empty()) {
        const StockSizes& s = b->sizes;
        // Measured on its own outline, as this joiner and the one at the root differ in size.
        const double height = boundsOf(b->outerJoiner).highest;
        Part joiner = part(Kind::Joiner, "Unión de las puntas");
        joiner.material = "contrachapado";
        joiner.thickness = s.joinerThickness;
        // One for each half, where the tip panel joins the inner one, against the single joiner at
        // the root.
        joiner.count = 2;
        joiner.copyNames = {"Unión de las puntas izq.", "Unión de las puntas der."};
        joiner.outlines = {{"Unión de las puntas", flipped(b->outerJoiner, height)}};
        // Turned over by the same height as the outline, as for the root's joiner.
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
        // The angle is what the tips add to the inner dihedral, not their whole angle from level.
        gauge.labels.push_back({"Galga del diedro añadido de las puntas, " +
                                    degrees(construction.outerDihedral) + ": base %1",
                                boundsOf(b->outerGauge).right, PartPoint{0, height + 2}, 0,
                                TextSide::Left, TextLevel::Top});
        list.parts.push_back(std::move(gauge));
    }
    // Last in the list, after the wing's parts, and the only ones whose plywood is cut to the
    // sheet.
    if (b->fuselage)
        addFuselage(list, *b->fuselage, design, stockRulesOf(construction));
    return list;
}

} // namespace trenquil
