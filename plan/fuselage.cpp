#include "plan/fuselage.h"

#include "calc/exact_math.h"
#include "calc/lengths.h"
#include "plan/clipping.h"
#include "plan/construction.h"
#include "plan/construction_rules.h"
#include "plan/design_geometry.h"
#include "plan/rib_outline.h"
#include "plan/stock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trenquil {
namespace {

// The most formers a fuselage is built with, and the longest fuselage drawn, mm.
constexpr double mostFormers = 200;
constexpr double longestFuselage = 1e5;

// The shortest length a piece longer than its stock is cut in, and the most lengths, mm.
constexpr double shortestLength = 20;
constexpr double mostLengths = 500;

// Up to the next 5 mm: a size a builder measures.
double upToFive(double x)
{
    return std::ceil(x / 5 - 1e-9) * 5;
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// A point of the side view turned nose up by `angle` about the origin.
SectionPoint pitched(const SectionPoint& p, double angle)
{
    const double c = exact::cos(angle), s = exact::sin(angle);
    return {p.x * c + p.y * s, -p.x * s + p.y * c};
}

SectionPoint moved(const SectionPoint& p, double dx, double dy)
{
    return {p.x + dx, p.y + dy};
}

void add(std::vector<SectionPoint>& path, const SectionPoint& p)
{
    if (path.empty() || !(path.back() == p))
        path.push_back(p);
}

void add(std::vector<SectionPoint>& path, const std::vector<SectionPoint>& points)
{
    for (const SectionPoint& p : points)
        add(path, p);
}

std::string mm(double x, const NumberFormat& format = NumberFormat::decimalPoint())
{
    // To the tenth, but a value too large for that, as it was typed.
    return lengthText(std::abs(x) < 1e12 ? std::round(x * 10) / 10 : x, LengthUnit::Millimetre, -1,
                      format);
}

std::string degrees(double x, const NumberFormat& format = NumberFormat::decimalPoint())
{
    return numberText(x, format) + "°";
}

// The engine's width across its mounting lugs, from its displacement.
double engineWidthOf(double cc)
{
    return 30 * exact::cbrt(cc);
}

// The firewall's plywood by the engine it carries.
double firewallFor(std::optional<double> engine)
{
    return !engine || *engine <= 5 ? 3 : *engine <= 15 ? 5 : 6;
}

// A rectangle, counterclockwise with y up.
std::vector<SectionPoint> box(double left, double bottom, double right, double top)
{
    return {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
}

// A round hole as the laser cuts it: 24 sides, counterclockwise.
std::vector<SectionPoint> circle(double x, double y, double diameter)
{
    std::vector<SectionPoint> ring;
    for (int k = 0; k < 24; ++k) {
        const double a = 2 * std::numbers::pi * k / 24;
        ring.push_back({x + diameter / 2 * exact::cos(a), y + diameter / 2 * exact::sin(a)});
    }
    return ring;
}

// Whether a hole of `diameter` at (x, y) leaves `wall` to every edge of a `width` × `height`
// piece.
bool within(double x, double y, double diameter, double width, double height, double wall)
{
    return x - diameter / 2 >= wall && x + diameter / 2 <= width - wall &&
           y - diameter / 2 >= wall && y + diameter / 2 <= height - wall;
}

// The least and most x of some points.
std::pair<double, double> xRange(const std::vector<SectionPoint>& points)
{
    const auto [a, b] =
        std::minmax_element(points.begin(), points.end(),
                            [](const SectionPoint& p, const SectionPoint& q) { return p.x < q.x; });
    return {a->x, b->x};
}

// The part of the side between two stations.
std::vector<SectionPoint> between(const std::vector<SectionPoint>& side, double from, double to)
{
    ClipRing ring, band;
    for (const SectionPoint& p : side)
        ring.push_back({p.x, p.y});
    const OutlineBounds b = boundsOf(side);
    for (const SectionPoint& p : box(from, b.lowest - 1, to, b.highest + 1))
        band.push_back({p.x, p.y});
    const Clipped out = clipRings({ring}, ClipOperation::Intersection, {band});
    std::vector<SectionPoint> piece;
    if (out.problem || out.rings.empty())
        return piece;
    const ClippedRing& largest =
        *std::max_element(out.rings.begin(), out.rings.end(), [](const auto& a, const auto& b) {
            return std::abs(a.area) < std::abs(b.area);
        });
    for (const ClipPoint& p : largest.points)
        piece.push_back({p.x, p.y});
    return piece;
}

// The joints of a length cut into pieces no longer than `longest`, each as far back as it can
// go but clear of the stretches `keepOut` (a former, a hole) by `clear` each way.
std::vector<double> jointsOf(double length, double longest,
                             const std::vector<std::pair<double, double>>& keepOut, double clear)
{
    std::vector<double> joints;
    double from = 0;
    while (length - from > longest) {
        double at = from + longest;
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto& [a, b] : keepOut)
                if (at + clear > a && at - clear < b) {
                    at = a - clear;
                    moved = true;
                }
        }
        // Nowhere clear within reach: cut at the reach.
        if (!(at > from + clear))
            at = from + longest;
        joints.push_back(at);
        from = at;
    }
    return joints;
}

} // namespace

