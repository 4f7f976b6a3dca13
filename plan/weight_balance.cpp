#include "plan/weight_balance.h"

#include "calc/exact_math.h"
#include "calc/flight.h"
#include "calc/lengths.h"
#include "plan/construction_rules.h"
#include "plan/rib_outline.h"

#include <algorithm>
#include <cmath>

namespace trenquil {
namespace {

constexpr double cubicMillimetresPerCubicMetre = 1e9;
constexpr double squareMillimetresPerSquareMetre = 1e6;
constexpr double gramsPerKilogram = 1000;

// The cap strips over each rib where the wing is not sheeted, mm wide.
constexpr double capWidth = 6;

// The equipment a model of a span flies with, by the classes its servos are drawn in: up to
// 1.2 m, up to 3 m, beyond.
struct EquipmentClass {
    const char* name;
    double upTo; // mm of span, 0 for no end
    double servo, receiver, receiverBattery;
};
constexpr EquipmentClass equipmentClasses[] = {
    {"micro", 1200, 9, 10, 30},
    {"estándar", 3000, 40, 15, 100},
    {"grande", 0, 60, 20, 150},
};

const EquipmentClass& classOf(double spanMm)
{
    for (const EquipmentClass& kit : equipmentClasses)
        if (spanMm <= kit.upTo)
            return kit;
    return equipmentClasses[std::size(equipmentClasses) - 1];
}

// An engine of `cc` with its silencer; its tank with half its fuel.
constexpr double engineBase = 70, enginePerCc = 55, tankPerCc = 15;
// An electric model's equipment for each watt it flies on: the motor (calc's watts per gram),
// the speed controller, and a flight battery of about five minutes at full power.
constexpr double controllerPerWatt = 0.1, batteryPerWatt = 0.5;

enum class Power { Electric, Engine, Glider };

Power powerOf(const DesignGeometry& design, Option aircraftType)
{
    if (design.engine)
        return Power::Engine;
    return aircraftType == Option::OpcionVelero ? Power::Glider : Power::Electric;
}

double kgPerCubicMetre(const Construction& c, const std::string& material)
{
    return material == "contrachapado" ? c.plywoodDensity : c.balsaDensity;
}

// The length of a closed outline's edges between x = from and x = to, and its moment about
// x = 0: the sheeting and the covering round a section.
std::pair<double, double> arcBetween(const std::vector<SectionPoint>& outline, double from,
                                     double to)
{
    double length = 0, moment = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const SectionPoint p = outline[i], q = outline[(i + 1) % outline.size()];
        double t0 = 0, t1 = 1;
        if (q.x != p.x) {
            const double a = (from - p.x) / (q.x - p.x), b = (to - p.x) / (q.x - p.x);
            t0 = std::max(0.0, std::min(a, b));
            t1 = std::min(1.0, std::max(a, b));
        } else if (p.x < from || p.x > to)
            continue;
        if (t1 <= t0)
            continue;
        const double piece = exact::hypot(q.x - p.x, q.y - p.y) * (t1 - t0);
        length += piece;
        moment += piece * (p.x + (q.x - p.x) * (t0 + t1) / 2);
    }
    return {length, moment};
}

struct Masses {
    const Construction& c;
    std::vector<PlacedMass> list;

