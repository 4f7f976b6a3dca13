#include "plan/construction.h"

#include "calc/exact_math.h"
#include "calc/lengths.h"
#include "plan/construction_rules.h"
#include "plan/rib_outline.h"
#include "plan/weight_balance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace trenquil {
namespace {

// mm² in a dm².
constexpr double squareMillimetresPerSquareDecimetre = 1e4;
// The dihedral gauge's base, mm.
constexpr double gaugeBase = 100;
// Where the servo stands behind the spar, mm.
constexpr double servoBehindSpar = 5;

std::string number(double x)
{
    return numberText(x);
}

double toHalf(double x)
{
    return std::round(x * 2) / 2;
}

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

// The sheeting's and caps' thickness by span: a bigger wing takes thicker sheet.
double sheetBySpan(double span)
{
    return span <= 2000 ? 1.5 : span <= 4000 ? 2 : 3;
}

// The tail from the sheet sold next up from its rule, 3 mm at the least.
double tailSheetFor(double stabiliserChord)
{
    return balsaSheetFor(std::max(stabiliserChord / 25, 3.0));
}

// A servo of the size such a wing flies: 9 g, standard, or large.
std::pair<double, double> servoFor(double span)
{
    if (span <= 1200)
        return {23, 12};
    if (span <= 3000)
        return {40, 20};
    return {55, 30};
}

// One half's bays from its root (0) to its tip (`half`), between fixed ribs at both ends and
// at each end of each aileron, each split in as few equal gaps as the spacing allows: counted
// in doubles, so that a huge wing is refused, never wrapped.
struct Bay {
    double from, to, gaps;
};

std::vector<Bay> halfBays(double half, double spacing, const std::vector<double>& fixed)
{
    std::vector<double> ends{0, half};
    ends.insert(ends.end(), fixed.begin(), fixed.end());
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end(),
                           [&](double a, double b) { return b - a < half * 1e-9; }),
               ends.end());
    std::vector<Bay> bays;
    for (std::size_t i = 0; i + 1 < ends.size(); ++i)
        bays.push_back({ends[i], ends[i + 1], std::ceil((ends[i + 1] - ends[i]) / spacing - 1e-9)});
    return bays;
}

double ribsOf(const std::vector<Bay>& bays)
{
    double ribs = 1;
    for (const Bay& bay : bays)
        ribs += bay.gaps;
    return ribs;
}

std::vector<double> stationsOf(const std::vector<Bay>& bays)
{
    std::vector<double> stations;
    for (const Bay& bay : bays)
        for (int k = 0; k < int(bay.gaps); ++k)
            stations.push_back(bay.from + (bay.to - bay.from) * k / bay.gaps);
    stations.push_back(bays.back().to);
    return stations;
}

// A half's strip pieces, root to tip, no longer than the stock: equal lengths.
int piecesOf(double half, double stock)
{
    return std::max(1, int(std::ceil(half / stock - 1e-9)));
}

std::string sheetingText(Sheeting s)
{
    switch (s) {
    case Sheeting::None:
        return "sin forrado";
    case Sheeting::ToSpar:
        return "hasta el larguero";
    case Sheeting::All:
        return "en toda el ala";
    }
    return {};
}

// The edge stock's depths sold, as the assumptions list them.
std::string edgeStockList(const NumberFormat& format)
{
    std::string text;
    for (const double t : edgeStockSold)
        text += (text.empty() ? "" : ", ") + numberText(t, format);
    return text;
}

// The plywood thicknesses sold, as the assumptions list them.
std::string soldPlywood(const NumberFormat& format)
{
    std::string text;
    for (const double t : plywoodSold)
        text += (text.empty() ? "" : ", ") + numberText(t, format);
    return text;
}

// The sheeting as the kit cuts it, on one line: where it goes, the centre bays, the caps'
// width and where the skins are spliced; the plan's bill counts the pieces.
std::string sheetingLine(const Construction& c, const BuildParts& p, const NumberFormat& format,
                         const std::string& thicknessRule)
{
    const auto mm = [&](double x) {
        return lengthText(std::round(x * 10) / 10, LengthUnit::Millimetre, -1, format);
    };
    const std::string caps = "tapas de " + numberText(p.sizes.capWidth, format);
    const std::string centre = " y en " + numberText(c.centreBays, format) +
                               (c.centreBays == 1 ? " vano central" : " vanos centrales");
    std::string text =
        c.sheeting == Sheeting::None
            ? "Sin forrado" + (c.centreBays > 0 ? " salvo en " + centre.substr(6) : std::string()) +
                  "; " + caps + " × " + mm(p.sizes.sheet) + thicknessRule + " en las costillas"
            : "Forrado de " + mm(p.sizes.sheet) + thicknessRule + " " + sheetingText(c.sheeting) +
                  (c.sheeting == Sheeting::ToSpar ? (c.centreBays > 0 ? centre : std::string()) +
                                                        "; " + caps + " mm en el resto"
                                                  : std::string());
    if (!p.covering.sheeting.empty())
        text += "; empalmes a " + mm(p.covering.longestPiece);
    return text + ".";
}

} // namespace

