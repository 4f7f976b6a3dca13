/*
 * Picks the airfoil section, a file's before the NACA code, turns its camber into a maximum lift
 * coefficient and passes that to flightFigures with the wing area, aircraft type and weight.
 */
#include "plan/design_flight.h"

#include "plan/airfoil.h"
#include "plan/rib_outline.h"

#include <algorithm>
#include <cmath>

namespace trenquil {

double liftMaxOf(const NacaSection& section)
{
    // Camber is a fraction of the chord: 0.02 gives 0.9 + 0.2 = 1.1.
    return 0.9 + 10 * section.camber;
}

double liftMaxOf(const SectionFile& section)
{
    double camber = 0;
    for (int percent = 1; percent < 100; ++percent) {
        const double x = percent / 100.0;
        const double middle =
            (surfaceAt(section.points, x, true) + surfaceAt(section.points, x, false)) / 2;
        // A station without a finite height on both surfaces is skipped; a middle line never above
        // the chord leaves the camber at 0.
        if (std::isfinite(middle))
            camber = std::max(camber, middle);
    }
    return liftMaxOf(NacaSection{camber, 0, 0});
}

FlightRead flightOf(const SketchRecord& record, const Construction& construction,
                    std::optional<double> weightGrams)
{
    if (construction.section)
        return flightFigures(record.number(Field::AreaAla), record.aircraftType(), weightGrams,
                             liftMaxOf(*construction.section));
    const NacaRead airfoil = readNaca(construction.airfoil);
    if (!airfoil.section)
        return {std::nullopt, "Sin cifras de vuelo: " + airfoil.problem};
    return flightFigures(record.number(Field::AreaAla), record.aircraftType(), weightGrams,
                         liftMaxOf(*airfoil.section));
}

} // namespace trenquil