    void add(const std::string& what, MassOf of, double grams, double station)
    {
        if (grams > 0)
            list.push_back({what, of, grams, station});
    }
    // Wood of `volume` mm³, with its glue at the same place.
    void wood(const std::string& what, const std::string& material, double volume, double station)
    {
        const double grams = volume / cubicMillimetresPerCubicMetre * kgPerCubicMetre(c, material) *
                             gramsPerKilogram;
        add(what, material == "contrachapado" ? MassOf::Plywood : MassOf::Balsa, grams, station);
        add(what + " (pegamento)", MassOf::Glue, grams * c.glueShare, station);
    }
    void covering(const std::string& what, double area, double station)
    {
        add(what + " (entelado)", MassOf::Covering,
            area / squareMillimetresPerSquareMetre * c.coveringWeight, station);
    }
};

// The wing's strips, web, sheeting and caps, built up on the ribs, and its covering.
void addWing(Masses& m, const BuildParts& b, const Surface& wing)
{
    const StockSizes& s = b.sizes;
    const double span = wing.spanMm(), chord = wing.chordMm();
    double sparTop = 0, sparBottom = 0;
    for (const StripPiece& strip : b.strips) {
        const PlanRect& r = strip.rect;
        const double width = r.bottom - r.top, middle = (r.top + r.bottom) / 2;
        switch (strip.of) {
        case StripPiece::Of::LeadingEdge:
            m.wood("Borde de ataque", "balsa", s.leadingEdge * s.leadingEdge * strip.length(),
                   middle);
            break;
        case StripPiece::Of::TrailingEdge:
            // A wedge, as deep as the section at its front and sharp at the back.
            m.wood("Borde de salida", "balsa", width * s.trailingEdgeDepth / 2 * strip.length(),
                   r.top + width / 3);
            break;
        case StripPiece::Of::Spar:
            m.wood("Larguero", "balsa", 2 * width * s.sparHeight * strip.length(), middle);
            sparTop = r.top;
            sparBottom = r.bottom;
            break;
        }
    }
    const double sparMiddle = (sparTop + sparBottom) / 2;
    if (s.web > 0 && !b.section.empty()) {
        const double depth = surfaceAt(b.section, sparMiddle, true) -
                             surfaceAt(b.section, sparMiddle, false) - 2 * (s.sparHeight + s.sheet);
        if (std::isfinite(depth) && depth > 0)
            m.wood("Alma del larguero", "balsa", s.web * depth * span, sparMiddle);
    }
    if (b.section.empty())
        return;
    const double front = s.leadingEdge, back = chord - s.trailingEdge;
    const auto sheet = [&](const std::string& what, double from, double to, double across) {
        const auto [length, moment] = arcBetween(b.section, from, to);
        if (length > 0)
            m.wood(what, "balsa", length * s.sheet * across, moment / length);
    };
    const double ribs = double(b.ribStations.size());
    const Sheeting sheeting = m.c.sheeting;
    if (sheeting == Sheeting::All)
        sheet("Forrado del ala", front, back, span);
    else if (sheeting == Sheeting::ToSpar) {
        sheet("Forrado del ala", front, sparBottom, span);
        sheet("Tapas de las costillas", sparBottom, back, capWidth * ribs);
    } else
        sheet("Tapas de las costillas", front, back, capWidth * ribs);
    const auto [around, moment] = arcBetween(b.section, 0, chord);
    if (around > 0)
        m.covering("Ala", around * span, moment / around);
}

// Where the piece of `part` cut from outline `outline`, centroid `at` in the part's axes,
// stands behind the wing's leading edge; none for a part that is not in the aeroplane.
std::optional<double> stationOf(const Part& part, std::size_t outline, PartPoint at,
                                const BuildParts& b, const FuselageParts& f, double target)
{
    const double wing = f.wingLeadingEdge;
    switch (kindOf(part, part.outlines[outline])) {
    case Kind::Rib:
        return at.x;
    case Kind::Stabiliser:
    case Kind::Elevator:
        return f.stabiliserLeadingEdge - wing + at.y;
    case Kind::Fin:
    case Kind::Rudder:
        // The fin's own axes moved as the side view moves them.
        if (b.fin.empty() || f.finOnSide.empty())
            return std::nullopt;
        return f.finOnSide.front().x - b.fin.front().x + at.x - wing;
    case Kind::Joiner:
        for (const StripPiece& strip : b.strips)
            if (strip.of == StripPiece::Of::Spar)
                return (strip.rect.top + strip.rect.bottom) / 2;
        return std::nullopt;
    case Kind::Fuselage:
    case Kind::Doubler:
        return at.y - wing;
    case Kind::Firewall:
        return f.formers.front().station - wing;
    case Kind::Former:
        if (outline + 1 < f.formers.size())
            return f.formers[outline + 1].station - wing;
        return std::nullopt;
    case Kind::FuselageSheeting:
        if (outline < f.bottom.size() && at.y > f.wingTrailingEdge) {
            // Measured along the bottom's slope: back to the station it covers.
            const double run = f.length - f.wingTrailingEdge;
            return f.wingTrailingEdge +
                   (at.y - f.wingTrailingEdge) * run / exact::hypot(run, f.depth - f.tailDepth) -
                   wing;
        }
        return at.y - wing;
    case Kind::Gauge:
    case Kind::SideView:
    case Kind::Wing:
        return std::nullopt;
    default:
        // A piece this does not know the place of weighs in at the band's middle, where it
        // moves the balance point least.
        return target;
    }
}

// The faces of a piece the film covers: both of a flying surface, the outside of the box.
int coveredFaces(Kind kind)
{
    switch (kind) {
    case Kind::Stabiliser:
    case Kind::Elevator:
    case Kind::Fin:
    case Kind::Rudder:
        return 2;
    case Kind::Fuselage:
    case Kind::FuselageSheeting:
        return 1;
    default:
        return 0;
    }
}

void addPieces(Masses& m, const PartsList& list, const BuildParts& b, const FuselageParts& f,
               double target)
{
    for (const Part& part : list.parts) {
        // The stabiliser without an elevator is drawn, not cut: it is sheet all the same.
        const bool plainTail = part.kind == Kind::Stabiliser && part.material.empty();
        const std::string material = plainTail ? "balsa" : part.material;
        const double thickness = plainTail ? b.sizes.tailSheet : part.thickness;
        if (material.empty() || !(thickness > 0))
            continue;
        for (std::size_t i = 0; i < part.outlines.size(); ++i) {
            const PartOutline& outline = part.outlines[i];
            if (!outline.path.closed || outline.path.points.size() < 3)
                continue;
            const AreaAndCentroid shape = areaOf(outline.path.points);
            const auto station = stationOf(part, i, shape.centroid, b, f, target);
            if (!station)
                continue;
            const std::string name = part.outlines.size() == 1 ? part.name : outline.name;
            for (int copy = 0; copy < part.count; ++copy) {
                m.wood(name, material, shape.area * thickness, *station);
                m.covering(name, shape.area * coveredFaces(kindOf(part, outline)), *station);
            }
        }
    }
}

// The equipment at its stations; returns the battery's mass.
double addEquipment(Masses& m, const DesignGeometry& design, const BuildParts& b,
                    const FuselageParts& f, Option aircraftType, const BatteryBay& bay)
{
    const EquipmentClass& kit = classOf(design.wing->spanMm());
    const double wing = f.wingLeadingEdge, chord = design.wing->chordMm();
    const double nose = -wing - f.width / 2;
    const Power power = powerOf(design, aircraftType);
    const double bayMiddle = (bay.from + bay.to) / 2;
    m.add("Receptor", MassOf::Equipment, kit.receiver, 0);
    const int bodyServos = 2 + (power == Power::Engine ? 1 : 0);
    for (int i = 0; i < bodyServos; ++i)
        m.add("Servo del fuselaje", MassOf::Equipment, kit.servo, chord / 4);
    for (const PlanRect& servo : b.servos)
        m.add("Servo del alerón", MassOf::Equipment, kit.servo, (servo.top + servo.bottom) / 2);
    if (power == Power::Engine) {
        m.add("Motor de explosión", MassOf::Equipment, engineBase + enginePerCc * *design.engine,
              nose);
        m.add("Depósito", MassOf::Equipment, tankPerCc * *design.engine,
              bay.from + (bay.to - bay.from) / 4);
    }
    if (power != Power::Electric) {
        m.add("Batería del receptor", MassOf::Equipment, kit.receiverBattery, bayMiddle);
        return kit.receiverBattery;
    }
    // The motor, its controller and its battery grow with the weight they fly: the rest over
    // what is left of each gram once they take their share.
    double rest = 0;
    for (const PlacedMass& mass : m.list)
        rest += mass.grams;
    const double wattsPerGram = powerBandOf(aircraftType).middle() / gramsPerKilogram;
    const double share =
        wattsPerGram * (1 / motorWattsPerGram + controllerPerWatt + batteryPerWatt);
    const double watts = wattsPerGram * rest / (1 - share);
    m.add("Motor eléctrico", MassOf::Equipment, watts / motorWattsPerGram, nose);
    m.add("Regulador", MassOf::Equipment, watts * controllerPerWatt, bay.from);
    m.add("Batería", MassOf::Equipment, watts * batteryPerWatt, bayMiddle);
    return watts * batteryPerWatt;
}

} // namespace