std::string airfoilTitle(const Construction& c)
{
    return c.section ? c.section->name : "NACA " + c.airfoil;
}

Construction Construction::defaultsFor(std::optional<Option> aircraftType)
{
    Construction c;
    if (aircraftType == Option::OpcionAcrobatico) {
        c.airfoil = "0012";
        c.sheeting = Sheeting::All;
        c.dihedral = 1;
        c.wingPosition = WingPosition::Low;
        c.wingIncidence = 0;
        c.downThrust = 0;
        c.sideThrust = 1;
    }
    if (aircraftType == Option::OpcionVelero) {
        c.airfoil = "4412";
        c.ailerons = false;
        c.dihedral = 4;
        c.wingIncidence = 2.5;
        c.downThrust = 0;
        c.sideThrust = 0;
        c.doublers = false;
        c.wingBands = true;
        c.landingGear = false;
    }
    return c;
}

PlanformRules Construction::wingPlanform() const
{
    return {wingShape, wingTaper, wingSweep, centrePanel};
}

PlanformRules Construction::stabiliserPlanform() const
{
    if (stabiliserTaper == 1)
        return {};
    return {PlanformShape::Trapezoidal, stabiliserTaper, 0, 0};
}

StockRules stockRulesOf(const Construction& c)
{
    return c.stock;
}

std::string rulesProblem(const BuildRead& read)
{
    return read.parts ? read.parts->fuselageProblem : read.problem;
}