namespace {

// The fittings a builder needs inside the fuselage: the firewall's motor bolts, the wing's
// hold-down, the landing gear's plate, the hatch over the bay behind the firewall, the servo
// tray in the wing's bay and the pushrods' exits; then the sides and the sheeting cut to their
// stock. Or in Spanish why they cannot be built.
std::string addFittings(FuselageParts& f, const DesignGeometry& design, const Construction& c,
                        double stabiliserSeat)
{
    const bool high = c.wingPosition == WingPosition::High;
    const double span = design.wing->spanMm(), chord = design.wing->chordMm();
    const double ply = plywoodFor(c.fittingPlywood.value_or(f.formers.front().thickness));
    // The width between the sides, and between the doublers ahead of the wing's trailing edge.
    const auto inside = [&](double station) {
        return f.widthAt(station) - 2 * f.sideSheet -
               (f.doublerSheet > 0 && station < f.wingTrailingEdge ? 2 * f.doublerSheet : 0);
    };
    // The formers' faces: a fitting between two formers stands in the bay they leave.
    const auto frontFace = [&](std::size_t i) {
        return f.formers[i].station - f.formers[i].thickness / 2;
    };
    const auto backFace = [&](std::size_t i) {
        return f.formers[i].station + f.formers[i].thickness / 2;
    };
    std::size_t ahead = 0;
    for (std::size_t i = 0; i < f.formers.size(); ++i)
        if (f.formers[i].station < f.wingLeadingEdge)
            ahead = i;

    // The motor's bolts round the thrust line.
    Former& wall = f.formers.front();
    const double engineWidth = f.engineWidth.value_or(0);
    f.motorCircle = c.motorCircle.value_or(design.engine  ? 0.8 * engineWidth
                                           : span <= 1000 ? 16
                                           : span <= 2000 ? 25
                                                          : 32);
    f.motorHole = c.motorHole.value_or(f.motorCircle <= 20 ? 2.5 : f.motorCircle <= 40 ? 3.5 : 4.5);
    f.motorBolts = int(std::lround(c.motorBolts));
    const double centreX = wall.width / 2, centreY = f.thrustHeight - wall.bottom;
    for (int k = 0; k < f.motorBolts; ++k) {
        const double a = std::numbers::pi / 4 + 2 * std::numbers::pi * k / f.motorBolts;
        const double x = centreX + f.motorCircle / 2 * exact::cos(a);
        const double y = centreY + f.motorCircle / 2 * exact::sin(a);
        if (!within(x, y, f.motorHole, wall.width, wall.height, 1))
            return "Los tornillos del motor, en un círculo de " + mm(f.motorCircle) +
                   " con agujeros de " + mm(f.motorHole) + ", no caben en el cortafuegos de " +
                   mm(wall.width) + " × " + mm(wall.height) + ".";
        wall.holes.push_back(circle(x, y, f.motorHole));
    }

    // The wing's hold-down.
    f.wingDowel = c.wingDowel.value_or(span <= 1500 ? 5 : 6);
    const double d = f.wingDowel;
    if (c.wingBands) {
        // Across the fuselage, clear of the formers by the gap of a millimetre or two, under
        // the hatch's frame and the sheeting.
        const double y =
            high ? f.depth - d / 2 - std::max(2.0, ply + 1) : d / 2 + std::max(2.0, ply + 1);
        for (const double x : {frontFace(ahead) - d / 2 - 2, backFace(ahead + 1) + d / 2 + 2}) {
            const double low = surfaceAt(f.side, x, false), top = surfaceAt(f.side, x, true);
            if (!(y - d / 2 >= low + 1 && y + d / 2 <= top - 1))
                return "Las espigas de " + mm(d) + " para las gomas del ala no caben en el " +
                       "lateral de " + mm(top - low) + " de alto.";
            f.sideHoles.push_back(circle(x, y, d));
            if (f.doublerSheet > 0 && x < f.wingTrailingEdge)
                f.doublerHoles.push_back(f.sideHoles.back());
        }
    } else {
        // Two dowels through the former ahead of the wing, into its leading edge.
        Former& former = f.formers[ahead];
        const double wallOf = std::max(1.5, d / 2);
        const double y = high ? former.height - d / 2 - wallOf : d / 2 + wallOf;
        for (const double x : {former.width / 4, 3 * former.width / 4}) {
            if (!within(x, y, d, former.width, former.height, 1))
                return "Las espigas del ala de " + mm(d) + " no caben en la " + former.name +
                       " de " + mm(former.width) + " × " + mm(former.height) + ".";
            former.holes.push_back(circle(x, y, d));
        }
        // Two nylon bolts through the trailing edge into a plate against the former behind it.
        f.wingBolt = c.wingBolt.value_or(span <= 1500 ? 5 : 6);
        const double along = upToFive(std::max(20.0, 4 * f.wingBolt));
        const double back = frontFace(ahead + 1), from = back - along;
        Fitting plate;
        plate.name = "Placa de sujeción del ala";
        plate.thickness = ply;
        plate.material = "contrachapado";
        plate.station = from;
        const double w = inside(from);
        plate.height =
            high ? std::min(surfaceAt(f.side, from, true), surfaceAt(f.side, back, true))
                 : std::max(surfaceAt(f.side, from, false), surfaceAt(f.side, back, false)) + ply;
        plate.outline = box(0, 0, w, along);
        const double hole = 0.8 * f.wingBolt;
        for (const double x : {w / 4, 3 * w / 4}) {
            if (!within(x, along / 2, hole, w, along, 1))
                return "Los tornillos del ala de " + mm(f.wingBolt) + " no caben en su placa de " +
                       mm(w) + " de ancho.";
            plate.holes.push_back(circle(x, along / 2, hole));
        }
        f.wingPlate = plate;
    }

    // The landing gear's plate on the bottom, ahead of the balance point, within the bay it
    // falls in; never over a low wing's seat.
    const double balance =
        f.wingLeadingEdge +
        (design.hasBand() ? (design.bandForwardMm() + design.bandAftMm()) / 2 : chord / 4);
    const double gearBolt = c.gearBolt.value_or(span <= 1500 ? 3 : 4);
    if (c.landingGear) {
        double middle = std::max(balance - c.gearAhead * chord, backFace(0));
        if (!high)
            middle = std::min(middle, frontFace(ahead));
        std::size_t bay = 0;
        while (bay + 1 < f.formers.size() && backFace(bay + 1) <= middle)
            ++bay;
        const double room = frontFace(bay + 1) - backFace(bay);
        const double w = inside(middle);
        const double along = std::min(room, upToFive(std::max(4 * gearBolt + 8, w / 2)));
        const double from =
            std::clamp(middle - along / 2, backFace(bay), frontFace(bay + 1) - along);
        Fitting plate;
        plate.name = "Placa del tren";
        plate.thickness = ply;
        plate.material = "contrachapado";
        plate.station = from;
        plate.height = ply;
        plate.outline = box(0, 0, inside(from), along);
        for (const double x : {plate.outline[1].x / 4, 3 * plate.outline[1].x / 4})
            for (const double y : {along / 4, 3 * along / 4}) {
                if (!within(x, y, gearBolt, plate.outline[1].x, along, 1))
                    return "Los tornillos del tren de " + mm(gearBolt) +
                           " no caben en su placa de " + mm(plate.outline[1].x) + " × " +
                           mm(along) + ".";
                plate.holes.push_back(circle(x, y, gearBolt));
            }
        f.gearPlate = plate;
    }

    // The hatch over the bay behind the firewall: a frame under the top, between the sides,
    // its lip under the cover, and the cover as large as the opening in the top.
    {
        const double from = backFace(0), to = frontFace(1), lip = c.hatchLip;
        const double w = inside(from), along = to - from;
        if (!(w > 4 * lip && along > 4 * lip))
            return "La escotilla, con una pestaña de " + mm(lip) + ", no cabe en el hueco de " +
                   mm(w) + " × " + mm(along) + " detrás del cortafuegos.";
        Fitting frame;
        frame.name = "Marco de la escotilla";
        frame.thickness = ply;
        frame.material = "contrachapado";
        frame.station = from;
        frame.height = f.depth;
        frame.outline = box(0, 0, w, along);
        frame.holes.push_back(box(2 * lip, 2 * lip, w - 2 * lip, along - 2 * lip));
        Fitting cover;
        cover.name = "Tapa de la escotilla";
        cover.thickness = f.sideSheet;
        cover.material = "balsa";
        cover.station = from + lip;
        cover.height = f.depth + f.sideSheet;
        cover.outline = box(0, 0, w - 2 * lip, along - 2 * lip);
        const double left = (f.width - w) / 2;
        f.hatchOpening = box(left + lip, from + lip, left + w - lip, to - lip);
        f.hatchFrame = frame;
        f.hatchCover = cover;
    }

    // The servo tray across the wing's bay, half way up the room the seat leaves, with an
    // opening for each servo: the elevator's, the rudder's, and the throttle's for an engine.
    {
        const double from = backFace(ahead), to = frontFace(ahead + 1);
        const double w = inside(from), along = to - from;
        // A standard servo where the span asks for one and it lies across the fuselage.
        f.servoWidth = c.servoWidth.value_or(span > 1000 && 41 + 1 + 4 <= w ? 41 : 23);
        const int servos = design.engine ? 3 : 2;
        const double lengthOf = f.servoWidth + 1, thick = f.servoWidth / 2 + 1, m = 2;
        Fitting tray;
        tray.name = "Bandeja de servos";
        tray.thickness = ply;
        tray.material = "contrachapado";
        tray.station = from;
        const double seat =
            high ? std::min(surfaceAt(f.side, from, true), surfaceAt(f.side, to, true))
                 : std::max(surfaceAt(f.side, from, false), surfaceAt(f.side, to, false));
        tray.height = high ? seat / 2 : (seat + f.depth) / 2;
        tray.outline = box(0, 0, w, along);
        if (servos * thick + (servos + 1) * m <= w && lengthOf + 2 * m <= along) {
            // Side by side across, each along the fuselage.
            const double step = (w - servos * thick) / (servos + 1);
            for (int k = 0; k < servos; ++k) {
                const double x = step + k * (thick + step);
                tray.holes.push_back(
                    box(x, (along - lengthOf) / 2, x + thick, (along + lengthOf) / 2));
            }
        } else if (lengthOf + 2 * m <= w && servos * thick + (servos + 1) * m <= along) {
            // One behind another, each across.
            const double step = (along - servos * thick) / (servos + 1);
            for (int k = 0; k < servos; ++k) {
                const double y = step + k * (thick + step);
                tray.holes.push_back(box((w - lengthOf) / 2, y, (w + lengthOf) / 2, y + thick));
            }
        } else
            return "La bandeja de servos de " + mm(w) + " × " + mm(along) +
                   " no tiene sitio para " + std::to_string(servos) + " servos de " +
                   mm(f.servoWidth) + " de ancho.";
        f.servoTray = tray;
    }

    // Each side's pushrod exit: a slot 3 mm wide and 25 mm long ending 5 mm ahead of the
    // stabiliser, half way up the side there.
    {
        const double to = f.stabiliserLeadingEdge - 5, from = to - 25;
        const double low = std::max(surfaceAt(f.side, from, false), surfaceAt(f.side, to, false));
        const double top =
            std::min({surfaceAt(f.side, from, true), surfaceAt(f.side, to, true), stabiliserSeat});
        const double y = (low + top) / 2;
        if (top - low > 5 && from > backFace(ahead + 1))
            f.pushrodExits.push_back(box(from, y - 1.5, to, y + 1.5));
    }

    // The sides, the doublers and the sheeting cut to their stock: each length as long as the
    // stock holds with the gap and the kerf round it.
    const StockRules& stock = c.stock;
    const double balsaReach = stock.balsaLength - stock.gap - stock.kerf - 0.1;
    const double plyReach = stock.plywoodLength - stock.gap - stock.kerf - 0.1;
    const double cover = c.spliceCover.value_or(12 * f.sideSheet);
    std::vector<std::pair<double, double>> keepOut;
    for (const Former& former : f.formers)
        keepOut.emplace_back(former.station - former.thickness / 2,
                             former.station + former.thickness / 2);
    for (const auto& hole : f.sideHoles) {
        keepOut.push_back(xRange(hole));
    }
    for (const auto& slot : f.pushrodExits)
        keepOut.emplace_back(slot.front().x, slot[1].x);
    if (f.length > balsaReach) {
        // Under the doublers a joint needs no cover: the doubler is one.
        const std::vector<double> joints = jointsOf(f.length, balsaReach, keepOut, cover / 2 + 1);
        std::vector<double> at{0};
        at.insert(at.end(), joints.begin(), joints.end());
        at.push_back(f.length);
        for (std::size_t k = 0; k + 1 < at.size(); ++k)
            f.sidePieces.push_back({between(f.side, at[k], at[k + 1]), {}});
        for (const double x : joints)
            if (!(f.doublerSheet > 0 && x + cover / 2 < f.wingTrailingEdge)) {
                f.spliceCovers.push_back(between(f.side, x - cover / 2, x + cover / 2));
                for (SidePiece& piece : f.sidePieces) {
                    const auto [lead, trail] = xRange(piece.outline);
                    for (const double end : {x - cover / 2, x + cover / 2})
                        if (end > lead && end < trail)
                            piece.coverEnds.push_back(end);
                }
            }
    }
    if (!f.doubler.empty() && f.wingTrailingEdge > plyReach) {
        std::vector<std::pair<double, double>> clear = keepOut;
        for (std::size_t k = 1; k < f.sidePieces.size(); ++k) {
            const double x = xRange(f.sidePieces[k].outline).first;
            clear.emplace_back(x, x);
        }
        const std::vector<double> joints = jointsOf(f.wingTrailingEdge, plyReach, clear, 1);
        std::vector<double> at{0};
        at.insert(at.end(), joints.begin(), joints.end());
        at.push_back(f.wingTrailingEdge);
        for (std::size_t k = 0; k + 1 < at.size(); ++k)
            f.doublerPieces.push_back({between(f.doubler, at[k], at[k + 1]), {}});
    }
    for (const auto& piece : f.sidePieces)
        if (piece.outline.size() < 3)
            return "El lateral de " + mm(f.length) + " no se puede partir en tramos de " +
                   mm(balsaReach) + ".";
    for (const auto& piece : f.doublerPieces)
        if (piece.outline.size() < 3)
            return "El refuerzo de " + mm(f.wingTrailingEdge) +
                   " no se puede partir en tramos de " + mm(plyReach) + ".";
    return {};
}

} // namespace

