#include "plan/fuselage.h"

#include "calc/lengths.h"
#include "plan/construction.h"
#include "plan/construction_rules.h"
#include "plan/design_geometry.h"
#include "plan/rib_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trenquil {
namespace {

// The most formers a fuselage is built with, and the longest fuselage drawn, mm.
constexpr double mostFormers = 200;
constexpr double longestFuselage = 1e5;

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
    const double c = std::cos(angle), s = std::sin(angle);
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
    return 30 * std::cbrt(cc);
}

// The firewall's plywood by the engine it carries.
double firewallFor(std::optional<double> engine)
{
    return !engine || *engine <= 5 ? 3 : *engine <= 15 ? 5 : 6;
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
           (station - wingTrailingEdge) * std::hypot(run, depth - tailDepth) / run;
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
    const auto fromOrigin = [](const SectionPoint& a) { return std::hypot(a.x, a.y); };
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
    f.thrustLine = {
        {0, f.thrustHeight},
        {f.wingLeadingEdge, f.thrustHeight + f.wingLeadingEdge * std::tan(radians(c.downThrust))}};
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
    if (high) {
        f.bottom.push_back(alongTheBottom(plan(0, f.length)));
        f.top.push_back(plan(0, f.wingLeadingEdge - tf));
        f.top.push_back(plan(f.wingTrailingEdge + tf, f.stabiliserLeadingEdge));
    } else {
        f.bottom.push_back(plan(0, f.wingLeadingEdge - tf));
        f.bottom.push_back(alongTheBottom(plan(f.wingTrailingEdge + tf, f.length)));
        f.top.push_back(plan(0, f.stabiliserLeadingEdge));
    }
    // The thrust line seen from above, nose first, on the top's front piece: pointing right
    // ahead of the firewall, it runs left behind it.
    const double reach = boundsOf(f.top.front()).highest;
    f.sideThrustLine = {{f.width / 2, 0},
                        {f.width / 2 - reach * std::tan(radians(c.sideThrust)), reach}};
    return {f, {}};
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