std::string weightRulesLine(const Construction& c, const NumberFormat& format)
{
    const auto n = [&](double x) { return figureText(x, format); };
    return "Supuestos del peso: balsa " + n(c.balsaDensity) + " kg/m³, contrachapado " +
           n(c.plywoodDensity) + " kg/m³, entelado " + n(c.coveringWeight) +
           " g/m² por cara cubierta, pegamento " + n(c.glueShare * 100) +
           " % de la madera, tapas de " + n(capWidth) + " mm.";
}

AreaAndCentroid areaOf(const std::vector<PartPoint>& outline)
{
    double twice = 0, x = 0, y = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const PartPoint p = outline[i], q = outline[(i + 1) % outline.size()];
        const double cross = p.x * q.y - q.x * p.y;
        twice += cross;
        x += (p.x + q.x) * cross;
        y += (p.y + q.y) * cross;
    }
    if (twice == 0)
        return {};
    return {std::fabs(twice) / 2, {x / (3 * twice), y / (3 * twice)}};
}

WeightBalanceRead weightAndBalance(const DesignGeometry& design, const PartsList& list,
                                   const Construction& construction, Option aircraftType)
{
    if (!list.build)
        return {std::nullopt, "Sin peso de las piezas: " + list.problem};
    const BuildParts& b = *list.build;
    if (!b.fuselage)
        return {std::nullopt, b.fuselageProblem.empty()
                                  ? "Sin peso de las piezas: no se construye el fuselaje."
                                  : "Sin peso de las piezas: " + b.fuselageProblem};
    if (!design.wing || !design.hasBand())
        return {std::nullopt, "Sin peso de las piezas: el ala no tiene banda de centrado."};
    const FuselageParts& f = *b.fuselage;
    WeightBalance w;
    w.bandForward = design.bandForwardMm();
    w.bandAft = design.bandAftMm();
    w.target = (w.bandForward + w.bandAft) / 2;
    // A nose shorter than the firewall leaves the battery a bay of no length at the edge.
    w.bay = {std::min(f.formers.front().thickness - f.wingLeadingEdge, 0.0), 0};

    Masses m{construction, {}};
    addWing(m, b, *design.wing);
    addPieces(m, list, b, f, w.target);
    w.batteryGrams = addEquipment(m, design, b, f, aircraftType, w.bay);
    w.masses = std::move(m.list);

    double moment = 0;
    for (const PlacedMass& mass : w.masses) {
        w.grams += mass.grams;
        moment += mass.grams * mass.station;
        double* share[] = {&w.balsa, &w.plywood, &w.covering, &w.glue, &w.equipment};
        *share[std::size_t(mass.of)] += mass.grams;
    }
    if (!(w.grams > 0) || !std::isfinite(moment))
        return {std::nullopt, "Sin peso de las piezas: las piezas no dan un peso."};
    w.centreWithoutBallast = moment / w.grams;

    // The battery moved in its bay as far as it takes the balance point to the band's middle;
    // the ballast for the rest, in the nose or at the tail post.
    w.batteryStated = (w.bay.from + w.bay.to) / 2;
    const double moved =
        w.batteryGrams > 0 ? w.grams * (w.target - w.centreWithoutBallast) / w.batteryGrams : 0;
    w.batteryStation = std::clamp(w.batteryStated + moved, w.bay.from, w.bay.to);
    const double centre =
        w.centreWithoutBallast + w.batteryGrams * (w.batteryStation - w.batteryStated) / w.grams;
    w.ballastInNose = centre >= w.target;
    w.ballastStation = w.ballastInNose ? w.bay.from : f.length - f.wingLeadingEdge;
    w.ballastGrams =
        w.grams * std::fabs(centre - w.target) / std::fabs(w.target - w.ballastStation);
    if (!std::isfinite(w.ballastGrams))
        return {std::nullopt, "Sin peso de las piezas: el lastre no tiene dónde ir."};
    // Less than half the step a weight is stated to is none.
    if (w.ballastGrams < figureSteps.grams / 2)
        w.ballastGrams = 0;
    return {w, {}};
}