std::vector<std::string> assumptions(const Construction& c, const BuildParts& p,
                                     const std::string& decimalSeparator, bool withFuselage)
{
    const NumberFormat format{decimalSeparator, ""};
    const auto number = [&](double x) { return numberText(x, format); };
    const auto percent = [&](double f) { return number(std::round(f * 1000) / 10) + " %"; };
    const auto mm = [&](double x) { return lengthText(x, LengthUnit::Millimetre, -1, format); };
    const auto rule = [&](const std::optional<double>& set, Rule by) {
        return set ? std::string() : " (" + ruleText(by, format) + ")";
    };
    const StockSizes& s = p.sizes;
    // Every strip is cut alike: the first piece tells them all.
    std::size_t pieces = 0;
    double pieceLength = 0;
    for (const StripPiece& piece : p.strips)
        if (piece.of == StripPiece::Of::Spar) {
            ++pieces;
            pieceLength = piece.length();
        }
    std::vector<std::string> lines{
        "Supuestos de construcción:",
        "Costillas " + airfoilTitle(c) + ", balsa de " + mm(s.sheet) + ", a " + mm(c.ribSpacing) +
            " o menos y en los extremos de medias alas" +
            (p.ailerons.empty() ? std::string() : " y alerones") + ": " +
            std::to_string(p.ribStations.size()) + ".",
        sheetingLine(c, p, format, rule(c.sheetThickness, Rule::SheetThickness)),
        "Bordes de " + number(s.leadingEdge) + " × " + number(s.leadingEdgeDepth) +
            rule(c.leadingEdge, Rule::LeadingEdge) + " y " + number(s.trailingEdge) + " × " +
            mm(s.trailingEdgeDepth) +
            (s.widenedForFace ? " (hasta una cara de costilla de " + mm(c.ribFace) + ")"
                              : rule(c.trailingEdge, Rule::TrailingEdge)) +
            ", de alto vendido (" + edgeStockList(format) + ")" +
            "; listones: " + std::to_string(pieces) + " de " +
            mm(std::round(pieceLength * 10) / 10) + ", hasta " + mm(c.stockLength) + ".",
        "Larguero: tapas de " + number(s.sparWidth) + " × " + mm(s.sparHeight) +
            (c.sparWidth && c.sparHeight ? std::string()
                                         : " (" + ruleText(Rule::SparWidth, format) + " × " +
                                               ruleText(Rule::SparHeight, format) + ")") +
            " al " + percent(c.sparPosition) + ", " + mm(c.sparWeb) + " de costilla entre muescas" +
            (s.web > 0 ? "; alma de " + mm(s.web) + " (más de 2 m) por vano fuera de la unión"
                       : std::string()) +
            ".",
        "Diedro de " + number(c.dihedral) + "° por media ala" +
            (p.gauge.empty() ? std::string() : " (galga)") + "; unión de contrachapado de " +
            number(s.joinerThickness) + " × " + mm(s.joinerHeight) + " (gruesos: " +
            soldPlywood(format) + ") sobre " + number(c.joinerBays) + " vanos a cada lado.",
        c.ailerons
            ? "Alerones del " + percent(c.aileronChord) + " de la cuerda, del " +
                  percent(c.aileronFrom) + " al " + percent(c.aileronTo) +
                  " de la media ala; servo de " + number(p.servos[0].right - p.servos[0].left) +
                  " × " + mm(p.servos[0].bottom - p.servos[0].top) + " dentro."
            : std::string("Sin alerones."),
        "Cola en balsa de " + mm(s.tailSheet) + rule(c.tailSheet, Rule::TailSheet) +
            "; profundidad " + percent(c.elevatorShare) +
            (p.elevatorGapAtHinge > 0 ? " en dos mitades, a " + mm(c.controlClearance) +
                                            " de la dirección a " + number(c.rudderTravel) + "°"
                                      : std::string()) +
            "; deriva: alargamiento " + number(c.finAspectRatio) + ", estrechamiento " +
            number(c.finTaper) + ".",
    };
    // The planform's rules, where they make the wing other than today's rectangle.
    const char* const shapes[] = {"", "trapezoidal",
                                  "de tramo central recto y puntas "
                                  "trapezoidales",
                                  "elíptica"};
    const auto ribChord = [&](double chord) { return mm(std::round(chord * 10) / 10); };
    if (c.wingShape != PlanformShape::Rectangular && !p.ribChords.empty())
        lines.push_back(
            std::string("Ala en planta ") + shapes[int(c.wingShape)] +
            (c.wingShape == PlanformShape::Elliptical
                 ? std::string()
                 : ", estrechamiento " + number(c.wingTaper) +
                       (c.wingShape == PlanformShape::TwoPanel
                            ? " desde el " + percent(c.centrePanel) + " de la media ala"
                            : std::string())) +
            ", flecha del borde de ataque " + number(c.wingSweep) + "°: costillas de " +
            ribChord(p.ribChords.front()) + " en la raíz a " + ribChord(p.ribChords.back()) +
            (c.wingShape == PlanformShape::Elliptical ? " en la última" : " en la punta") +
            "; el borde de salida se estrecha con la cuerda.");
    if (c.wingShape == PlanformShape::Elliptical && !p.ribStations.empty() &&
        !p.wingHalves.empty() && p.ribStations.back() < p.wingHalves.back().right)
        lines.push_back(
            "Punta elíptica más allá de la costilla " + std::to_string(p.ribChords.size()) +
            ", a " + mm(std::round((p.ribStations.back() - p.wingHalves.front().right) * 10) / 10) +
            " de la raíz: de balsa maciza, lijada a la planta.");
    if (!p.outerJoiner.empty())
        lines.push_back("Diedro añadido de las puntas: " + number(c.outerDihedral) +
                        "° en la costilla donde se unen los tramos (galga); unión de " +
                        number(p.sizes.joinerThickness) + " × " + mm(p.sizes.joinerHeight) +
                        " sobre un vano a cada lado.");
    if (c.tipWashout > 0)
        lines.push_back("Torsión en la punta de " + number(c.tipWashout) +
                        "°: se da al montar, las costillas no la llevan.");
    if (c.stabiliserTaper != 1)
        lines.push_back("Estabilizador estrechado a " + number(c.stabiliserTaper) +
                        " en el centrado; sus piezas se cortan rectas.");
    if (!withFuselage)
        return lines;
    if (p.fuselage) {
        for (std::string& line : fuselageAssumptions(c, *p.fuselage, decimalSeparator))
            lines.push_back(std::move(line));
        // With its fuselage the kit is weighed.
        lines.push_back(weightRulesLine(c, format));
    } else if (!p.fuselageProblem.empty())
        lines.push_back("Sin fuselaje: " + p.fuselageProblem);
    return lines;
}

