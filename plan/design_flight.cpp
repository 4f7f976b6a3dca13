#include "plan/design_flight.h"

#include "plan/airfoil.h"
#include "plan/rib_outline.h"

#include <algorithm>
#include <cmath>

namespace trenquil {

double liftMaxOf(const NacaSection& section)
{
    return 0.9 + 10 * section.camber;
}

double liftMaxOf(const SectionFile& section)
{
    double camber = 0;
    for (int percent = 1; percent < 100; ++percent) {
        const double x = percent / 100.0;
        const double middle =
            (surfaceAt(section.points, x, true) + surfaceAt(section.points, x, false)) / 2;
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
    if (construction.wingShape == PlanformShape::Rectangular || !area || !(*area > 0))
        return Planform::rectangle(spanMm, *chord * millimetresPerCentimetre);
    return Planform::of(construction.wingPlanform(), *area * squareMillimetresPerDm2, spanMm);
}

FlightRead flightOf(const SketchRecord& record, const Construction& construction,
                    std::optional<double> weightGrams)
{
    double liftMax = 0;
    if (construction.section) {
        liftMax = liftMaxOf(*construction.section);
    } else {
        const NacaRead airfoil = readNaca(construction.airfoil);
        if (!airfoil.section)
            return {std::nullopt, "Sin cifras de vuelo: " + airfoil.problem};
        liftMax = liftMaxOf(*airfoil.section);
    }
    const std::optional<Planform> wing = wingPlanformOf(record, construction);
    if (!wing || wing->shape() == PlanformShape::Rectangular)
        return flightFigures(record.number(Field::AreaAla), record.aircraftType(), weightGrams,
                             liftMax);
    // A swept wing lifts less before it stalls: its section works across the flow alone.
    FlightRead read = flightFigures(record.number(Field::AreaAla), record.aircraftType(),
                                    weightGrams, liftMax * std::cos(wing->quarterChordSweep()));
    if (read.figures) {
        const MeanChord mac = wing->meanAerodynamicChord();
        read.figures->chords = WingChords{
            wing->rootChord(), wing->tipChord(), wing->meanGeometricChord(), mac.length, mac.y,
            mac.leadingEdge};
        read.figures->sectionLiftMax = liftMax;
    }
    return read;
}

} // namespace trenquil