double FuselageParts::widthAt(double station) const
{
    if (station <= wingTrailingEdge)
        return width;
    return width + (tailWidth - width) * (station - wingTrailingEdge) / (length - wingTrailingEdge);
}

double FuselageParts::alongBottom(double station) const
{
    if (station <= wingTrailingEdge)
        return station;
    const double run = length - wingTrailingEdge;
    return wingTrailingEdge +
           (station - wingTrailingEdge) * exact::hypot(run, depth - tailDepth) / run;
}

FuselageRead buildFuselage(const DesignGeometry& design, const std::vector<SectionPoint>& section,
                           const TailOnFuselage& tail, const Construction& c)
{
    const auto refuse = [](const std::string& why) { return FuselageRead{std::nullopt, why}; };
    // Without the moments drawn there is nowhere to put it, and the plans say what stopped.
    if (!c.fuselage || !design.wing || !design.stabiliser || !design.firewallAhead ||
        !design.stabiliserBehind || section.size() < 3)
        return {};
    constexpr RuleGroup fuselageRules[] = {RuleGroup::Body};
    if (const std::string why = boundsProblem(c, fuselageRules); !why.empty())
        return refuse(why);
    FuselageParts f;
    const double chord = design.wing->chordMm();
    if (design.engine)
        f.engineWidth = engineWidthOf(*design.engine);
    f.width =
        c.fuselageWidth.value_or(upToFive(std::max(chord / 3, f.engineWidth.value_or(0) + 20)));
    f.depth = c.fuselageDepth.value_or(upToFive(1.25 * f.width));
    f.tailWidth = f.width / 3;
    f.tailDepth = f.depth / 3;
    f.sideSheet = c.fuselageSheet.value_or(balsaSheetFor(f.depth / 40));
    f.doublerSheet = c.doublers ? (f.sideSheet <= 3 ? 1.5 : 3) : 0;
    f.firewall = firewallFor(design.engine);
    f.formerThickness = 2 * f.sideSheet;
    const double inside = f.width - 2 * (f.sideSheet + f.doublerSheet);
    if (f.engineWidth && !(inside >= *f.engineWidth))
        return refuse("El fuselaje de " + mm(f.width) + " de ancho deja " + mm(inside) +
                      " por dentro, menos que el motor de " + numberText(*design.engine) +
                      " c.c. (" + mm(*f.engineWidth) + ").");
    if (!(inside > 0))
        return refuse("El fuselaje de " + mm(f.width) + " de ancho no deja sitio entre sus " +
                      "laterales de " + mm(f.sideSheet) + ".");

    // The root section on its seat: turned about its chord's leading edge, the section's origin,
    // to the incidence, its lower
    // surface on the top edge (high wing) or its upper surface on the bottom edge (low wing),
    // never above the one or below the other.
    // The seat runs from the chord's leading edge, where the two surfaces meet: a cambered
    // section's nose reaches a little ahead of it, over the seat.
    const auto fromOrigin = [](const SectionPoint& a) { return exact::hypot(a.x, a.y); };
    const std::size_t lead =
        std::size_t(std::min_element(section.begin(), section.end(),
                                     [&](const SectionPoint& a, const SectionPoint& b) {
                                         return fromOrigin(a) < fromOrigin(b);
                                     }) -
                    section.begin());
    const double incidence = radians(c.wingIncidence);
    std::vector<SectionPoint> turned;
    for (const SectionPoint& p : section)
        turned.push_back(pitched(p, incidence));
    std::vector<SectionPoint> surface;
    const bool high = c.wingPosition == WingPosition::High;
    if (high) {
        for (std::size_t i = lead; i < turned.size(); ++i)
            surface.push_back(turned[i]);
        surface.push_back(turned.front());
    } else
        for (std::size_t i = lead + 1; i-- > 0;)
            surface.push_back(turned[i]);
    const auto [lowest, highest] =
        std::minmax_element(surface.begin(), surface.end(),
                            [](const SectionPoint& a, const SectionPoint& b) { return a.y < b.y; });
    const double lift = high ? f.depth - highest->y : -lowest->y;
    f.seatDepth = highest->y - lowest->y;
    if (!(f.seatDepth < f.depth))
        return refuse("El asiento del ala, de " + mm(f.seatDepth) + " de hondo, no cabe en el " +
                      "lateral de " + mm(f.depth) + " de alto.");

    f.wingLeadingEdge = *design.firewallAhead;
    for (SectionPoint& p : surface)
        p = moved(p, f.wingLeadingEdge, lift);
    for (const SectionPoint& p : turned)
        f.wingOnSide.push_back(moved(p, f.wingLeadingEdge, lift));
    f.wingTrailingEdge = surface.back().x;
    f.stabiliserLeadingEdge = f.wingLeadingEdge + *design.stabiliserBehind;
    // The stabiliser's fixed part on the top edge at its incidence; the tail post at its hinge.
    const SectionPoint stabiliserEnd =
        pitched({tail.fixedChord, 0}, radians(c.stabiliserIncidence));
    const double seatTop = f.depth - std::max(0.0, stabiliserEnd.y);
    f.length = f.stabiliserLeadingEdge + stabiliserEnd.x;
    if (!(f.length <= longestFuselage))
        return refuse("El fuselaje de " + mm(f.length) + " es demasiado largo para dibujarlo.");
    const double tf = f.formerThickness;
    if (!(f.wingLeadingEdge - tf >= f.firewall))
        return refuse("El borde de ataque del ala queda a " + mm(f.wingLeadingEdge) +
                      " del cortafuegos: la cuaderna de " + mm(tf) +
                      " delante del ala queda fuera del fuselaje; alargue el morro.");
    if (!(f.stabiliserLeadingEdge >= f.wingTrailingEdge + tf) ||
        !(f.length - tf >= f.wingTrailingEdge + tf))
        return refuse("El estabilizador empieza a " +
                      mm(f.stabiliserLeadingEdge - f.wingTrailingEdge) +
                      " del borde de salida del ala: la cuaderna de " + mm(tf) +
                      " detrás del ala queda fuera del fuselaje; alargue la cola.");

    // Counter-clockwise from the firewall's foot: the bottom edge, the tail post, the top edge.
    const double post = f.depth - f.tailDepth;
    std::vector<SectionPoint>& side = f.side;
    add(side, {0, 0});
    if (!high) {
        add(side, {f.wingLeadingEdge, 0});
        add(side, surface);
    }
    add(side, {f.wingTrailingEdge, 0});
    add(side, {f.length, post});
    add(side, {f.length, seatTop + stabiliserEnd.y});
    add(side, {f.stabiliserLeadingEdge, seatTop});
    add(side, {f.stabiliserLeadingEdge, f.depth});
    if (high) {
        add(side, {f.wingTrailingEdge, f.depth});
        add(side, std::vector<SectionPoint>(surface.rbegin(), surface.rend()));
        add(side, {f.wingLeadingEdge, f.depth});
    }
    add(side, {0, f.depth});
    if (f.doublerSheet > 0) {
        // The side ahead of the wing's trailing edge.
        std::vector<SectionPoint>& d = f.doubler;
        add(d, {0, 0});
        if (high) {
            add(d, {f.wingTrailingEdge, 0});
            add(d, std::vector<SectionPoint>(surface.rbegin(), surface.rend()));
            add(d, {f.wingLeadingEdge, f.depth});
        } else {
            add(d, {f.wingLeadingEdge, 0});
            add(d, surface);
            add(d, {f.wingTrailingEdge, f.depth});
        }
        add(d, {0, f.depth});
    }

    f.thrustHeight = f.depth / 2;
    f.thrustLine = {{0, f.thrustHeight},
                    {f.wingLeadingEdge,
                     f.thrustHeight + f.wingLeadingEdge * exact::tan(radians(c.downThrust))}};
    // The tail as it stands on the side view: the whole stabiliser on its seat, and the fin on
    // it with its hinge over the tail post.
    const double s = radians(c.stabiliserIncidence);
    const SectionPoint lead0{f.stabiliserLeadingEdge, seatTop};
    const SectionPoint along = pitched({tail.chord, 0}, s), up = pitched({0, tail.sheet}, s);
    f.stabiliserOnSide = {lead0, moved(lead0, along.x, along.y),
                          moved(lead0, along.x + up.x, along.y + up.y), moved(lead0, up.x, up.y)};
    if (tail.fin.size() == 4) {
        const double root = tail.fin[1].x, height = tail.fin[2].y;
        const double hinge = root - tail.rudderChord;
        const double dx = f.length - hinge, dy = seatTop + stabiliserEnd.y + tail.sheet;
        f.finOnSide = {moved(tail.fin[0], dx, dy), moved({hinge, 0}, dx, dy),
                       moved({hinge, height}, dx, dy), moved(tail.fin[3], dx, dy)};
        if (tail.rudderChord > 0)
            f.rudderOnSide = {moved({hinge, 0}, dx, dy), moved({root, 0}, dx, dy),
                              moved({root, height}, dx, dy), moved({hinge, height}, dx, dy)};
    }

    // The formers: the firewall, one ahead of the wing and one behind it, the tail post, and
    // between them as few as the spacing allows, evenly.
    const double spacing = c.formerSpacing.value_or(2 * f.width);
    // Never closer than a former's thickness apart.
    if (!(spacing >= 2 * tf) || !std::isfinite(spacing))
        return refuse("La separación de cuadernas de " + mm(spacing) +
                      " no es válida: debe ser al menos el doble de su espesor (" + mm(tf) + ").");
    if (c.formerSpacing && !(*c.formerSpacing <= f.length))
        return refuse("La separación de cuadernas de " + mm(spacing) +
                      " no es válida: debe ser menor que el largo del fuselaje (" + mm(f.length) +
                      ").");
    const double firewallAt = f.firewall / 2, aheadAt = f.wingLeadingEdge - tf / 2;
    const double behindAt = f.wingTrailingEdge + tf / 2, postAt = f.length - tf / 2;
    // One gap at least: a spacing a billion times the nose's length would round it to none,
    // leaving out the former ahead of the wing and putting the one behind it at 0 / 0.
    const double noseGaps = std::max(1.0, std::ceil((aheadAt - firewallAt) / spacing - 1e-9));
    const double tailGaps = std::max(1.0, std::ceil((postAt - behindAt) / spacing - 1e-9));
    if (!(noseGaps + tailGaps + 2 <= mostFormers))
        return refuse("El fuselaje necesitaría " + numberText(noseGaps + tailGaps + 2) +
                      " cuadernas a " + mm(spacing) + "; se admiten hasta " +
                      numberText(mostFormers) + ".");
    std::vector<double> stations{firewallAt};
    for (int k = 1; k <= int(noseGaps); ++k)
        stations.push_back(firewallAt + (aheadAt - firewallAt) * k / noseGaps);
    for (int k = 0; k <= int(tailGaps); ++k)
        stations.push_back(behindAt + (postAt - behindAt) * k / tailGaps);
    for (std::size_t i = 0; i < stations.size(); ++i) {
        const double at = stations[i];
        // At the larger face: the front one, since the fuselage only narrows going back. Just
        // inside it, never at a step of the side: the formers stand beside the seats' ends.
        const double face = at - (i == 0 ? f.firewall : tf) / 2 + std::min(1e-6, tf / 4);
        const double low = surfaceAt(f.side, face, false), high_ = surfaceAt(f.side, face, true);
        Former former;
        former.station = at;
        former.height = high_ - low;
        former.bottom = low;
        former.width = f.widthAt(face) - 2 * f.sideSheet -
                       (f.doublerSheet > 0 && at < f.wingTrailingEdge ? 2 * f.doublerSheet : 0);
        former.thickness = i == 0 ? f.firewall : tf;
        former.material = i == 0 ? "contrachapado" : "balsa";
        former.name = i == 0                     ? "Cortafuegos"
                      : i + 1 == stations.size() ? "Poste de cola"
                                                 : "Cuaderna " + std::to_string(i);
        f.formers.push_back(former);
    }

    // The sheeting in plan: the bottom whole, the top where the wing and the stabiliser leave
    // it open.
    const auto plan = [&](double from, double to) {
        std::vector<double> at{from};
        if (from < f.wingTrailingEdge && to > f.wingTrailingEdge)
            at.push_back(f.wingTrailingEdge);
        at.push_back(to);
        std::vector<SectionPoint> outline;
        for (const double y : at)
            add(outline, SectionPoint{(f.width - f.widthAt(y)) / 2, y});
        for (auto y = at.rbegin(); y != at.rend(); ++y)
            add(outline, SectionPoint{(f.width + f.widthAt(*y)) / 2, *y});
        return outline;
    };
    // The bottom along its slope: each station where it lies along the edge.
    const auto alongTheBottom = [&](std::vector<SectionPoint> piece) {
        for (SectionPoint& p : piece)
            p.y = f.alongBottom(p.y);
        return piece;
    };
    // A stretch longer than the balsa is cut in lengths butted on the middle of a former,
    // which backs the joint, or where none is within reach, at the reach.
    const double reach = c.stock.balsaLength - c.stock.gap - c.stock.kerf - 0.1;
    const double plyReach = c.stock.plywoodLength - c.stock.gap - c.stock.kerf - 0.1;
    // Lengths too short to handle, or so many that the kit would be made of chips.
    for (const auto& [stock, name] :
         {std::pair{reach, "la balsa"}, std::pair{plyReach, "el contrachapado"}})
        if (!(stock >= shortestLength) || !(f.length / stock <= mostLengths))
            return refuse("Las hojas de " + std::string(name) + ", con la separación entre " +
                          "piezas y el corte, dejan tramos de " + mm(stock) + ": el fuselaje de " +
                          mm(f.length) + " no se puede cortar en tramos " + "de al menos " +
                          mm(shortestLength) + ", ni en menos de " + numberText(mostLengths) + ".");
    const auto lengths = [&](double from, double to, bool bottom) {
        const auto measure = [&](double a, double b) {
            return bottom ? f.alongBottom(b) - f.alongBottom(a) : b - a;
        };
        std::vector<std::vector<SectionPoint>> pieces;
        while (measure(from, to) > reach) {
            double at = from;
            for (const double s : stations)
                if (s > from + 1 && measure(from, s) <= reach)
                    at = s;
            if (!(at > from)) {
                // As far as the reach goes along the edge.
                double lo = from, hi = to;
                for (int k = 0; k < 60; ++k)
                    (measure(from, (lo + hi) / 2) <= reach ? lo : hi) = (lo + hi) / 2;
                at = lo;
            }
            pieces.push_back(plan(from, at));
            from = at;
        }
        pieces.push_back(plan(from, to));
        if (bottom)
            for (auto& piece : pieces)
                piece = alongTheBottom(piece);
        return pieces;
    };
    const auto append =
        [](std::vector<std::vector<SectionPoint>>& to, std::vector<FuselageParts::Length>& of,
           std::vector<std::vector<SectionPoint>> pieces, int stretch, int stretches) {
            for (std::size_t k = 0; k < pieces.size(); ++k) {
                to.push_back(std::move(pieces[k]));
                of.push_back({stretch, stretches, int(k), int(pieces.size())});
            }
        };
    if (high) {
        append(f.bottom, f.bottomLengths, lengths(0, f.length, true), 0, 1);
        append(f.top, f.topLengths, lengths(0, f.wingLeadingEdge - tf, false), 0, 2);
        append(f.top, f.topLengths,
               lengths(f.wingTrailingEdge + tf, f.stabiliserLeadingEdge, false), 1, 2);
    } else {
        append(f.bottom, f.bottomLengths, lengths(0, f.wingLeadingEdge - tf, true), 0, 2);
        append(f.bottom, f.bottomLengths, lengths(f.wingTrailingEdge + tf, f.length, true), 1, 2);
        append(f.top, f.topLengths, lengths(0, f.stabiliserLeadingEdge, false), 0, 1);
    }
    // The thrust line seen from above, nose first, on the top's front piece: pointing right
    // ahead of the firewall, it runs left behind it.
    const double topReach = boundsOf(f.top.front()).highest;
    f.sideThrustLine = {{f.width / 2, 0},
                        {f.width / 2 - topReach * exact::tan(radians(c.sideThrust)), topReach}};
    if (const std::string why = addFittings(f, design, c, seatTop + stabiliserEnd.y); !why.empty())
        return refuse(why);
    return {f, {}};
}

