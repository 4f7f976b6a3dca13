#pragma once

#include "calc/flight.h"
#include "plan/construction.h"
#include "plan/sketch_record.h"
#include "plan/weight_balance.h"

#include <optional>

namespace trenquil {

/// The section's maximum lift coefficient at a model's Reynolds numbers (about 200 000): 0.9
/// for a symmetrical section and 0.1 more for each per cent of camber (0012 0.9, 2412 1.1,
/// 4412 1.3).
double liftMaxOf(const NacaSection& section);
/// The same for a section from a file, from its greatest camber: the highest point of the line
/// halfway between its surfaces.
double liftMaxOf(const SectionFile& section);

/// The wing's planform from the results (EnvergaduraAla, CuerdaAla) and, for a shape other than
/// the rectangle, the area AreaAla, mm; none where they are not numbers above 0.
std::optional<Planform> wingPlanformOf(const SketchRecord& record,
                                       const Construction& construction);

/// The flight figures of the design in `record` (its wing area AreaAla and its aircraft type)
/// with the airfoil of `construction`, at `weightGrams` or the type's estimate; or in Spanish
/// why there are none. A wing that is not a rectangle states its chords, and its section's
/// lift is reduced by the cosine of its quarter-chord sweep.
FlightRead flightOf(const SketchRecord& record, const Construction& construction,
                    std::optional<double> weightGrams);

/// The flight figures of a design with the weight and balance of its parts: where the kit is
/// built, the figures fly at the parts' weight with their ballast, unless a weight is typed.
struct DesignFlight {
    FlightRead flight;
    WeightBalanceRead weight;
    /// The rules and the geometry the weight was worked out with, for its lines.
    Construction construction;
    DesignGeometry geometry;
    std::optional<Option> aircraftType;
    std::optional<Option> moments;
};

/// The figures of the design in `record` built with `construction` into `geometry` and
/// `parts`, at `typedGrams` where one is typed, else at the parts' weight, else at the type's
/// estimate.
DesignFlight designFlightOf(const SketchRecord& record, const Construction& construction,
                            const DesignGeometry& geometry, const PartsList& parts,
                            std::optional<double> typedGrams);

/// The figures' lines, or why there are none, then the weight and balance's where the parts
/// give them, as the command line and "Peso y vuelo…" state them.
std::vector<std::string> designFlightLines(const DesignFlight& flight, const NumberFormat& format);

/// The weight and balance in one line, as the 1:20 plan states it under the balance band; empty
/// where there is none.
std::string balanceSummary(const DesignFlight& flight, const NumberFormat& format);

} // namespace trenquil