BuildRead buildParts(const DesignGeometry& design, std::optional<double> finArea,
                     std::optional<double> rudderArea, const Construction& c)
{
    const auto mm = [](double x) { return lengthText(x, LengthUnit::Millimetre, -1); };
    const auto tenth = [](double x) { return std::round(x * 10) / 10; };
    const auto refuse = [](const std::string& why) { return BuildRead{std::nullopt, why}; };
    if (!design.wing)
        return refuse("El ala no se ha dibujado: no hay costillas ni alerones que cortar.");
    std::optional<NacaSection> naca;
    if (!c.section) {
        const NacaRead read = readNaca(c.airfoil);
        if (!read.section)
            return refuse(read.problem);
        naca = read.section;
    }
    const double span = design.wing->spanMm(), chord = design.wing->chordMm();
    const double half = span / 2;
    if (!(span > 0) || !(chord > 0))
        return refuse("El ala no tiene envergadura o cuerda: no hay costillas que cortar.");
    // Each rule within what can be built, before any is used; the fuselage's where it is built.
    constexpr RuleGroup groups[] = {RuleGroup::Wing, RuleGroup::JointAndTail, RuleGroup::Stock,
                                    RuleGroup::Hidden};
    if (const std::string why = boundsProblem(c, groups); !why.empty())
        return refuse(why);
    if (c.ribSpacing > half)
        return refuse("La separación entre costillas de " + mm(c.ribSpacing) +
                      " no es válida: debe ser mayor que 0 y no mayor que la media ala (" +
                      mm(half) + ").");
    if (c.ailerons && !(c.aileronFrom < c.aileronTo))
        return refuse("Los alerones deben caber en la media ala y tener una cuerda de menos de "
                      "la mitad de la del ala.");
    // Ribs a half at a time, from the root: at the ends, at the ailerons' ends, and between.
    std::vector<double> aileronEnds;
    if (c.ailerons)
        aileronEnds = {c.aileronFrom * half, c.aileronTo * half};
    // Two panels meet on a rib of their own, where the outer panels' dihedral bends.
    const bool twoPanels =
        c.wingShape == PlanformShape::TwoPanel && design.wing->planform.panels().size() == 2;
    if (twoPanels)
        aileronEnds.push_back(design.wing->planform.panels().front().outerY);
    const std::vector<Bay> bays = halfBays(half, c.ribSpacing, aileronEnds);
    const double perHalf = ribsOf(bays);
    if (!(2 * perHalf <= mostRibs))
        return refuse("El ala necesitaría " + number(2 * perHalf) + " costillas a " +
                      mm(c.ribSpacing) + "; se admiten hasta " + number(mostRibs) + ".");
    std::vector<double> stations = stationsOf(bays);
    const int gaps = int(stations.size()) - 1;
    if (!(c.joinerBays >= 1 && c.joinerBays <= gaps && c.joinerBays == std::floor(c.joinerBays)))
        return refuse("La unión sobre " + number(c.joinerBays) +
                      " vanos no es válida: debe ser un número entero de vanos, de 1 a los " +
                      std::to_string(gaps) + " de la media ala.");

    // The stock, each size from its rule where the construction leaves it empty.
    BuildParts p;
    StockSizes& s = p.sizes;
    s.sheet = c.sheetThickness.value_or(sheetBySpan(span));
    s.leadingEdge = c.leadingEdge.value_or(std::clamp(toHalf(chord / 40), 3.0, 20.0));
    s.trailingEdge = c.trailingEdge.value_or(std::clamp(std::round(chord / 10), 6.0, 60.0));
    const double sparX = c.sparPosition * chord;
    if (!(s.leadingEdge > 0) || !(s.trailingEdge > 0) || !(s.leadingEdge + s.trailingEdge < chord))
        return refuse("El borde de ataque de " + mm(s.leadingEdge) + " y el de salida de " +
                      mm(s.trailingEdge) + " no dejan costilla en la cuerda de " + mm(chord) + ".");

    const int stationsPerSurface = int(std::clamp(chord / 3, 80.0, 1500.0));
    p.section =
        c.section ? sectionAt(*c.section, chord) : nacaOutline(*naca, chord, stationsPerSurface);
    if (!cuttable(p.section))
        return refuse("La costilla de " + mm(chord) +
                      " de cuerda es demasiado grande para "
                      "cortarla.");
    // A sheeting of a third of the section's depth or more leaves no rib worth cutting, and is
    // never handed to the inset.
    const double outer = surfaceAt(p.section, sparX, true) - surfaceAt(p.section, sparX, false);
    if (!(s.sheet < outer / 3))
        return refuse("El forrado de " + mm(s.sheet) + " no deja costilla: el perfil mide " +
                      mm(tenth(std::isnan(outer) ? 0 : outer)) +
                      " de alto en el larguero. Debe ser de menos de un tercio de ese alto.");
    const std::vector<SectionPoint> inner = inset(p.section, s.sheet);
    const double depthAtSpar = surfaceAt(inner, sparX, true) - surfaceAt(inner, sparX, false);
    if (inner.empty() || !(depthAtSpar > 0))
        return refuse("El forrado de " + mm(s.sheet) + " no deja costilla: el perfil mide " +
                      mm(tenth(std::isnan(outer) ? 0 : outer)) + " de alto en el larguero.");
    s.sparWidth = c.sparWidth.value_or(std::clamp(std::round(span / 250), 3.0, 40.0));
    s.sparHeight = c.sparHeight.value_or(std::clamp(toHalf(depthAtSpar / 10), 1.5, 15.0));
    // The trailing edge as deep as the rib inside the sheeting at its front; where the sheeting's
    // faces meet ahead of it (a thin section, sheeted all over), there is no inside there and
    // the stock takes the section's whole depth, the sheeting ending on it.
    // No rib ends in a sliver: where the section inside the sheeting is thinner than the rib's
    // least face at the stock's front, the stock reaches forward to where it is that deep.
    const auto depthInside = [&](double x) {
        return surfaceAt(inner, x, true) - surfaceAt(inner, x, false);
    };
    double edgeFront = chord - s.trailingEdge;
    if (const double behindSpar = sparX + chord / 20; !(depthInside(edgeFront) >= c.ribFace) &&
                                                      depthInside(behindSpar) >= c.ribFace &&
                                                      behindSpar < edgeFront) {
        double deep = behindSpar, thin = edgeFront;
        for (int step = 0; step < 60; ++step) {
            const double middle = (deep + thin) / 2;
            (depthInside(middle) >= c.ribFace ? deep : thin) = middle;
        }
        // To the hundredth, on the side of a deeper face.
        edgeFront = std::floor(deep * 100) / 100;
        s.trailingEdge = chord - edgeFront;
        s.widenedForFace = true;
    }
    // The edge stock as deep as the outer section above and below the middle of the rib's face
    // it is glued to, so that the sheeting lands flush on it, carved to the section; where no
    // rib is left inside the sheeting there, the section's whole depth.
    const auto reachOf = [&](double x) {
        const double top = surfaceAt(p.section, x, true), bottom = surfaceAt(p.section, x, false);
        if (!(depthInside(x) > 0))
            return top - bottom;
        const double middle = (surfaceAt(inner, x, true) + surfaceAt(inner, x, false)) / 2;
        return 2 * std::max(top - middle, middle - bottom);
    };
    s.trailingEdgeDepth = edgeStockFor(reachOf(edgeFront));
    s.leadingEdgeDepth = edgeStockFor(std::max(s.leadingEdge, reachOf(s.leadingEdge)));
    const double x1 = sparX - s.sparWidth / 2, x2 = sparX + s.sparWidth / 2;
    const auto sparProblem = [&](const std::string& why) {
        return refuse("El larguero de " + number(s.sparWidth) + " × " + mm(s.sparHeight) +
                      " no cabe en la costilla: " + why);
    };
    if (!(s.sparWidth > 0) || !(s.sparHeight > 0) || s.sparWidth >= chord / 4)
        return sparProblem("a " + number(c.sparPosition * 100) + " % de la cuerda mide " +
                           mm(tenth(depthAtSpar)) + " de alto por dentro del forrado.");
    if (!(x1 > s.leadingEdge))
        return refuse("El borde de ataque de " + mm(s.leadingEdge) + " llega al larguero, a " +
                      mm(tenth(x1)) + " del borde.");
    if (!(x2 < chord - s.trailingEdge))
        return refuse("El borde de salida de " + mm(s.trailingEdge) + " llega al larguero.");
    const RibOutline rib =
        ribOutline(inner, {s.leadingEdge, chord - s.trailingEdge, x1, x2, s.sparHeight, c.sparWeb});
    switch (rib.stop) {
    case RibOutline::Stop::None:
        break;
    case RibOutline::Stop::NoRibInside:
        return refuse("El forrado de " + mm(s.sheet) + " no deja costilla en el larguero.");
    case RibOutline::Stop::ThinWeb:
        return sparProblem("deja " + mm(std::floor(std::max(0.0, rib.web) * 100) / 100) +
                           " entre las muescas, y se piden al menos " + mm(c.sparWeb) + ".");
    case RibOutline::Stop::Pieces:
        return sparProblem("corta la costilla en " + std::to_string(rib.pieces) + " trozos.");
    }
    p.rib = rib.points;
    if (!design.wing->isRectangle()) {
        // Each station's rib at its own chord, with the stock the results' chord sized.
        for (std::size_t n = 0; n < stations.size(); ++n) {
            const double local = design.wing->planform.chordAt(stations[n]);
            const double scale = local / chord;
            const std::string which =
                "La costilla " + std::to_string(n + 1) + ", de " + mm(tenth(local)) + " de cuerda,";
            std::vector<SectionPoint> outside = c.section
                                                    ? sectionAt(*c.section, local)
                                                    : nacaOutline(*naca, local, stationsPerSurface);
            const std::vector<SectionPoint> within = inset(outside, s.sheet);
            const double at = c.sparPosition * local;
            const double back = local - s.trailingEdge * scale;
            std::string problem;
            RibOutline own;
            if (!(s.leadingEdge < at - s.sparWidth / 2) || !(at + s.sparWidth / 2 < back) ||
                within.empty())
                problem = which + " no deja sitio al larguero entre los bordes.";
            else if (own = ribOutline(within, {s.leadingEdge, back, at - s.sparWidth / 2,
                                               at + s.sparWidth / 2, s.sparHeight, c.sparWeb});
                     own.stop != RibOutline::Stop::None)
                problem = which + " no tiene costilla que cortar con el larguero de " +
                          number(s.sparWidth) + " × " + mm(s.sparHeight) + ".";
            // An ellipse's chord ends at its tip: its ribs end where one can be cut, and the
            // tip beyond is solid balsa, so long as the joiner keeps its bays.
            if (!problem.empty() && design.wing->planform.shape() == PlanformShape::Elliptical &&
                double(n) > c.joinerBays) {
                stations.resize(n);
                break;
            }
            if (!problem.empty())
                return refuse(problem);
            p.ribChords.push_back(local);
            p.ribs.push_back(own.points);
            p.sections.push_back(std::move(outside));
        }
    }
    if (!(s.trailingEdgeDepth > 0) || !std::isfinite(s.trailingEdgeDepth))
        return refuse("El borde de salida de " + mm(s.trailingEdge) +
                      " no tiene alto: el perfil no llega a él.");

    // The ribs across the span: the left half from its tip, the right from the joint.
    for (auto station = stations.rbegin(); station != stations.rend(); ++station) {
        p.ribStations.push_back(half - *station);
        p.ribNumbers.push_back(int(stations.rend() - station));
    }
    for (std::size_t i = 0; i < stations.size(); ++i) {
        p.ribStations.push_back(half + stations[i]);
        p.ribNumbers.push_back(int(i) + 1);
    }
    p.wingHalves = {{0, 0, half, chord}, {half, 0, span, chord}};

    // The strips: each half's own, in pieces no longer than the stock, spliced alike.
    const int pieces = piecesOf(half, c.stockLength);
    const struct {
        StripPiece::Of of;
        double top, bottom;
    } strips[] = {{StripPiece::Of::LeadingEdge, 0, s.leadingEdge},
                  {StripPiece::Of::Spar, x1, x2},
                  {StripPiece::Of::TrailingEdge, chord - s.trailingEdge, chord}};
    for (const auto& strip : strips)
        for (int h = 0; h < 2; ++h)
            for (int k = 0; k < pieces; ++k)
                p.strips.push_back({strip.of,
                                    {h * half + half * k / pieces, strip.top,
                                     h * half + half * (k + 1) / pieces, strip.bottom}});
    for (int h = 0; h < 2; ++h)
        for (int k = 1; k < pieces; ++k)
            p.splices.push_back(h * half + half * k / pieces);
    if (!design.wing->isRectangle()) {
        // Along the planform, each piece as long as the line it follows between its ends.
        const Planform& planform = design.wing->planform;
        for (StripPiece& piece : p.strips) {
            const double share = piece.of == StripPiece::Of::LeadingEdge ? 0
                                 : piece.of == StripPiece::Of::Spar      ? c.sparPosition
                                                                         : 1;
            const auto at = [&](double x) {
                const double y = std::abs(x - half);
                return planform.leadingEdgeAt(y) + share * planform.chordAt(y);
            };
            const double across = piece.rect.right - piece.rect.left;
            piece.slant = exact::hypot(across, at(piece.rect.right) - at(piece.rect.left)) / across;
        }
    }

    // The sheeting, its caps and webs, from each rib's own section: the skins spliced where
    // a sheet of balsa, less the gap round a piece and the cut, ends.
    if (!(c.centreBays >= 0 && c.centreBays <= gaps && c.centreBays == std::floor(c.centreBays)))
        return refuse("El forrado central sobre " + number(c.centreBays) +
                      " vanos no es válido: debe ser un número entero de vanos, de 0 a los " +
                      std::to_string(gaps) + " de la media ala.");
    s.capWidth = c.capWidth;
    s.web = span > 2000 ? std::max(1.5, toHalf(s.sparWidth / 4)) : 0;
    CoveringRules cover;
    cover.stations = stations;
    cover.sectionAt = [&](double) { return RibSection{chord, &p.section, &inner}; };
    cover.leadingEdge = s.leadingEdge;
    cover.sparPosition = c.sparPosition;
    cover.sparWidth = s.sparWidth;
    cover.sparHeight = s.sparHeight;
    cover.trailingEdge = s.trailingEdge;
    cover.sheet = s.sheet;
    cover.sheeting = int(c.sheeting);
    cover.capWidth = c.capWidth;
    cover.centreBays = int(c.centreBays);
    const double sheetRoom = c.stock.balsaLength - c.stock.gap - c.stock.kerf - 0.1;
    cover.longestPiece = sheetRoom > c.stock.balsaLength / 2 ? sheetRoom : c.stock.balsaLength;
    if (const double skins = 8 * std::ceil(half / cover.longestPiece); !(skins <= mostRibs))
        return refuse("El forrado necesitaría " + number(skins) + " piezas de balsa de " +
                      mm(c.stock.balsaLength) + " de largo; se admiten hasta " + number(mostRibs) +
                      ".");
    cover.web = s.web;
    cover.ribThickness = s.sheet;
    cover.joinerBays = int(c.joinerBays);
    p.covering = coverWing(cover);

    if (c.ailerons) {
        const double hinge = chord * (1 - c.aileronChord);
        // Each half from its root: the left half's root is at the joint.
        p.ailerons = {{half - c.aileronTo * half, hinge, half - c.aileronFrom * half, chord},
                      {half + c.aileronFrom * half, hinge, half + c.aileronTo * half, chord}};
        for (const PlanRect& a : p.ailerons)
            p.wingHinges.push_back({a.left, a.top, a.right, a.top});
        // The servo in the bay inboard of each aileron, centred across it.
        const auto [length, width] = servoFor(span);
        const auto inboard = std::find_if(stations.begin(), stations.end(), [&](double x) {
            return x >= c.aileronFrom * half - half * 1e-9;
        });
        const double outer = c.aileronFrom * half;
        const double inboardRib = inboard == stations.begin() ? 0 : *(inboard - 1);
        const double middle = (inboardRib + outer) / 2, top = x2 + servoBehindSpar;
        p.servos = {{half - middle - length / 2, top, half - middle + length / 2, top + width},
                    {half + middle - length / 2, top, half + middle + length / 2, top + width}};
    }

    // The joint: the joiner between the caps, over the first bays of each half, bent at the
    // dihedral; the root ribs stand on the centre line, at the dihedral to their halves.
    // Plywood as sold: the half millimetre up to the next sheet there is; one thicker than any
    // sold is laminated of sheets, and stays as its rule makes it.
    const double joiner = std::max(1.5, toHalf(s.sparWidth / 2));
    s.joinerThickness = joiner <= std::end(plywoodSold)[-1] ? plywoodFor(joiner) : joiner;
    s.joinerHeight = rib.web >= 0.5 ? std::floor(rib.web * 2) / 2 : rib.web;
    s.joinerArm = stations[std::size_t(c.joinerBays)] - s.sheet / 2;
    // Every rib it passes slotted between the caps, from one notch's floor to the other's.
    {
        const double floorTop = std::max(surfaceAt(inner, x1, true), surfaceAt(inner, x2, true)) -
                                s.sparHeight,
                     floorBottom =
                         std::min(surfaceAt(inner, x1, false), surfaceAt(inner, x2, false)) +
                         s.sparHeight;
        // A hair beyond the floors, so that the slot opens into both notches.
        constexpr double through = 0.01;
        p.slottedRib = slotted(p.rib, sparX - s.joinerThickness / 2, sparX + s.joinerThickness / 2,
                               floorBottom - through, floorTop + through);
        if (p.slottedRib.size() != 2)
            return refuse("La ranura de la unión de " + mm(s.joinerThickness) +
                          " no parte la costilla entre las tapas del larguero.");
        p.slottedRibs = int(c.joinerBays);
    }
    const double a = radians(c.dihedral), arm = s.joinerArm, h = s.joinerHeight;
    const double reach = arm * exact::cos(a), rise = arm * exact::sin(a);
    // From the left end of its bottom edge, the centre at the bottom's lowest point.
    p.joiner = {{0, rise},
                {reach, 0},
                {2 * reach, rise},
                {2 * reach - h * exact::sin(a), rise + h * exact::cos(a)},
                {reach, h / exact::cos(a)},
                {h * exact::sin(a), rise + h * exact::cos(a)}};
    p.rootRibs = {{reach, 0, reach, h / exact::cos(a)}};
    if (c.dihedral > 0)
        p.gauge = {{0, 0}, {gaugeBase, 0}, {gaugeBase, gaugeBase * exact::tan(a)}};
    if (twoPanels && c.outerDihedral > 0) {
        // At the break the outer panel bends up by its own dihedral: a joiner over the bay on
        // either side, level on the inner panel, and a gauge of that angle.
        const double at = design.wing->planform.panels().front().outerY;
        const auto next = std::lower_bound(stations.begin(), stations.end(), at - half * 1e-9);
        if (next != stations.begin() && next + 1 != stations.end()) {
            const double b = radians(c.outerDihedral);
            const double reach = std::min(at - *(next - 1), *(next + 1) - at);
            const double corner = reach - h * exact::tan(b / 2);
            p.outerJoiner = {{0, 0},
                             {reach, 0},
                             {reach + reach * exact::cos(b), reach * exact::sin(b)},
                             {reach + reach * exact::cos(b) - h * exact::sin(b),
                              reach * exact::sin(b) + h * exact::cos(b)},
                             {corner, h},
                             {0, h}};
            p.breakRibs = {{reach, 0, corner, h}};
            p.outerGauge = {{0, 0}, {gaugeBase, 0}, {gaugeBase, gaugeBase * exact::tan(b)}};
            s.outerJoinerArm = reach;
        }
    }

    s.tailSheet =
        c.tailSheet.value_or(tailSheetFor(design.stabiliser ? design.stabiliser->chordMm() : 0));
    if (design.stabiliser) {
        const double tailChord = design.stabiliser->chordMm();
        p.elevatorChord = c.elevatorShare * tailChord;
        const double hinge = tailChord - p.elevatorChord;
        p.elevatorHinge = {0, hinge, design.stabiliser->spanMm(), hinge};
    }
    if (finArea && *finArea > 0) {
        const double area = *finArea * squareMillimetresPerSquareDecimetre;
        const double height = std::sqrt(c.finAspectRatio * area);
        const double root = 2 * area / (height * (1 + c.finTaper));
        const double tip = c.finTaper * root;
        p.finHeight = height;
        p.fin = {{0, 0}, {root, 0}, {root, height}, {root - tip, height}};
        if (rudderArea && *rudderArea > 0) {
            const double rudderChord = *rudderArea * squareMillimetresPerSquareDecimetre / height;
            if (rudderChord >= tip)
                return refuse("El timón de dirección, de " + mm(std::round(rudderChord)) +
                              " de cuerda, no cabe en la punta de la deriva (" +
                              mm(std::round(tip)) + ").");
            p.rudder = {root - rudderChord, 0, root, height};
            p.rudderHinge = {root - rudderChord, 0, root - rudderChord, height};
        }
    }
    if (design.stabiliser && p.elevatorChord > 0 && p.rudder.right > p.rudder.left) {
        // The rudder swings about the tail post above the elevator: each elevator half's inner
        // edge runs parallel to the rudder's face at full travel, the clearance away from it,
        // the rudder as thick as the tail sheet.
        const double travel = c.rudderTravel * std::numbers::pi / 180;
        p.elevatorGapAtHinge = (s.tailSheet / 2 + c.controlClearance) / exact::cos(travel);
        p.elevatorGapAtEdge = p.elevatorGapAtHinge + p.elevatorChord * exact::tan(travel);
        // A U of piano wire across the gap at the hinge, its legs a third of the half span into
        // grooves in the halves' leading edges.
        p.elevatorJoinerWire = s.tailSheet <= 4 ? 1.5 : s.tailSheet <= 6 ? 2 : 3;
        const double legs = std::min(design.stabiliser->spanMm() / 6, 100.0);
        p.elevatorJoinerLength = 2 * p.elevatorGapAtHinge + 2 * legs;
        // The fixed fin keyed into the stabiliser: half its root, and never more than 40 % of
        // the fixed stabiliser's chord, which keeps the middle of the piece whole.
        const double fixedFin = p.rudder.left - p.fin[0].x;
        const double fixedTail = design.stabiliser->chordMm() - p.elevatorChord;
        p.finTab = std::min(fixedFin / 2, fixedTail * 0.4);
    }
    if (design.stabiliser) {
        const double tailChord = design.stabiliser->chordMm();
        const TailOnFuselage tail{tailChord - p.elevatorChord, tailChord, s.tailSheet, p.fin,
                                  p.rudder.right - p.rudder.left};
        // The seat under the root rib, its own chord's on a shaped wing.
        FuselageRead fuselage =
            buildFuselage(design, p.sections.empty() ? p.section : p.sections.front(), tail, c);
        p.fuselage = std::move(fuselage.parts);
        p.fuselageProblem = std::move(fuselage.problem);
    }
    // No size that is not a number reaches a plan, a bill or a file: refused, naming the rule
    // it comes from.
    const std::pair<double, Rule> sizes[] = {{s.sparWidth, Rule::SparWidth},
                                             {s.sparHeight, Rule::SparHeight},
                                             {s.leadingEdge, Rule::LeadingEdge},
                                             {s.leadingEdgeDepth, Rule::LeadingEdge},
                                             {s.trailingEdge, Rule::TrailingEdge},
                                             {s.trailingEdgeDepth, Rule::TrailingEdge},
                                             {s.sheet, Rule::SheetThickness},
                                             {s.capWidth, Rule::CapWidth},
                                             {s.web, Rule::SparWidth},
                                             {s.joinerThickness, Rule::SparWidth},
                                             {s.joinerHeight, Rule::SparHeight},
                                             {s.joinerArm, Rule::JoinerBays},
                                             {s.tailSheet, Rule::TailSheet},
                                             {p.finHeight, Rule::FinAspectRatio},
                                             {p.elevatorChord, Rule::ElevatorShare},
                                             {p.elevatorGapAtEdge, Rule::RudderTravel}};
    for (const auto& [size, rule] : sizes)
        if (!std::isfinite(size))
            return refuse(std::string("Las reglas dan una medida que no es un número: revise «") +
                          facts(rule).label + "».");
    for (const SheetPiece& piece : p.covering.sheeting)
        for (const SectionPoint& q : piece.outline)
            if (!std::isfinite(q.x) || !std::isfinite(q.y))
                return refuse(std::string("El forrado tiene una medida que no es un número: "
                                          "revise «") +
                              facts(Rule::SheetThickness).label + "».");
    return {p, {}};
}

} // namespace trenquil