std::string fittingsAssumption(const Construction& c, const FuselageParts& f,
                               const std::string& decimalSeparator)
{
    const NumberFormat format{decimalSeparator, ""};
    const auto length = [&](double x) { return mm(x, format); };
    const auto rule = [&](bool set, Rule r) {
        return set ? std::string() : " (" + ruleText(r, format) + ")";
    };
    std::string text = "Ala sujeta ";
    if (c.wingBands)
        text += "con gomas sobre dos espigas de " + length(f.wingDowel) +
                rule(c.wingDowel.has_value(), Rule::WingDowel) + " que cruzan los laterales";
    else
        text += "con dos espigas de " + length(f.wingDowel) +
                rule(c.wingDowel.has_value(), Rule::WingDowel) +
                " en la cuaderna delante del ala y dos tornillos de nailon de " +
                length(f.wingBolt) + rule(c.wingBolt.has_value(), Rule::WingBolt) +
                " roscados en su placa";
    if (f.gearPlate)
        text += "; placa del tren " + numberText(std::round(c.gearAhead * 1000) / 10, format) +
                " % de la cuerda delante del centrado, con 4 tornillos";
    text += "; motor con " + std::to_string(f.motorBolts) + " tornillos de " + length(f.motorHole) +
            rule(c.motorHole.has_value(), Rule::MotorHole) + " en un círculo de " +
            length(f.motorCircle) + rule(c.motorCircle.has_value(), Rule::MotorCircle) +
            " sobre la línea de empuje";
    if (f.hatchFrame)
        text += "; escotilla detrás del cortafuegos, marco con pestaña de " + length(c.hatchLip) +
                " y tapa del tamaño del hueco";
    if (f.servoTray)
        text += "; bandeja de servos de " + length(f.servoWidth) +
                rule(c.servoWidth.has_value(), Rule::ServoWidth) + " en el hueco del ala";
    if (f.gearPlate || f.wingPlate || f.servoTray || f.hatchFrame)
        text += "; placas de contrachapado de " +
                length(f.servoTray ? f.servoTray->thickness : f.hatchFrame->thickness) +
                rule(c.fittingPlywood.has_value(), Rule::FittingPlywood) +
                " al espesor que se vende, en tramos a tope donde no caben en su hoja";
    if (!f.sidePieces.empty())
        text += "; laterales en " + std::to_string(f.sidePieces.size()) +
                " tramos a tope, cubrejuntas de " +
                length(c.spliceCover.value_or(12 * f.sideSheet)) +
                rule(c.spliceCover.has_value(), Rule::SpliceCover);
    if (!f.doublerPieces.empty())
        text += "; refuerzos en " + std::to_string(f.doublerPieces.size()) +
                " tramos a tope sobre el lateral";
    if (f.bottom.size() + f.top.size() > 3)
        text += "; forrado más largo que la balsa en tramos a tope sobre una cuaderna";
    return text + ".";
}

