/*
 * Turns a sketch record and its construction rules into flight figures, with the weight and
 * balance of the parts where they can be had. designFlightOf works out the weight first, because
 * flightOf needs the grams it yields. flightOf takes a lift coefficient from the airfoil and
 * corrects it by the wing's planform before asking for the figures. Failures travel as a Spanish
 * problem text beside an empty optional. The two text functions only read the finished
 * DesignFlight, which keeps copies of the rules and geometry for them.
 */
#include "plan/design_flight.h"

#include "calc/exact_math.h"
#include "plan/airfoil.h"
#include "plan/parts.h"
#include "plan/rib_outline.h"

#include <algorithm>
#include <cmath>

namespace trenquil {

double liftMaxOf(const NacaSection& section)
{
    // Camber is a fraction of the chord, not a percentage: 0.02 adds 10 × 0.02 = 0.2.
    return 0.9 + 10 * section.camber;
}

double liftMaxOf(const SectionFile& section)
{
    // Starting from 0 means a section whose mean line lies below the chord throughout counts as
    // symmetrical and gets 0.9.
    double camber = 0;
    // Samples each whole per cent of the chord from 1 to 99, leaving out both ends.
    for (int percent = 1; percent < 100; ++percent) {
        const double x = percent / 100.0;
        const double middle =
            (surfaceAt(section.points, x, true) + surfaceAt(section.points, x, false)) / 2;
        // A station without a finite height on both surfaces is skipped, so it cannot spoil the
        // maximum.
        if (std::isfinite(middle))
            camber = std::max(camber, middle);
    }
    return liftMaxOf(NacaSection{camber, 0, 0});
}

std::optional<Planform> wingPlanformOf(const SketchRecord& record, const Construction& construction)
{
    const std::optional<double> span = record.number(Field::EnvergaduraAla);
    const std::optional<double> chord = record.number(Field::CuerdaAla);
    const std::optional<double> area = record.number(Field::AreaAla);
    if (!span || !chord || !(*span > 0) || !(*chord > 0))
        return std::nullopt;
    const double spanMm = *span * millimetresPerCentimetre;
    // Without a usable area a shaped wing also falls back to the rectangle of span × chord. A
    // rectangular wing ignores the area field even when it is filled in.
    if (construction.wingShape == PlanformShape::Rectangular || !area || !(*area > 0))
        return Planform::rectangle(spanMm, *chord * millimetresPerCentimetre);
    // The chord field is not passed on here: 30 dm² becomes 300 000 mm², and with the span that
    // sets the chords.
    return Planform::of(construction.wingPlanform(), *area * squareMillimetresPerDm2, spanMm);
}

FlightRead flightOf(const SketchRecord& record, const Construction& construction,
                    std::optional<double> weightGrams)
{
    double liftMax = 0;
    // A section loaded from a file takes precedence; the airfoil code is then not even read, so a
    // bad code does no harm.
    if (construction.section) {
        liftMax = liftMaxOf(*construction.section);
    } else {
        const NacaRead airfoil = readNaca(construction.airfoil);
        if (!airfoil.section)
            return {std::nullopt, "Sin cifras de vuelo: " + airfoil.problem};
        liftMax = liftMaxOf(*airfoil.section);
    }
    const std::optional<Planform> wing = wingPlanformOf(record, construction);
    // Tests the planform obtained, not the rule asked for, so a wing that fell back to a rectangle
    // gets neither the sweep correction nor the chords.
    if (!wing || wing->shape() == PlanformShape::Rectangular)
        return flightFigures(record.number(Field::AreaAla), record.aircraftType(), weightGrams,
                             liftMax);
    // A swept wing lifts less before it stalls: its section works across the flow alone.
    FlightRead read = flightFigures(record.number(Field::AreaAla), record.aircraftType(),
                                    weightGrams, liftMax * exact::cos(wing->quarterChordSweep()));
    if (read.figures) {
        const MeanChord mac = wing->meanAerodynamicChord();
        read.figures->chords = WingChords{
            wing->rootChord(), wing->tipChord(), wing->meanGeometricChord(), mac.length, mac.y,
            mac.leadingEdge};
        // Keeps the coefficient before the sweep correction: a section at 1.1 swept 20° flies at
        // about 1.03, and 1.1 is stored here.
        read.figures->sectionLiftMax = liftMax;
    }
    return read;
}

DesignFlight designFlightOf(const SketchRecord& record, const Construction& construction,
                            const DesignGeometry& geometry, const PartsList& parts,
                            std::optional<double> typedGrams)
{
    DesignFlight d;
    d.construction = construction;
    d.geometry = geometry;
    d.aircraftType = record.aircraftType();
    // If several moment options were selected, the last in this list would win; with none, moments
    // stays empty.
    for (const Option moments : {Option::MomentoCorto, Option::MomentoNormal, Option::MomentoLargo})
        if (record.isSelected(moments))
            d.moments = moments;
    if (d.aircraftType)
        d.weight = weightAndBalance(d.geometry, parts, construction, *d.aircraftType);
    else
        d.weight.problem = "Sin peso de las piezas: sin tipo de avión.";
    // An empty result is meaningful: it makes the figures use the type's estimate.
    const std::optional<double> grams = typedGrams ? typedGrams
                                        : d.weight.weight
                                            ? std::optional(d.weight.weight->flyingGrams())
                                            : std::nullopt;
    d.flight = flightOf(record, construction, grams);
    // Both flags are set together, and only when the grams really came from the parts; a typed
    // weight leaves them as flightFigures set them.
    if (d.flight.figures && !typedGrams && d.weight.weight)
        d.flight.figures->estimated = d.flight.figures->fromParts = true;
    return d;
}

std::vector<std::string> designFlightLines(const DesignFlight& d, const NumberFormat& format)
{
    if (!d.flight.figures)
        return {d.flight.problem};
    std::vector<std::string> lines = flightLines(*d.flight.figures, format);
    // The aircraft type can be dereferenced below because designFlightOf works out a weight only
    // when the type is known.
    if (d.weight.weight)
        for (std::string& line : weightBalanceLines(*d.weight.weight, d.construction, d.geometry,
                                                    *d.aircraftType, d.moments, format))
            lines.push_back(std::move(line));
    return lines;
}

std::string balanceSummary(const DesignFlight& d, const NumberFormat& format)
{
    if (!d.weight.weight)
        return {};
    const WeightBalance& w = *d.weight.weight;
    const auto grams = [&](double x) { return figureText(toStep(x, figureSteps.grams), format); };
    std::string line = "Con las piezas y el equipo: " + grams(w.grams) +
                       " g; centro de gravedad sin lastre a " +
                       figureText(std::round(w.centreWithoutBallast), format) + " mm; ";
    if (w.ballastGrams == 0)
        return line + "sin lastre.";
    line += "lastre " + grams(w.ballastGrams) + " g " +
            (w.ballastInNose ? "en el cortafuegos" : "en el poste de cola");
    // The percentage is of the flying weight: 150 g of ballast in 1000 g flying reads 15 %.
    if (w.tooMuchBallast())
        line += " (el " + figureText(std::round(w.ballastGrams / w.flyingGrams() * 100), format) +
                " %: demasiado)";
    return line + ".";
}

} // namespace trenquil