std::vector<std::string> weightBalanceLines(const WeightBalance& w, const Construction& c,
                                            const DesignGeometry& design, Option aircraftType,
                                            std::optional<Option> moments,
                                            const NumberFormat& format)
{
    const auto n = [&](double x) { return figureText(x, format); };
    const auto grams = [&](double x) { return n(toStep(x, figureSteps.grams)); };
    const auto where = [&](double x) {
        const double mm = std::round(x);
        if (mm == 0)
            return std::string("en el borde de ataque");
        return n(std::fabs(mm)) +
               (mm < 0 ? " mm delante del borde de ataque" : " mm detrás del borde de ataque");
    };
    const EquipmentClass& kit = classOf(design.wing->spanMm());
    const Power power = powerOf(design, aircraftType);
    std::string equipment =
        "Equipo " + std::string(kit.name) + " (" +
        (kit.upTo ? "hasta " + n(kit.upTo / 1000) : "más de 3") + " m de envergadura): receptor " +
        n(kit.receiver) + " g en el borde de ataque; servos " + n(kit.servo) +
        " g, en el fuselaje a 1/4 de la cuerda y en el ala junto a los alerones";
    if (power == Power::Engine)
        equipment += "; motor " + n(engineBase) + " g + " + n(enginePerCc) +
                     " g/c.c. con silenciador; depósito a medio llenar " + n(tankPerCc) +
                     " g/c.c.; batería del receptor " + n(kit.receiverBattery) + " g";
    else if (power == Power::Glider)
        equipment += "; sin motor; batería del receptor " + n(kit.receiverBattery) + " g";
    else
        equipment += "; motor eléctrico " + n(1 / motorWattsPerGram) + " g/W, regulador " +
                     n(controllerPerWatt) + " g/W y batería " + n(batteryPerWatt) +
                     " g/W (unos 5 min a toda potencia), a la potencia de su propio peso";
    if (power != Power::Glider)
        equipment += "; el motor a medio ancho del fuselaje delante del cortafuegos";
    std::vector<std::string> lines{
        "Peso de las piezas y el equipo: " + grams(w.grams) + " g (balsa " + grams(w.balsa) +
            ", contrachapado " + grams(w.plywood) + ", entelado " + grams(w.covering) +
            ", pegamento " + grams(w.glue) + ", equipo " + grams(w.equipment) + " g).",
        weightRulesLine(c, format),
        equipment + ".",
        "Centro de gravedad sin lastre: " + where(w.centreWithoutBallast) + "; banda de " +
            n(std::round(w.bandForward)) + " a " + n(std::round(w.bandAft)) + " mm, centro " +
            n(std::round(w.target)) + " mm.",
        "Batería: en su hueco del cortafuegos al borde de ataque, empieza en medio; para "
        "centrar, " +
            where(w.batteryStation) + ".",
    };
    if (w.ballastGrams == 0)
        lines.push_back("Sin lastre.");
    else
        lines.push_back("Lastre: " + grams(w.ballastGrams) + " g " +
                        (w.ballastInNose ? "en el cortafuegos, " : "en el poste de cola, ") +
                        where(w.ballastStation) + ".");
    if (w.tooMuchBallast()) {
        const std::string share = n(std::round(w.ballastGrams / w.flyingGrams() * 100)) + " %";
        // The moment classes that would help, where the design has one.
        const char* shorter = moments == Option::MomentoLargo    ? "«Normal» o «Corto»"
                              : moments == Option::MomentoNormal ? "«Corto»"
                                                                 : nullptr;
        const char* longer = moments == Option::MomentoCorto    ? "«Normal» o «Largo»"
                             : moments == Option::MomentoNormal ? "«Largo»"
                                                                : nullptr;
        const std::string tail = "(«" + std::string(facts(Rule::TailSheet).label) +
                                 "» en Construcción…) o lleve el equipo al morro.";
        const std::string nose = "el morro (un motor o una batería más ligeros).";
        lines.push_back(
            "Demasiado lastre, el " + share + " del peso: " +
            (w.ballastInNose ? shorter ? "acorte la cola (momentos " + std::string(shorter) +
                                             "), aligérela " + tail
                                       : "aligere la cola " + tail
             : longer ? "alargue la cola (momentos " + std::string(longer) + ") o aligere " + nose
                      : "aligere " + nose));
    }
    return lines;
}

} // namespace trenquil