std::vector<std::string> fuselageAssumptions(const Construction& c, const FuselageParts& f,
                                             const std::string& decimalSeparator)
{
    const NumberFormat format{decimalSeparator, ""};
    const auto length = [&](double x) { return mm(x, format); };
    const auto number = [&](double x) { return numberText(std::round(x * 10) / 10, format); };
    const auto angle = [&](double x) { return degrees(x, format); };
    const auto rule = [&](bool set, const std::string& text) {
        return set ? std::string() : " (" + text + ")";
    };
    const auto by = [&](Rule rule) { return ruleText(rule, format); };
    const std::size_t formers = f.formers.size() - 2;
    // One line: the 1:20 plan's page has room for little more.
    return {
        "Fuselaje de caja de " + number(f.width) + " × " + length(f.depth) +
            rule(c.fuselageWidth && c.fuselageDepth,
                 by(Rule::FuselageWidth) + "; alto " + by(Rule::FuselageDepth)) +
            ", un tercio en la cola; laterales de " + length(f.sideSheet) +
            rule(c.fuselageSheet.has_value(), by(Rule::FuselageSheet)) +
            (f.doublerSheet > 0 ? " con refuerzos de " + length(f.doublerSheet) : std::string()) +
            "; ala " + (c.wingPosition == WingPosition::High ? "alta" : "baja") + " a " +
            angle(c.wingIncidence) + ", estabilizador a " + angle(c.stabiliserIncidence) +
            "; motor " + angle(c.downThrust) + " abajo, " + angle(c.sideThrust) +
            " a la derecha; cortafuegos de " + length(f.firewall) + ", " + std::to_string(formers) +
            " cuadernas de " + length(f.formerThickness) + " a " +
            length(c.formerSpacing.value_or(2 * f.width)) + " o menos" +
            rule(c.formerSpacing.has_value(), by(Rule::FormerSpacing)) + ".",
    };
}

} // namespace trenquil
