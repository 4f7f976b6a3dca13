#include "plan/design_flight.h"

#include "plan/airfoil.h"

namespace trenquil {

double liftMaxOf(const NacaSection& section)
{
    return 0.9 + 10 * section.camber;
}

FlightRead flightOf(const SketchRecord& record, const Construction& construction,
                    std::optional<double> weightGrams)
{
    const NacaRead airfoil = readNaca(construction.airfoil);
    if (!airfoil.section)
        return {std::nullopt, "Sin cifras de vuelo: " + airfoil.problem};
    return flightFigures(record.number(Field::AreaAla), record.aircraftType(), weightGrams,
                         liftMaxOf(*airfoil.section));
}

} // namespace trenquil
